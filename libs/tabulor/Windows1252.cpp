/*
 * Converts UTF-8 text to single-byte text from left to right. The main loop copies stretches of
 * ASCII whole, then decodes one character beyond ASCII, looks up its byte and writes that byte or
 * a question mark. Each byte written uses up at least one input byte, so the output is never
 * longer than the input.
 */
#include "libs/tabulor/Windows1252.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace tabulor {
namespace {

// Characters of bytes 80h to 9Fh; 0 where the code page leaves the byte undefined.
constexpr std::array<char32_t, 32> kHighControlRange = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::optional<char> byteFor(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // The zero entries cannot match, because character 0 has already returned above. The euro
    // sign, 20ACh, is entry 0 and becomes 80h.
    for (std::size_t i = 0; i < kHighControlRange.size(); ++i) {
        if (kHighControlRange[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

bool isAscii(char c) {
    return static_cast<unsigned char>(c) < 0x80;
}

struct Decoded {
    std::optional<char32_t> character; // empty when the bytes are not valid UTF-8
    std::size_t length;
};

// A bad sequence reports length 1, so decoding resumes at the very next byte; a three-byte
// character cut after two bytes yields two question marks.
Decoded decodeOne(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t c = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, smallest = 0x10000;
    } else {
        return {std::nullopt, 1};
    }
    if (at + length > text.size())
        return {std::nullopt, 1};
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return {std::nullopt, 1};
        c = (c << 6) | (next & 0x3F);
    }
    // Refuses values written in more bytes than needed, such as C0h 80h for 0, along with
    // surrogates and values past the Unicode range.
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return {std::nullopt, 1};
    return {c, length};
}

} // namespace

std::string toWindows1252(std::string_view utf8, std::size_t maxBytes) {
    std::string out;
    out.reserve(std::min(utf8.size(), maxBytes));
    std::size_t at = 0;
    while (at < utf8.size() && out.size() < maxBytes) {
        // A run of ASCII reads the same in both encodings.
        std::size_t runEnd = at;
        while (runEnd < utf8.size() && isAscii(utf8[runEnd]))
            ++runEnd;
        const std::size_t taken = std::min(runEnd - at, maxBytes - out.size());
        out.append(utf8.substr(at, taken));
        at += taken;
        // The run may have reached the end of the text, and decodeOne reads the byte at its
        // position without checking.
        if (at == utf8.size() || out.size() == maxBytes)
            break;
        const Decoded d = decodeOne(utf8, at);
        const std::optional<char> byte = d.character ? byteFor(*d.character) : std::nullopt;
        out.push_back(byte.value_or('?'));
        at += d.length;
    }
    return out;
}

} // namespace tabulor
