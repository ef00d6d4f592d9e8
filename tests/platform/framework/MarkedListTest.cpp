// A list that marks rows: the marks follow the keys the user presses on the list, move with their rows, and
// are drawn on the rows they belong to.
#include "tests/platform/framework/FrameworkFixture.h"

#include "platform/framework/MarkedList.h"

namespace {

TEST(RowMarks, ClicksTogglesAndRangesFromTheAnchor) {
    struct Step {
        char input; // c plain click, t toggle, r range
        int row;
        std::vector<int> marked;
    };
    const Step steps[] = {
        {'r', 3, {3}},          // a range with no anchor yet is a plain click
        {'r', 5, {3, 4, 5}},    // from the anchor 3
        {'r', 1, {1, 2, 3}},    // the anchor stays: the range turns round it
        {'t', 6, {1, 2, 3, 6}}, // a toggle adds one row and becomes the anchor
        {'r', 4, {4, 5, 6}},    // ranges start from the toggled row now
        {'t', 5, {4, 6}},       // a toggle takes a mark off too
        {'c', 2, {2}},          // a plain click keeps one row only
    };
    fw::RowMarks marks;
    marks.resize(6);
    for (const Step& step : steps) {
        if (step.input == 'c')
            marks.markOnly(step.row);
        else if (step.input == 't')
            marks.toggle(step.row);
        else
            marks.markRange(step.row);
        EXPECT_EQ(marks.markedRows(), step.marked) << step.input << step.row;
    }
}

TEST(RowMarks, MarksAndTheAnchorStayWithTheirRows) {
    fw::RowMarks marks;
    marks.resize(5);
    marks.toggle(2);
    marks.toggle(4); // anchor 4
    marks.erase(1);
    EXPECT_EQ(marks.markedRows(), (std::vector<int>{1, 3}));
    EXPECT_EQ(marks.anchor(), 3);
    marks.move(3, 1); // the anchor's row moves up to the top
    EXPECT_EQ(marks.markedRows(), (std::vector<int>{1, 2}));
    EXPECT_EQ(marks.anchor(), 1);
    marks.markRange(3);
    EXPECT_EQ(marks.markedRows(), (std::vector<int>{1, 2, 3}));
    marks.resize(2); // rows cut off take their marks with them
    EXPECT_EQ(marks.markedRows(), (std::vector<int>{1, 2}));
    marks.resize(4);
    EXPECT_EQ(marks.markedRows(), (std::vector<int>{1, 2}));
}

const rt::WindowSpec kWindow{.procedure = "MarkedRows", .caption = "Marked Rows", .controls = {rt::list("?LIST")}};

class MarkedWindow final : public fw::WindowManager {
public:
    MarkedWindow() { addItem(list); }
    fw::MarkedList list{"?LIST", [this] { ++changes; }};
    int changes = 0;

private:
    const rt::WindowSpec& spec() const override { return kWindow; }
    void init() override {
        WindowManager::init();
        std::vector<rt::ListRow> rows;
        for (int i = 1; i <= 30; ++i)
            rows.push_back({{{.text = "Row " + std::to_string(i)}}});
        window().setRows("?LIST", std::move(rows));
        window().setSelection("?LIST", 1);
        window().select("?LIST");
    }
};

class MarkedListTest : public FrameworkTest {
protected:
    rt::DriverWindow start() {
        driver.start([this] { MarkedWindow().run(); });
        return driver.window("MarkedRows");
    }

    static std::vector<int> markedRows(const rt::DriverWindow& window) {
        std::vector<int> marked;
        const auto rows = window.listRows("?LIST");
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].cells.at(0).colours.background == fw::kMarkedBackground)
                marked.push_back(static_cast<int>(i) + 1);
        return marked;
    }
};

// The rows from `first` to `last`, without `except`.
std::vector<int> span(int first, int last, int except = 0) {
    std::vector<int> rows;
    for (int row = first; row <= last; ++row)
        if (row != except)
            rows.push_back(row);
    return rows;
}

TEST_F(MarkedListTest, KeysMarkRowsAndMoveTheHighlight) {
    auto window = start();
    struct Step {
        const char* key;
        int selectedAfter;
        std::vector<int> marked;
    };
    const Step steps[] = {
        {"Space", 1, {1}},
        {"Shift+Down", 2, span(1, 2)},
        {"Shift+PgDown", 12, span(1, 12)},
        {"Shift+Home", 1, {1}},
        {"Ctrl+Shift+End", 30, span(1, 30)},
        {"Ctrl", 30, span(1, 29)}, // Ctrl alone switches the highlighted row; it becomes the anchor
        {"Shift+Up", 29, {29, 30}},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(window.pressKey(step.key)) << step.key;
        EXPECT_EQ(window.selection("?LIST"), step.selectedAfter) << step.key;
        EXPECT_EQ(markedRows(window), step.marked) << step.key;
        EXPECT_EQ(window.focus(), "?LIST");
    }
    window.chooseRow("?LIST", 5);
    ASSERT_TRUE(window.pressKey("Shift")); // the range from the anchor 30 to the highlighted row 5
    EXPECT_EQ(markedRows(window), span(5, 30));
    EXPECT_FALSE(window.pressKey("Shift+Left")); // any other key leaves the marks alone
    EXPECT_EQ(markedRows(window), span(5, 30));
    window.closeBox();
    EXPECT_TRUE(window.waitClosed());
}

TEST_F(MarkedListTest, ClicksMarkTheClickedRow) {
    auto window = start();
    const auto click = [&](const char* key, int row) {
        window.chooseRow("?LIST", row);
        rt::Event input;
        input.number = rt::event::AlertKey;
        input.control = window.control("?LIST").number;
        input.key = key;
        input.row = row;
        window.send(std::move(input));
    };
    click("CellClick", 4);
    EXPECT_EQ(markedRows(window), std::vector<int>{4});
    click("Shift+CellClick", 7);
    EXPECT_EQ(markedRows(window), span(4, 7));
    click("Ctrl+CellClick", 5);
    EXPECT_EQ(markedRows(window), (std::vector<int>{4, 6, 7}));
    click("CellClick", 2);
    EXPECT_EQ(markedRows(window), std::vector<int>{2});
    EXPECT_EQ(window.selection("?LIST"), 2);
    window.closeBox();
    EXPECT_TRUE(window.waitClosed());
}

} // namespace
