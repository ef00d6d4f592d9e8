/*
 * Implements the keyboard that tests type on: it maps characters to keys of a small US layout,
 * prints recorded events by key name and filters pauses out of the record. No X server is needed,
 * since keysym names come from Xlib's own table.
 */
#include "tests/libs/keystroker/RecordingKeyBackend.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cctype>

namespace keystroker_test {

// GoogleTest finds this by argument lookup, so it must stay in the namespace of KeyEvent.
// XKeysymToString returns null for an unknown keysym, which prints as "?".
void PrintTo(const KeyEvent& event, std::ostream* out) {
    if (event.kind == KeyEvent::Pause) {
        *out << "pause " << event.value << "ms";
        return;
    }
    const char* name = XKeysymToString(event.value);
    *out << (event.kind == KeyEvent::Down ? "down " : "up ") << (name ? name : "?");
}

std::optional<keystroker::CharacterKey> RecordingKeyBackend::keyForCharacter(unsigned char c) {
    using keystroker::kShift;
    // For these characters the keysym equals the character code, so c serves as the key unchanged.
    // 'A' below becomes the key 'a' with kShift.
    if (std::islower(c) || std::isdigit(c) || c == ' ' || c == ',' || c == '.' || c == '=')
        return keystroker::CharacterKey{c, 0};
    if (std::isupper(c))
        return keystroker::CharacterKey{static_cast<KeySym>(std::tolower(c)), kShift};
    struct Shifted {
        char character;
        KeySym key;
    };
    static constexpr Shifted kShifted[] = {
        {'+', XK_equal}, {'^', XK_6}, {'%', XK_5}, {'!', XK_1}, {'{', XK_bracketleft}, {'}', XK_bracketright},
    };
    for (const Shifted& s : kShifted)
        if (s.character == static_cast<char>(c))
            return keystroker::CharacterKey{s.key, kShift};
    // Reached by a character in none of the sets above, such as '#'.
    return std::nullopt;
}

std::vector<KeyEvent> RecordingKeyBackend::keys() const {
    std::vector<KeyEvent> presses;
    std::copy_if(events.begin(), events.end(), std::back_inserter(presses),
                 [](const KeyEvent& e) { return e.kind != KeyEvent::Pause; });
    return presses;
}

} // namespace keystroker_test
