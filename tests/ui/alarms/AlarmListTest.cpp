// The alarm list used as a user and Main use it: its order and filter, the green bar, the buttons of an empty
// list, the form it calls, Test, "alarms changed", the query, the search window and the Esc sequence.
#include "tests/ui/alarms/AlarmWindowsFixture.h"

#include "data/RecTypes.h"
#include "engine/CheckAlarms.h"
#include "platform/core/DayNumber.h"
#include "platform/framework/QueryByExample.h"
#include "platform/runtime/Window.h"
#include "settings/AlarmsChanged.h"
#include "settings/Globals.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"
#include "settings/UserEvents.h"
#include "tests/support/Journal.h"
#include "tests/support/ScopedDateTimeFormats.h"
#include "ui/alarms/AlarmSearch.h"
#include "ui/alarms/BrowseAlarms.h"

#include <atomic>

namespace {

using testing_support::Journal;

// Stands in for Main: what the list sends it, and its status bar's first zone.
void FakeMain(Journal& journal) {
    rt::Window window({.procedure = "FakeMain", .statusZones = {-1}});
    // The thread is made known once the window exists, so that what is sent to Main arrives in the
    // loop below. In tests that never open this window the number stays 0, as the fixture set it.
    lockGlobals()->MainThread = window.thread();
    while (auto event = window.accept()) {
        if (event->is(rt::event::CloseWindow)) {
            journal.add("close window");
            // The close is refused after it is noted, so the loop goes on and later events still
            // reach the journal.
            window.cancelClose();
        } else if (const auto* request = event->payloadAs<FireZozodRequest>()) {
            // A request to fire is told apart by its payload before the general user event is
            // tried, so it is noted with the alarm's number, as in "fire 7 test", and not as a
            // bare event number.
            journal.add("fire " + std::to_string(request->zozodNo) + (request->testing ? " test" : ""));
        } else if (event->isUser()) {
            journal.add("event " + std::to_string(event->number));
        }
    }
}

// One call of the form, with the alarm's number and note copied out at that moment, because the
// record handed over is a reference whose contents can change afterwards. The memberwise
// comparison lets a test check a whole sequence of calls, order included.
struct FormCall {
    fw::Request request;
    std::int32_t zozodNo;
    std::string note;
    AlarmCopy copy;
    friend bool operator==(const FormCall&, const FormCall&) = default;
};

class AlarmListTest : public AlarmWindowsTest {
protected:
    // The globals outlive a single test, so settings, the change flag and both thread numbers are
    // put back before anything is launched. The lock ends with the constructor.
    AlarmListTest() {
        auto globals = lockGlobals();
        globals->DataFolder = folder.path();
        globals->settings = {};
        globals->AlarmsChanged = 0;
        globals->MainThread = 0;
        globals->BrowseAlarmsThread = 0;
    }

    void SetUp() override {
        // An alarm's value check looks its recurrence type up there.
        auto& recTypes = Access<RecTypes>();
        // The record buffer is cleared first, so that nothing left in it goes into the inserted
        // row.
        recTypes.record() = RecTypes{};
        recTypes.record().RECDESC = "Once";
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // this row.
        ASSERT_EQ(recTypes.insert(), store::Status::Ok);
    }

    // Starts a record with primeRecord, fills it and stores it with change, then returns its
    // number. A next date of 0 makes an alarm without a next date. It writes to the table
    // directly, so a list already open shows the alarm only after it reloads.
    std::int32_t add(std::string note, core::DayNumber next, int hour, std::uint8_t done = 0) {
        auto& alarms = Access<Alarms>();
        EXPECT_EQ(alarms.primeRecord(), store::Status::Ok);
        alarms.record().Note = note;
        alarms.record().ActionDesc = "Display Message";
        alarms.record().NextZozodDate = next;
        alarms.record().AtTime = core::makeTime(hour, 0, 0);
        alarms.record().FromDate = core::makeDate(1, 1, 2026);
        alarms.record().FgDone = done;
        EXPECT_EQ(alarms.change(), store::Status::Ok);
        return alarms.record().ZozodNo;
    }

    rt::DriverWindow openMain() {
        auto main = driver.launch([this] { FakeMain(mainJournal); });
        // Waiting here lets the window publish its thread before the caller goes on. Call this
        // before the action whose messages to Main are to be seen.
        driver.waitAllIdle();
        return main;
    }

