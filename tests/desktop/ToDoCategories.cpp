#include "tests/desktop/ToDoCategories.h"

#include "data/ToDoCats.h"
#include "platform/store/DataFolder.h"
#include "platform/store/FileManager.h"

namespace desktop_test {

std::optional<WindowNumber> ToDoCategoriesTest::openToDoCategories() {
    // The program opens the list as its first window.
    program = &startBelltide();
    return desktop.waitForWindow(kToDoCategoriesTitle);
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
    while (cats.next() == store::Status::Ok) {
        stored.push_back(cats.record().DESCRIPTION.str());
    }
    return stored;
}

} // namespace desktop_test
