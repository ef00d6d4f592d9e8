/*
 * Measures text with the font's character widths and turns the number of fitting characters into
 * byte offsets, so a cut never falls inside a UTF-8 character. Wrapping first splits the text at
 * line feeds, then takes one line after another off the front of each paragraph.
 */
#include "platform/framework/ReportTextFit.h"

#include "platform/core/FixedWidthText.h"
#include "platform/framework/ReportPages.h"

namespace fw {

namespace {

// Bytes of the first `characters` characters.
std::size_t bytesOf(std::string_view text, std::size_t characters) {
    return core::clipText(text, characters).size();
}

void wrapParagraph(const ReportFont& font, std::string_view paragraph, int width,
                   std::vector<std::string>& lines) {
    while (true) {
        const std::size_t fitting = fittingCharacters(font, paragraph, width);
        const std::size_t total = core::characterCount(paragraph);
        if (fitting >= total) {
            lines.emplace_back(core::trimRight(paragraph));
            return;
        }
        // Taking one character even when none fits makes the paragraph shorter on each pass, so
        // the loop ends at any width.
        std::size_t cut = bytesOf(paragraph, fitting == 0 ? 1 : fitting);
        // Break after the last blank that fits, unless that leaves the line empty.
        const std::size_t blank = paragraph.substr(0, cut + 1).find_last_of(' ');
        std::size_t next = cut;
        // The search looks one byte past the cut, so a word that ends exactly at the width stays
        // whole. In "ab cd ef" with 5 characters fitting, the blank at 5 gives "ab cd"; with 4
        // fitting, the blank at 2 gives "ab".
        if (blank != std::string_view::npos && blank > 0) {
            cut = blank;
            next = blank + 1;
        }
        lines.emplace_back(core::trimRight(paragraph.substr(0, cut)));
        paragraph = paragraph.substr(next);
        while (paragraph.starts_with(' '))
            paragraph.remove_prefix(1);
        if (paragraph.empty())
            return;
    }
}

} // namespace

std::string clipToWidth(const ReportFont& font, std::string_view text, int width) {
    return std::string(text.substr(0, bytesOf(text, fittingCharacters(font, text, width))));
}

std::vector<std::string> wrapToWidth(const ReportFont& font, std::string_view text, int width) {
    std::vector<std::string> lines;
    while (true) {
        const std::size_t end = text.find('\n');
        std::string_view paragraph = text.substr(0, end);
        if (paragraph.ends_with('\r'))
            paragraph.remove_suffix(1);
        // An empty paragraph still yields a line, so blank lines survive and empty text gives one
        // empty line.
        if (paragraph.empty())
            lines.emplace_back();
        else
            wrapParagraph(font, paragraph, width, lines);
        if (end == std::string_view::npos)
            return lines;
        text.remove_prefix(end + 1);
    }
}

} // namespace fw
