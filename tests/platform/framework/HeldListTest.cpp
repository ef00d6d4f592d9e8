// A list loaded whole over numbered notes: sorting in memory by any columns, the right-click menu with its
// column formats kept, the form reading the highlighted record again, filters, and the search over the
// held rows.
#include "tests/platform/framework/FrameworkFixture.h"

#include "platform/core/IniFile.h"
#include "platform/framework/HeldList.h"
#include "platform/framework/HeldRowSearch.h"

#include <climits>
#include <functional>
#include <numeric>

namespace {

// The page of five rows decides most expectations below: notesShown() gives at most five notes,
// and a longer list has to be scrolled with Home, End or the scroll bar to see the rest.
const rt::WindowSpec kNotesWindow{
    .procedure = "NoteList",
    .controls = {
        rt::list("?BROWSE:1").at(0, 0, 200, 60), // five rows fit
        rt::button("?INSERT:4", "Insert"),
        rt::button("?CHANGE:4", "Change"),
        rt::button("?MARK", "Mark"),
        rt::button("?CLOSE", "Close"),
    }};

// Shared by the test and the window, which holds a reference to it. The test may set saveAs and
// meanwhile while the list is open, since the form reads them on each call, and it reads the
// results once the window's thread is idle.
struct NoteListSetup {
    // Read once, in the constructor of NoteList, so it has to be set before open().
    bool onlyShort = false;
    std::vector<std::int32_t> changed; // the numbers the form was opened on
    // While this is empty the form answers Cancelled and writes nothing, which suits tests that
    // only ask which record it was opened on.
    std::string saveAs;                // when set, the form saves the record with this note
    // What else the form writes to the file before it saves; the buffer is read again afterwards.
    std::function<void(store::FileManager<NumberedNote>&)> meanwhile;
    int marks = 0;
};

// Stands in for a program's list window. Its form is a lambda that opens no window: it notes the
// record it was given, changes the file as the setup says and answers as a real form would.
class NoteList final : public fw::WindowManager {
public:
    explicit NoteList(NoteListSetup& setup) : setup_(setup) {
        // The number is the order in which the rows are read, so an unsorted list shows the notes
        // in the order addNotes() added them.
        browse_.addSortOrder(NumberedNote::KeyNumber);
        browse_.setGreenBar(0x00FF00);
        if (setup.onlyShort)
            browse_.setFilter("short", {"NUM:Note"},
                              [](const NumberedNote& note) { return note.Note.str().size() <= 4; });
        // Expects the highlighted record in the file's buffer when it is called, and on success
        // leaves the saved record there.
        browse_.setForm([this](fw::Request request) {
            auto& notes = TestFiles::access<NumberedNote>();
            if (request == fw::Request::Change)
                setup_.changed.push_back(notes.record().Number);
            if (setup_.saveAs.empty())
                return fw::Response::Cancelled;
            if (setup_.meanwhile) {
                // meanwhile() uses the same record buffer and may leave it on another record. The
                // number is therefore kept and the record fetched again; otherwise change() below
                // could write the note over the wrong record. If the record itself has gone, the
                // form answers Cancelled.
                const std::int32_t number = notes.record().Number;
                setup_.meanwhile(notes);
                notes.record().Number = number;
                if (notes.fetch(NumberedNote::KeyNumber) != store::Status::Ok)
                    return fw::Response::Cancelled;
            }
            notes.record().Note = setup_.saveAs;
            return notes.change() == store::Status::Ok ? fw::Response::Completed : fw::Response::Cancelled;
        });
        // The menu item names the button it stands for, so choosing it reaches takeAccepted() just
        // as a press of Mark does.
        browse_.addMenuItem("&Mark", "?MARK");
        addItem(browse_);
    }

private:
    const rt::WindowSpec& spec() const override { return kNotesWindow; }
    // Handles the window's own two buttons; Insert and Change are not dealt with here, as they
    // belong to the list.
    void takeAccepted(const rt::Event& event) override {
        if (event.useName == "?MARK")
            ++setup_.marks;
        else if (event.useName == "?CLOSE")
            window().requestClose();
    }