    rt::DriverWindow openList() {
        // The list gets the recording form in place of a real one, so its buttons end in formCalls
        // and no form window has to be answered.
        auto list = driver.launch([this] { BrowseAlarms(form); });
        list.focusOn("?BROWSE:1");
        return list;
    }

    static std::vector<std::string> notes(const rt::DriverWindow& list) {
        std::vector<std::string> shown;
        for (const auto& row : list.rows("?BROWSE:1"))
            shown.push_back(row.at(5));
        return shown;
    }

    static std::string highlightedNote(const rt::DriverWindow& list) {
        // The selection counts from 1 and the rows from 0, so selection 2 reads index 1.
        return list.rows("?BROWSE:1").at(list.selection("?BROWSE:1") - 1).at(5);
    }

    rt::DriverWindow openSearch(rt::DriverWindow& list) {
        list.press("?FINDALARMBUT");
        return driver.window("BuscadorF3");
    }

    // The direction is chosen on every call, so none is left over from the search before. On
    // return the search has ended, and the highlight, the status text and any message can be read.
    void doSearch(rt::DriverWindow& search, const std::string& text, bool up = false) {
        search.type("?BRW1:PRC:PAL", text);
        search.chooseRadio(up ? "?BRW1:PRC:DIR:ARRIBA" : "?BRW1:PRC:DIR:ABAJO");
        search.press("?F3BOT_SIGUIENTE");
        driver.waitAllIdle();
    }

    // Sends the close event with Escape as its reason straight to the given window, so a test
    // decides which window gets it.
    static void pressEsc(rt::DriverWindow& window) {
        rt::Event esc;
        esc.number = rt::event::CloseWindow;
        esc.closeReason = rt::CloseReason::Escape;
        window.send(esc);
    }

    // Expected texts such as "05/01/2026" and "6:00 PM" rest on these default formats, which are
    // in force while the fixture lives.
    ScopedDateTimeFormats formats{core::DateTimeFormats{}};
    Journal mainJournal;
    std::vector<FormCall> formCalls;
    // Unless a test sets another answer before pressing a button, each form call ends as
    // cancelled.
    fw::Response formAnswer = fw::Response::Cancelled;
    AlarmFormProcedure form = [this](fw::Request request, Alarms& alarm, AlarmCopy copy) {
        formCalls.push_back({request, alarm.ZozodNo, alarm.Note.str(), copy});
        return formAnswer;
    };
    // The arguments are month, day and year. The value counts days, so adding 1 gives 05/02/2026.
    const core::DayNumber may1 = core::makeDate(5, 1, 2026);
};

TEST(AlarmSearch, StartsAfterTheLastMatchOnlyForTheSameTextAndRow) {
    const PreviousSearch previous{"bread", 4};
    struct Case {
        const char* text;
        SearchDirection direction;
        long highlighted;
        long start;
    };
    // The earlier search found "bread" in row 4. The same text with row 4 still highlighted starts
    // one row on, at 5 going down or 3 going up, and trailing spaces do not make the text differ.
    // Another text, or a highlight moved to row 2, starts at the highlighted row itself, so that
    // row can match too.
    const Case cases[] = {
        {"bread", SearchDirection::Down, 4, 5}, {"bread  ", SearchDirection::Up, 4, 3},
        {"milk", SearchDirection::Down, 4, 4},  {"bread", SearchDirection::Down, 2, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchStartRow(previous, {c.text, c.direction}, c.highlighted), c.start) << c.text;
    EXPECT_EQ(SearchStartRow({}, {"bread", SearchDirection::Down}, 0), 0); // nothing found before
}

TEST_F(AlarmListTest, ListsAlarmsWithANextDateNotDoneFirstAndDoneOnesOnlyWhenAsked) {
    struct Case {
        const char* osAlarmsOnly;
        std::vector<std::string> notes;
    };
    // The alarms are added in another order than the one expected, so the order must come from the
    // list. "done" has the earliest date, 04/21/2026, and still comes last, while "never" has no
    // next date and is missing in both cases.
    const Case cases[] = {{"0", {"soon", "later", "done"}}, {"1", {"soon", "later"}}};
    add("later", may1 + 1, 9);
    add("done", may1 - 10, 9, 1);
    add("never", 0, 9);
    add("soon", may1, 18);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.osAlarmsOnly);
        SettingsFile(folder.path()).write(AdminPreferences::OsAlarmsOnly, c.osAlarmsOnly);
        // The global is set to the opposite of the file, for "0" to 1, so the check after opening
        // can pass only if the list took the value from the file.
        lockGlobals()->settings.OsAlarmsOnly = c.osAlarmsOnly[0] == '1' ? 0 : 1; // read again at open
        auto list = openList();
        EXPECT_EQ(notes(list), c.notes);
        EXPECT_EQ(lockGlobals()->settings.OsAlarmsOnly, c.osAlarmsOnly[0] - '0');
        // "soon" leads in both cases: its hour 18 is shown as 6:00 PM, and its from date is the
        // fixed one that add gives every alarm.
        const auto first = list.rows("?BROWSE:1").front();
        EXPECT_EQ(first.at(1), "05/01/2026\n6:00 PM"); // the time below the date
        EXPECT_EQ(first.at(2), "01/01/2026");
        EXPECT_EQ(first.at(3), ""); // a valid-to date of 0 is no date
        list.press("?CLOSEBUTTON");
        // The setting is read on opening, so the next round needs this list gone first.
        ASSERT_TRUE(list.waitClosed());
    }
}

