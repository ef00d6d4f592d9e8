// Main's commands, tray menu and user events, driven headless as a user (or another window) would.
#include "tests/ui/main/MainFixture.h"

#include "tests/support/LoggedTexts.h"

#include "engine/CheckAlarms.h"
#include "engine/SoundPlayer.h"
#include "platform/core/IniFile.h"
#include "platform/framework/WindowState.h"
#include "platform/runtime/Window.h"
#include "settings/Globals.h"
#include "settings/UserEvents.h"
#include "ui/main/ContactAddresses.h"

#include <atomic>
#include <set>

namespace {

// Sets both the switch and the password, which leaves Main logged out, since nobody has logged in.
// The tests call it before startMain(), so that Main finds the settings when it starts.
void requirePassword(const SettingsFile& file) {
    ASSERT_TRUE(file.write(AdminPreferences::FgNeedPasswordForAccess, "1"));
    ASSERT_TRUE(file.write(AdminPreferences::AccessPassword, "Secret"));
}

// The user events a stand-in alarm list received, in order.
struct AlarmListEvents {
    // The list's thread adds to the events while the test's thread reads them, so both sides take
    // this lock.
    std::mutex mutex;
    std::vector<int> received;
};

// Collects names, not the texts shown, and skips separators. As a set it leaves the order of the
// menu out of the comparison.
std::set<std::string> enabledItems(const std::vector<rt::MenuChoice>& choices) {
    std::set<std::string> enabled;
    for (const auto& choice : choices)
        if (choice.enabled && choice.text != "-")
            enabled.insert(choice.name);
    return enabled;
}

// Compares the complete set of enabled items, so a command wrongly allowed fails just as one
// wrongly refused does.
TEST_F(MainTest, TheTrayMenuOffersWhatTheLoginStateAllowsOfTheWindowsBuilt) {
    struct Case {
        const char* name;
        bool passwordRequired;
        std::set<std::string> enabled;
    };
    // With no password there is nothing to log in to or out of, so neither Login nor Logout is
    // enabled.
    const Case noPassword{"no password",
                          false,
                          {"About", "Help", "Calendar", "BrowseLog", "BrowseToDo", "AddZozod", "AddToDo", "Contacts",
                           "QuickZozod", "DismissAllPopups", "SnoozeAlarms", "StopPlayingSound", "ShowSelected",
                           "HideSelected", "CloseSelected"}};
    // While logged out even showing the frame and leaving the program are refused from the tray.
    // Dismissing pop-ups and stopping a sound remain possible.
    const Case withPassword{"password set, logged out",
                            true,
                            {"About", "Help", "Calendar", "DismissAllPopups", "StopPlayingSound", "Login"}};
    // The order of the two cases counts: the password is written to settings that the passes share
    // and is not removed again, so the case without one has to run first.
    for (const Case& c : {noPassword, withPassword}) {
        SCOPED_TRACE(c.name);
        if (c.passwordRequired)
            requirePassword(settings());
        auto main = startMain();
        rt::DriverDialog menu = askTrayMenu(main);
        const auto choices = menuChoices(menu);
        // Disabled entries are counted too: the login state changes what can be chosen, not what
        // is listed.
        ASSERT_EQ(choices.size(), 24u);
        EXPECT_EQ(choices.front().text, "About");
        EXPECT_EQ(choices.back().text, "Exit");
        EXPECT_EQ(enabledItems(choices), c.enabled);
        // The menu is still waiting for an answer, so it is cancelled before Main is closed.
        menu.cancel();
        closeMain(main);
    }
}

// Logs in by setting the global directly, without the login window. The event then tells Main to
// look at the login state again; both the tray menu and the frame's buttons have to follow it.
TEST_F(MainTest, AfterLoginTheTrayMenuOffersLogoutInsteadOfLogin) {
    requirePassword(settings());
    auto main = startMain();
    lockGlobals()->LoggedIn = 1;
    postToMain(UserEvent::LoginStateEvent);
    rt::DriverDialog menu = askTrayMenu(main);
    const auto enabled = enabledItems(menuChoices(menu));
    menu.cancel();
    EXPECT_TRUE(enabled.contains("Logout"));
    EXPECT_FALSE(enabled.contains("Login"));
    EXPECT_TRUE(main.enabled("?LOGOUTBUTTON"));
    EXPECT_FALSE(main.enabled("?LOGINBUTTON"));
}

// "CloseSelected" is the name behind the entry shown as Exit. Unlike the frame's Exit button it
// asks nothing, so the menu is the one dialog on record. Main also has to take its icon out of the
// tray and set its thread number in the globals back to 0, so that nothing is posted to it any
// more.
TEST_F(MainTest, TheTrayMenusExitEndsTheProgramWithoutAQuestion) {
    auto main = startMain();
    chooseFromTray(main, "CloseSelected");
    EXPECT_TRUE(main.waitClosed());
    EXPECT_TRUE(driver.dialogs().size() == 1) << "only the menu itself was asked";
    EXPECT_FALSE(main.tray().shown);
    EXPECT_EQ(lockGlobals()->MainThread, 0);
}

// An empty answer stands for a case in which no question may appear; the test then goes straight
// on to wait for Main to close.
TEST_F(MainTest, ExitAsksUnlessTheConfirmationIsTurnedOff) {
    struct Case {
        const char* name;
        const char* confirmationOff;
        std::optional<rt::Button> answer; // nothing: no question expected
        bool ends;
    };
    for (const Case& c :
         {Case{"confirmed", "0", rt::Button::Yes, true}, Case{"declined", "0", rt::Button::No, false},
          Case{"turned off", "1", std::nullopt, true}}) {
        SCOPED_TRACE(c.name);
        // Both settings are written in each pass because the passes share one settings file, and a
        // value from the case before would otherwise still apply.
        writeSetting(AdminPreferences::FgMinimiseOnStartup, "0");
        writeSetting(AdminPreferences::FgTurnOffConfirmationOnExit, c.confirmationOff);
        auto main = startMain();
        main.press("?EXITBUTTON");
        if (c.answer) {
            rt::DriverDialog question = driver.nextDialog();
            ASSERT_TRUE(question.message());
            EXPECT_EQ(question.message()->caption, "Exit Dalmo Zozod");
            EXPECT_EQ(question.message()->text,
                      "If you exit then you will not be notified of any scheduled events. \r\nExit anyway?");
            // The careless answer, pressing Enter, must keep the program and its alarms running.
            EXPECT_EQ(question.message()->defaultButton, rt::Button::No);
            question.answer(*c.answer);
        }
        if (c.ends) {
            EXPECT_TRUE(main.waitClosed());
        } else {
            EXPECT_TRUE(main.isOpen());
            main.closeBox(); // hides it; the driver closes it down at the end
        }
        closeMain(main);
    }
}

// The frame's close box, the menu's "?EXIT" and the minimise button all hide the frame and keep
// Main running. "?EXIT" is therefore not the same command as "?EXITBUTTON", which asks and ends
// the program.
TEST_F(MainTest, ClosingOrMinimisingTheFrameHidesItInTheTray) {
    for (const char* way : {"close box", "?EXIT", "?MINIMISEBUTTON"}) {
        SCOPED_TRACE(way);
        writeSetting(AdminPreferences::FgMinimiseOnStartup, "0");
        auto main = startMain();
        ASSERT_FALSE(main.state().flags.hidden);
        // Marks how many showings there were before the command, so that the loop below looks at
        // the changes the command caused and not at those from starting up.
        const std::size_t shownBefore = main.showings().size();
        // Compared as string views, since == on two const char* would compare addresses.
        if (std::string_view(way) == "close box")
            main.closeBox();
        else if (std::string_view(way) == "?EXIT")
            main.chooseMenu(way);
        else
            main.press(way);
        EXPECT_TRUE(main.isOpen());
        EXPECT_TRUE(main.state().flags.hidden);
        EXPECT_TRUE(main.tray().shown);
        // Shown minimised on the way, the window manager would minimise it, and its late answer would hide
        // the frame again after Show Main Screen.
        const std::vector<rt::WindowShowing> showings = main.showings();
        for (std::size_t i = shownBefore; i < showings.size(); ++i)
            EXPECT_NE(showings[i], (rt::WindowShowing{.hidden = false, .minimised = true})) << "change " << i;
        closeMain(main);
    }
}

// The tray menu's Show Main Screen brings the frame back as the tray icon's activation does, however it was
// hidden: it is shown, no longer minimised, and stays so when Main next refreshes the tray.
TEST_F(MainTest, ShowMainScreenBringsTheFrameBackHoweverItWasHidden) {
    // The first way needs Main to start hidden; for the others it has to start visible, so that
    // the command under test is what hides it. The setting is therefore chosen in each pass.
    for (const char* way : {"start in the tray", "close box", "minimise box", "?MINIMISEBUTTON"}) {
        SCOPED_TRACE(way);
        const std::string_view hiddenBy = way;
        writeSetting(AdminPreferences::FgMinimiseOnStartup, hiddenBy == "start in the tray" ? "1" : "0");
        auto main = startMain();
        if (hiddenBy == "close box") {
            main.closeBox();
        } else if (hiddenBy == "minimise box") {
            // A window manager's own minimise box is not a control of the frame, so its message is
            // sent as an event.
            rt::Event minimised;
            minimised.number = rt::event::Iconize;
            main.send(minimised);
        } else if (hiddenBy == "?MINIMISEBUTTON") {
            main.press(way);
        }
        ASSERT_TRUE(main.state().flags.hidden);

        chooseFromTray(main, "ShowSelected");
        EXPECT_FALSE(main.state().flags.hidden);
        EXPECT_FALSE(main.state().minimised);
        // This event makes Main refresh its tray icon, and the refresh must not take the frame for
        // one that still belongs in the tray.
        postToMain(UserEvent::AlarmsChangedEvent);
        EXPECT_FALSE(main.state().flags.hidden) << "hidden again by the next refresh of the tray";
        closeMain(main);
    }
}

// The request is posted to the thread number Main keeps in the globals, as another thread would do
// it, and Main ends without a question to answer.
TEST_F(MainTest, ACloseDownFromOutsideEndsMainAndKeepsItsPlace) {
    writeSetting(AdminPreferences::FgMinimiseOnStartup, "0");
    auto main = startMain();
    rt::post(rt::event::CloseDown, 0, lockGlobals()->MainThread);
    EXPECT_TRUE(driver.waitEnded(main.thread()));
    // Opened after the thread has ended, because the frame's place is kept on the way out and an
    // earlier look could miss it.
    const core::IniFile windowState(folder.file("dalmowin.ini"));
    EXPECT_FALSE(windowState.read("Main", "XPos").empty()) << "the frame's place is kept";
}

// Without a password the frame appears. While logged out it stays hidden and the login window
// opens in its place, so both checks can be compared with passwordRequired itself. The case
// without a password runs first because the password stays in the settings.
TEST_F(MainTest, ActivatingTheTrayIconShowsTheFrameOrAsksForTheLoginFirst) {
    for (const bool passwordRequired : {false, true}) {
        SCOPED_TRACE(passwordRequired ? "logged out" : "no password");
        if (passwordRequired)
            requirePassword(settings());
        auto main = startMain();
        rt::Event activated;
        activated.number = rt::event::TrayActivated;
        main.send(activated);
        EXPECT_EQ(main.state().flags.hidden, passwordRequired);
        EXPECT_EQ(driver.isOpen("Login"), passwordRequired);
        // The login window is still open at this point and is closed before Main is.
        if (passwordRequired)
            driver.window("Login").closeBox();
        closeMain(main);
    }
}

// Goes through commands that need a login and two that don't. The refusal looks the same to the
// user whether Main or the alarm list makes it.
TEST_F(MainTest, GuardedCommandsAskForTheLoginWhileLoggedOut) {
    requirePassword(settings());
    lockGlobals()->BrowseAlarmsThread = 0;
    writeSetting(AdminPreferences::FgMinimiseOnStartup, "0");
    auto main = startMain();
    struct Case {
        const char* control;
        bool guarded;
    };
    for (const Case& c : {Case{"?BUTTON1", true}, Case{"?BUTTON2", true}, Case{"?BUTTON3", true},
                          Case{"?BUTTON4", true}, Case{"?TESTBUTTON", true},
                          Case{"?SEARCHBUTTON", true}, // not by Main: the alarm list checks it
                          Case{"?STOPPLAYINGSOUNDBUTTON", false}, Case{"?HELPBUTTON", false}}) {
        SCOPED_TRACE(c.control);
        // Taken before the press, so an unguarded command can be shown to have added no dialog. A
        // guarded one must have its refusal answered before the next control is pressed.
        const std::size_t asked = driver.dialogs().size();
        main.press(c.control);
        if (c.guarded) {
            rt::DriverDialog refusal = driver.nextDialog();
            ASSERT_TRUE(refusal.message());
            EXPECT_EQ(refusal.message()->text, "Please login before accessing this function");
            EXPECT_EQ(refusal.message()->caption, "Dalmo Zozod Login Required");
            refusal.answer(rt::Button::Ok);
        } else {
            EXPECT_EQ(driver.dialogs().size(), asked);
        }
    }
    // The menu's own Zozod items carry no check of their own: the alarm list checks again.
    main.chooseMenu("?ADD");
    rt::DriverDialog refusal = driver.nextDialog();
    ASSERT_TRUE(refusal.message());
    EXPECT_EQ(refusal.message()->text, "Please login before accessing this function");
    EXPECT_NE(refusal.thread(), main.thread());
    refusal.answer(rt::Button::Ok);
}

// A bare window takes the alarm list's place and notes the user events it gets, which shows what
// Main sends without any alarm being changed.
TEST_F(MainTest, AlarmCommandsAndHotKeysReachTheAlarmList) {
    AlarmListEvents list;
    const rt::ThreadNumber listThread = driver.start([&list] {
        rt::Window window({.procedure = "BrowseAlarms", .caption = "Alarms", .controls = {}});
        // accept() hands over events until the window is closed. User events are noted here; the
        // others are passed over.
        while (const auto event = window.accept())
            if (event->isUser()) {
                std::lock_guard lock(list.mutex);
                list.received.push_back(event->number);
            }
    });
    // The window must be up and waiting before its thread number is made known. The number is set
    // before Main starts, so Main uses this list.
    driver.waitIdle(listThread);
    lockGlobals()->BrowseAlarmsThread = listThread;
    // The setting is the key followed by four digits for Alt, Ctrl, Shift and turned on: "A0111"
    // is Ctrl+Shift+A, switched on. press() below takes the same three modifiers in the same
    // order.
    writeSetting(HotKeys::kKeys[0], "A0111");
    writeSetting(AdminPreferences::FgMinimiseOnStartup, "0");
    auto main = startMain();

    // The fourth button comes before the third because "?BUTTON4" copies and "?BUTTON3" deletes.
    // This way the buttons and the menu items below produce the same sequence of events.
    for (const char* control :
         {"?BUTTON1", "?BUTTON2", "?BUTTON4", "?BUTTON3", "?TESTBUTTON", "?SEARCHBUTTON"})
        main.press(control);
    for (const char* item : {"?ADD", "?MODIFY", "?COPY", "?DELETE", "?TEST", "?ALARMFIND"})
        main.chooseMenu(item);
    ASSERT_TRUE(hotKeys.press('A', false, true, true));
    // Posting does not wait for the receiver, so the events are compared once all threads have
    // nothing left to do.
    driver.waitAllIdle();

    using namespace UserEvent;
    const std::vector<int> once{AddZozodEvent,    ModifyZozodEvent, CopyZozodEvent,
                                DeleteZozodEvent, TestZozodEvent,   FindZozodEvent};
    // Six events from the buttons, the same six from the menu and one Add from the hot key make
    // 13, in that order.
    std::vector<int> expected = once;
    expected.insert(expected.end(), once.begin(), once.end());
    expected.push_back(AddZozodEvent);
    std::lock_guard lock(list.mutex);
    EXPECT_EQ(list.received, expected);
}

// The user closed the alarm list: hot key 1 starts it again and adds an alarm there, as Zozod > Add does.
TEST_F(MainTest, HotKeyOneAddsAnAlarmAfterTheAlarmListWasClosed) {
    // Atomic because the form is called on the alarm list's thread while the test reads the count
    // on its own.
    std::atomic<int> formsToAdd{0};
    // Takes the place of the alarm form: it counts requests to insert and answers at once as if
    // the user had cancelled, so no window waits and no alarm is added.
    services.alarmForm = [&formsToAdd](fw::Request request, Alarms&, AlarmCopy) {
        if (request == fw::Request::Insert)
            ++formsToAdd;
        return fw::Response::Cancelled;
    };
    writeSetting(HotKeys::kKeys[0], "A0111");
    writeSetting(AdminPreferences::FgMinimiseOnStartup, "0");
    auto main = startMain();
    auto list = driver.window("BrowseAlarms");
    ASSERT_TRUE(list);
    list.press("?CLOSEBUTTON");
    ASSERT_TRUE(list.waitClosed());

    ASSERT_TRUE(hotKeys.press('A', false, true, true));
    driver.waitAllIdle();
    EXPECT_TRUE(driver.isOpen("BrowseAlarms")) << "the alarm list was not started again";
    // Exactly one form: the request must neither be lost while the list is starting nor be carried
    // out twice.
    EXPECT_EQ(formsToAdd, 1);
}

// A hot key's number is its place in kKeys plus one, so kKeys[2] becomes number 3. The letter is
// the key's code: 'p' is 112, the virtual key of F1. With "p1001" the digits read Alt, no Ctrl, no
// Shift, turned on; "B0110" ends in 0 and is not registered.
TEST_F(MainTest, HotKeysAreRegisteredFromTheSettingsAndReloadedOnRequest) {
    writeSetting(HotKeys::kKeys[0], "A0111"); // Ctrl+Shift+A
    writeSetting(HotKeys::kKeys[1], "B0110"); // turned off
    writeSetting(HotKeys::kKeys[2], "p1001"); // Alt+F1
    writeSetting(HotKeys::kKeys[5], "p1001"); // the same again: refused, the first keeps it
    startMain();
    EXPECT_EQ(hotKeys.held(),
              (std::vector<os::HotKey>{{.number = 1, .virtualKey = 'A', .ctrl = true, .shift = true},
                                       {.number = 3, .virtualKey = 112, .alt = true}}));

    // Moving number 3 to Ctrl+C frees Alt+F1. The reload therefore has to try all the settings
    // again, including number 6, which was refused at the start and now gets the key.
    writeSetting(HotKeys::kKeys[2], "C0101");
    postToMain(UserEvent::ReloadHotKeysEvent);
    EXPECT_EQ(hotKeys.held(),
              (std::vector<os::HotKey>{{.number = 1, .virtualKey = 'A', .ctrl = true, .shift = true},
                                       {.number = 3, .virtualKey = 'C', .ctrl = true},
                                       {.number = 6, .virtualKey = 112, .alt = true}}));
}

// The first event carries a whole SoundRequest and the second a plain number. The volume must be
// set before the sound starts, hence "volume 30" ahead of "play"; the later 55 applies without
// opening the file again.
TEST_F(MainTest, SoundEventsCarryTheirValuesToThePlayer) {
    startMain();
    postToMain(UserEvent::PlaySoundEvent,
               SoundRequest{.file = "/sounds/gong.ogg", .volume = 30, .repeatCount = 1});
    postToMain(UserEvent::SetSoundVolumeEvent, 55);
    postToMain(UserEvent::StopSoundEvent);
    std::lock_guard lock(sound.mutex);
    EXPECT_EQ(sound.calls,
              (std::vector<std::string>{"open /sounds/gong.ogg", "volume 30", "play", "volume 55", "stop"}));
}

// Two alarms are sent to Main by number, one as a real firing and one as a test, so that the log
// can show the difference between them.
TEST_F(MainTest, FireZozodEventPerformsTheAlarmItCarriesAndThenPlaysItsSound) {
    // Changes the alarm before it is added: it opens a document and has a sound of its own. The
    // second alarm keeps the values addAlarm() gives it.
    const auto fired = addAlarm({kStart.date, core::makeTime(18, 0)}, [](Alarms& a) {
        a.Action = 11; // open a document
        a.Parameters = "/home/user/agenda.odt";
        a.FgPlaySound = 1;
        a.SoundFile = "/sounds/bell.wav";
        a.RepeatSound = 1;
        a.volume = 70;
    });
    const auto tested = addAlarm({kStart.date, core::makeTime(19, 0)});
    startMain();
    postToMain(UserEvent::FireZozodEvent, FireZozodRequest{.zozodNo = fired, .testing = false});
    postToMain(UserEvent::FireZozodEvent, FireZozodRequest{.zozodNo = tested, .testing = true});

    // The real firing is logged by its action, the test under a text that marks it as one.
    EXPECT_EQ(testing_support::loggedTexts(fired), (std::vector<std::string>{"Open File"}));
    EXPECT_EQ(testing_support::loggedTexts(tested), (std::vector<std::string>{"Test Display Note"}));
    // One request for two alarms: testing the second opened nothing.
    ASSERT_EQ(executor.shell.requests.size(), 1u);
    EXPECT_EQ(executor.shell.requests.front().target, "/home/user/agenda.odt");
    EXPECT_TRUE(log.contains("Pop-up note of alarm " + std::to_string(tested))) << "no pop-up windows yet";
    std::lock_guard lock(sound.mutex);
    // The three calls belong to the first alarm. The second adds none, so a sound played for it
    // would show up here.
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"open /sounds/bell.wav", "volume 70", "play"}));
}