    NoteListSetup& setup_;
    // The order of the columns fixes their numbers, counted from 1: the note is 1 and the number
    // is 2 in sorts, menu choices and saved formats. The note's width of 80 is what the default
    // format brings back.
    fw::HeldList<NumberedNote> browse_{
        *this,
        TestFiles::access<NumberedNote>(),
        {fw::browseColumn("NUM:Note", &NumberedNote::Note, "@s20", {.heading = "&Note", .width = 80}),
         fw::browseColumn("NUM:Number", &NumberedNote::Number, "@n5", {.heading = "Number"})},
        fw::heldIdentity(NumberedNote::KeyNumber, &NumberedNote::Number)};
};

class HeldListTest : public FrameworkTest {
protected:
    // In an empty file the notes get the numbers 1, 2, 3 and so on in the order given, and the
    // tests name records by them. A failed ASSERT leaves this helper only, not the test that
    // called it.
    void addNotes(std::initializer_list<const char*> notes) {
        auto& file = TestFiles::access<NumberedNote>();
        for (const char* note : notes) {
            ASSERT_EQ(file.primeRecord(), store::Status::Ok);
            file.record().Note = note;
            ASSERT_EQ(file.change(), store::Status::Ok);
        }
    }

    // Puts the focus on the list so that Home, End and the right mouse button reach it. It can be
    // called again after a close, to see what the window kept.
    rt::DriverWindow open() {
        auto list = driver.launch([this] { NoteList(setup).run(); });
        list.focusOn("?BROWSE:1");
        return list;
    }

    // Sends the key a click on a heading produces, with the column counted from 1 as its payload.
    // A plain click sorts by that column alone; with Ctrl the column joins the sort already there.
    static void clickHeading(rt::DriverWindow& list, int column, bool ctrl = false) {
        rt::Event click;
        click.number = rt::event::AlertKey;
        click.control = list.control("?BROWSE:1").number;
        click.key = ctrl ? "Ctrl+HeadingClick" : "HeadingClick";
        click.payload = column;
        list.send(click);
    }

    // Takes the first cell of each row on the page, which is the note, so it gives the page and
    // not the whole list.
    static std::vector<std::string> notesShown(const rt::DriverWindow& list) {
        std::vector<std::string> notes;
        for (const auto& row : list.rows("?BROWSE:1"))
            notes.push_back(row.front());
        return notes;
    }

    // Right-clicks the list, answers the menu with `choice` and returns the menu's texts.
    std::vector<rt::MenuChoice> rightClick(rt::DriverWindow& list, const std::string& choice) {
        // The answer has to be waiting before the key is pressed, because the menu is answered
        // while pressKey() is still under way.
        driver.answerNext(rt::MenuAnswer{choice});
        // The dialogs of the whole test are kept, so the menu counts as shown only if there is
        // exactly one more than before the key.
        const auto asked = driver.dialogs().size();
        EXPECT_TRUE(list.pressKey("MouseRight"));
        const auto dialogs = driver.dialogs();
        if (dialogs.size() != asked + 1) {
            ADD_FAILURE() << "no menu was shown";
            return {};
        }
        // If the new dialog is something other than a menu, get_if gives null and the caller gets
        // an empty list.
        const auto* menu = std::get_if<rt::MenuRequest>(&dialogs.back());
        return menu ? menu->choices : std::vector<rt::MenuChoice>{};
    }

    // Reads what the window has saved under its procedure name in the test's own folder, going
    // straight to the file rather than through the list.
    std::string formatKey(const char* key) const {
        return core::IniFile(windowStateFolder.file("dalmowin.ini")).read("NoteList", key);
    }

