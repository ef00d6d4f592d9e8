/*
 * Finds the keys that produce symbols and characters, and injects presses and releases through
 * XTest. The constructor fills characters_ from the keyboard map and keyForCharacter() answers
 * from it, while keyForSymbol() asks Xlib on each call. A character's Shift is only reported;
 * pressing it is left to the caller through keyEvent(). Without the extension the map stays empty
 * and no character finds a key.
 */
#include "libs/keystroker/XTestKeyBackend.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <thread>

namespace keystroker {

namespace {

// Latin-1 characters are their own keysyms; a few control characters stand for the keys that type them.
std::optional<KeySym> symbolForCharacter(unsigned char c) {
    // The codes 0x7f to 0x9f are control characters in Latin-1, so they fall through to nullopt.
    if ((c >= 0x20 && c <= 0x7e) || c >= 0xa0)
        return c;
    switch (c) {
    case '\t':
        return XK_Tab;
    case '\r':
    case '\n':
        return XK_Return;
    case '\b':
        return XK_BackSpace;
    case 0x1b:
        return XK_Escape;
    default:
        return std::nullopt;
    }
}

} // namespace

XTestKeyBackend::XTestKeyBackend(Display* display) : display_(display) {
    int event = 0, error = 0, major = 0, minor = 0;
    available_ = XTestQueryExtension(display_, &event, &error, &major, &minor) != 0;
    if (available_)
        readKeyboardMap();
}

void XTestKeyBackend::readKeyboardMap() {
    int first = 0, last = 0, perKey = 0;
    XDisplayKeycodes(display_, &first, &last);
    ::KeySym* map = XGetKeyboardMapping(display_, static_cast<::KeyCode>(first), last - first + 1, &perKey);
    if (!map)
        return;
    // The level must be the outer loop because try_emplace keeps the first entry. If key 20 gives
    // a symbol only with Shift and key 60 gives it plain, key 60 is stored; with the loops swapped
    // it would be key 20.
    for (int level = 0; level < std::min(perKey, 2); ++level) {
        for (int code = first; code <= last; ++code) {
            // The map holds perKey symbols for each key in a row: with first 8 and perKey 7, key
            // 10 starts at index 14.
            const ::KeySym* symbols = map + (code - first) * perKey;
            ::KeySym symbol = symbols[level];
            if (level == 1 && symbol == NoSymbol) {
                // A key that lists only its lower-case letter types the capital when shifted.
                ::KeySym lower = NoSymbol, upper = NoSymbol;
                XConvertCase(symbols[0], &lower, &upper);
                // A symbol without case, such as a digit, converts to itself both ways and stays
                // NoSymbol, so no shifted entry is invented for it.
                symbol = upper != lower ? upper : NoSymbol;
            }
            if (symbol != NoSymbol)
                characters_.try_emplace(static_cast<KeySym>(symbol),
                                        CharacterKey{static_cast<KeyCode>(code), level == 1 ? kShift : 0u});
        }
    }
    XFree(map);
}

std::optional<KeyCode> XTestKeyBackend::keyForSymbol(KeySym symbol) {
    const ::KeyCode code = XKeysymToKeycode(display_, symbol);
    if (code == 0)
        return std::nullopt;
    return code;
}

std::optional<CharacterKey> XTestKeyBackend::keyForCharacter(unsigned char character) {
    const auto symbol = symbolForCharacter(character);
    if (!symbol)
        return std::nullopt;
    const auto found = characters_.find(*symbol);
    if (found == characters_.end())
        return std::nullopt;
    return found->second;
}

void XTestKeyBackend::keyEvent(KeyCode key, bool down) {
    // The last argument is a delay; CurrentTime is 0 and asks for none.
    XTestFakeKeyEvent(display_, key, down ? True : False, CurrentTime);
    XFlush(display_);
    std::this_thread::yield();
}

void XTestKeyBackend::pause(std::chrono::milliseconds length) {
    // Waits until the server has processed the keys sent so far, so the pause counts from then and
    // not from when they were queued.
    XSync(display_, False);
    std::this_thread::sleep_for(length);
}

} // namespace keystroker
