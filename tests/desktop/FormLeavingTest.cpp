// Leaving the to-do category form without saving, as a user does: nothing is stored and the list takes
// the keyboard again.
#include "tests/desktop/ScreenChecks.h"
#include "tests/desktop/ToDoCategories.h"

#include <functional>
#include <string_view>

namespace desktop_test {
namespace {

struct WayOut {
    const char* name;
    std::function<void(PrivateDesktop&, WindowNumber form)> leave;
};

class LeavingTheForm : public ToDoCategoriesTest, public testing::WithParamInterface<WayOut> {};

TEST_P(LeavingTheForm, StoresNothingAndGivesTheListBack) {
    const auto list = openToDoCategories();
    ASSERT_TRUE(list) << "the list never showed";
    const auto form = openFromList(*list, "alt+i", kAddFormTitle);
    ASSERT_TRUE(form) << "Insert opened no form";
    desktop.type("Household");
    expectDrawn(*form, "typed");

    GetParam().leave(desktop, *form);
    ASSERT_TRUE(desktop.waitUntilGone(kAddFormTitle));
    EXPECT_EQ(storedToDoCategories(), std::vector<std::string>{});

    // The list is back in charge: it opens the form again, and that one saves.
    expectDrawn(*list, "list-again");
    const auto again = openFromList(*list, "alt+i", kAddFormTitle);
    ASSERT_TRUE(again) << "the list took no keys after the form went";
    expectDrawn(*again, "form-again");
    desktop.type("Garden");
    desktop.keys("alt+o");
    ASSERT_TRUE(desktop.waitUntilGone(kAddFormTitle));
    EXPECT_EQ(storedToDoCategories(), std::vector<std::string>{"Garden"});

    EXPECT_TRUE(closeListAndEnd(*list));
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, LeavingTheForm,
    testing::Values(
        WayOut{"Escape", [](PrivateDesktop& desktop, WindowNumber) { desktop.keys("Escape"); }},
        WayOut{"CloseBox", [](PrivateDesktop& desktop, WindowNumber form) { desktop.clickCloseBox(form); }},
        WayOut{"CancelButton", [](PrivateDesktop& desktop, WindowNumber) { desktop.keys("alt+c"); }}),
    [](const testing::TestParamInfo<WayOut>& info) { return info.param.name; });

} // namespace
} // namespace desktop_test