// All five ways lead to the same page, even the two menu items whose names speak of searching and
// of using the help. The count of 5 is the button, F1 and the three items.
TEST_F(MainTest, TheHelpButtonF1AndTheHelpMenuOpenTheManualAtItsContents) {
    writeSetting(AdminPreferences::FgMinimiseOnStartup, "0");
    auto main = startMain();
    main.press("?HELPBUTTON");
    EXPECT_TRUE(main.pressKey("F1"));
    for (const char* item : {"?HELP", "?HELPSEARCHFORHELPON", "?HELPHOWTOUSEHELP"})
        main.chooseMenu(item);
    EXPECT_EQ(help.takePages(), std::vector<std::filesystem::path>(5, help.manual / "contents.html"));
}

TEST_F(MainTest, HelpMenuContactItemsOpenTheAddressesAboutShows) {
    writeSetting(AdminPreferences::FgMinimiseOnStartup, "0");
    auto main = startMain();
    // The expected addresses come from the functions that supply them, not from literals, so a
    // changed address needs no change here.
    const std::vector<std::pair<const char*, std::string>> items{{"?HELPEMAILAUTHOR", SupportMailAddress()},
                                                                 {"?HELPWEBSITE", WebSiteAddress()},
                                                                 {"?HELPSUPPORTFORUM", SupportForumAddress()}};
    for (const auto& [item, address] : items) {
        EXPECT_TRUE(main.enabled(item)) << item;
        main.chooseMenu(item);
    }
    // One request for each item, checked before the loop indexes them. They are compared in the
    // order the items were chosen, so a menu item tied to the wrong address is noticed.
    ASSERT_EQ(executor.shell.requests.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(executor.shell.requests[i].target, items[i].second) << items[i].first;
    EXPECT_TRUE(SupportForumAddress().starts_with(WebSiteAddress())) << "the forum is a page of the web site";
}

// Several commands may lead to the same window, as the menu items and the button for the two print
// windows do.
TEST_F(MainTest, ListsOpenFromTheMenuOnThreadsOfTheirOwn) {
    writeSetting(AdminPreferences::FgMinimiseOnStartup, "0");
    auto main = startMain();
    for (const auto& [item, procedure] : {std::pair{"?TODOCATEGORIES", "BrowseToDoCategories"},
                                          std::pair{"?TOOLSFTPPROFILES", "BrowseFTPProfiles"},
                                          std::pair{"?LOG", "BrowseLog"},
                                          std::pair{"?TODOBROWSETODOLIST", "BrowseToDoList"},
                                          std::pair{"?REPORTSTODOLIST", "PrintToDoList"},
                                          std::pair{"?TODOPRINTTODOLIST", "PrintToDoList"},
                                          std::pair{"?TOOLSMAINTAINHOLIDAYS", "BrowseHolidays"},
                                          std::pair{"?REPORTSOUTSTANDINGALARMS", "PrintAlarms"},
                                          std::pair{"?PRINTALARMSBUTTON", "PrintAlarms"},
                                          std::pair{"?BROWSECONTACTSBUTTON", "BrowseContacts"}}) {
        // The name decides how the command is given: those ending in "BUTTON" are pressed on the
        // frame, the others are menu items.
        if (std::string_view(item).ends_with("BUTTON"))
            main.press(item);
        else
            main.chooseMenu(item);
        const auto list = driver.window(procedure);
        ASSERT_TRUE(list) << procedure;
        // On a thread of its own a list has its own event loop and does not hold up Main's.
        EXPECT_NE(list.thread(), main.thread()) << procedure;
    }
}

// The button, the menu, the tray and hot key 4 must all open the same primed form on a thread
// other than Main's.
TEST_F(MainTest, ANewToDoItemOpensReadyToAddFromEveryRoadToIt) {
    writeSetting(HotKeys::kKeys[3], "T0111"); // Ctrl+Shift+T
    writeSetting(AdminPreferences::FgMinimiseOnStartup, "0");
    auto main = startMain();
    // Kept as functions so that one loop can make the same checks for each way. An ASSERT inside
    // one leaves just that function; the check for the form then fails in the loop.
    const std::vector<std::function<void()>> roads{
        [&] { main.press("?NEWTODOBUTTON"); },
        [&] { main.chooseMenu("?TODOCREATENEWTODOITEM"); },
        [&] { chooseFromTray(main, "AddToDo"); },
        [&] { ASSERT_TRUE(hotKeys.press('T', false, true, true)); },
    };
    for (std::size_t road = 0; road < roads.size(); ++road) {
        roads[road]();
        auto form = driver.window("UpdateToDoItems");
        ASSERT_TRUE(form) << "road " << road;
        EXPECT_NE(form.thread(), main.thread());
        EXPECT_EQ(form.caption(), "Dalmo Zozod To Do List - Add") << "road " << road;
        EXPECT_EQ(form.value("?TOM:PRIORITY"), "N");
        // Cancelled and waited for before the next road, as driver.window() could otherwise find
        // the form from this one.
        form.press("?CANCEL");
        EXPECT_TRUE(form.waitClosed());
    }
    main.press("?BROWSETODOLISTBUTTON");
    EXPECT_TRUE(driver.window("BrowseToDoList"));
}

// A kept value of -1 means that nothing was chosen for it. The dialog starts from the kept face
// and colour and fills such gaps from the frame's current font.
TEST_F(MainTest, TheApplicationFontIsChosenFromWhatWasKeptAndKeptAgain) {
    fw::writeAnyFont({.FontName = "DejaVu Serif",
                      .FontSize = -1,
                      .FontColor = 255,
                      .FontStyle = -1,
                      .FontCharset = -1,
                      .Disable = 0});
    writeSetting(AdminPreferences::FgMinimiseOnStartup, "0");
    auto main = startMain();

    main.chooseMenu("?TOOLSSETFONT");
    rt::DriverDialog dialog = driver.nextDialog();
    const auto* request = std::get_if<rt::FontRequest>(&dialog.request());
    ASSERT_TRUE(request);
    EXPECT_EQ(request->title, "Select Font");
    EXPECT_EQ(request->font.face, "DejaVu Serif");
    EXPECT_EQ(request->font.colour, 255);
    EXPECT_EQ(request->font.size, main.state().font.size) << "a value never kept comes from the frame";
    // All the values differ from the kept ones, so each field shows whether it was taken over, on
    // the frame and in what is kept.
    const rt::Font chosen{.face = "DejaVu Sans", .size = 12, .colour = 0, .style = 700, .charset = 0};
    dialog.answer(rt::FontAnswer{chosen});

    EXPECT_EQ(main.state().font, chosen);
    EXPECT_EQ(fw::readAnyFont(), (fw::AnyFont{.FontName = "DejaVu Sans",
                                              .FontSize = 12,
                                              .FontColor = 0,
                                              .FontStyle = 700,
                                              .FontCharset = 0,
                                              .Disable = 0}));

    // This command is a switch: the first choice sets Disable to 1, the second sets it back to 0.
    // In between, Set Font must ask nothing, which the unchanged count of dialogs shows.
    main.chooseMenu("?TOOLSCHANGEFONTTODEFAULT");
    EXPECT_EQ(fw::readAnyFont().Disable, 1);
    const std::size_t asked = driver.dialogs().size();
    main.chooseMenu("?TOOLSSETFONT");
    EXPECT_EQ(driver.dialogs().size(), asked) << "no font dialog while the application font is off";
    main.chooseMenu("?TOOLSCHANGEFONTTODEFAULT");
    EXPECT_EQ(fw::readAnyFont().Disable, 0);
}

// Checks just that the commands can be chosen when no password is set; what some of them do is
// tried in the tests above.
TEST_F(MainTest, CommandsOfTheProgramsWindowsAreEnabled) {
    writeSetting(AdminPreferences::FgMinimiseOnStartup, "0");
    auto main = startMain();
    for (const char* control : {"?TODOCATEGORIES", "?REPORTSALARMLOG", "?HELPBUTTON", "?EXITBUTTON", "?ABOUT",
                                "?QUICKALARMBUTTON", "?SHOWCALENDAR", "?SNOOZEALARMSBUTTON", "?PREFERENCES",
                                "?BROWSECONTACTSBUTTON", "?BROWSEALARMS", "?TOOLSEXPORTOWNALARMS",
                                "?TOOLSIMPORTHOLIDAYS"})
        EXPECT_TRUE(main.enabled(control)) << control;
}

// Logs in through the global and the event, since the subject here is the way out.
TEST_F(MainTest, LogoutAsksAndThenGuardsTheCommandsAgain) {
    requirePassword(settings());
    writeSetting(AdminPreferences::FgMinimiseOnStartup, "0");
    auto main = startMain();
    lockGlobals()->LoggedIn = 1;
    postToMain(UserEvent::LoginStateEvent);

    main.press("?LOGOUTBUTTON");
    rt::DriverDialog question = driver.nextDialog();
    ASSERT_TRUE(question.message());
    EXPECT_EQ(question.message()->text, "Do you really want to logout?");
    // Yes is the default here, while leaving the program defaults to No: logging out keeps the
    // alarms running.
    EXPECT_EQ(question.message()->defaultButton, rt::Button::Yes);
    question.answer(rt::Button::Yes);

    // The global, the buttons and the frame have to change together; a frame left visible would
    // still show its contents after the logout.
    EXPECT_EQ(lockGlobals()->LoggedIn, 0);
    EXPECT_TRUE(main.enabled("?LOGINBUTTON"));
    EXPECT_FALSE(main.enabled("?LOGOUTBUTTON"));
    EXPECT_TRUE(main.state().flags.hidden) << "logging out hides the frame";
}

} // namespace
