/*
 * Keeps the tray menu in one table that serves two lookups. TrayMenuChoices() turns the rows into
 * menu entries, and TrayItemControl() leads from an entry's name back to the control to press. The
 * name links the two, so apart from the separators it must be unique: the search stops at the
 * first match.
 */
#include "ui/main/TrayMenu.h"

#include <algorithm>
#include <iterator>

namespace {

struct TrayItem {
    std::string_view name;
    std::string_view text;
    std::string_view control; // empty: handled by Main itself
    bool needsLogin = false;  // enabled only while logged in
};

// Shared by all the separator rows, which have no control, so looking this name up gives an empty
// result.
constexpr std::string_view kSeparator = "weSeparator";

// The order here is the order in the menu. A row without a fourth value stays enabled when logged
// out, except Logout and Login, which TrayMenuChoices() decides itself.
constexpr TrayItem kItems[] = {
    {"About", "About", "?ABOUT"},
    {"Help", "Help", "?HELPBUTTON"},
    {"Calendar", "Calendar", "?SHOWCALENDAR"},
    {"Contacts", "Contacts", "?BROWSECONTACTSBUTTON", true},
    {kSeparator, "-", {}},
    {"BrowseLog", "Browse Log", "?LOG", true},
    {"BrowseToDo", "Browse To Do List", "?BROWSETODOLISTBUTTON", true},
    {"AddZozod", "Create New Zozod", "?ADD", true},
    {"AddToDo", "Create New To Do", "?NEWTODOBUTTON", true},
    {"QuickZozod", "Quick Zozod", "?QUICKALARMBUTTON", true},
    {kSeparator, "-", {}},
    {"DismissAllPopups", "Dismiss All Popup Note Windows", "?DISMISSALLPOPUPSBUTTON"},
    {kSeparator, "-", {}},
    {"SnoozeAlarms", "Snooze All Alarms", "?SNOOZEALARMSBUTTON", true},
    {kSeparator, "-", {}},
    {"StopPlayingSound", "Stop Playing Sound", "?STOPPLAYINGSOUNDBUTTON"},
    {kSeparator, "-", {}},
    {"Logout", "Logout", "?LOGOUTBUTTON"},
    {"Login", "Login", "?LOGINBUTTON"},
    {kSeparator, "-", {}},
    {"ShowSelected", "Show Main Screen", {}, true},
    {"HideSelected", "Hide Main Screen", {}, true},
    {kSeparator, "-", {}},
    {"CloseSelected", "Exit", {}, true},
};

} // namespace

std::vector<rt::MenuChoice> TrayMenuChoices(const TrayMenuState& state) {
    std::vector<rt::MenuChoice> choices;
    for (const TrayItem& item : kItems) {
        bool enabled = !item.needsLogin || state.loggedIn;
        // Replaces the general rule for these two: when a password is needed exactly one of them
        // is enabled, by the login state; when none is needed both are disabled.
        if (item.name == "Logout")
            enabled = state.needPassword && state.loggedIn;
        else if (item.name == "Login")
            enabled = state.needPassword && !state.loggedIn;
        choices.push_back({std::string(item.name), std::string(item.text), enabled});
    }
    return choices;
}

// The returned view points into the constant table's literals, so it stays valid after the call.
std::string_view TrayItemControl(std::string_view item) {
    const auto found =
        std::find_if(std::begin(kItems), std::end(kItems), [&](const TrayItem& i) { return i.name == item; });
    return found == std::end(kItems) ? std::string_view{} : found->control;
}
