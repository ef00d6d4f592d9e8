// The application font of the window-state file over every window: a form drawn with a large font keeps
// each control inside the window, and Enter moves between its fields as Tab would.
#include "tests/desktop/ScreenChecks.h"
#include "tests/desktop/ToDoCategories.h"


namespace desktop_test {
namespace {

// Pixels along each edge of a window's inside that no control may reach.
constexpr int kClearEdge = 2;
// The to-do category form's inside in its designed font (8 points), in pixels.
constexpr int kDesignedFormHeight = 40;

class ApplicationFontTest : public ToDoCategoriesTest {
protected:
    // The add form opened from the list, its screenshot checked; the list stays open.
    QImage addForm(WindowNumber list, const std::string& name) {
        const auto form = openFromList(list, "alt+i", kAddFormTitle);
        if (!form) {
            ADD_FAILURE() << "Insert opened no form";
            return {};
        }
        const QImage shot = expectSettled(*form, name);
        EXPECT_TRUE(edgesClear(shot, kClearEdge)) << name;
        return shot;
    }
};

TEST_F(ApplicationFontTest, ALargeFontGrowsTheFormAroundItsControls) {
    useApplicationFont(20);
    const auto list = openToDoCategories();
    ASSERT_TRUE(list) << "the list never showed with the large font";
    const QImage large = addForm(*list, "form-large-font");
    // In its designed font the form is some 40 pixels high: a prompt, an entry and a row of buttons.
    EXPECT_GT(large.height(), kDesignedFormHeight * 2);
    desktop.keys("Escape");
    ASSERT_TRUE(desktop.waitUntilGone(kAddFormTitle));
    EXPECT_TRUE(closeListAndEnd(*list));
}

TEST_F(ApplicationFontTest, EnterLeavesTheFieldForTheNextControl) {
    useApplicationFont(14);
    const auto list = openToDoCategories();
    ASSERT_TRUE(list) << "the list never showed";
    const auto form = openFromList(*list, "alt+i", kAddFormTitle);
    ASSERT_TRUE(form) << "Insert opened no form";
    // Enter takes the focus from the description to the OK button, which Space presses; had Enter stayed
    // in the field, Space would only have added a blank.
    desktop.type("Garden");
    desktop.keys("Return");
    expectDrawn(*form, "focus-on-ok");
    desktop.keys("space");
    ASSERT_TRUE(desktop.waitUntilGone(kAddFormTitle)) << "Space after Enter pressed no button";
    EXPECT_EQ(storedToDoCategories(), std::vector<std::string>{"Garden"});
    EXPECT_TRUE(closeListAndEnd(*list));
}

} // namespace
} // namespace desktop_test
