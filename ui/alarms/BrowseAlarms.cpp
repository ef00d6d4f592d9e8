/*
 * Runs the alarm list window and brings button clicks, F3, menu choices and Main's commands
 * together in the same few actions. A command from Main presses the matching button, so it meets
 * the same access check as a click. New, Change and Delete reach callForm() through the browse,
 * while Copy, Test, Query and Search go through takeAccepted(). The locked globals hold the
 * changed flag and the thread numbers: init() registers the list there and kill() takes it out
 * again. The search window has a thread of its own and shares a SearchBlock with the list.
 */
#include "ui/alarms/BrowseAlarms.h"

#include "data/Dictionary.h"
#include "engine/CheckAlarms.h"
#include "engine/GetNextZozod.h"
#include "platform/framework/HeldList.h"
#include "platform/framework/QueryByExample.h"
#include "platform/runtime/Threads.h"
#include "platform/runtime/WaitCursor.h"
#include "settings/AlarmsChanged.h"
#include "settings/CheckAccessAllowed.h"
#include "settings/Globals.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"
#include "settings/UserEvents.h"
#include "ui/alarms/AlarmListColumns.h"
#include "ui/alarms/AlarmSearch.h"
#include "ui/alarms/SearchAlarms.h"
#include "ui/lists/ListGreenBar.h"

#include <memory>
#include <utility>

namespace {

constexpr std::size_t kSearchStack = 30000;

// The list fills the window and the buttons stand in a row along its bottom; in a window narrower than
// declared (Main cut to a small screen) the row squeezes, so every button stays reachable.
constexpr int kButtonWidth = 40;
constexpr int kButtonHeight = 14;
constexpr int kMargin = 4;
constexpr int kButtonCount = 8;
// 8 * 44 - 4 = 348: the last button has no gap after it, so the list and the button row end at the
// same edge.
constexpr int kListWidth = kButtonCount * (kButtonWidth + kMargin) - kMargin;
constexpr int kListHeight = 120;
constexpr int kButtonRow = kMargin + kListHeight + kMargin;

// Places count from 0, so place 2 starts at 4 + 2 * 44 = 92.
rt::ControlSpec rowButton(int place, std::string useName, std::string text) {
    return rt::button(std::move(useName), std::move(text))
        .at(kMargin + place * (kButtonWidth + kMargin), kButtonRow, kButtonWidth, kButtonHeight)
        .anchored(rt::Anchor::Start, rt::Anchor::End);
}

// The key the search button's tip names.
constexpr const char* kSearchKey = "F3";

const rt::WindowSpec kWindow{
    .procedure = "BrowseAlarms",
    .caption = "Zozod List",
    .position = {.width = kListWidth + 2 * kMargin, .height = kButtonRow + kButtonHeight + kMargin},
    .icon = "dalmoalarmicon.ico",
    .flags = {.resizable = true, .insideFrame = true},
    .alertKeys = {kSearchKey},
    .controls = {
        rowButton(0, "?COPYRECORD", "Copy").tip("Modify the currently selected record in the\nlist box avove."),
        rowButton(1, "?NEWALARMBUTTON", "New").tip("Enter a new alarm."),
        rowButton(2, "?MODIFYRECORD", "Change").tip("Modify the currently selected record in the\nlist box avove."),
        rowButton(3, "?DELETE:2", "Delete").tip("Delete the currently selected record in the\nlist box avove."),
        rowButton(4, "?CLOSEBUTTON", "Close").tip("Exit the program."),
        rowButton(5, "?TESTALARMBUT", "Test").tip("Test the currently selected record in the\nlist box avove."),
        rt::list("?BROWSE:1")
            .at(kMargin, kMargin, kListWidth, kListHeight)
            .anchored(rt::Anchor::Stretch, rt::Anchor::Stretch),
        rowButton(6, "?QUERY", "&Query"),
        rowButton(7, "?FINDALARMBUT", "Search").tip("Buscar (F3)"),
    }};

constexpr const char* kListTip =
    "Click on column heading to sort\n(To sort multiple colums hold the CTRL key while you click)\n"
    "Right click to select column formats.";

// The button each command of Main presses.
struct CommandButton {
    int event;
    const char* button;
};
// A command event needs a row here to have an effect; takeWindowEvent() drops a user event that
// matches none.
constexpr CommandButton kCommandButtons[] = {
    {UserEvent::AddZozodEvent, "?NEWALARMBUTTON"}, {UserEvent::TestZozodEvent, "?TESTALARMBUT"},
    {UserEvent::CopyZozodEvent, "?COPYRECORD"},    {UserEvent::ModifyZozodEvent, "?MODIFYRECORD"},
    {UserEvent::DeleteZozodEvent, "?DELETE:2"},    {UserEvent::FindZozodEvent, "?FINDALARMBUT"},
};

// "Alarms changed" read and cleared in one step, so a change set between the two is never lost.
bool takeAlarmsChanged() {
    // The temporary that lockGlobals() returns lives to the end of the full expression, so the
    // exchange happens while it is held.
    return std::exchange(lockGlobals()->AlarmsChanged, 0) != 0;
}

SettingsFile settingsFile() {
    return SettingsFile(lockGlobals()->DataFolder);
}

class AlarmList final : public fw::WindowManager {
public:
    // The form is kept by reference, not copied, so it must outlive the list; BrowseAlarms()
    // ensures this by running the window before it returns.
    explicit AlarmList(const AlarmFormProcedure& form) : form_(form) {
        browse_.addSortOrder(Alarms::KEYNextZozodDateTime);
        browse_.addLineBelow(kNextZozodColumn, alarmListTimeBelow());
        browse_.setForm([this](fw::Request request) { return callForm(request); });
        browse_.addMenuItem("Copy", "?COPYRECORD");
        browse_.addMenuItem("Test", "?TESTALARMBUT");
        browse_.addMenuSeparator();
        browse_.addMenuItem("Search", "?FINDALARMBUT");
        browse_.setOnHighlight([this] { updateButtons(); });
        addItem(greenBar_);
        addItem(browse_);
    }

private:
    const rt::WindowSpec& spec() const override { return kWindow; }

