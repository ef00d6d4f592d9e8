/*
 * Walks a key string from left to right and turns it into key-down and key-up events on the
 * backend. A single modifier sign presses its key and adds its bit to held; the next character,
 * doubled sign or token is sent with that mask, then the held keys are released and the mask is
 * cleared. Characters and symbols the backend has no key for, and unknown names in braces, are
 * passed over, and the walk goes on.
 */
#include "libs/keystroker/SendKeyString.h"

#include "libs/keystroker/KeyTokens.h"

#include <X11/keysym.h>

#include <array>

namespace keystroker {

namespace {

using std::chrono::milliseconds;

// The pacing of injected input that slow receivers rely on.
constexpr milliseconds kPauseAfterClipboard{100};
constexpr std::size_t kPositionsPerBlock = 128;
constexpr milliseconds kPauseAfterBlock{128};

struct Modifier {
    char sign;
    ModifierFlag flag;
    KeySym key;
};

// In the order modifiers are pressed and released.
constexpr std::array<Modifier, 3> kModifiers{{
    {'+', kShift, XK_Shift_L},
    {'^', kCtrl, XK_Control_L},
    {'%', kAlt, XK_Alt_L},
}};

const Modifier* modifierForSign(char c) {
    for (const Modifier& m : kModifiers)
        if (m.sign == c)
            return &m;
    return nullptr;
}

void symbolEvent(KeyBackend& backend, KeySym symbol, bool down) {
    if (const auto key = backend.keyForSymbol(symbol))
        backend.keyEvent(*key, down);
}

void pressAndRelease(KeyBackend& backend, KeyCode key) {
    backend.keyEvent(key, true);
    backend.keyEvent(key, false);
}

void setModifiers(KeyBackend& backend, unsigned flags, bool down) {
    for (const Modifier& m : kModifiers)
        if (flags & m.flag)
            symbolEvent(backend, m.key, down);
}

// Ctrl is released even when the letter has no key, so it cannot stay down. The pause comes after
// the release, giving the receiver time to handle the clipboard before more keys arrive.
void sendWithCtrl(KeyBackend& backend, KeySym letter) {
    symbolEvent(backend, XK_Control_L, true);
    if (const auto key = backend.keyForSymbol(letter))
        pressAndRelease(backend, *key);
    symbolEvent(backend, XK_Control_L, false);
    backend.pause(kPauseAfterClipboard);
}

void sendCharacter(KeyBackend& backend, unsigned char character, unsigned held) {
    const auto key = backend.keyForCharacter(character);
    if (!key)
        return;
    // Modifiers already held are left out, so they are neither pressed twice nor released early.
    // With nothing held, a character needing Shift gives extra 1 and Shift goes down and up around
    // it; with Shift held, extra is 0 and the release is left to SendKeyString.
    const unsigned extra = key->modifiers & ~held;
    setModifiers(backend, extra, true);
    pressAndRelease(backend, key->key);
    setModifiers(backend, extra, false);
}

void sendToken(KeyBackend& backend, std::string_view text) {
    const auto token = lookupKeyToken(text);
    if (!token)
        return;
    if (const KeySym* symbol = std::get_if<KeySym>(&*token)) {
        if (const auto key = backend.keyForSymbol(*symbol))
            pressAndRelease(backend, *key);
    } else if (*token == KeyToken{ClipboardToken::Copy}) {
        SendCopy(backend);
    } else {
        SendPaste(backend);
    }
}

} // namespace

void SendCopy(KeyBackend& backend) {
    sendWithCtrl(backend, XK_c);
}

void SendPaste(KeyBackend& backend) {
    sendWithCtrl(backend, XK_v);
}

void SendKeyToken(KeyBackend& backend, std::string_view text, unsigned held) {
    if (text.empty())
        return;
    // A lone "{" has size 1 and is typed as a character.
    if (text.size() > 1 && text.front() == '{')
        sendToken(backend, text);
    else
        sendCharacter(backend, static_cast<unsigned char>(text.front()), held);
}

void SendKeyString(KeyBackend& backend, std::string_view keys) {
    unsigned held = 0;
    std::size_t next = 0;
    while (next < keys.size()) {
        const char c = keys[next];
        const Modifier* modifier = modifierForSign(c);
        // A sign counts as a modifier unless the same sign follows. In "+^a" Shift and Ctrl both
        // go down and held is 3 when "a" is sent; in "++" a plus is typed instead. The continue
        // skips the release below, which is what lets modifiers add up.
        if (modifier && !(next + 1 < keys.size() && keys[next + 1] == c)) {
            symbolEvent(backend, modifier->key, true);
            held |= modifier->flag;
            ++next;
            continue;
        }
        if (modifier) {
            // A doubled sign types the sign itself.
            SendKeyToken(backend, keys.substr(next, 1), held);
            next += 2;
        } else if (c == '{') {
            // Starting two places on means a name has at least one character. For "{CR}" at
            // position 0, close is 3 and next becomes 4.
            const std::size_t close = keys.find('}', next + 2);
            if (close != std::string_view::npos) {
                SendKeyToken(backend, keys.substr(next, close - next + 1), held);
                next = close + 1;
            } else {
                // Without a closing brace only the "{" is dropped, and the text after it is typed
                // as ordinary characters.
                ++next;
            }
        } else {
            SendKeyToken(backend, keys.substr(next, 1), held);
            ++next;
        }
        setModifiers(backend, held, false);
        held = 0;
        // next counts positions in the string, so signs and braces count as well as typed
        // characters.
        if (next % kPositionsPerBlock == 0)
            backend.pause(kPauseAfterBlock);
    }
    // Needed when the string ends in a modifier sign, which leaves the loop before the release
    // inside it.
    setModifiers(backend, held, false);
}

} // namespace keystroker
