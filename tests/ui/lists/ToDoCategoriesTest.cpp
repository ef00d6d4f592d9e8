// The to-do categories used as a user uses them: through the list and its form, headless.
#include "ui/lists/BrowseToDoCategories.h"

#include "data/ThreadFileObjects.h"
#include "data/ToDoCats.h"
#include "data/ToDoItems.h"
#include "platform/core/IniFile.h"
#include "tests/support/ProgramTest.h"
#include "tests/ui/lists/StoredTexts.h"

namespace {

// Works the to-do category list and its form through the test driver and compares the visible rows
// with the records in the file. Tests add categories directly, open the list, and open a form
// above it with one of its buttons. Questions are either taken with nextDialog, to look at them
// while they are open, or answered in advance with answerNext. The last two tests close the list
// and launch it again, since what they check must survive from one window to the next.
class ToDoCategoriesTest : public testing_support::ProgramTest {
protected:
    ToDoCategoriesTest() : ProgramTest(kThreadFileObjects) {}

    // Primes a new record before setting its description. A failed ASSERT leaves only this helper,
    // so the calling test goes on.
    void addCategory(const std::string& description) {
        auto& cats = Access<ToDoCats>();
        ASSERT_EQ(cats.primeRecord(), store::Status::Ok);
        cats.record().DESCRIPTION = description;
        ASSERT_EQ(cats.insert(), store::Status::Ok);
    }

    // The file as it is on disk, in key order.
    static std::vector<std::string> storedCategories() {
        // Goes to the file itself, so a test can compare it with the rows of an open list.
        return storedTexts(ToDoCats::KeyDesc, &ToDoCats::DESCRIPTION);
    }

    rt::DriverWindow openList() { return driver.launch(BrowseToDoCategories); }