TEST_F(AlarmListTest, EverySecondRowTakesTheGreenBarUnlessItIsTurnedOff) {
    for (int i = 0; i < 4; ++i)
        add("alarm " + std::to_string(i), may1 + i, 9);
    for (const int turnedOff : {0, 1}) {
        {
            // The inner block gives the lock back before the list opens, since the list's own
            // thread needs the same globals.
            auto globals = lockGlobals();
            globals->settings.GreenBarColour = "12648384";
            globals->settings.FgTurnOffUseGreenBar = turnedOff;
        }
        auto list = openList();
        const auto rows = list.listRows("?BROWSE:1");
        ASSERT_EQ(rows.size(), 4u);
        for (std::size_t row = 0; row < rows.size(); ++row)
            for (const rt::Cell& cell : rows[row].cells) {
                // Rows count from 0 here, so of the four rows those at 1 and 3 take the bar and
                // those at 0 and 2 keep their own colour. The setting holds the colour as text,
                // and the cell must carry it as the number.
                const bool green = turnedOff == 0 && row % 2 == 1;
                EXPECT_EQ(cell.colours.background, green ? 12648384 : rt::kOwnColour) << row;
                // The bar changes the background alone; the text keeps its own colour in every
                // row.
                EXPECT_EQ(cell.colours.text, rt::kOwnColour);
            }
        list.press("?CLOSEBUTTON");
        ASSERT_TRUE(list.waitClosed());
    }
}

TEST_F(AlarmListTest, AnEmptyListOffersOnlyNewAndTheTipFollowsTheSetting) {
    auto list = openList();
    // These five act on a highlighted alarm, which an empty list does not have.
    for (const char* button : {"?COPYRECORD", "?TESTALARMBUT", "?FINDALARMBUT", "?MODIFYRECORD", "?DELETE:2"})
        EXPECT_FALSE(list.enabled(button)) << button;
    EXPECT_TRUE(list.enabled("?NEWALARMBUTTON"));
    EXPECT_EQ(list.control("?BROWSE:1").tip,
              "Click on column heading to sort\n(To sort multiple colums hold the CTRL key while you click)\n"
              "Right click to select column formats.");

    // The setting goes to the file alone while the list is open, so the tip can vanish only when
    // the file is read again.
    SettingsFile(folder.path()).write(AdminPreferences::TurnOffTooltipOnMainScreen, "1");
    add("first", may1, 9);
    // The recording form stores nothing. The alarm was added directly above, and the completed
    // answer stands for a form that saved it.
    formAnswer = fw::Response::Completed;
    list.press("?NEWALARMBUTTON"); // the list reads the file again when the form returns
    driver.waitAllIdle();
    for (const char* button : {"?COPYRECORD", "?TESTALARMBUT", "?FINDALARMBUT", "?MODIFYRECORD", "?DELETE:2"})
        EXPECT_TRUE(list.enabled(button)) << button;
    EXPECT_EQ(list.control("?BROWSE:1").tip, "");
}

