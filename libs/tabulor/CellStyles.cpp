/*
 * Gives each distinct set of attributes a number and appends its XF record in the same step, so a
 * record's place in records_ is its number. The constructor claims number 0 for the plain style
 * before any cell can ask.
 */
#include "libs/tabulor/CellStyles.h"

#include "libs/tabulor/BiffRecord.h"

#include <algorithm>

namespace tabulor {
namespace {

constexpr std::uint16_t kXf = 0x43;
constexpr std::uint16_t kXfIndex = 0x44;
// The six bits' last value says "see the IXFE record before the cell".
constexpr std::uint16_t kIndexInRecord = 0x3F;
constexpr std::uint8_t kProtectionBits = 0xC0;
constexpr std::uint16_t kLastNumber = 0xFFFF;

std::string xfRecord(const CellAttributes& attributes) {
    BiffRecord r(kXf);
    // XF keeps font and format in separate bytes: 0x85 splits into font 2 and format 5.
    r.u8(static_cast<std::uint8_t>(attributes.fontAndFormat >> 6)).u8(0);
    r.u8(static_cast<std::uint8_t>((attributes.fontAndFormat & 0x3F) | (attributes.flags & kProtectionBits)));
    return r.u8(attributes.alignment).finished();
}

} // namespace

CellStyles::CellStyles() {
    style({0, 0, 0});
}

StyledCell CellStyles::style(CellAttributes attributes) {
    // The low six bits of flags are where the number goes, so they are left out of the key: 0x40
    // and 0x41 share one style.
    const CellAttributes key{static_cast<std::uint8_t>(attributes.flags & kProtectionBits), attributes.fontAndFormat,
                             attributes.alignment};
    auto found = numbers_.find(key);
    if (found == numbers_.end()) {
        // Past the last number a new style takes XF 0 rather than wrap round onto another style's number.
        if (numbers_.size() > kLastNumber)
            return {{key.flags, key.fontAndFormat, key.alignment}, {}};
        // The size before the insertion is the new number: with only XF 0 stored, the next style
        // becomes 1.
        found = numbers_.emplace(key, static_cast<std::uint16_t>(numbers_.size())).first;
        records_ += xfRecord(key);
    }
    const std::uint16_t number = found->second;
    StyledCell styled{attributes, {}};
    // A locked cell with number 5 gets 0x40 | 5 = 0x45; number 70 gives 0x7F and an index record
    // holding 70.
    styled.attributes.flags = static_cast<std::uint8_t>((attributes.flags & kProtectionBits) |
                                                        std::min<std::uint16_t>(number, kIndexInRecord));
    if (number >= kIndexInRecord)
        styled.indexRecord = BiffRecord(kXfIndex).u16(number).finished();
    return styled;
}

} // namespace tabulor