    void init() override {
        WindowManager::init();
        keepDeclaredSize();
        // kill() compares this number with its own thread before it clears it, so a closing list
        // does not remove the registration of another.
        lockGlobals()->BrowseAlarmsThread = window().thread();
        // Any value other than exactly 1 counts as off.
        const int doneToo = settingsFile().readNumber(AdminPreferences::OsAlarmsOnly) == 1 ? 1 : 0;
        lockGlobals()->settings.OsAlarmsOnly = doneToo;
        std::vector<store::FieldCondition> listed{
            {"ALM:NextZozodDate", store::Comparison::NotEqual, std::int64_t{0}}};
        // With the setting on, alarms whose FgDone is 1 are left out as well as those without a
        // next date.
        if (doneToo == 1)
            listed.push_back({"ALM:FgDone", store::Comparison::NotEqual, std::int64_t{1}});
        // The name "listed" keeps this filter apart from the one query() sets under "query", so a
        // new query does not replace it.
        browse_.setFilter("listed", std::move(listed));
        (void)takeAlarmsChanged(); // the list loads what the files hold now
        (void)GetNextZozod();
        window().select("?BROWSE:1");
    }

    // Only the place is restored: the anchors are measured from the size the controls are declared for,
    // and inside Main the window fills the frame's area anyway.
    void keepDeclaredSize() {
        // The whole rectangle is read first so that its place survives when the width and height
        // are overwritten.
        rt::Rect place = window().position();
        place.width = kWindow.position.width;
        place.height = kWindow.position.height;
        window().setPosition(place);
    }

    // A change told to the list after its last event goes on to Main, which is told from now on.
    void kill() override {
        rt::ThreadNumber main = 0;
        {
            // Taking the list out and collecting a pending change happen under one lock, so no
            // change can be flagged between the two. The block ends before the post, which
            // therefore runs without the lock.
            auto globals = lockGlobals();
            if (globals->BrowseAlarmsThread == window().thread()) {
                globals->BrowseAlarmsThread = 0;
                // `main` stays 0 when no change is pending, and then nothing is posted.
                if (std::exchange(globals->AlarmsChanged, 0) != 0)
                    main = globals->MainThread;
            }
        }
        if (main != 0)
            rt::post(UserEvent::AlarmsChangedEvent, 0, main);
        WindowManager::kill();
    }

    void takeAccepted(const rt::Event& event) override {
        const std::string& name = event.useName;
        if (name == "?CLOSEBUTTON") {
            window().requestClose();
            return;
        }
        // New, Change and Delete are not in this test because the browse handles them and
        // callForm() makes the access check for them.
        if (name != "?COPYRECORD" && name != "?TESTALARMBUT" && name != "?QUERY" && name != "?FINDALARMBUT")
            return;
        // Close is dealt with above this check, so the window can be left even when access is
        // refused.
        if (!CheckAccessAllowed())
            return;
        if (name == "?COPYRECORD")
            copy();
        else if (name == "?TESTALARMBUT")
            test();
        else if (name == "?QUERY")
            query();
        else
            search();
    }

