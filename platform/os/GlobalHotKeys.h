// Key combinations that reach the program whichever window has the keyboard, even while it sits in the
// tray. Each is known by the number the program gave it.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace os {

struct HotKey {
    int number = 0;     // the program's own number, handed back when the keys are pressed
    int virtualKey = 0; // "0"-"9" 48-57, "A"-"Z" 65-90, F1-F12 112-123
    bool alt = false;
    bool ctrl = false;
    bool shift = false;
    friend bool operator==(const HotKey&, const HotKey&) = default;
};

class GlobalHotKeys {
public:
    virtual ~GlobalHotKeys() = default;
    // False when the desktop refuses the combination (another program holds it) or has no such key.
    virtual bool add(const HotKey& key) = 0;
    virtual void removeAll() = 0;
    // Called on a thread of the backend with the key's number each time it is pressed.
    virtual void onPressed(std::function<void(int number)> pressed) = 0;
};

// Grabs on the X display (the one DISPLAY names when none is given), through a connection and a thread of
// its own. Without an X display (a Wayland session without X, or none at all) the grabs cannot be had: that
// is logged once and every add fails.
std::unique_ptr<GlobalHotKeys> makeX11GlobalHotKeys(const std::string& display = {});

} // namespace os