    // Each test starts with a fresh setup, but within one test it carries over from one open() to
    // the next, saveAs and meanwhile included.
    NoteListSetup setup;
};

// Rows as a read gives them: each its position and its values, the identity ten times the position.
struct ReadRow {
    std::int64_t position = 0;
    std::vector<store::Value> values;
};

// Takes all the columns in their own order: for a width of 3, taken is 0, 1, 2. With the identity
// ten times the position, a mix-up of the two shows up at once.
fw::HeldRowsPart heldPart(const std::vector<ReadRow>& rows, std::size_t width) {
    std::vector<std::size_t> taken(width);
    std::iota(taken.begin(), taken.end(), std::size_t{0});
    fw::HeldRowsBuilder builder(width);
    for (const ReadRow& row : rows)
        builder.add(row.position, row.position * 10, row.values, taken);
    return std::move(builder).finish();
}

// Rows read on one connection, in the order read.
void holdAsRead(fw::HeldRows& rows, const std::vector<ReadRow>& read, std::size_t width) {
    // The order is that of the rows as given, not of their positions: rows read as 5, 2, 9 are
    // held as 5, 2, 9.
    std::vector<std::int64_t> order;
    for (const ReadRow& row : read)
        order.push_back(row.position);
    std::vector<fw::HeldRowsPart> parts;
    parts.push_back(heldPart(read, width));
    rows.assign(std::move(parts), order);
}

std::vector<std::int64_t> positionsHeld(const fw::HeldRows& rows) {
    std::vector<std::int64_t> positions;
    for (std::size_t i = 0; i < rows.size(); ++i)
        positions.push_back(rows.at(i).position());
    return positions;
}

// Each case lists the positions expected after the sort. Columns count from 1 and a minus sign
// means descending.
TEST(HeldRows, SortByAnyColumnsInMemory) {
    // Columns: a text, a number, a time shown under the number (its third value).
    const std::vector<ReadRow> read{
        {1, {std::string("pear"), std::int64_t{2}, std::int64_t{900}}},
        {2, {std::string("Apple "), std::int64_t{2}, std::int64_t{100}}},
        {3, {std::string("apple"), std::int64_t{1}, std::int64_t{500}}},
        {4, {std::string("Banana"), std::int64_t{3}, std::int64_t{0}}},
    };
    struct Case {
        fw::ColumnSort sort;
        std::vector<std::int64_t> positions;
    };
    const Case cases[] = {
        {{}, {1, 2, 3, 4}},      // as read
        {{1}, {2, 3, 4, 1}},     // case and trailing blanks do not count; equal texts keep the order read
        {{-1}, {1, 4, 2, 3}},    // descending, equal ones still as read
        {{2}, {3, 2, 1, 4}},     // then by the time under the number
        {{-2, 1}, {4, 1, 2, 3}}, // the number descending, then the text
        {{1, -2}, {2, 3, 4, 1}}, // "Apple" 2 before "apple" 1
        {{7}, {1, 2, 3, 4}},     // a column the rows lack is left out
    };
    for (const Case& c : cases) {
        // One entry for each column: -1 for none, or the index from 0 of a further value that
        // breaks its ties. Sorting by the number puts 2 before 1, as both have the number 2 but
        // the times 100 and 900. With {-2, 1} the time decides before the text does: 900 comes
        // first, so pear stands before Apple.
        fw::HeldRows rows({-1, 2});
        holdAsRead(rows, read, 3);
        rows.sortBy(c.sort);
        EXPECT_EQ(positionsHeld(rows), c.positions) << ::testing::PrintToString(c.sort);
        // Looking up a position has to follow each sort; an index left from the order read would
        // point to other rows.
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows.indexOf(rows.at(i).position()), i);
    }
}

