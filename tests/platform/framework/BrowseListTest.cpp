// A page-loaded list over a log of entries: pages that hold only what fits, moving through entries that share
// their key values, the green bar, ranges, filters and the key orders of the tabs.
#include "tests/platform/framework/FrameworkFixture.h"

#include "platform/framework/BrowseList.h"

#include <optional>

namespace {

const rt::WindowSpec kLogWindow{
    .procedure = "LogList",
    .controls = {
        rt::list("?BROWSE:1").at(0, 0, 200, 60), // five rows fit
        rt::sheet("?CURRENTTAB", {rt::tab("?TAB:2", "By Date", {}), rt::tab("?TAB:3", "By Number", {})}),
        rt::button("?CLOSE", "Close"),
    }};

// What the list is set up with; each test changes what it needs before it opens the window.
struct LogListSetup {
    std::optional<rt::Colour> greenBar;
    int rangeNumber = 0; // 0 = no range
    bool onlyOddEntries = false;
};

class LogList final : public fw::WindowManager {
public:
    explicit LogList(const LogListSetup& setup) {
        browse_.addSortOrder(Entry::KeyNewestFirst);
        browse_.addSortOrder(Entry::KeyNumberNewestFirst);
        browse_.setGreenBar(setup.greenBar);
        if (setup.onlyOddEntries)
            browse_.setFilter("odd",
                              [](const Entry& entry) { return entry.Desc.str().ends_with("odd"); });
        if (setup.rangeNumber != 0) {
            Entry range;
            range.Number = setup.rangeNumber;
            browse_.setRange(1, range);
        }
        addItem(browse_);
    }

private:
    const rt::WindowSpec& spec() const override { return kLogWindow; }
    fw::BrowseList<Entry> browse_{
        *this,
        TestFiles::access<Entry>(),
        {fw::browseColumn("ENT:Desc", &Entry::Desc, "@s50", {.heading = "Log Desc"}),
         fw::browseColumn("ENT:Number", &Entry::Number, "@n14", {.heading = "Number"})}};
};

class BrowseListTest : public FrameworkTest {
protected:
    // Entry i is logged at a time of its own except that every two share one, so entries with equal key
    // values must be told apart by the list; the newest (highest i) comes first.
    void addEntries(int count) {
        auto& log = TestFiles::access<Entry>();
        for (int i = 1; i <= count; ++i) {
            ASSERT_EQ(log.primeRecord(), store::Status::Ok);
            log.record().Number = i % 3 + 1;
            log.record().Day = 45000;
            log.record().Time = 1 + (i + 1) / 2 * 100;
            log.record().Desc = "entry " + std::to_string(i) + (i % 2 ? " odd" : "");
            ASSERT_EQ(log.insert(), store::Status::Ok);
        }
    }

    rt::DriverWindow open() {
        return driver.launch([this] { LogList(setup).run(); });
    }

    static std::string highlighted(const rt::DriverWindow& list) {
        return list.rows("?BROWSE:1").at(list.selection("?BROWSE:1") - 1).front();
    }

    // Walks the whole list with the Down key, as a user would, from the top.
    static std::vector<std::string> walkDown(rt::DriverWindow& list, int rows) {
        std::vector<std::string> seen{highlighted(list)};
        for (int i = 1; i < rows; ++i) {
            list.pressKey("Down");
            seen.push_back(highlighted(list));
        }
        return seen;
    }

    // What the renderer tells the list: how many rows its height shows, or where its scroll bar was moved.
    static void tell(rt::DriverWindow& list, const char* key, int value) {
        rt::Event told;
        told.number = rt::event::AlertKey;
        told.control = list.control("?BROWSE:1").number;
        told.key = key;
        told.payload = value;
        list.send(told);
    }

