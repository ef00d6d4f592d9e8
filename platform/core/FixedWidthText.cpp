/*
 * Measures, cuts and pads UTF-8 text by characters. Counting and cutting take the same step, one
 * byte and the continuation bytes after it, so a text cut to a width never counts more than that
 * width. The views returned point into the caller's text, which must outlive them.
 */
#include "platform/core/FixedWidthText.h"

namespace core {

namespace {

bool isContinuationByte(char c) {
    // Continuation bytes have the bit form 10xxxxxx.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Byte offset just past the first `width` characters, or the text's size when it is shorter.
std::size_t endOfCharacters(std::string_view text, std::size_t width) {
    std::size_t at = 0;
    for (std::size_t counted = 0; counted < width && at < text.size(); ++counted) {
        ++at;
        while (at < text.size() && isContinuationByte(text[at]))
            ++at;
    }
    return at;
}

} // namespace

std::string_view trimRight(std::string_view text) {
    const auto last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) {
        ++at;
        while (at < text.size() && isContinuationByte(text[at]))
            ++at;
    }
    return count;
}

std::string_view clipText(std::string_view text, std::size_t width) {
    return text.substr(0, endOfCharacters(text, width));
}

std::string fitToWidth(std::string_view text, std::size_t width) {
    std::string fitted(clipText(text, width));
    const std::size_t count = characterCount(fitted);
    // The clip keeps count at or below width, so this unsigned subtraction cannot wrap.
    if (count < width)
        fitted.append(width - count, ' ');
    return fitted;
}

} // namespace core
