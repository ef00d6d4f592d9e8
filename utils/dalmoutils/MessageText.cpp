/*
 * Turns the wrapped text of a job element back into the note as typed. messageText strips the
 * element's framing line breaks, has linesOf split the rest, then joins each line to the next
 * either directly or with "\n", as cutAtWidth decides.
 */
#include "utils/dalmoutils/MessageText.h"

#include "platform/core/Utf8.h"

#include <vector>

namespace dalmo {
namespace {

// Counts characters rather than bytes, so a line with multi-byte UTF-8 letters is still measured
// correctly against the width.
std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count)
        core::nextCharacter(text, at);
    return count;
}

// Empty text gives one empty line, so the result is never empty.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            return lines;
        start = end + 1;
    }
}

bool cutAtWidth(std::string_view line) {
    return !line.empty() && line.back() != ' ' && characterCount(line) == kMessageLineWidth;
}

} // namespace

std::string messageText(std::string_view element) {
    // The note's lines stand between the element's own opening and closing lines.
    if (element.starts_with("\r\n"))
        element.remove_prefix(2);
    else if (element.starts_with('\n'))
        element.remove_prefix(1);
    if (element.ends_with('\n'))
        element.remove_suffix(element.ends_with("\r\n") ? 2 : 1);

    const std::vector<std::string_view> lines = linesOf(element);
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        const bool last = i + 1 == lines.size();
        if (!last && cutAtWidth(line)) {
            text += line;
            continue;
        }
        // Only one blank goes: "Hello \r\nWorld" becomes "Hello\nWorld", while further blanks
        // before it stay.
        if (line.ends_with(' '))
            line.remove_suffix(1);
        text += line;
        if (!last)
            text += '\n';
    }
    return text;
}

} // namespace dalmo
