// What a drag of one list cell carries: the column's heading and the cell's text.
#include "platform/runtime/Control.h"

#include <gtest/gtest.h>

namespace {

rt::Control listOfTwoRows() {
    rt::Control list;
    list.kind = rt::ControlKind::List;
    list.columns = {{.heading = "Category  "}, {.heading = "Note"}, {.heading = "Spare"}};
    list.rows = {{{{.text = "Work   "}, {.text = "Call Ann; then B\xC3\xA4rbel"}}},
                 {{{.text = ""}, {.text = "x"}}}};
    return list;
}

TEST(CellDrag, CarriesHeadingAndTextWithoutTrailingBlanksOrNothingOutsideTheList) {
    const rt::Control list = listOfTwoRows();
    const struct {
        int row, column;
        std::string text;
    } cases[] = {
        {1, 1, "Category;Work"},
        {1, 2, "Note;Call Ann; then B\xC3\xA4rbel"},
        {2, 1, "Category;"},
        {2, 3, "Spare;"}, // a row shorter than the columns
        {0, 1, ""},
        {3, 1, ""},
        {1, 0, ""},
        {1, 4, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::cellDragText(list, c.row, c.column), c.text) << c.row << "," << c.column;
}

} // namespace