    // Opens the form with one of the list's buttons; the form is the list thread's top window.
    rt::DriverWindow openForm(rt::DriverWindow& list, std::string_view button) {
        list.press(button);
        return driver.topWindowOf(list.thread());
    }
};

TEST_F(ToDoCategoriesTest, AddingACategoryShowsItInTheListAndStoresIt) {
    auto list = openList();
    EXPECT_EQ(list.caption(), "To Do Categories");
    EXPECT_EQ(list.statusText(1), "Browsing the ToDoCats file");
    EXPECT_FALSE(list.visible("?SELECT:2")); // the list is never opened to pick a category
    // With no categories there is no row to change. The button becomes available once the first
    // one is added.
    EXPECT_FALSE(list.enabled("?CHANGE:4"));

    auto form = openForm(list, "?INSERT:4");
    EXPECT_EQ(form.procedure(), "UpdateToDoCats");
    EXPECT_EQ(form.caption(), "Record Will Be Added");
    EXPECT_EQ(form.value("?TOD:DESCRIPTION"), "");
    form.type("?TOD:DESCRIPTION", "Work");
    form.press("?OK");

    EXPECT_TRUE(form.waitClosed());
    EXPECT_EQ(list.rows("?BROWSE:1"), (rt::Rows{{"Work"}}));
    // The new category is selected when the form closes. Selections count from 1.
    EXPECT_EQ(list.selection("?BROWSE:1"), 1);
    EXPECT_TRUE(list.enabled("?CHANGE:4"));
    EXPECT_EQ(storedCategories(), (std::vector<std::string>{"Work"}));
}

TEST_F(ToDoCategoriesTest, ChangingTheHighlightedCategoryRenamesItButLeavesItemsAsTheyWere) {
    addCategory("Home");
    addCategory("Work");
    // The item holds its category as text. This one uses the name that is about to change.
    auto& items = Access<ToDoItems>();
    ASSERT_EQ(items.primeRecord(), store::Status::Ok);
    items.record().Category = "Work";
    items.record().Priority = "N";
    ASSERT_EQ(items.insert(), store::Status::Ok);

    auto list = openList();
    // Picks Work, the second row in description order, so the form has to open on the chosen row
    // and not the first.
    list.chooseRow("?BROWSE:1", 2);
    auto form = openForm(list, "?CHANGE:4");
    EXPECT_EQ(form.caption(), "Record Will Be Changed");
    EXPECT_EQ(form.value("?TOD:DESCRIPTION"), "Work");
    form.type("?TOD:DESCRIPTION", "Office");
    form.press("?OK");

    EXPECT_TRUE(form.waitClosed());
    EXPECT_EQ(list.rows("?BROWSE:1"), (rt::Rows{{"Home"}, {"Office"}}));
    // Office also sorts after Home, so the renamed row keeps its place and stays selected.
    EXPECT_EQ(list.selection("?BROWSE:1"), 2);
    EXPECT_EQ(storedCategories(), (std::vector<std::string>{"Home", "Office"}));
    // Setting the order puts reading at the start, and the next call reads the only item. It is
    // read back from the file, not taken from the buffer filled above.
    ASSERT_EQ(items.setOrder(ToDoItems::KeyDateTimeDuePriority), store::Status::Ok);
    ASSERT_EQ(items.next(), store::Status::Ok);
    EXPECT_EQ(items.record().Category, "Work");
}

TEST_F(ToDoCategoriesTest, ViewShowsTheCategoryReadOnlyAndOkOnlyCloses) {
    addCategory("Work");
    auto list = openList();
    auto form = openForm(list, "?VIEW:3");
    EXPECT_EQ(form.caption(), "View Record");
    EXPECT_EQ(form.value("?TOD:DESCRIPTION"), "Work");
    // The form is the same one used for changes, but its field can't be edited, so OK has nothing
    // to save.
    EXPECT_TRUE(form.control("?TOD:DESCRIPTION").readOnly);
    form.press("?OK");

    EXPECT_TRUE(form.waitClosed());
    EXPECT_EQ(storedCategories(), (std::vector<std::string>{"Work"}));
}

TEST_F(ToDoCategoriesTest, DeleteAsksFirstAndDeletesOnlyOnYes) {
    addCategory("Home");
    addCategory("Work");
    auto list = openList();
    list.chooseRow("?BROWSE:1", 1);

    list.press("?DELETE:4");
    // The question is still open here, so the test can check its text and that no form was opened
    // before it answers.
    auto question = driver.nextDialog();
    ASSERT_TRUE(question.message());
    EXPECT_EQ(question.message()->text, "Are you sure you want to delete the highlighted record?");
    EXPECT_EQ(question.message()->caption, "Confirm Delete");
    EXPECT_FALSE(driver.isOpen("UpdateToDoCats")); // no form for a delete
    question.answer(rt::Button::No);
    EXPECT_EQ(storedCategories(), (std::vector<std::string>{"Home", "Work"}));

    // Home is still the selected row after No, so no row is chosen again.
    driver.answerNext(rt::Button::Yes);
    list.press("?DELETE:4");
    EXPECT_EQ(list.rows("?BROWSE:1"), (rt::Rows{{"Work"}}));
    EXPECT_EQ(storedCategories(), (std::vector<std::string>{"Work"}));

    // The selection has moved to Work, the only row left. Deleting it empties the list, and Delete
    // is then disabled.
    driver.answerNext(rt::Button::Yes);
    list.press("?DELETE:4");
    EXPECT_EQ(list.rows("?BROWSE:1"), rt::Rows{});
    EXPECT_FALSE(list.enabled("?DELETE:4"));
}

TEST_F(ToDoCategoriesTest, ADuplicateDescriptionIsRefusedAndTheFormStaysOpenOnTheField) {
    addCategory("Work");
    auto list = openList();
    auto form = openForm(list, "?INSERT:4");
    form.type("?TOD:DESCRIPTION", "WORK"); // the key compares without regard to case
    form.press("?OK");

    auto refusal = driver.nextDialog();
    ASSERT_TRUE(refusal.message());
    EXPECT_EQ(refusal.message()->caption, "Duplicate Key Error");
    EXPECT_EQ(refusal.message()->text,
              "Adding this record creates a duplicate entry for the key: TOD:KeyDesc");
    refusal.answer(rt::Button::Ok);

    // The refusal must not cost the user what was typed: the form stays open, with the focus on
    // the field that has to change.
    EXPECT_TRUE(form.isOpen());
    EXPECT_EQ(form.focus(), "?TOD:DESCRIPTION");
    // Typing replaces the refused text. Workshop begins with Work but is a different key, so it is
    // accepted.
    form.type("?TOD:DESCRIPTION", "Workshop");
    form.press("?OK");
    EXPECT_TRUE(form.waitClosed());
    EXPECT_EQ(storedCategories(), (std::vector<std::string>{"Work", "Workshop"}));
}

TEST_F(ToDoCategoriesTest, CtrlHGivesBackTheDescriptionLastSavedThroughTheForm) {
    auto list = openList();
    auto first = openForm(list, "?INSERT:4");
    first.type("?TOD:DESCRIPTION", "Garden");
    first.press("?OK");
    // The form has to be saved and closed first, since only then is there a description for the
    // second form to recall.
    ASSERT_TRUE(first.waitClosed());

    auto second = openForm(list, "?INSERT:4");
    // The unfinished text shows that the key replaces what is in the field and doesn't merely fill
    // an empty one.
    second.type("?TOD:DESCRIPTION", "Gar");
    second.focusOn("?TOD:DESCRIPTION");
    EXPECT_TRUE(second.pressKey("Ctrl+H"));
    EXPECT_EQ(second.value("?TOD:DESCRIPTION"), "Garden");
    // Saving would add a second Garden, which the key refuses.
    second.press("?CANCEL");
}

TEST_F(ToDoCategoriesTest, CancelAndTheCloseBoxLeaveTheFileAsItWas) {
    addCategory("Work");
    auto list = openList();

    // Three ways out are tried after typing: the Cancel button, the close box and Esc. None may
    // save, whether a record is being added or changed.
    auto adding = openForm(list, "?INSERT:4");
    adding.type("?TOD:DESCRIPTION", "Temporary");
    adding.press("?CANCEL");
    EXPECT_TRUE(adding.waitClosed());

    auto changing = openForm(list, "?CHANGE:4");
    changing.type("?TOD:DESCRIPTION", "Renamed");
    changing.closeBox();
    EXPECT_TRUE(changing.waitClosed());

    auto escaping = openForm(list, "?CHANGE:4");
    escaping.type("?TOD:DESCRIPTION", "Renamed");
    EXPECT_TRUE(escaping.pressKey("Esc"));
    EXPECT_TRUE(escaping.waitClosed());

    // Both the file and the open list must still show the old name.
    EXPECT_EQ(storedCategories(), (std::vector<std::string>{"Work"}));
    EXPECT_EQ(list.rows("?BROWSE:1"), (rt::Rows{{"Work"}}));
}

TEST_F(ToDoCategoriesTest, ListsInDescriptionOrderRegardlessOfCaseAndLocatesAsTheUserTypes) {
    // Upper and lower case are mixed on purpose. Compared by character code, Blueberry would come
    // before apricot; without regard to case it follows banana.
    for (const char* name : {"cherry", "Apple", "banana", "Blueberry", "apricot"})
        addCategory(name);
    auto list = openList();
    EXPECT_EQ(list.rows("?BROWSE:1"),
              (rt::Rows{{"Apple"}, {"apricot"}, {"banana"}, {"Blueberry"}, {"cherry"}}));

    list.focusOn("?BROWSE:1");
    // Keys build up the search text: B finds banana, the first match, and L makes it BL and finds
    // Blueberry. Backspace shortens it to B again and returns to banana.
    EXPECT_TRUE(list.pressKey("B"));
    EXPECT_EQ(list.rows("?BROWSE:1")[list.selection("?BROWSE:1") - 1], std::vector<std::string>{"banana"});
    EXPECT_TRUE(list.pressKey("L"));
    EXPECT_EQ(list.rows("?BROWSE:1")[list.selection("?BROWSE:1") - 1], std::vector<std::string>{"Blueberry"});
    EXPECT_TRUE(list.pressKey("Backspace"));
    EXPECT_EQ(list.rows("?BROWSE:1")[list.selection("?BROWSE:1") - 1], std::vector<std::string>{"banana"});
}

TEST_F(ToDoCategoriesTest, HeadingClickReversesTheOrderAndTheListOpensSortedSoAgain) {
    for (const char* name : {"Home", "Work", "Garden"})
        addCategory(name);
    auto list = openList();
    // A heading click reaches the list as an alert key on its control, so the test builds that
    // event and sends it.
    rt::Event click;
    click.number = rt::event::AlertKey;
    click.control = list.control("?BROWSE:1").number;
    click.key = "HeadingClick";
    click.payload = 1;
    list.send(click);
    // Descending order, the reverse of Garden, Home, Work.
    EXPECT_EQ(list.rows("?BROWSE:1"), (rt::Rows{{"Work"}, {"Home"}, {"Garden"}}));
    list.press("?CLOSE");
    ASSERT_TRUE(list.waitClosed());

    // A newly launched list, with no click sent to it, must open in the reversed order.
    auto again = openList();
    EXPECT_EQ(again.rows("?BROWSE:1"), (rt::Rows{{"Work"}, {"Home"}, {"Garden"}}));
}

TEST_F(ToDoCategoriesTest, ThePositionIsKeptUnderTheProcedureName) {
    auto list = openList();
    rt::Event moved;
    moved.number = rt::event::Sized;
    // The values are left, top, width and height: the 40 is read back below as XPos and the 150 as
    // Height.
    moved.position = rt::Rect{40, 30, 200, 150};
    list.send(moved);
    list.press("?CLOSE");
    // The window must be closed before the ini file is opened, so that the position has been
    // written by then.
    ASSERT_TRUE(list.waitClosed());

    const core::IniFile ini(windowStateFolder.file("dalmowin.ini"));
    EXPECT_EQ(ini.read("BrowseToDoCategories", "XPos"), "40");
    EXPECT_EQ(ini.read("BrowseToDoCategories", "Height"), "150");
    // Reading the entries back is only half the check. A new list must also open at the stored
    // position and size.
    auto again = openList();
    EXPECT_EQ(again.state().position, (rt::Rect{40, 30, 200, 150}));
}

} // namespace