TEST(HeldRowsPart, KeepsEveryValueExactlyAndSortsTextsAsAList) {
    using store::Value;
    // The length is given because a plain literal would end at the zero byte and leave just "a".
    const std::string withNul("a\0b", 3);
    const std::string longText(300, 'x');     // its length takes two bytes
    const std::string longerText(20000, 'y'); // and three
    // The kinds of value are mixed within a column, and texts repeat both across rows and within
    // one row, so neither a fixed type per column nor the sharing of equal texts may alter what is
    // read back.
    const std::vector<ReadRow> read{
        {5, {Value{withNul}, Value{std::int64_t{-1}}, Value{0.1}, Value{std::string()}}},
        {2, {Value{withNul}, Value{INT64_MIN}, Value{-2.5e300}, Value{withNul}}}, // the same text again
        {9, {Value{std::string("Grüße, 日本")}, Value{INT64_MAX}, Value{std::string()}, Value{longText}}},
        {3, {Value{std::string("b")}, Value{std::int64_t{0}}, Value{std::int64_t{7}}, Value{longerText}}},
        {7, {Value{std::string("a\0c", 3)}, Value{1.5}, Value{std::string("b")}, Value{longText}}},
        {1, {Value{std::string("GRÜSSE")}, Value{std::int64_t{2}}, Value{0.0}, Value{std::string()}}},
    };
    fw::HeldRows rows;
    holdAsRead(rows, read, 4);
    ASSERT_EQ(rows.size(), read.size());
    // Checked before any sort, while the index still matches the order in which the rows were
    // given.
    for (std::size_t i = 0; i < read.size(); ++i) {
        const fw::HeldRow row = rows.at(i);
        EXPECT_EQ(row.position(), read[i].position);
        EXPECT_EQ(row.identity(), read[i].position * 10);
        ASSERT_EQ(row.size(), 4u);
        for (std::size_t column = 0; column < 4; ++column)
            EXPECT_EQ(fw::storedValue(row.value(column)), read[i].values[column]) << i << "," << column;
    }

    rows.sortBy({1}); // "ü" is "Ü"; "ß" has no capital and comes after every ASCII letter
    // 5 and 2 hold the same text and keep the order read. 7 follows them, so the comparison goes
    // on past the zero byte to b and c. GRÜSSE (1) comes before Grüße (9) because S sorts before
    // ß.
    EXPECT_EQ(positionsHeld(rows), (std::vector<std::int64_t>{5, 2, 7, 3, 1, 9}));
    for (const std::int64_t position : {1, 2, 3, 5, 7, 9})
        EXPECT_EQ(rows.at(*rows.indexOf(position)).position(), position);
    // No row has position 4, and the lookup says so instead of giving a neighbour.
    EXPECT_EQ(rows.indexOf(4), std::nullopt);
}

TEST(HeldRows, CombinesPartsInTheOrderGivenLeavingOutPositionsNoPartHolds) {
    // Each part in the order of its positions, as the threads reading at once give them.
    const auto part = [](std::vector<std::int64_t> positions) {
        std::vector<ReadRow> read;
        for (const std::int64_t position : positions)
            read.push_back({position, {store::Value{"note " + std::to_string(position)}}});
        return heldPart(read, 1);
    };
    // The positions of the parts interleave and one part is empty, so joining the parts end to end
    // could not give the expected order.
    std::vector<fw::HeldRowsPart> parts;
    parts.push_back(part({1, 4, 7}));
    parts.push_back(part({}));
    parts.push_back(part({2, 5}));
    parts.push_back(part({3, 9}));
    fw::HeldRows rows;
    // 8 no part holds; 7 the order leaves out (a record added after the order was read).
    rows.assign(std::move(parts), {9, 5, 8, 1, 2, 3, 4});
    EXPECT_EQ(positionsHeld(rows), (std::vector<std::int64_t>{9, 5, 1, 2, 3, 4}));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const fw::HeldRow row = rows.at(i);
        // Identity, text and index are all checked against the position, which shows that each row
        // still points into the part it came from.
        EXPECT_EQ(row.identity(), row.position() * 10);
        EXPECT_EQ(std::get<std::string_view>(row.value(0)), "note " + std::to_string(row.position()));
        EXPECT_EQ(rows.indexOf(row.position()), i);
    }
    EXPECT_EQ(rows.indexOf(7), std::nullopt);
    EXPECT_EQ(rows.indexOf(8), std::nullopt);

    // Descending by text; with single digits that is also descending by number. Position 4 moves
    // from the last place to index 2.
    rows.sortBy({-1});
    EXPECT_EQ(positionsHeld(rows), (std::vector<std::int64_t>{9, 5, 4, 3, 2, 1}));
    EXPECT_EQ(rows.indexOf(4), 2u);
}

