// Keys injected into the X server's input stream with the XTest extension, found in the server's keyboard
// map.
#pragma once

#include "libs/keystroker/KeyBackend.h"

#include <X11/Xlib.h>

#include <unordered_map>

namespace keystroker {

class XTestKeyBackend final : public KeyBackend {
public:
    // Reads the keyboard map once; use under an ErrorTrap.
    explicit XTestKeyBackend(Display* display);

    // False when the server has no XTest extension: nothing can be typed then.
    bool available() const { return available_; }

    std::optional<KeyCode> keyForSymbol(KeySym symbol) override;
    std::optional<CharacterKey> keyForCharacter(unsigned char character) override;
    void keyEvent(KeyCode key, bool down) override;
    void pause(std::chrono::milliseconds length) override;

private:
    void readKeyboardMap();

    Display* display_;
    bool available_;
    // Each symbol of the first group, at its plain level if any key has it there, else at its shifted level.
    std::unordered_map<KeySym, CharacterKey> characters_;
};

} // namespace keystroker
