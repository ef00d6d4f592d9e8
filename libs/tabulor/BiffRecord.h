// One record of a BIFF2 file: record number, body length and body, every number little-endian.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tabulor {

// BIFF2 keeps a text's length in one byte.
inline constexpr std::size_t kMaxShortText = 255;

class BiffRecord {
public:
    explicit BiffRecord(std::uint16_t number);

    BiffRecord& u8(std::uint8_t value);
    BiffRecord& u16(std::uint16_t value);
    BiffRecord& f64(double value);
    BiffRecord& append(std::string_view raw);
    // A length byte and the text; the caller has already cut it to kMaxShortText bytes.
    BiffRecord& shortText(std::string_view text);

    // The record with its body length filled in.
    const std::string& finished();

private:
    std::string bytes_;
};

std::string_view withoutTrailingBlanks(std::string_view text);

// A text for the file: UTF-8 turned into the sheet's code page and cut to what one length byte can hold.
std::string sheetText(std::string_view utf8);
// The same without trailing blanks, as labels, header, footer and font names are written.
std::string clippedSheetText(std::string_view utf8);

} // namespace tabulor
