/*
 * Decodes the UTF-8 note into characters first, so that the cut counts characters and never splits
 * one, then walks them a window at a time and encodes each piece again.
 */
#include "engine/NoteLines.h"

#include "platform/core/FixedWidthText.h"
#include "platform/core/Utf8.h"

namespace {

constexpr std::size_t kLineCharacters = 250;

bool onlyBlanks(std::u32string_view text) {
    return text.find_first_not_of(U' ') == std::u32string_view::npos;
}

std::string utf8(std::u32string_view text) {
    std::string out;
    for (const char32_t c : text)
        core::appendUtf8(out, c);
    return out;
}

} // namespace

std::vector<std::string> NoteLines(std::string_view note) {
    const std::string_view kept = core::trimRight(note);
    std::u32string text;
    for (std::size_t at = 0; at < kept.size();)
        text.push_back(core::nextCharacter(kept, at));

    std::vector<std::string> lines;
    const std::u32string_view all(text);
    for (std::size_t start = 0; start < all.size() && !onlyBlanks(all.substr(start));) {
        const std::u32string_view window = all.substr(start, kLineCharacters);
        // Only the window is searched, so a break that comes right after 250 characters opens the
        // next window and gives a line of one blank.
        const std::size_t lineBreak = window.find_first_of(U"\r\n");
        if (lineBreak == std::u32string_view::npos) {
            lines.push_back(utf8(window));
            start += window.size();
            continue;
        }
        lines.push_back(utf8(window.substr(0, lineBreak)) + " ");
        start += lineBreak + 1;
        // CR LF is one break: for "a\r\nb" start goes to 2, then past the LF to 3. The LF is
        // looked up in the whole text because it may lie just beyond the window.
        if (window[lineBreak] == U'\r' && start < all.size() && all[start] == U'\n')
            ++start;
    }
    if (lines.empty())
        lines.emplace_back();
    return lines;
}
