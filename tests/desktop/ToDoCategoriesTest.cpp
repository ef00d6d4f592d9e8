// The to-do categories used through the real program by keyboard and mouse, with and without a window
// manager: every window drawn, every change stored.
#include "tests/desktop/ToDoCategories.h"
#include "tests/desktop/ScreenChecks.h"

namespace desktop_test {
namespace {

class ToDoCategoriesOnDesktop : public ToDoCategoriesTest, public testing::WithParamInterface<bool> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam may be used this
    // early.
    ToDoCategoriesOnDesktop() : ToDoCategoriesTest({.windowManager = GetParam()}) {}
};

// Takes one record through its life, added as Household, changed to Garden, then deleted, and
// checks the stored categories after each form or question has gone. Each step works on what the
// one before it left, so the order can't be changed.
TEST_P(ToDoCategoriesOnDesktop, InsertChangeAndDeleteByKeyboardAndMouse) {
    const auto list = openToDoCategories();
    ASSERT_TRUE(list) << "the list never showed";
    // The list's thread may not have drawn it yet when it first shows.
    const QImage empty = expectShown(*list, "list-empty", [](const QImage& shot) { return bool(looksDrawn(shot)); });

    const auto addForm = openFromList(*list, "alt+i", kAddFormTitle);
    ASSERT_TRUE(addForm) << "Insert opened no form";
    expectDrawn(*addForm, "add-form");
    desktop.type("Household");
    expectDrawn(*addForm, "add-form-typed");
    desktop.keys("alt+o");
    ASSERT_TRUE(desktop.waitUntilGone(kAddFormTitle));
    EXPECT_EQ(storedToDoCategories(), std::vector<std::string>{"Household"});
    // With a row already highlighted in the empty list, the wait for the new record below would
    // prove nothing.
    EXPECT_EQ(highlightedRow(empty), std::nullopt);
    const QImage household = expectShown(*list, "list-household",
                                         [](const QImage& shot) { return highlightedRow(shot).has_value(); });
    EXPECT_TRUE(differ(empty, household));
    // The row found in the picture also gives the point for the double click, so the mouse goes
    // where the record is really drawn.
    const auto row = highlightedRow(household);
    ASSERT_TRUE(row) << "the new record is not shown highlighted in the list";

    // Change by mouse: a double click on the record's row.
    desktop.doubleClick(*list, row->x(), row->y());
    const auto changeForm = desktop.waitForWindow(kChangeFormTitle);
    ASSERT_TRUE(changeForm) << "a double click on the row opened no form";
    ASSERT_TRUE(desktop.activate(*changeForm)) << kChangeFormTitle;
    expectSettled(*changeForm, "change-form");
    // Selects the old description so that typing replaces it; the store must then hold Garden,
    // with nothing left of Household.
    desktop.keys("ctrl+a");
    desktop.type("Garden");
    desktop.keys("alt+o");
    ASSERT_TRUE(desktop.waitUntilGone(kChangeFormTitle));
    EXPECT_EQ(storedToDoCategories(), std::vector<std::string>{"Garden"});

    const auto confirm = openFromList(*list, "alt+d", kConfirmDeleteTitle);
    ASSERT_TRUE(confirm) << "Delete asked nothing";
    expectDrawn(*confirm, "confirm-delete");
    desktop.keys("alt+y");
    ASSERT_TRUE(desktop.waitUntilGone(kConfirmDeleteTitle));
    EXPECT_TRUE(desktop.waitUntilGone(kChangeFormTitle));
    EXPECT_EQ(storedToDoCategories(), std::vector<std::string>{});
    expectShown(*list, "list-after-delete", [](const QImage& shot) { return !highlightedRow(shot); });

    EXPECT_TRUE(closeListAndEnd(*list));
}

INSTANTIATE_TEST_SUITE_P(Desktop, ToDoCategoriesOnDesktop, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             // The names replace GoogleTest's default suffixes 0 and 1, giving
                             // tests that end in /WithWindowManager or /WithoutWindowManager; it
                             // accepts just letters, digits and underscores here.
                             return info.param ? "WithWindowManager" : "WithoutWindowManager";
                         });

} // namespace
} // namespace desktop_test
