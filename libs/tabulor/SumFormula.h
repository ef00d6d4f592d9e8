// The two sum formulas the writer can put in a cell: =SUM(A1:B12) over an area and =SUM(A1,B2,C3) over a
// list.
#pragma once

#include "libs/tabulor/BiffRecord.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tabulor {

struct CellReference {
    std::uint16_t row;   // counted from 0, with the relative-row and relative-column flags set
    std::uint8_t column; // counted from 0
};

class SumFormula {
public:
    // The formula in text, or nothing when it is not one of the two forms (then it is written as a label).
    // A reference is an optional column letter and a row of one to three digits; a reference without a
    // letter stands in the cell's own column (counted from 1).
    static std::optional<SumFormula> parse(std::string_view text, int cellColumn);

    std::uint8_t tokenLength() const;
    void appendTokens(BiffRecord& record) const;

private:
    SumFormula(bool isArea, std::vector<CellReference> references);

    bool isArea_;
    std::vector<CellReference> references_;
};

} // namespace tabulor
