// The to-do categories as the scenarios reach them: the one place that knows how the program opens the
// list, and what its data file holds.
#pragma once

#include "tests/desktop/DesktopTest.h"

#include <optional>
#include <string>
#include <vector>

namespace desktop_test {

inline constexpr const char* kToDoCategoriesTitle = "To Do Categories";
inline constexpr const char* kAddFormTitle = "Record Will Be Added";
inline constexpr const char* kChangeFormTitle = "Record Will Be Changed";
inline constexpr const char* kConfirmDeleteTitle = "Confirm Delete";
inline constexpr const char* kToDoListTitle = "To Do List";
inline constexpr const char* kToDoAddFormTitle = "Dalmo Zozod To Do List - Add";
inline constexpr const char* kAddNewRecordTitle = "Add New Record?";

class ToDoCategoriesTest : public DesktopTest {
protected:
    using DesktopTest::DesktopTest;

    // Starts belltide (kept in `program`, with `environment` as startBelltide's) and opens the list as a
    // user does; nothing when it never shows.
    std::optional<WindowNumber> openToDoCategories(std::vector<std::string> environment = {});
    // As openToDoCategories, for the to-do list.
    std::optional<WindowNumber> openToDoList();
    // Ends belltide, which lives on in the tray when its windows close, as the session does at logout.
    void endBelltide();

    // Presses keys in the list and waits for the window of that title they open, then gives it the
    // keyboard; nothing when it never shows or either window never takes the keyboard.
    std::optional<WindowNumber> openFromList(WindowNumber list, const std::string& keys,
                                             const std::string& title);
    // Closes the list with Esc and ends belltide; success when both go cleanly.
    testing::AssertionResult closeListAndEnd(WindowNumber list);

    // The categories stored in the scratch data folder, in key order.
    std::vector<std::string> storedToDoCategories() const;

    ChildProcess* program = nullptr;

private:
    // Starts belltide and chooses an item of Main's To Do menu by the keys after the menu opens.
    std::optional<WindowNumber> openFromToDoMenu(const std::string& keys, const std::string& title,
                                                 std::vector<std::string> environment = {});
};

} // namespace desktop_test