TEST_F(AlarmListTest, NewChangeCopyAndDeleteCallTheFormWithTheHighlightedAlarm) {
    auto main = openMain();
    add("first", may1, 9);
    const auto second = add("second", may1 + 1, 9);
    auto list = openList();
    // Rows are chosen counting from 1, so this is "second". The form answers cancelled to each
    // press below, and the highlight stays on this alarm throughout.
    list.chooseRow("?BROWSE:1", 2);
    list.press("?MODIFYRECORD");
    list.press("?COPYRECORD");
    list.press("?NEWALARMBUTTON"); // a plain new alarm after the copy
    list.press("?DELETE:2");       // answered "No" by the form
    driver.waitAllIdle();
    // A copy is an insert that still carries the source's number and note, and the last field sets
    // it apart. The plain insert after it gets number 0 and an empty note, so nothing of the copy
    // lingers.
    EXPECT_EQ(formCalls, (std::vector<FormCall>{{fw::Request::Change, second, "second", AlarmCopy::No},
                                                {fw::Request::Insert, second, "second", AlarmCopy::OfRecord},
                                                {fw::Request::Insert, 0, "", AlarmCopy::No},
                                                {fw::Request::Delete, second, "second", AlarmCopy::No}}));
    // Four cancelled calls leave a single event, so cancelling the others tells Main nothing.
    EXPECT_EQ(mainJournal.lines(), (std::vector<std::string>{"event 1043"})) << "the delete told of a change";
}

TEST_F(AlarmListTest, TestHandsMainTheHighlightedAlarmAsATest) {
    auto main = openMain();
    add("first", may1, 9);
    // This alarm is marked done, which shows that Test is offered for done alarms as well. It
    // stands second because done alarms follow the open ones.
    const auto second = add("second", may1 + 1, 9, 1);
    auto list = openList();
    list.chooseRow("?BROWSE:1", 2);
    list.press("?TESTALARMBUT");
    driver.waitAllIdle();
    EXPECT_EQ(mainJournal.lines(), (std::vector<std::string>{"fire " + std::to_string(second) + " test"}));
}

TEST_F(AlarmListTest, MainsCommandsPressTheListsButtons) {
    add("first", may1, 9);
    auto list = openList();
    const auto listThread = lockGlobals()->BrowseAlarmsThread;
    // Commands are posted to a thread number, so the list must have published its own before the
    // first post.
    ASSERT_EQ(listThread, list.thread());
    for (const int event : {UserEvent::AddZozodEvent, UserEvent::ModifyZozodEvent, UserEvent::CopyZozodEvent,
                            UserEvent::DeleteZozodEvent}) {
        rt::post(event, 0, listThread);
        // Each command is let run to its end before the next is posted, which fixes the order of
        // the recorded calls.
        driver.waitAllIdle();
    }
    // The calls are read by index below, so a wrong count ends the test here.
    ASSERT_EQ(formCalls.size(), 4u);
    EXPECT_EQ(formCalls[0].request, fw::Request::Insert);
    EXPECT_EQ(formCalls[1].request, fw::Request::Change);
    // A new alarm and a copy both arrive as inserts, so the copy mark is checked instead of the
    // request.
    EXPECT_EQ(formCalls[2].copy, AlarmCopy::OfRecord);
    EXPECT_EQ(formCalls[3].request, fw::Request::Delete);

    rt::post(UserEvent::FindZozodEvent, 0, listThread);
    driver.waitAllIdle();
    EXPECT_TRUE(driver.isOpen("BuscadorF3"));
    rt::post(UserEvent::FindZozodEvent, 0, listThread); // open already: nothing
    driver.waitAllIdle();
    // That the window is open does not tell one from two, so the windows with this name are
    // counted.
    int searchWindows = 0;
    for (const auto& window : driver.openWindows())
        searchWindows += window.procedure() == "BuscadorF3";
    EXPECT_EQ(searchWindows, 1);

    list.press("?CLOSEBUTTON");
    ASSERT_TRUE(list.waitClosed());
    // The closed list takes its thread number back, so that no later command is posted to a thread
    // that has ended.
    EXPECT_EQ(lockGlobals()->BrowseAlarmsThread, 0);
}

TEST_F(AlarmListTest, F3OpensTheSearchAsTheSearchButtonsTipSays) {
    add("call the dentist", may1, 9);
    auto list = openList();
    // The key is tried with the focus on the list and on a button, so that it does not work from
    // the list alone.
    for (const char* focus : {"?BROWSE:1", "?NEWALARMBUTTON"}) {
        list.focusOn(focus);
        EXPECT_TRUE(list.pressKey("F3")) << focus;
        EXPECT_TRUE(driver.isOpen("BuscadorF3")) << focus;
        // Closing the search window here makes the next round's check speak of a newly opened one.
        driver.window("BuscadorF3").press("?F3BOT_CANCELAR");
        driver.waitAllIdle();
    }
}