    void takeEvent(const rt::Event& event) override {
        if (event.is(rt::event::AlertKey) && event.key == kSearchKey)
            window().press("?FINDALARMBUT");
        else
            WindowManager::takeEvent(event);
    }

    void takeWindowEvent(const rt::Event& event) override {
        if (event.number == UserEvent::AlarmsChangedEvent) {
            // The flag decides, not the event: if two changes post two events before the first is
            // handled, that one reloads and the second finds the flag cleared. This also keeps
            // Main from being told twice.
            if (takeAlarmsChanged()) {
                rt::post(UserEvent::AlarmsChangedEvent, 0, lockGlobals()->MainThread);
                browse_.reload();
            }
            return;
        }
        // User events end here whether or not one matched, so they do not reach the base class.
        if (event.isUser()) {
            for (const CommandButton& command : kCommandButtons)
                if (event.number == command.event)
                    window().press(command.button);
            return;
        }
        WindowManager::takeWindowEvent(event);
    }

    void takeCloseEvent(const rt::Event& event) override {
        // Escape never closes the list itself. With the search window open it closes that one;
        // otherwise the request goes to Main.
        if (event.closeReason == rt::CloseReason::Escape) {
            window().cancelClose();
            if (search_->isOpen()) {
                // The window marks the search closed as it goes; a thread already gone cannot.
                if (!rt::post(rt::event::CloseDown, 0, searchThread_))
                    search_->closeWindow();
            } else {
                rt::post(rt::event::CloseWindow, 0, lockGlobals()->MainThread);
            }
            return;
        }
        // For every other close reason the list's close is not cancelled, and an open search
        // window is told to go with it.
        if (search_->isOpen())
            rt::post(rt::event::CloseDown, 0, searchThread_);
    }

    fw::Response callForm(fw::Request request) {
        // An empty std::function would throw when called, so a missing form is answered as a
        // cancelled request.
        if (!CheckAccessAllowed() || !form_)
            return fw::Response::Cancelled;
        // The form works on a local object: a blank alarm for an insert, otherwise a copy of the
        // record in the list's buffer.
        Alarms alarm = request == fw::Request::Insert ? Alarms{} : Access<Alarms>().record();
        AlarmCopy copy = AlarmCopy::No;
        if (request == fw::Request::Insert && copySource_) {
            // The exchange empties copySource_, so one Copy serves one insert and the next New
            // starts blank again.
            alarm = *std::exchange(copySource_, std::nullopt);
            copy = AlarmCopy::OfRecord;
        }
        const fw::Response response = form_(request, alarm, copy);
        if (request == fw::Request::Delete)
            TellAlarmsChanged();
        return response;
    }

    void copy() {
        const auto number = browse_.highlightedIdentity();
        if (!number)
            return;
        auto& alarms = Access<Alarms>();
        // The key field is set in the shared record buffer first, because fetch() looks the alarm
        // up by it and then fills in the rest.
        alarms.record().ZozodNo = static_cast<std::int32_t>(*number);
        // The list holds rows loaded earlier, so the alarm may be gone by now; reloading brings
        // the list up to date instead of copying old values.
        if (alarms.fetch(Alarms::KeyZozodNo) != store::Status::Ok)
            return browse_.reload();
        copySource_ = alarms.record();
        // Pressing New starts an insert, where callForm() finds copySource_ and passes the record
        // on as a copy.
        window().press("?NEWALARMBUTTON");
    }

    void test() {
        const auto number = browse_.highlightedIdentity();
        if (!number)
            return;
        const FireZozodRequest request{static_cast<std::int32_t>(*number), true};
        rt::ThreadNumber main = 0;
        {
            // The globals are set before the event is posted, so they already hold this test when
            // Main handles it.
            auto globals = lockGlobals();
            globals->CurrentZozodNo = request.zozodNo;
            globals->TestingZozod = 1;
            main = globals->MainThread;
        }
        rt::post(UserEvent::FireZozodEvent, 0, main, request);
    }

