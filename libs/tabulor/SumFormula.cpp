/*
 * Turns the text of a sum formula into the token bytes a formula cell stores. Parsing strips the
 * fixed head and tail, reads the references between them from left to right and settles on an area
 * or a list; anything left over means the text is not taken as a formula. The parsed object then
 * gives its token length and appends the tokens to a record, and the two must agree byte for byte.
 */
#include "libs/tabulor/SumFormula.h"

#include <utility>

namespace tabulor {
namespace {

constexpr std::string_view kHead = "=SUM(";
constexpr std::string_view kTail = ")";
constexpr std::size_t kMaxListReferences = 19;
constexpr std::size_t kMaxRowDigits = 3;

constexpr std::uint8_t kAreaToken = 0x25;
constexpr std::uint8_t kReferenceToken = 0x24;
constexpr std::uint8_t kVariableFunctionToken = 0x42;
constexpr std::uint8_t kSumFunction = 0x04;
constexpr std::uint8_t kAttributeToken = 0x19;
constexpr std::uint8_t kSumAttribute = 0x10;
constexpr std::uint16_t kRelativeRowAndColumn = 0xC000;

// Bytes appendTokens writes: an area takes 7 for the reference and 3 for the sum; a list takes 4
// per reference and 3 for the call, so three references make 15.
constexpr std::uint8_t kAreaTokenLength = 10;
constexpr std::uint8_t kListTokensPerReference = 4;
constexpr std::uint8_t kListTailLength = 3;

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads one reference from the front of text and drops it from text.
std::optional<CellReference> takeReference(std::string_view& text, int cellColumn) {
    std::size_t at = 0;
    // Without a letter the reference falls in the formula's own column: cellColumn 3 gives index
    // 2.
    auto column = static_cast<std::uint8_t>(cellColumn - 1);
    if (at < text.size() && isLetter(text[at])) {
        const char upper = text[at] >= 'a' ? static_cast<char>(text[at] - 'a' + 'A') : text[at];
        column = static_cast<std::uint8_t>(upper - 'A');
        ++at;
    }
    int row = 0;
    const std::size_t digitsStart = at;
    // At most three digits are taken. A fourth stays in text, where parse finds it instead of a
    // separator and rejects the formula, as with A1234.
    while (at < text.size() && isDigit(text[at]) && at - digitsStart < kMaxRowDigits)
        row = row * 10 + (text[at++] - '0');
    // There is no row 0; its reference would wrap round to the sheet's last row.
    if (at == digitsStart || row == 0)
        return std::nullopt;
    text.remove_prefix(at);
    // A12 gives row index 11, stored as C00Bh, and column 0. The index ends at 998 here, so it
    // never reaches the two flag bits.
    return CellReference{static_cast<std::uint16_t>((row - 1) | kRelativeRowAndColumn), column};
}

bool takeChar(std::string_view& text, char c) {
    if (text.empty() || text.front() != c)
        return false;
    text.remove_prefix(1);
    return true;
}

} // namespace

SumFormula::SumFormula(bool isArea, std::vector<CellReference> references)
    : isArea_(isArea), references_(std::move(references)) {}

std::optional<SumFormula> SumFormula::parse(std::string_view text, int cellColumn) {
    if (text.size() < kHead.size() + kTail.size() || !text.starts_with(kHead) || !text.ends_with(kTail))
        return std::nullopt;
    const std::string_view inner = text.substr(kHead.size(), text.size() - kHead.size() - kTail.size());

    std::string_view rest = inner;
    const auto first = takeReference(rest, cellColumn);
    if (!first)
        return std::nullopt;
    if (takeChar(rest, ':')) {
        const auto last = takeReference(rest, cellColumn);
        if (!last || !rest.empty())
            return std::nullopt;
        return SumFormula(true, {*first, *last});
    }

    std::vector<CellReference> references{*first};
    while (takeChar(rest, ',')) {
        const auto next = takeReference(rest, cellColumn);
        if (!next)
            return std::nullopt;
        references.push_back(*next);
    }
    // A lone reference such as =SUM(A1) is neither form and is refused, as are trailing characters
    // and a twentieth reference.
    if (!rest.empty() || references.size() < 2 || references.size() > kMaxListReferences)
        return std::nullopt;
    return SumFormula(false, std::move(references));
}

std::uint8_t SumFormula::tokenLength() const {
    if (isArea_)
        return kAreaTokenLength;
    return static_cast<std::uint8_t>(kListTokensPerReference * references_.size() + kListTailLength);
}

void SumFormula::appendTokens(BiffRecord& record) const {
    if (isArea_) {
        const CellReference& first = references_.front();
        const CellReference& last = references_.back();
        record.u8(kAreaToken).u16(first.row).u16(last.row).u8(first.column).u8(last.column);
        record.u8(kAttributeToken).u8(kSumAttribute).u8(0);
        return;
    }
    // The operands come first and the function last, with the number of operands it takes.
    for (const CellReference& r : references_)
        record.u8(kReferenceToken).u16(r.row).u8(r.column);
    record.u8(kVariableFunctionToken).u8(static_cast<std::uint8_t>(references_.size())).u8(kSumFunction);
}

} // namespace tabulor