    LogListSetup setup;
};

// Newest first; of two entries logged at one time the later one first too.
std::vector<std::string> newestFirst(int count) {
    std::vector<std::string> order;
    for (int i = count; i >= 1; --i)
        order.push_back("entry " + std::to_string(i) + (i % 2 ? " odd" : ""));
    return order;
}

TEST_F(BrowseListTest, HoldsOnlyAPageAndWalksEveryEntryOnceThroughSharedKeyValues) {
    addEntries(13);
    auto list = open();
    list.focusOn("?BROWSE:1");
    EXPECT_EQ(list.rows("?BROWSE:1").size(), 5u);
    EXPECT_EQ(walkDown(list, 13), newestFirst(13));
    list.pressKey("Down"); // at the end already
    EXPECT_EQ(highlighted(list), newestFirst(13).back());
}

TEST_F(BrowseListTest, PagesDownAndUpAndJumpsToEitherEnd) {
    addEntries(12);
    const auto all = newestFirst(12);
    auto list = open();
    list.focusOn("?BROWSE:1");

    list.pressKey("PgDown");
    EXPECT_EQ(list.rows("?BROWSE:1").front().front(), all[5]);
    list.pressKey("PgDown");
    list.pressKey("PgDown"); // the last page stays full
    EXPECT_EQ(list.rows("?BROWSE:1").size(), 5u);
    EXPECT_EQ(list.rows("?BROWSE:1").back().front(), all.back());
    list.pressKey("PgUp");
    EXPECT_EQ(list.rows("?BROWSE:1").front().front(), all[2]);
    list.pressKey("Home");
    EXPECT_EQ(highlighted(list), all.front());
    list.pressKey("End");
    EXPECT_EQ(highlighted(list), all.back());
}

TEST_F(BrowseListTest, GreenBarColoursTheBackgroundOfEverySecondRowOfThePage) {
    addEntries(4);
    setup.greenBar = 0xFF00FF;
    auto list = open();
    const auto rows = list.listRows("?BROWSE:1");
    ASSERT_EQ(rows.size(), 4u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (const rt::Cell& cell : rows[i].cells) {
            EXPECT_EQ(cell.colours.background, i % 2 == 1 ? 0xFF00FF : rt::kOwnColour) << "row " << i + 1;
            EXPECT_EQ(cell.colours.text, rt::kOwnColour);
            EXPECT_EQ(cell.colours.selectedBackground, rt::kOwnColour);
        }
    }
}

TEST_F(BrowseListTest, WithoutGreenBarEveryRowKeepsTheListsColours) {
    addEntries(4);
    auto list = open();
    for (const auto& row : list.listRows("?BROWSE:1"))
        for (const rt::Cell& cell : row.cells)
            EXPECT_EQ(cell.colours, rt::Colours{});
}

TEST_F(BrowseListTest, ARangeAndAFilterNarrowTheRows) {
    addEntries(12);
    setup.rangeNumber = 2;
    setup.onlyOddEntries = true;
    auto list = open();
    list.chooseTab("?TAB:3");
    // Number 2 is every entry i with i % 3 == 1; odd ones of those: 1 and 7, newest first.
    EXPECT_EQ(list.rows("?BROWSE:1"), (rt::Rows{{"entry 7 odd", "2"}, {"entry 1 odd", "2"}}));
}

TEST_F(BrowseListTest, ATabReadsTheListInItsKeysOrderKeepingTheHighlightedEntry) {
    addEntries(6);
    auto list = open();
    list.chooseRow("?BROWSE:1", 2);
    const std::string before = highlighted(list);
    list.chooseTab("?TAB:3");
    EXPECT_EQ(highlighted(list), before);
    list.focusOn("?BROWSE:1");
    EXPECT_TRUE(list.pressKey("Home"));
    EXPECT_EQ(list.rows("?BROWSE:1").front(), (std::vector<std::string>{"entry 6", "1"}));
}

TEST_F(BrowseListTest, TheLocatorFindsTheFirstEntryAtOrAfterTheTypedNumber) {
    addEntries(6);
    auto list = open();
    list.chooseTab("?TAB:3");
    list.focusOn("?BROWSE:1");
    list.pressKey("3");
    EXPECT_EQ(list.rows("?BROWSE:1").at(list.selection("?BROWSE:1") - 1).back(), "3");
}

// Counted by the file, and by reading the entries where a filter must see them.
TEST_F(BrowseListTest, TheListTellsWhereItsPageStandsAndShowsThePageItsScrollBarOrItsHeightAsksFor) {
    addEntries(13);
    for (const bool onlyOdd : {false, true}) {
        SCOPED_TRACE(onlyOdd ? "odd entries" : "every entry");
        setup.onlyOddEntries = onlyOdd;
        std::vector<std::string> all;
        for (const std::string& entry : newestFirst(13))
            if (!onlyOdd || entry.ends_with("odd"))
                all.push_back(entry);
        const int total = static_cast<int>(all.size());
        auto list = open();
        EXPECT_EQ(list.control("?BROWSE:1").page, (rt::ListPage{0, total}));

        tell(list, rt::key::ScrollTo, 2);
        EXPECT_EQ(list.rows("?BROWSE:1").front().front(), all[2]);
        EXPECT_EQ(list.control("?BROWSE:1").page, (rt::ListPage{2, total}));
        list.focusOn("?BROWSE:1");
        list.pressKey("End");
        EXPECT_EQ(list.control("?BROWSE:1").page, (rt::ListPage{total - 5, total}));

        // Taller: the page is topped up from before at the end of the list, the highlight kept.
        tell(list, rt::key::RowsFit, 8);
        EXPECT_EQ(list.rows("?BROWSE:1").size(), std::min<std::size_t>(8, all.size()));
        EXPECT_EQ(highlighted(list), all.back());
        EXPECT_EQ(list.control("?BROWSE:1").page, (rt::ListPage{std::max(total - 8, 0), total}));
        list.press("?CLOSE");
        ASSERT_TRUE(list.waitClosed());
    }
}

} // namespace