    void query() {
        // The last query is handed in as the starting point, and leaving the dialog without an
        // answer keeps both it and the present filter.
        const auto asked = fw::askQueryByExample("BrowseAlarms", alarmQueryFields(), query_);
        if (!asked)
            return;
        query_ = *asked;
        std::vector<std::string> reads;
        // The filter has to name the fields it reads, in the prefixed form that the conditions in
        // init() use, such as "ALM:FgDone".
        for (const std::size_t field : query_.fields())
            reads.push_back(Alarms::layout().prefix() + ":" + alarmQueryFields()[field].name);
        // Queried fields are positions in alarmQueryFields(), so alarmQueryValues() must keep the
        // same order or a condition would test another field's value.
        browse_.setFilter("query", std::move(reads), fw::queryFilter<Alarms>(query_, alarmQueryValues()));
        browse_.reload();
    }

    void search() {
        // The same button serves both steps: with a request waiting in the block it runs the
        // search and gives the focus back, without one it tries to open the window.
        if (const auto asked = search_->takeAskedSearch()) {
            runSearch(*asked);
            rt::post(rt::event::GainFocus, 0, searchThread_);
        } else if (search_->openWindow()) {
            // The lambda holds its own shared pointer, so the block stays alive for the search
            // thread even if the list is destroyed first.
            searchThread_ = rt::start([block = search_, list = window().thread()] {
                SearchAlarms(block, list, kWindow.number("?FINDALARMBUT"));
            }, kSearchStack);
        }
    }

    void runSearch(const SearchRequest& request) {
        std::optional<fw::SearchHit> hit;
        {
            // The inner block ends the wait cursor before the message below waits for the user.
            rt::WaitCursor busy;
            const auto highlighted = browse_.highlightedIndex();
            // -1 stands for no highlighted row, since rows count from 0.
            hit = SearchAlarmRows(previous_, request, highlighted ? static_cast<long>(*highlighted) : -1,
                                  browse_.rows().size(), static_cast<int>(columnNames_.size()),
                                  [this](std::size_t row, int column) { return browse_.searchText(row, column); });
        }
        if (!hit) {
            rt::message("No more matches could be found", "Search", rt::Icon::Stop);
            return;
        }
        // Highlighting the hit makes the highlight equal previous_.stoppedAt, which is what lets a
        // repeated search move on to the next match.
        browse_.highlight(hit->row);
        // The hit's column counts from 1 and the names from 0, so column 1 takes columnNames_[0].
        rt::setStatusTextOn(lockGlobals()->MainThread, 1, "Match found " + columnNames_[hit->column - 1]);
    }

    void updateButtons() {
        const bool hasRows = !browse_.rows().empty();
        // These three need a row to work on. Query stays enabled, so a query that leaves the list
        // empty can still be changed.
        for (const char* button : {"?COPYRECORD", "?TESTALARMBUT", "?FINDALARMBUT"})
            window().setEnabled(button, hasRows);
        // The setting is read again at each highlight change, so a new value takes effect without
        // reopening the list.
        window().setTip("?BROWSE:1",
                        settingsFile().readNumber(AdminPreferences::TurnOffTooltipOnMainScreen) == 1 ? "" : kListTip);
    }

    const AlarmFormProcedure& form_;
    // The identity is the alarm's ZozodNo, which is the number copy() and test() get back for the
    // highlighted row.
    fw::HeldList<Alarms> browse_{*this,
                                 Access<Alarms>(),
                                 alarmListColumns(),
                                 fw::heldIdentity(Alarms::KeyZozodNo, &Alarms::ZozodNo),
                                 {.list = "?BROWSE:1",
                                  .select = {},
                                  .view = {},
                                  .insert = "?NEWALARMBUTTON",
                                  .change = "?MODIFYRECORD",
                                  .remove = "?DELETE:2",
                                  .sheet = {},
                                  .close = {}}};
    // Members are built in the order they are declared, so browse_ has to stand before the bar
    // that takes it.
    ListGreenBar greenBar_{browse_};
    const std::vector<std::string> columnNames_ = alarmListColumnNames();
    // Filled by copy() and used up by the next insert in callForm().
    std::optional<Alarms> copySource_;
    fw::Query query_;
    std::shared_ptr<SearchBlock> search_ = std::make_shared<SearchBlock>();
    // Set when a search window is started and not reset when it closes, so isOpen() has to be
    // asked before posting to it.
    rt::ThreadNumber searchThread_ = 0;
    PreviousSearch previous_;
};

} // namespace

void BrowseAlarms(const AlarmFormProcedure& form) {
    AlarmList(form).run();
}
