/*
 * Resolves a braced name by upper-casing it and comparing it, braces included, with a fixed table.
 * An entry holds either a keysym, which the caller presses as one key, or a clipboard token, which
 * the caller turns into a key combination.
 */
#include "libs/keystroker/KeyTokens.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

namespace keystroker {

namespace {

struct TokenEntry {
    std::string_view name;
    KeyToken token;
};

// Names must be in capitals with their braces, since the text looked up is upper-cased first and
// an entry in small letters would never match. KeySym{} is needed because the XK_ macros are plain
// ints, which the variant does not accept as a KeySym.
const TokenEntry kTokens[] = {
    {"{CR}", KeySym{XK_Return}},
    {"{TAB}", KeySym{XK_Tab}},
    {"{SP}", KeySym{XK_space}},
    {"{BS}", KeySym{XK_BackSpace}},
    {"{RIGHT}", KeySym{XK_Right}},
    {"{LEFT}", KeySym{XK_Left}},
    {"{UP}", KeySym{XK_Up}},
    {"{DOWN}", KeySym{XK_Down}},
    {"{HOME}", KeySym{XK_Home}},
    {"{END}", KeySym{XK_End}},
    {"{PGDN}", KeySym{XK_Page_Down}},
    {"{PGUP}", KeySym{XK_Page_Up}},
    {"{INS}", KeySym{XK_Insert}},
    {"{DEL}", KeySym{XK_Delete}},
    {"{ESC}", KeySym{XK_Escape}},
    {"{F1}", KeySym{XK_F1}},
    {"{F2}", KeySym{XK_F2}},
    {"{F3}", KeySym{XK_F3}},
    {"{F4}", KeySym{XK_F4}},
    {"{F5}", KeySym{XK_F5}},
    {"{F6}", KeySym{XK_F6}},
    {"{F7}", KeySym{XK_F7}},
    {"{F8}", KeySym{XK_F8}},
    {"{F9}", KeySym{XK_F9}},
    {"{F10}", KeySym{XK_F10}},
    {"{F11}", KeySym{XK_F11}},
    {"{F12}", KeySym{XK_F12}},
    {"{PRTSC}", KeySym{XK_Print}},
    {"{WIN}", KeySym{XK_Super_L}},
    {"{CAPSLOCK}", KeySym{XK_Caps_Lock}},
    {"{NUMLOCK}", KeySym{XK_Num_Lock}},
    {"{SCROLLLOCK}", KeySym{XK_Scroll_Lock}},
    {"{COPY}", ClipboardToken::Copy},
    {"{PASTE}", ClipboardToken::Paste},
};

} // namespace

std::optional<KeyToken> lookupKeyToken(std::string_view token) {
    std::string upper(token);
    // The lambda takes an unsigned char because toupper is undefined for negative values, which a
    // plain char above 127 can be.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // The whole text must be equal: "{cr}" becomes "{CR}" and gives XK_Return, while "cr" or "{CR
    // }" gives nullopt.
    const auto found = std::find_if(std::begin(kTokens), std::end(kTokens),
                                    [&](const TokenEntry& e) { return e.name == upper; });
    if (found == std::end(kTokens))
        return std::nullopt;
    return found->token;
}

} // namespace keystroker
