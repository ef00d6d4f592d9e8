// The five-character hot-key code of section HotKeys ("A0111": the key's character, then Alt, Ctrl and
// Shift as "1" or not, then "1" when the hot key is on), and the keys a hot key may use.
#pragma once

#include "platform/os/GlobalHotKeys.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct HotKeyChoice {
    std::string name; // "A", "7", "F1"
    int virtualKey = 0;
    friend bool operator==(const HotKeyChoice&, const HotKeyChoice&) = default;
};

// "0" to "9", "A" to "Z", "F1" to "F12", with their virtual-key codes, in that order.
const std::vector<HotKeyChoice>& HotKeyKeyList();

// The hot key a code asks for; nothing when it is off or empty. A first character that is not one of the
// listed keys still counts, by its character code.
std::optional<os::HotKey> HotKeyFromCode(int number, std::string_view code);

// One hot key as the Preferences window shows it: the key and the four boxes.
struct HotKeyRow {
    int virtualKey = 0; // 0: no key chosen
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    bool active = false;
    friend bool operator==(const HotKeyRow&, const HotKeyRow&) = default;
};

// A code read into a row: its key only when the key is one of the list's.
HotKeyRow HotKeyRowFromCode(std::string_view code);
// The code of a row; empty (no hot key) for a row without a key.
std::string HotKeyCodeFromRow(const HotKeyRow& row);