// The list waits for news instead of looking for it on a timer: told of a change, it reloads and tells Main
// once for each time it took the news, and time passing with no news tells nobody anything.
TEST_F(AlarmListTest, AlarmsChangedIsTakenOnceTellsMainAndReloadsTheList) {
    auto main = openMain();
    auto list = openList();
    EXPECT_TRUE(notes(list).empty());
    // The alarm goes straight into the table, and the list stays empty until it is told.
    add("added elsewhere", may1, 9);
    TellAlarmsChanged();
    TellAlarmsChanged(); // the list's thread may take the first before the second comes, or both at once
    driver.waitAllIdle();
    EXPECT_EQ(notes(list), (std::vector<std::string>{"added elsewhere"}));
    // Taking the news sets the flag back to 0, so the same change is not told again later.
    EXPECT_EQ(lockGlobals()->AlarmsChanged, 0);
    const std::size_t told = mainJournal.lines().size();
    EXPECT_GE(told, 1u);
    EXPECT_LE(told, 2u);
    driver.advanceTime(100); // nothing changed since
    EXPECT_EQ(mainJournal.lines().size(), told);
    TellAlarmsChanged();
    driver.waitAllIdle();
    // One more change adds exactly one more event: if two were told before, three equal lines are
    // expected.
    EXPECT_EQ(mainJournal.lines(), std::vector<std::string>(told + 1, "event 1043"));
}

// Told while no list runs, or while the list closes, Main hears of the change itself.
TEST_F(AlarmListTest, AChangeToldWithoutAListReachesMain) {
    auto main = openMain();
    // No list has published a thread, so the news has to go to Main.
    TellAlarmsChanged();
    driver.waitAllIdle();
    EXPECT_EQ(mainJournal.lines(), (std::vector<std::string>{"event 1043"}));
    lockGlobals()->AlarmsChanged = 0; // what Main does when it takes it

    auto list = openList();
    // Only the flag is set and no event is posted, so the list has to look at the flag once more
    // as it closes.
    lockGlobals()->AlarmsChanged = 1; // told to the list after its last event
    list.press("?CLOSEBUTTON");
    EXPECT_TRUE(list.waitClosed());
    driver.waitAllIdle();
    // The second event comes from the closing list, which also leaves the flag at 0, so the change
    // is neither lost nor told twice.
    EXPECT_EQ(mainJournal.lines(), (std::vector<std::string>{"event 1043", "event 1043"}));
    EXPECT_EQ(lockGlobals()->AlarmsChanged, 0);
}

TEST_F(AlarmListTest, TheQueryFiltersTheListByTheFieldsTyped) {
    add("call the dentist", may1, 9);
    add("water plants", may1 + 1, 9);
    add("dentist again", may1 + 2, 9);
    auto list = openList();
    list.press("?QUERY");
    auto query = driver.window(fw::kQueryByExampleProcedure);
    // The text is found anywhere in the note and without regard to case. "water plants" passes the
    // date condition but not this one.
    query.type(fw::queryEntryName(10), "DENTIST"); // Note
    // This drops "call the dentist", dated 05/01/2026. Both conditions must hold, which leaves the
    // alarm of 05/03/2026.
    query.type(fw::queryEntryName(6), ">= 05/02/2026"); // NextZozodDate
    query.press("?OK");
    ASSERT_TRUE(query.waitClosed());
    driver.waitAllIdle();
    EXPECT_EQ(notes(list), (std::vector<std::string>{"dentist again"}));
}

