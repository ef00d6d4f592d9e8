/*
 * Builds a record in memory as number, length placeholder and body. The appending calls chain, and
 * finished() comes last because only then is the length known. The text helpers trim and convert
 * strings so that they fit shortText().
 */
#include "libs/tabulor/BiffRecord.h"

#include "libs/tabulor/Windows1252.h"

#include <bit>
#include <cassert>

namespace tabulor {

BiffRecord::BiffRecord(std::uint16_t number) {
    bytes_.reserve(32);
    u16(number);
    u16(0); // length, filled in by finished()
}

BiffRecord& BiffRecord::u8(std::uint8_t value) {
    bytes_.push_back(static_cast<char>(value));
    return *this;
}

BiffRecord& BiffRecord::u16(std::uint16_t value) {
    u8(static_cast<std::uint8_t>(value & 0xFF));
    return u8(static_cast<std::uint8_t>(value >> 8));
}

BiffRecord& BiffRecord::f64(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    // Shifting makes the byte order independent of the host: 1.0 is 0x3FF0000000000000 and goes
    // out as six zero bytes, then F0 and 3F.
    for (int shift = 0; shift < 64; shift += 8)
        u8(static_cast<std::uint8_t>(bits >> shift));
    return *this;
}

BiffRecord& BiffRecord::append(std::string_view raw) {
    bytes_.append(raw);
    return *this;
}

BiffRecord& BiffRecord::shortText(std::string_view text) {
    assert(text.size() <= kMaxShortText);
    u8(static_cast<std::uint8_t>(text.size()));
    return append(text);
}

const std::string& BiffRecord::finished() {
    // The four bytes of number and length are not counted: a body of two u16 values makes 8 bytes
    // and a length of 4. The returned reference lives only as long as the record.
    const std::size_t length = bytes_.size() - 4;
    assert(length <= 0xFFFF);
    bytes_[2] = static_cast<char>(length & 0xFF);
    bytes_[3] = static_cast<char>(length >> 8);
    return bytes_;
}

std::string sheetText(std::string_view utf8) {
    return toWindows1252(utf8, kMaxShortText);
}

std::string_view withoutTrailingBlanks(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    // A text of nothing but blanks finds no end and gives an empty view.
    return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

std::string clippedSheetText(std::string_view utf8) {
    return sheetText(withoutTrailingBlanks(utf8));
}

} // namespace tabulor
