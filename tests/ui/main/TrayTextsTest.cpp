// The texts Main shows without a window: the tray tip, the status bar, and the hot-key codes it reads.
#include "tests/support/ScopedDateTimeFormats.h"
#include "settings/HotKeyCode.h"
#include "ui/main/StatusBarTexts.h"
#include "ui/main/TrayMenu.h"
#include "ui/main/TrayTip.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// A day number counts whole days, so adding 1 gives June 15 in the snooze-all case.
const core::DayNumber kJune14 = core::makeDate(6, 14, 2023);

// A snooze-all moment is looked at first, then the next alarm, and only without either does the
// tip say there are no alarms. An empty note must leave no blank after the time.
TEST(TrayTip, SaysWhatComesNextOrUntilWhenAllIsSnoozed) {
    const ScopedDateTimeFormats formats{core::DateTimeFormats{}};
    struct Case {
        const char* name;
        NextAlarmShown next;
        const char* tip;
        std::string_view icon;
    };
    const Case cases[] = {
        {"nothing waits", {}, "Dalmo Zozod - No Alarms", kTrayIcon},
        {"the next alarm, its note without trailing blanks",
         {.nextDate = kJune14, .nextTime = core::makeTime(9, 5), .note = "Call the bank   "},
         "Dalmo Zozod - Next Zozod 06/14/2023 9:05 AM Call the bank",
         kTrayIcon},
        {"an alarm without a note",
         {.nextDate = kJune14, .nextTime = core::makeTime(21, 30), .note = ""},
         "Dalmo Zozod - Next Zozod 06/14/2023 9:30 PM",
         kTrayIcon},
        {"a snooze-all outranks the next alarm",
         {.nextDate = kJune14,
          .nextTime = core::makeTime(9, 5),
          .note = "Call the bank",
          .snoozeAllUntilDate = kJune14 + 1,
          .snoozeAllUntilTime = core::makeTime(8, 0)},
         "Dalmo Zozod - Snoozing Until 06/15/2023 8:00 AM",
         kSnoozingTrayIcon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TrayTipText(c.next), c.tip);
        EXPECT_EQ(TrayIconFile(c.next), c.icon);
    }
}

// The hour is padded to two places, so " 5:30PM" and "12:01AM" are equally wide. There is no blank
// before AM or PM, unlike in the tray tip, and the minute after midnight belongs to hour 12.
TEST(StatusBar, ShowsTheWeekdayAndDateAndTheTime) {
    EXPECT_EQ(StatusDateText(kJune14), "Wednesday, June 14, 2023");
    EXPECT_EQ(StatusDateText(core::makeDate(1, 1, 2024)), "Monday, January 1, 2024");
    EXPECT_EQ(StatusTimeText(core::makeTime(17, 30)), " 5:30PM");
    EXPECT_EQ(StatusTimeText(core::makeTime(0, 1)), "12:01AM");
}

// A code is one key character followed by four flags: alt, ctrl, shift and on. "A0111" is thus
// ctrl and shift with A, switched on, and "A0110" gives no key because its last flag is 0. A code
// shorter than five characters gives none either. The key's character code is the virtual key, so
// a small p, 112, means F1.
TEST(HotKeyCode, ReadsTheKeyItsModifiersAndWhetherItIsOn) {
    struct Case {
        const char* code;
        std::optional<os::HotKey> key;
    };
    const Case cases[] = {
        {"A0111", os::HotKey{.number = 4, .virtualKey = 'A', .ctrl = true, .shift = true}},
        {"A0110", std::nullopt},
        {"p1001", os::HotKey{.number = 4, .virtualKey = 112, .alt = true}}, // F1
        {"71111", os::HotKey{.number = 4, .virtualKey = '7', .alt = true, .ctrl = true, .shift = true}},
        {"#0001", os::HotKey{.number = 4, .virtualKey = '#'}}, // not a listed key: taken by its code
        {"", std::nullopt},
        {"A011", std::nullopt},
    };
    // The quotes keep the empty code visible in a failure message.
    for (const Case& c : cases)
        EXPECT_EQ(HotKeyFromCode(4, c.code), c.key) << '"' << c.code << '"';
}

// Ten digits, 26 letters and 12 function keys make 48. The digits fill indexes 0 to 9, which puts
// A at 10, and F12 is 112 + 11 = 123.
TEST(HotKeyCode, OffersDigitsLettersAndFunctionKeys) {
    const auto& keys = HotKeyKeyList();
    ASSERT_EQ(keys.size(), 48u);
    EXPECT_EQ(keys.front(), (HotKeyChoice{"0", 48}));
    EXPECT_EQ(keys[10], (HotKeyChoice{"A", 65}));
    EXPECT_EQ(keys.back(), (HotKeyChoice{"F12", 123}));
}

// Login and Logout are never enabled together, and neither is when no password is needed.
TEST(TrayMenu, LoggedOutOnlyTheHarmlessItemsAndLoginOrLogoutAsTheStateHasIt) {
    struct Case {
        const char* name;
        TrayMenuState state;
        std::set<std::string> enabled;
    };
    const std::set<std::string> always{"About", "Help", "Calendar", "DismissAllPopups", "StopPlayingSound"};
    const std::set<std::string> loggedIn{"Contacts",     "BrowseLog",    "BrowseToDo",   "AddZozod",
                                         "AddToDo",      "QuickZozod",   "SnoozeAlarms", "ShowSelected",
                                         "HideSelected", "CloseSelected"};
    // The first set is taken by value, so adding to it leaves the shared constants unchanged.
    const auto with = [](std::set<std::string> a, const std::set<std::string>& b) {
        a.insert(b.begin(), b.end());
        return a;
    };
    const Case cases[] = {
        {"no password asked", {.loggedIn = true, .needPassword = false}, with(always, loggedIn)},
        {"logged in", {.loggedIn = true, .needPassword = true}, with(with(always, loggedIn), {"Logout"})},
        {"logged out", {.loggedIn = false, .needPassword = true}, with(always, {"Login"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto choices = TrayMenuChoices(c.state);
        std::set<std::string> enabled;
        for (const auto& choice : choices)
            if (choice.enabled && choice.text != "-")
                enabled.insert(choice.name);
        EXPECT_EQ(enabled, c.enabled);
        // The state changes which items are enabled, not how many there are, so positions stay
        // fixed. The check must stop the test before index 4 is read.
        ASSERT_EQ(choices.size(), 24u);
        EXPECT_EQ(choices[4].name, "weSeparator");
        EXPECT_EQ(choices.back().text, "Exit");
    }
}

} // namespace