TEST(HeldRowSource, ARowShownBeforeTheRowsWereReadAgainIsFoundAgainInTheRowsHeldNow) {
    fw::HeldRows rows;
    holdAsRead(rows, {{1, {store::Value{"alpha"}}}, {2, {store::Value{"beta"}}}, {3, {store::Value{"gamma"}}}}, 1);
    // The source is built once and must show the rows assigned later, so it works on rows itself
    // and not on a copy.
    fw::HeldRowSource source(rows, [](fw::HeldRow row) {
        return std::vector<rt::Cell>{{std::string(std::get<std::string_view>(row.value(0)))}};
    });
    // Both rows are taken before the second read: beta at index 1, gamma at index 2.
    const fw::BrowseRow beta = source.rowAt(1);
    const fw::BrowseRow gamma = source.rowAt(2);

    // Read again: beta has gone, gamma's note has grown; the rows shown before hold nothing of the old rows.
    const std::string grown = "gamma, now longer than any text kept inside a string";
    holdAsRead(rows, {{1, {store::Value{"alpha"}}}, {3, {store::Value{grown}}}, {4, {store::Value{"delta"}}}}, 1);
    // Beta's identity, 20, is no longer held, so the seek falls back to its old index 1, where
    // gamma now stands.
    const auto atBeta = source.seek(beta); // where beta stood
    ASSERT_TRUE(atBeta);
    EXPECT_EQ(atBeta->position, 3);
    EXPECT_EQ(atBeta->cells.front().text, grown);
    // Gamma has moved from index 2 to index 1 and is found by what it is. Going by its old index
    // would give delta.
    const auto atGamma = source.seek(gamma);
    ASSERT_TRUE(atGamma);
    EXPECT_EQ(atGamma->position, 3);
    EXPECT_EQ(std::any_cast<fw::HeldPlace>(atGamma->record).identity, 30);
    // next() goes on from the row the last seek found, so delta, the row after gamma, comes next.
    EXPECT_EQ(source.next()->cells.front().text, "delta");
}

