// Where a parsed key string goes: the X server through XTest, or a recorder in tests.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace keystroker {

// An X keysym (XK_Return, XK_a): names a key independently of the keyboard layout.
using KeySym = std::uint32_t;
// A key of the backend's keyboard.
using KeyCode = std::uint32_t;

enum ModifierFlag : unsigned { kShift = 1, kCtrl = 2, kAlt = 4 };

// The key that produces a character and the modifiers it must be pressed with.
struct CharacterKey {
    KeyCode key;
    unsigned modifiers;
};

class KeyBackend {
public:
    virtual ~KeyBackend() = default;

    virtual std::optional<KeyCode> keyForSymbol(KeySym symbol) = 0;
    // Text is single-byte: characters are Latin-1.
    virtual std::optional<CharacterKey> keyForCharacter(unsigned char character) = 0;
    virtual void keyEvent(KeyCode key, bool down) = 0;
    virtual void pause(std::chrono::milliseconds length) = 0;
};

} // namespace keystroker
