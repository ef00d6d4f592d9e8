// A second form opened while the first is still open: two lists on threads of their own, each with its
// form, both drawn and each saving what was typed into it.
#include "tests/desktop/ToDoCategories.h"

#include <algorithm>

namespace desktop_test {
namespace {

TEST_F(ToDoCategoriesTest, SecondFormOpensDrawnWhileTheFirstStaysOpen) {
    // One process shows both lists, so its clean end can be checked only after both are closed.
    ChildProcess& opener = startWindowOpener({"BrowseToDoCategories", "BrowseToDoCategories"});
    ASSERT_TRUE(desktop.waitForWindows(kToDoCategoriesTitle, 2)) << "the two lists never showed";
    const auto lists = desktop.windowsTitled(kToDoCategoriesTitle);

    ASSERT_TRUE(desktop.activate(lists[0])) << "the first list";
    desktop.keys("alt+i");
    ASSERT_TRUE(desktop.waitForWindows(kAddFormTitle, 1)) << "the first list opened no form";
    // Both forms will share one title, so the first one's number is taken while it is the only
    // form.
    const WindowNumber first = desktop.windowsTitled(kAddFormTitle).front();

    ASSERT_TRUE(desktop.activate(lists[1])) << "the second list";
    desktop.keys("alt+i");
    ASSERT_TRUE(desktop.waitForWindows(kAddFormTitle, 2)) << "the second list opened no form";
    const auto forms = desktop.windowsTitled(kAddFormTitle);
    // Whichever number is not the first form's is the second's, so the order in which windows are
    // listed does not matter.
    const WindowNumber second = forms[0] == first ? forms[1] : forms[0];
    expectDrawn(first, "first-form");
    ASSERT_TRUE(desktop.activate(second)) << "the second form";
    expectDrawn(second, "second-form");

    // The form opened last is saved first, while the other still waits with nothing typed.
    // Distinct names show that each form stored its own text.
    desktop.type("Garden");
    desktop.keys("alt+o");
    ASSERT_TRUE(desktop.waitForWindows(kAddFormTitle, 1));
    ASSERT_TRUE(desktop.activate(first)) << "the first form";
    expectDrawn(first, "first-form-again");
    desktop.type("Household");
    desktop.keys("alt+o");
    // Both forms must be gone before the stored categories are read, or the second save might
    // still be under way.
    ASSERT_TRUE(desktop.waitUntilGone(kAddFormTitle));
    EXPECT_EQ(storedToDoCategories(), (std::vector<std::string>{"Garden", "Household"}));

    for (const WindowNumber list : lists) {
        // Keys go to the active window, so each list is activated before its Escape.
        ASSERT_TRUE(desktop.activate(list)) << kToDoCategoriesTitle;
        desktop.keys("Escape");
    }
    EXPECT_TRUE(endsCleanly(opener));
}

} // namespace
} // namespace desktop_test
