// The sheet's cell styles (XF records). A BIFF2 cell carries its font, number format, protection and alignment
// in its own attribute bytes, which some readers use; others look the cell's style up by the XF index in the
// low six bits of its first attribute byte. XF 0 is the plain style columns refer to; each other set of
// attributes gets one XF, numbered in the order of first use, so both kinds of reader see the same style.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace tabulor {

// The three attribute bytes every cell record carries.
struct CellAttributes {
    std::uint8_t flags;         // 64 locked, 128 hidden
    std::uint8_t fontAndFormat; // format number - 1 in bits 0 to 5, font in bits 6 and 7
    std::uint8_t alignment;
    auto operator<=>(const CellAttributes&) const = default;
};

// Where a cell's style is found: the attribute bytes to write, and the IXFE record that must come just before
// the cell when its XF number does not fit the six bits.
struct StyledCell {
    CellAttributes attributes;
    std::string indexRecord;
};

class CellStyles {
public:
    CellStyles(); // holds the plain style, XF 0
    StyledCell style(CellAttributes attributes);
    // The XF records of every style used, in number order.
    const std::string& records() const { return records_; }

private:
    std::map<CellAttributes, std::uint16_t> numbers_;
    std::string records_;
};

} // namespace tabulor