TEST_F(AlarmListTest, SearchFindsDownAndUpThroughTheColumnsWithoutWrapping) {
    auto main = openMain();
    add("Buy bread", may1, 9);
    add("nothing here", may1 + 1, 10);
    add("more bread", may1 + 2, 11);
    auto list = openList();
    auto search = openSearch(list);
    EXPECT_EQ(search.value("?BRW1:PRC:DIR"), "2");

    doSearch(search, "BREAD");
    EXPECT_EQ(highlightedNote(list), "Buy bread"); // the highlighted row itself matches
    EXPECT_EQ(main.statusText(1), "Match found Note");
    // The last match was row 1 and is still highlighted, so the search starts at row 2, which has
    // no match, and stops at row 3.
    doSearch(search, "BREAD"); // the same text goes on from the next row
    EXPECT_EQ(highlightedNote(list), "more bread");

    // The answer is set before the search, because the message that comes up waits for a button.
    driver.answerNext(rt::Button::Ok);
    // The search would start at row 4 of three, so it finds nothing and the highlight stays where
    // it was.
    doSearch(search, "BREAD"); // past the end: no wrap
    EXPECT_EQ(highlightedNote(list), "more bread");
    const auto dialogs = driver.dialogs();
    const auto* message = std::get_if<rt::MessageRequest>(&dialogs.back());
    // The last dialog may be of another kind, which gives a null pointer here, so the test ends
    // before it is read.
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text, "No more matches could be found");
    EXPECT_EQ(message->caption, "Search");
    EXPECT_EQ(message->icon, rt::Icon::Stop);

    // A new text starts at the highlighted row 3 and goes up past row 2 to row 1.
    doSearch(search, "buy", true);
    EXPECT_EQ(highlightedNote(list), "Buy bread");
    doSearch(search, "05/02/2026"); // a date as the list shows it
    EXPECT_EQ(highlightedNote(list), "nothing here");
    // The status names the column of the match, here the date column instead of the note.
    EXPECT_EQ(main.statusText(1), "Match found Next Zozod");

    const auto asked = driver.dialogs().size();
    driver.answerNext(rt::Button::Ok);
    // The highlighted row 2 is itself due at 10:00, so it would match at once if the time were
    // searched. One more dialog and an unmoved highlight show that it is not.
    doSearch(search, "10:00"); // the time is never searched
    EXPECT_EQ(driver.dialogs().size(), asked + 1);
    EXPECT_EQ(highlightedNote(list), "nothing here");
    EXPECT_EQ(driver.waitCursorHistory().size() % 2, 0u); // every wait cursor went again
    // An empty history has an even count too, so this makes sure that the wait cursor was shown at
    // all.
    EXPECT_FALSE(driver.waitCursorHistory().empty());
}

TEST_F(AlarmListTest, EscClosesTheSearchWindowFirstThenHidesMainAndTheListStays) {
    auto main = openMain();
    add("first", may1, 9);
    auto list = openList();
    auto search = openSearch(list);

    // The key goes to the list, not to the search window, so the list has to pass the close on.
    // Main must hear nothing of this first one.
    pressEsc(list);
    ASSERT_TRUE(search.waitClosed());
    driver.waitAllIdle();
    EXPECT_TRUE(list.isOpen());
    EXPECT_TRUE(mainJournal.lines().empty());

    pressEsc(list);
    driver.waitAllIdle();
    EXPECT_TRUE(list.isOpen());
    EXPECT_EQ(mainJournal.lines(), (std::vector<std::string>{"close window"}));

    auto again = openSearch(list); // Search opens it again
    EXPECT_TRUE(again.isOpen());
    again.press("?F3BOT_CANCELAR");
    ASSERT_TRUE(again.waitClosed());
    auto third = openSearch(list);
    // The search window is still open here and gets no close of its own from the test.
    list.press("?CLOSEBUTTON"); // the list's own close takes the search window with it
    ASSERT_TRUE(list.waitClosed());
    EXPECT_TRUE(third.waitClosed());
}

TEST_F(AlarmListTest, TheSearchWindowOpensAgainHoweverItWasClosed) {
    add("first", may1, 9);
    auto list = openList();
    for (const rt::CloseReason closedBy : {rt::CloseReason::CloseBox, rt::CloseReason::Escape}) {
        SCOPED_TRACE(closedBy == rt::CloseReason::CloseBox ? "close box" : "Esc");
        // One event serves both closings of the round, so the window opened by the button and the
        // one opened after it are closed in the same way.
        rt::Event close;
        close.number = rt::event::CloseWindow;
        close.closeReason = closedBy;
        auto search = openSearch(list);
        search.send(close);
        // The window must be gone before the next Search, or that press would meet one still open.
        ASSERT_TRUE(search.waitClosed());
        auto again = openSearch(list);
        EXPECT_TRUE(again.isOpen()) << "the list's Search";
        again.send(close);
        ASSERT_TRUE(again.waitClosed());
        // Main's command comes by a post to the list's thread and not through the button, so both
        // ways of opening are tried after each kind of closing.
        rt::post(UserEvent::FindZozodEvent, 0, list.thread()); // Main's Find
        driver.waitAllIdle();
        EXPECT_TRUE(driver.isOpen("BuscadorF3")) << "Main's Find";
        auto found = driver.window("BuscadorF3");
        // Cancel leaves no search window behind, so the next round starts as the first did.
        found.press("?F3BOT_CANCELAR");
        ASSERT_TRUE(found.waitClosed());
    }
}

} // namespace
