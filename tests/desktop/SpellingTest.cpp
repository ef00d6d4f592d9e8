// F7 in a field of the real program: the spelling window shows the word the dictionary does not know, the
// user's correction goes back into the field, and the form saves it.
#include "tests/desktop/ToDoCategories.h"

namespace desktop_test {
namespace {

constexpr const char* kSpellingTitle = "Check Spelling";
constexpr const char* kCompleteTitle = "Spelling";

TEST_F(ToDoCategoriesTest, F7PutsTheCorrectedWordIntoTheFieldAndTheFormSavesIt) {
    // The session's language picks the dictionary: the one the set-up scripts install.
    const auto list = openToDoCategories({"LC_ALL", "LC_MESSAGES", "LANG=en_US.UTF-8"});
    ASSERT_TRUE(list) << "the list never showed";
    const auto form = openFromList(*list, "alt+i", kAddFormTitle);
    ASSERT_TRUE(form) << "Insert opened no form";
    desktop.type("Gradne");
    desktop.keys("F7");

    const auto spelling = desktop.waitForWindow(kSpellingTitle);
    ASSERT_TRUE(spelling) << "F7 opened no spelling window";
    ASSERT_TRUE(desktop.activate(*spelling)) << kSpellingTitle;
    expectSettled(*spelling, "spelling-window");
    desktop.keys("alt+t ctrl+a");
    desktop.type("Garden");
    desktop.keys("alt+c");
    ASSERT_TRUE(desktop.waitUntilGone(kSpellingTitle));

    const auto complete = desktop.waitForWindow(kCompleteTitle);
    ASSERT_TRUE(complete) << "the end of the check was not told";
    ASSERT_TRUE(desktop.activate(*complete)) << kCompleteTitle;
    expectDrawn(*complete, "check-complete");
    desktop.keys("Return");
    ASSERT_TRUE(desktop.waitUntilGone(kCompleteTitle));

    ASSERT_TRUE(desktop.activate(*form)) << kAddFormTitle;
    expectDrawn(*form, "form-corrected");
    desktop.keys("alt+o");
    ASSERT_TRUE(desktop.waitUntilGone(kAddFormTitle));
    EXPECT_EQ(storedToDoCategories(), std::vector<std::string>{"Garden"});
    EXPECT_TRUE(closeListAndEnd(*list));
}

} // namespace
} // namespace desktop_test
