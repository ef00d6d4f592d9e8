// The to-do list through the real program: opened from Main's To Do menu, an item typed into its form (the
// percentage stepped by its arrow key, ten at a time) is stored and shown highlighted in the list.
#include "tests/desktop/ScreenChecks.h"
#include "tests/desktop/ToDoCategories.h"

#include "data/ToDoItems.h"
#include "platform/store/DataFolder.h"
#include "platform/store/FileManager.h"

namespace desktop_test {
namespace {

class ToDoListOnDesktop : public ToDoCategoriesTest {
protected:
    std::vector<std::string> storedNotes() const {
        std::vector<std::string> notes;
        if (!store::setDataFolder(folder.path()))
            return notes;
        store::FileManager<ToDoItems> items(ToDoItems::layout());
        if (items.setOrder(ToDoItems::KeyDateTimeDuePriority) != store::Status::Ok)
            return notes;
        while (items.next() == store::Status::Ok)
            notes.push_back(items.record().Category.str() + "/" + items.record().Note.str() + "/" +
                            std::to_string(items.record().PercentageComplete) + "%");
        return notes;
    }
};

TEST_F(ToDoListOnDesktop, AnItemTypedIntoTheFormIsStoredAndShown) {
    const auto list = openToDoList();
    ASSERT_TRUE(list) << "the to-do list never showed";
    const QImage empty =
        expectShown(*list, "list-empty", [](const QImage& shot) { return bool(looksDrawn(shot)); });

    const auto form = openFromList(*list, "alt+a", kToDoAddFormTitle);
    ASSERT_TRUE(form) << "Add opened no form";
    expectDrawn(*form, "add-form");
    desktop.type("Errands"); // the category has the focus first
    desktop.keys("Tab");
    const auto addCategory = desktop.waitForWindow(kAddNewRecordTitle);
    ASSERT_TRUE(addCategory) << "a category that is not yet one was not offered for adding";
    expectDrawn(*addCategory, "add-category");
    desktop.keys("alt+y");
    ASSERT_TRUE(desktop.waitUntilGone(kAddNewRecordTitle));
    ASSERT_TRUE(desktop.activate(*form)) << kToDoAddFormTitle;
    desktop.type("Post the letters");
    desktop.keys("Tab Up Up Up Up"); // on to the percentage
    expectDrawn(*form, "add-form-typed");
    desktop.keys("alt+o");
    ASSERT_TRUE(desktop.waitUntilGone(kToDoAddFormTitle));
    EXPECT_EQ(storedNotes(), std::vector<std::string>{"Errands/Post the letters/40%"});
    EXPECT_EQ(storedToDoCategories(), std::vector<std::string>{"Errands"});
    const QImage shown = expectShown(*list, "list-with-item",
                                     [](const QImage& shot) { return highlightedRow(shot).has_value(); });
    EXPECT_TRUE(differ(empty, shown));

    ASSERT_TRUE(desktop.activate(*list)) << kToDoListTitle;
    desktop.keys("Escape");
    EXPECT_TRUE(desktop.waitUntilGone(kToDoListTitle));
    endBelltide();
    EXPECT_TRUE(endsCleanly(*program));
}

} // namespace
} // namespace desktop_test