TEST(HeldRowSearch, WalksOneWayFromTheStartingRowWithoutWrapping) {
    const std::vector<std::vector<std::string>> table{
        {"Backup", "Nightly copy"}, {"Run program", "backup check  "}, {"Sound", "Tea"}, {"Backup", ""}};
    // Rows count from 0 but columns from 1, in the search's arguments and in its hits alike; hence
    // column - 1.
    const auto textOf = [&](std::size_t row, int column) -> std::string_view {
        return table[row][column - 1];
    };
    struct Case {
        const char* wanted;
        long from;
        bool down;
        std::vector<int> columns;
        std::optional<fw::SearchHit> hit;
    };
    // A text matches anywhere inside a cell: "check" is found in the middle of "backup check". For
    // "tea" upwards from row 3, that row has no match and row 2 has it in its second column,
    // giving {2, 2}.
    const Case cases[] = {
        {"BACKUP", 0, true, {1, 2}, fw::SearchHit{0, 1}},
        {"backup", 1, true, {1, 2}, fw::SearchHit{1, 2}}, // case-blind, in a later column
        {"check  ", 1, true, {2}, fw::SearchHit{1, 2}},   // trailing blanks of either do not count
        {"tea", 3, true, {1, 2}, std::nullopt},           // past the end: no wrap
        {"tea", 3, false, {1, 2}, fw::SearchHit{2, 2}},   // upwards
        {"Nightly", 2, false, {1}, std::nullopt},         // only the columns given
        {"Backup", 4, true, {1}, std::nullopt},           // outside the rows
        {"Backup", -1, false, {1}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fw::searchRows(table.size(), c.from, c.down, c.wanted, c.columns, textOf), c.hit)
            << c.wanted << " from " << c.from;
}

TEST_F(HeldListTest, HoldsEveryRowAndSortsByClickedColumnsKeepingTheSort) {
    // Sorted by note these are Apple, apple, date, fig, kiwi, lime, pear. Pear, highlighted at
    // first, is last of the seven, so keeping it in view shows the last five.
    addNotes({"pear", "Apple", "fig", "apple", "kiwi", "date", "lime"});
    auto list = open();
    EXPECT_EQ(notesShown(list), (std::vector<std::string>{"pear", "Apple", "fig", "apple", "kiwi"}));

    clickHeading(list, 1); // the highlighted pear stays highlighted
    EXPECT_EQ(notesShown(list), (std::vector<std::string>{"date", "fig", "kiwi", "lime", "pear"}));
    list.pressKey("Home");
    EXPECT_EQ(notesShown(list), (std::vector<std::string>{"Apple", "apple", "date", "fig", "kiwi"}));
    clickHeading(list, 2, true); // then by number, descending when clicked again
    clickHeading(list, 2, true);
    list.pressKey("Home");
    // Apple is note 2 and apple is note 4. Their texts count as equal, so the descending number
    // puts apple first.
    EXPECT_EQ(notesShown(list), (std::vector<std::string>{"apple", "Apple", "date", "fig", "kiwi"}));
    // The sort is already in the file while the list is still open.
    EXPECT_EQ(formatKey("belltide.Sort"), "1,-2");
    EXPECT_EQ(list.control("?BROWSE:1").columns[0].sort, rt::SortMark::Ascending);

    list.pressKey("End");
    EXPECT_EQ(notesShown(list), (std::vector<std::string>{"date", "fig", "kiwi", "lime", "pear"}));
    list.press("?CLOSE");
    ASSERT_TRUE(list.waitClosed());

    // The new window reads the saved sort, so the order is there without a click.
    auto again = open();
    EXPECT_EQ(notesShown(again), (std::vector<std::string>{"apple", "Apple", "date", "fig", "kiwi"}));
}

TEST_F(HeldListTest, TheFormGetsTheHighlightedRecordOfTheSortedRows) {
    addNotes({"pear", "Apple", "fig"});
    auto list = open();
    // Sorted, the rows are Apple (2), fig (3), pear (1), so row 3 is note 1. A form given the
    // record by its place in the file would get note 3 instead.
    clickHeading(list, 1, false);
    list.chooseRow("?BROWSE:1", 3); // pear, note 1
    list.press("?CHANGE:4");
    list.chooseRow("?BROWSE:1", 1); // Apple, note 2
    list.press("?CHANGE:4");
    // The form runs on the window's thread and writes to setup.changed, so the test waits before
    // it reads it.
    driver.waitAllIdle();
    EXPECT_EQ(setup.changed, (std::vector<std::int32_t>{1, 2}));
}

TEST_F(HeldListTest, AfterTheFormSavesTheListShowsTheSavedRecordAsItIsNow) {
    addNotes({"pear", "Apple", "fig", "kiwi", "date", "lime", "plum"});
    auto list = open();
    list.chooseRow("?BROWSE:1", 2); // Apple, note 2: the form reads the whole record
    // Set after the list has opened, since the form reads it only when Change is pressed.
    setup.saveAs = "Apricot";
    list.press("?CHANGE:4");
    driver.waitAllIdle();
    EXPECT_EQ(setup.changed, (std::vector<std::int32_t>{2}));
    ASSERT_EQ(list.selection("?BROWSE:1"), 2) << "the list read again keeps the saved record highlighted";
    // chooseRow() and selection() count rows from 1, while the vector counts from 0, so at(1) is
    // the second row.
    EXPECT_EQ(list.rows("?BROWSE:1").at(1), (std::vector<std::string>{"Apricot", "2"}));
}

TEST_F(HeldListTest, AReloadThatShrinksOrGrowsTheListKeepsTheSavedRecordHighlighted) {
    struct Case {
        const char* name;
        std::function<void(store::FileManager<NumberedNote>&)> meanwhile;
        std::vector<std::string> firstPage; // after Home
    };
    // The returned lambda holds its own copy of the numbers, because it runs long after this call
    // has ended. Each record is fetched before it is deleted, since deleteRecord() works on the
    // record in the buffer.
    const auto remove = [](std::vector<std::int32_t> numbers) {
        return [numbers](store::FileManager<NumberedNote>& notes) {
            for (const std::int32_t number : numbers) {
                notes.record().Number = number;
                ASSERT_EQ(notes.fetch(NumberedNote::KeyNumber), store::Status::Ok);
                ASSERT_EQ(notes.deleteRecord(), store::Status::Ok);
            }
        };
    };
    const auto add = [](std::vector<std::string> texts) {
        return [texts](store::FileManager<NumberedNote>& notes) {
            for (const std::string& text : texts) {
                ASSERT_EQ(notes.primeRecord(), store::Status::Ok);
                notes.record().Note = text;
                ASSERT_EQ(notes.change(), store::Status::Ok);
            }
        };
    };
    // Removing 1, 2 and 7 takes away pear, Apple and plum, so the saved note moves from row 4 to
    // row 2. The three added notes come after the seventh, so the first page keeps its rows.
    const Case cases[] = {
        {"shrinks", remove({1, 2, 7}), {"fig", "Kiwi!", "date", "lime"}},
        {"grows",
         add({"a longer note than a string holds inside", "", "Äpfel"}),
         {"pear", "Apple", "fig", "Kiwi!", "date"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one file, and the second must not start with what the first left
        // behind.
        ASSERT_EQ(TestFiles::access<NumberedNote>().emptyFile(), store::Status::Ok);
        addNotes({"pear", "Apple", "fig", "kiwi", "date", "lime", "plum"});
        auto list = open();
        list.chooseRow("?BROWSE:1", 4); // kiwi
        setup.saveAs = "Kiwi!";
        setup.meanwhile = c.meanwhile;
        list.press("?CHANGE:4");
        driver.waitAllIdle();
        const int selected = list.selection("?BROWSE:1");
        // Guards the next line: with no row selected, 0 - 1 turned into an unsigned index would be
        // far out of range.
        ASSERT_GT(selected, 0);
        EXPECT_EQ(notesShown(list).at(static_cast<std::size_t>(selected - 1)), "Kiwi!");
        list.pressKey("Home");
        EXPECT_EQ(notesShown(list), c.firstPage);
        list.press("?CLOSE");
        ASSERT_TRUE(list.waitClosed());
    }
}

TEST_F(HeldListTest, AFileReadInPartsIsHeldInTheKeysOrderThroughTheFilters) {
    // Enough records for several connections to read ranges of positions at once; the key's order runs
    // against the positions' (each record is renumbered), and the filter holds one in a thousand.
    constexpr int kNotes = 30000;
    auto& file = TestFiles::access<NumberedNote>();
    {
        // Puts all 30000 records into one transaction, committed at the end, before the list is
        // opened.
        auto transaction = file.transaction();
        for (int i = 1; i <= kNotes; ++i) {
            ASSERT_EQ(file.primeRecord(), store::Status::Ok);
            // Turns the order round: the first record gets 30000 and the last gets 1.
            file.record().Number = kNotes + 1 - i;
            // Record 1000 gets "1" and record 30000 gets "30"; these thirty notes pass the filter
            // of four characters, while "long note 1" and the like do not.
            file.record().Note = i % 1000 == 0 ? std::to_string(i / 1000) : "long note " + std::to_string(i);
            ASSERT_EQ(file.change(), store::Status::Ok);
        }
        ASSERT_EQ(transaction.commit(), store::Status::Ok);
    }
    setup.onlyShort = true;
    auto list = open();
    // Number 1 belongs to the record added last, whose note is "30", so the key's order starts
    // there. Rows joined in the order of their positions would start with "1".
    EXPECT_EQ(notesShown(list), (std::vector<std::string>{"30", "29", "28", "27", "26"}));
    EXPECT_EQ(list.rows("?BROWSE:1").front().back(), "1");
    list.pressKey("End");
    EXPECT_EQ(notesShown(list), (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    clickHeading(list, 1);
    list.pressKey("Home");
    // Notes sort as texts, so "10" follows "1" and comes before "2".
    EXPECT_EQ(notesShown(list), (std::vector<std::string>{"1", "10", "11", "12", "13"}));
}

TEST_F(HeldListTest, FiltersTheRowsItHoldsAndGreensEverySecondRow) {
    setup.onlyShort = true;
    addNotes({"pear", "banana", "fig", "cherry", "kiwi"});
    auto list = open();
    EXPECT_EQ(notesShown(list), (std::vector<std::string>{"pear", "fig", "kiwi"}));
    const auto rows = list.listRows("?BROWSE:1");
    // The bars count the rows shown, not the records: fig is the third record but the second row,
    // and it is green. Pear, the first row, keeps the list's own colour.
    EXPECT_EQ(rows[0].cells[0].colours.background, rt::kOwnColour);
    EXPECT_EQ(rows[1].cells[1].colours.background, 0x00FF00);
}

TEST_F(HeldListTest, TheMenuHidesAndShowsColumnsKeepsWidthsAndPressesTheWindowsItems) {
    addNotes({"pear"});
    auto list = open();
    const auto menu = rightClick(list, "fw:hide:2");
    std::vector<std::string> texts;
    for (const auto& choice : menu)
        texts.push_back(choice.text);
    // The & of a heading is dropped in the Hide texts, while the window's own item keeps its &.
    // The texts are those from before the choice took effect, so Hide Number is still among them.
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Hide Note", "Hide Number", "Default Column Format", "-", "&Mark"}));
    EXPECT_TRUE(list.control("?BROWSE:1").columns[1].hidden);

    // The one column left cannot be hidden too.
    const auto oneLeft = rightClick(list, "");
    EXPECT_FALSE(oneLeft[0].enabled);

    // Sends what dragging a column's edge produces; the payload names column 1 and its new width.
    rt::Event sized;
    sized.number = rt::event::AlertKey;
    sized.control = list.control("?BROWSE:1").number;
    sized.key = "ColumnSized";
    sized.payload = rt::key::ColumnWidth{1, 120};
    list.send(sized);
    EXPECT_EQ(list.control("?BROWSE:1").columns[0].width, 120);

    rightClick(list, "?MARK");
    driver.waitAllIdle();
    EXPECT_EQ(setup.marks, 1);
    list.press("?CLOSE");
    ASSERT_TRUE(list.waitClosed());
    // Read once the window has closed: the hidden columns by number, and the widths with one entry
    // for each column.
    EXPECT_EQ(formatKey("belltide.Hidden"), "2");
    EXPECT_EQ(formatKey("belltide.Widths"), "120,0");

    // A second window shows that the hidden column and the width come back from the file; the
    // default format then undoes both, giving the note its first width of 80 again.
    auto again = open();
    EXPECT_TRUE(again.control("?BROWSE:1").columns[1].hidden);
    EXPECT_EQ(again.control("?BROWSE:1").columns[0].width, 120);
    rightClick(again, "fw:defaultformat");
    EXPECT_FALSE(again.control("?BROWSE:1").columns[1].hidden);
    EXPECT_EQ(again.control("?BROWSE:1").columns[0].width, 80);
}

TEST_F(HeldListTest, TheScrollBarsRowShowsFirstAndTheFormReturnsToTheListCountedAgain) {
    addNotes({"pear", "Apple", "fig", "kiwi", "date", "lime", "plum", "sloe", "yuzu"});
    auto list = open();
    rt::Event scrolled;
    scrolled.number = rt::event::AlertKey;
    scrolled.control = list.control("?BROWSE:1").number;
    scrolled.key = rt::key::ScrollTo;
    // The row to show first, counted from 0: index 3 is kiwi, the fourth note.
    scrolled.payload = 3;
    list.send(scrolled);
    EXPECT_EQ(notesShown(list), (std::vector<std::string>{"kiwi", "date", "lime", "plum", "sloe"}));
    // The page holds the index of its first row and the number of rows in the whole list.
    EXPECT_EQ(list.control("?BROWSE:1").page, (rt::ListPage{3, 9}));

    // The form deletes two notes before the page and saves the highlighted one.
    list.chooseRow("?BROWSE:1", 2); // date
    setup.saveAs = "Date";
    // Pear and Apple lie above the page, so their removal shifts each row on it by two.
    setup.meanwhile = [](store::FileManager<NumberedNote>& notes) {
        for (const std::int32_t number : {1, 2}) {
            notes.record().Number = number;
            ASSERT_EQ(notes.fetch(NumberedNote::KeyNumber), store::Status::Ok);
            ASSERT_EQ(notes.deleteRecord(), store::Status::Ok);
        }
    };
    list.press("?CHANGE:4");
    driver.waitAllIdle();
    EXPECT_EQ(notesShown(list).at(static_cast<std::size_t>(list.selection("?BROWSE:1") - 1)), "Date");
    // Kiwi, first on the page, moves from index 3 to 3 - 2 = 1, and nine rows become seven. The
    // page keeps its rows, not its old index.
    EXPECT_EQ(list.control("?BROWSE:1").page, (rt::ListPage{1, 7}));
}

} // namespace
