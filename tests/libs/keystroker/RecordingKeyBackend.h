// A keyboard that records what it is asked to type, laid out like a US keyboard for the characters the tests
// use. Its key codes are the keysyms of the keys' plain level, so expected events read as key names.
#pragma once

#include "libs/keystroker/KeyBackend.h"

#include <ostream>
#include <vector>

namespace keystroker_test {

using keystroker::KeySym;

struct KeyEvent {
    enum Kind { Down, Up, Pause } kind;
    std::uint32_t value; // the key, or the pause in milliseconds

    bool operator==(const KeyEvent&) const = default;
};

inline KeyEvent down(KeySym key) {
    return {KeyEvent::Down, key};
}
inline KeyEvent up(KeySym key) {
    return {KeyEvent::Up, key};
}
inline KeyEvent pause(std::uint32_t milliseconds) {
    return {KeyEvent::Pause, milliseconds};
}

void PrintTo(const KeyEvent& event, std::ostream* out);

class RecordingKeyBackend final : public keystroker::KeyBackend {
public:
    std::optional<keystroker::KeyCode> keyForSymbol(KeySym symbol) override { return symbol; }
    std::optional<keystroker::CharacterKey> keyForCharacter(unsigned char character) override;
    void keyEvent(keystroker::KeyCode key, bool down) override {
        events.push_back({down ? KeyEvent::Down : KeyEvent::Up, key});
    }
    void pause(std::chrono::milliseconds length) override {
        events.push_back({KeyEvent::Pause, static_cast<std::uint32_t>(length.count())});
    }

    // Only the key presses and releases.
    std::vector<KeyEvent> keys() const;

    std::vector<KeyEvent> events;
};

} // namespace keystroker_test
