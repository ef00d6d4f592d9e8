/*
 * Drives the to-do windows of the running program with keys and reads back what it stored. The
 * functions that open a list start the program first and keep it in `program`, so endBelltide and
 * closeListAndEnd need one of them to have run. The stored categories are read from the data files
 * in the scratch folder, not from the windows, so a test can compare the two.
 */
#include "tests/desktop/ToDoCategories.h"

#include "data/ToDoCats.h"
#include "platform/store/DataFolder.h"
#include "platform/store/FileManager.h"

namespace desktop_test {

std::optional<WindowNumber> ToDoCategoriesTest::openToDoCategories(std::vector<std::string> environment) {
    // To Do opens on its first item, Create New To Do Item; Categories is the second.
    return openFromToDoMenu("Down Return", kToDoCategoriesTitle, std::move(environment));
}

std::optional<WindowNumber> ToDoCategoriesTest::openToDoList() {
    // The third item, Browse To Do LIst.
    return openFromToDoMenu("Down Down Return", kToDoListTitle);
}

std::optional<WindowNumber> ToDoCategoriesTest::openFromToDoMenu(const std::string& keys, const std::string& title,
                                                                 std::vector<std::string> environment) {
    // The pointer follows the latest start: after a second call endBelltide and closeListAndEnd
    // act on the new process alone.
    program = &startBelltide(std::move(environment));
    return openFromMainMenu("alt+d " + keys, title);
}

void ToDoCategoriesTest::endBelltide() {
    program->askToEnd();
}

std::optional<WindowNumber> ToDoCategoriesTest::openFromList(WindowNumber list, const std::string& keys,
                                                             const std::string& title) {
    // Keys go to the window that has the keyboard, so nothing is pressed until the list has it.
    if (!desktop.activate(list)) {
        ADD_FAILURE() << "the list never got the keyboard for " << keys;
        return std::nullopt;
    }
    desktop.keys(keys);
    const auto opened = desktop.waitForWindow(title);
    if (opened && !desktop.activate(*opened)) {
        ADD_FAILURE() << title << " never got the keyboard";
        return std::nullopt;
    }
    return opened;
}

testing::AssertionResult ToDoCategoriesTest::closeListAndEnd(WindowNumber list) {
    if (!desktop.activate(list)) {
        return testing::AssertionFailure() << kToDoCategoriesTitle << " never got the keyboard";
    }
    desktop.keys("Escape");
    // The list must be gone before the program is asked to end; otherwise its end could close the
    // list and hide that Esc did nothing.
    if (!desktop.waitUntilGone(kToDoCategoriesTitle)) {
        return testing::AssertionFailure() << "Esc left the list open";
    }
    endBelltide();
    return endsCleanly(*program);
}

std::vector<std::string> ToDoCategoriesTest::storedToDoCategories() const {
    std::vector<std::string> stored;
    if (!store::setDataFolder(folder.path())) {
        ADD_FAILURE() << "the data folder " << folder.path() << " cannot be read";
        return stored;
    }
    store::FileManager<ToDoCats> cats(ToDoCats::layout());
    if (cats.setOrder(ToDoCats::KeyDesc) != store::Status::Ok) {
        return stored;
    }
    // The first status other than Ok ends the walk, the end of the records included.
    while (cats.next() == store::Status::Ok) {
        stored.push_back(cats.record().DESCRIPTION.str());
    }
    return stored;
}

} // namespace desktop_test
