/*
 * Runs the program's main window: it prepares the settings, then turns timer ticks, tray actions,
 * hot keys and events from other threads into work. Buttons, menu items and most outside requests
 * meet in one command table, which puts the access check in front of the guarded commands. The
 * window's thread also has to find due alarms in time, so most commands start their window on a
 * thread of its own, and questions are asked aside and come back as numbered events. State shared
 * with those threads lives in the globals and is reached only under their lock. The preparation
 * must be finished before the window opens, because its first steps read those globals.
 */
#include "ui/main/Main.h"

#include "data/Alarms.h"
#include "data/Dictionary.h"
#include "data/PrimingDefaults.h"
#include "engine/CheckAlarms.h"
#include "engine/DueTest.h"
#include "engine/EngineLock.h"
#include "engine/FiringMark.h"
#include "engine/GetNextZozod.h"
#include "engine/MissedAlarms.h"
#include "engine/SoundPlayer.h"
#include "exchange/ExportLogWindow.h"
#include "exchange/ImportWizard.h"
#include "exchange/OwnFormatExports.h"
#include "platform/core/Clock.h"
#include "platform/core/ProgramLog.h"
#include "platform/framework/HelpFile.h"
#include "platform/framework/WindowManager.h"
#include "platform/framework/WindowState.h"
#include "platform/runtime/AskAside.h"
#include "platform/runtime/Threads.h"
#include "platform/store/DataFolder.h"
#include "platform/store/OpeningChecks.h"
#include "reports/PrintAlarms.h"
#include "reports/PrintLogWindow.h"
#include "reports/PrintToDoList.h"
#include "settings/AccessCheck.h"
#include "settings/CheckAccessAllowed.h"
#include "settings/Globals.h"
#include "settings/LoadSettings.h"
#include "ui/settings/ApplicationFont.h"
#include "settings/HotKeyCode.h"
#include "ui/settings/IntroScreen.h"
#include "ui/settings/Login.h"
#include "ui/settings/Preferences.h"
#include "settings/UserEvents.h"
#include "exchange/earlier/ImportOldSettings.h"
#include "exchange/earlier/ImportOldZozodLog.h"
#include "ui/alarms/BrowseAlarms.h"
#include "ui/alarms/BrowseFTPProfiles.h"
#include "ui/lists/BrowseContacts.h"
#include "ui/lists/BrowseHolidays.h"
#include "ui/lists/BrowseLog.h"
#include "ui/lists/BrowseToDoCategories.h"
#include "ui/main/About.h"
#include "ui/main/ContactAddresses.h"
#include "ui/lists/BrowseToDoList.h"
#include "ui/lists/ImportHolidaysAndRecalculate.h"
#include "ui/lists/UpdateToDoItems.h"
#include "ui/main/CreateQuickZozod.h"
#include "ui/main/MainWindow.h"
#include "ui/main/PopUpNotes.h"
#include "ui/main/RewriteRecTypes.h"
#include "ui/main/ShowCalendar.h"
#include "ui/main/SnoozeAllAlarms.h"
#include "ui/main/StatusBarTexts.h"
#include "ui/main/TrayMenu.h"
#include "ui/main/TrayTip.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// Answers of the questions Main asks on a thread of their own (its timer must keep firing alarms meanwhile).
constexpr int kExitAnswered = 1101;
// takeUserEvent tells these numbers and the UserEvent numbers apart in one switch, so each must
// differ from all of the others.
constexpr int kLogoutAnswered = 1102;
constexpr int kTrayMenuChosen = 1103;
constexpr int kFontChosen = 1104;

constexpr std::size_t kWindowStack = 25000;

constexpr std::string_view kExitQuestion =
    "If you exit then you will not be notified of any scheduled events. \r\nExit anyway?";

// Works only after prepare() has put the data folder into the globals.
SettingsFile settingsFile() {
    return SettingsFile(lockGlobals()->DataFolder);
}

// Opening steps before the frame opens: where the settings are, the start-up delay, the login state, the
// recurrence table, the first-run settings and the settings globals.
bool prepare() {
    // The order matters: the first-run settings are written before the settings are read, so the
    // first start already works with them, and the globals are filled before the frame exists. The
    // result tells whether the window starts hidden.
    const std::filesystem::path dataFolder = store::dataFolder();
    const SettingsFile settings(dataFolder);
    {
        // The block ends the lock before the start-up delay, which could otherwise hold up any
        // thread that wants the globals for many seconds.
        auto globals = lockGlobals();
        globals->DataFolder = dataFolder;
        globals->IniFile = settings.path();
    }
    // A setting of 3 sleeps three times for one second; 0 or less does not wait at all.
    for (auto wait = settings.readNumber(AdminPreferences::DelayOnStarting); wait > 0; --wait)
        std::this_thread::sleep_for(std::chrono::seconds(1));
    // The right side of an assignment is evaluated first, so the settings are read before the lock
    // is taken and the lock covers only the store.
    lockGlobals()->LoggedIn = LoggedInAtStart(settings) ? 1 : 0;
    RewriteRecTypes();
    WriteFirstRunSettings(settings);
    const SettingsGlobals read = ReadSettingsGlobals(settings);
    // New alarms take the user's pop-up colour from now on.
    setPopUpNoteColor(read.PopUpNoteColor);
    lockGlobals()->settings = read;
    return read.FgMinimiseOnStartup == 1;
}


// The number is the key's position in HotKeys::kKeys counted from 1, as loadHotKeys registers it,
// so the cases must follow the order of that list. Most keys are posted to Main and end as a
// button press there, which brings the access check with it where the button has one: key 7 posts
// QuickZozodEvent, which presses the guarded quick alarm button. The calendar needs nothing from
// Main and is started directly.
void hotKeyPressed(int number) {
    const int mainThread = lockGlobals()->MainThread;
    switch (number) {
    case 1:
        // Through Main, which starts the alarm list when the user has closed it.
        rt::post(UserEvent::AddZozodEvent, 0, mainThread);
        break;
    case 2:
        rt::post(UserEvent::ShowContactsEvent, 0, mainThread);
        break;
    case 3:
        rt::start(ShowCalendar, kWindowStack);
        break;
    case 4:
        rt::post(UserEvent::NewToDoEvent, 0, mainThread);
        break;
    case 5:
        rt::post(UserEvent::ShowToDoListEvent, 0, mainThread);
        break;
    case 6:
        rt::post(UserEvent::StopSoundEvent, 0, mainThread);
        break;
    case 7:
        rt::post(UserEvent::QuickZozodEvent, 0, mainThread);
        break;
    default:
        break;
    }
}

// All handlers run on the window's own thread, one event at a time, so the members need no lock.
// For the same reason a handler that takes long would delay the next tick, and with it the alarms.
class MainFrame final : public fw::WindowManager {
public:
    MainFrame(const MainServices& services, bool startHidden)
        : services_(services), spec_(MainWindowSpec(startHidden)) {}

private:
    using Handler = void (MainFrame::*)();
    // One row of the command table: the control's name, whether access is checked, and the method
    // to run.
    struct Command {
        std::string_view control;
        bool guarded; // runs the access check first
        Handler run;
    };

    const rt::WindowSpec& spec() const override { return spec_; }

    // MainThread is set before the hot keys are connected, because hotKeyPressed posts to that
    // number. What is posted here is handled only once the event loop runs; the alarm list is
    // asked for before the missed alarms are dealt with.
    void init() override {
        WindowManager::init();
        rt::post(rt::event::TrayIconAsked, 0, window().thread());
        lockGlobals()->MainThread = window().thread();
        if (services_.hotKeys)
            services_.hotKeys->onPressed(hotKeyPressed);
        window().press("?LOADHOTKEYSBUTTON");
        rt::post(UserEvent::LoginStateEvent, 0, window().thread());
        if (lockGlobals()->settings.FgMinimiseOnStartup == 1) {
            // Has to be set before hideToTray(), which does nothing unless InTray is 1.
            lockGlobals()->InTray = 1;
            hideToTray();
        }
        window().press("?BROWSEALARMS");
        rt::post(UserEvent::AlarmsChangedEvent, 0, window().thread());
        offerIntroduction();
        TakeMarkedFiring();
        CatchUpMissedAlarms();
        SkipMissedAlarmsAtStart();
        updateStatusBar(core::now());
    }

    // The hot keys go first, and their callback is emptied, so a late key press does not reach a
    // window that is closing. MainThread goes back to 0 so that it no longer names this thread.
    void kill() override {
        window().removeTrayIcon();
        if (services_.hotKeys) {
            services_.hotKeys->removeAll();
            services_.hotKeys->onPressed({});
        }
        {
            // An alarm armed to fire just after the program ends fires as missed at its next start.
            const auto engine = lockEngine();
            DisarmFiring();
        }
        auto globals = lockGlobals();
        globals->MainThread = 0;
        globals->InTray = 0;
        WindowManager::kill();
    }

    // Finds the row by the control's name and runs it. An unknown control is ignored, and a
    // refused access check ends the command without any further step.
    void takeAccepted(const rt::Event& event) override {
        for (const Command& command : commands()) {
            if (command.control != event.useName)
                continue;
            if (!command.run)
                return;
            if (command.guarded && !CheckAccessAllowedAside())
                return;
            (this->*command.run)();
            return;
        }
    }

    // Events with a case of their own are handled here and mostly do not reach the base class.
    // User events go to takeUserEvent, and what is left goes to the base class.
    void takeWindowEvent(const rt::Event& event) override {
        switch (event.number) {
        case rt::event::Timer:
            tick();
            return;
        case rt::event::Iconize:
            window().hide();
            return;
        // Either event puts up the icon: init() posts one of them itself, and the other can arrive
        // when a tray becomes available. Both can come in one run, which is why
        // checkDataFilesAside() guards against a second start.
        case rt::event::TrayReady:
        case rt::event::TrayIconAsked:
            window().showTrayIcon(std::string(kTrayIcon), std::string(kFirstTrayTip));
            checkDataFilesAside();
            return;
        case rt::event::TrayActivated:
            activate();
            return;
        case rt::event::Restore:
            activate();
            return;
        case rt::event::TrayMenuAsked:
            askTrayMenu();
            return;
        // Closing the window normally only sends it to the tray: the frame is hidden and the close
        // cancelled, so alarms go on firing. Only when the tray menu's close choice has set
        // exiting_ is the close allowed to go through.
        case rt::event::CloseWindow:
            lockGlobals()->InTray = 1;
            hideToTray();
            if (!exiting_) {
                window().hide();
                window().cancelClose();
            }
            return;
        default:
            if (event.isUser())
                takeUserEvent(event);
            else
                WindowManager::takeWindowEvent(event);
        }
    }

    // Cases that end in break go on to hideToTray() below, so a frame kept in the tray stays
    // hidden after the handler. Cases that return skip that step; refreshNextAlarm() does it
    // itself. An event whose payload is missing or of another type is ignored, except for the stop
    // request.
    void takeUserEvent(const rt::Event& event) {
        switch (event.number) {
        case UserEvent::FireZozodEvent:
            if (const auto* request = event.payloadAs<FireZozodRequest>())
                performZozod(*request);
            break;
        case UserEvent::SetSoundVolumeEvent:
            if (const auto* volume = event.payloadAs<int>())
                soundPlayer().SetSoundVolume(*volume);
            break;
        case UserEvent::PlaySoundEvent:
            if (const auto* sound = event.payloadAs<SoundRequest>())
                soundPlayer().PlaySound(*sound);
            break;
        // Pressing the control, instead of calling the method, sends the request through the same
        // command table as a click by the user.
        case UserEvent::AddZozodEvent:
            window().press("?ADD");
            break;
        case UserEvent::StopSoundEvent:
            // With a payload only that trial sound is stopped, so closing a window that tried out
            // a sound does not silence an alarm; without one, as from a closing note, the stop
            // button is pressed.
            if (const auto* trial = event.payloadAs<TrialSoundOf>())
                soundPlayer().StopTrialSound(*trial);
            else
                window().press("?STOPPLAYINGSOUNDBUTTON");
            break;
        case UserEvent::NewToDoEvent:
            window().press("?NEWTODOBUTTON");
            break;
        case UserEvent::LoginStateEvent:
            refreshLoginState();
            return;
        // The flag is dealt with before the next alarm is looked up, so a change made after this
        // point raises it anew.
        case UserEvent::AlarmsChangedEvent:
            takeChangedAlarmsWithoutAList();
            refreshNextAlarm();
            return;
        case UserEvent::ReloadHotKeysEvent:
            window().press("?LOADHOTKEYSBUTTON");
            break;
        case UserEvent::ShowContactsEvent:
            window().press("?BROWSECONTACTSBUTTON");
            break;
        case UserEvent::ShowToDoListEvent:
            window().press("?BROWSETODOLISTBUTTON");
            break;
        case UserEvent::QuickZozodEvent:
            window().press("?QUICKALARMBUTTON");
            break;
        case kExitAnswered:
            if (answeredYes(event))
                closeDown();
            return;
        case kLogoutAnswered:
            if (answeredYes(event))
                logout();
            return;
        case kTrayMenuChosen:
            takeTrayChoice(event);
            return;
        case kFontChosen:
            takeChosenFont(event);
            return;
        default:
            return;
        }
        hideToTray();
    }

    // True only for a message answered with Yes. A missing payload, an answer of another kind or
    // any other button counts as no, so nothing is closed or logged out by accident.
    static bool answeredYes(const rt::Event& event) {
        const auto* reply = event.payloadAs<rt::AsideAnswer>();
        const auto* message = reply ? std::get_if<rt::MessageAnswer>(&reply->answer) : nullptr;
        return message && message->button == rt::Button::Yes;
    }

    // Runs after the handler: marks the frame hidden while the user keeps it in the tray. Hidden before it is
    // marked minimised: a shown frame marked first would ask the window manager to minimise it, and that
    // answer, arriving after Show Main Screen, would hide the frame again.
    void hideToTray() {
        if (lockGlobals()->InTray != 1)
            return;
        window().hide();
        window().setMinimised(true);
    }

    // InTray is cleared first, or the next user event would hide the frame again. While nobody is
    // logged in, the login window is opened and the frame stays hidden.
    void activate() {
        window().setMinimised(false);
        lockGlobals()->InTray = 0;
        if (lockGlobals()->LoggedIn == 0) {
            window().press("?LOGINBUTTON");
            return;
        }
        window().show();
        window().bringToFront();
    }

    // As cheap as the due check while nothing is due: one reading of the clock after it, and the status bar's
    // texts made only when the minute they show has changed.
    void tick() {
        // A repeating sound is driven by this tick too, so it needs no timer of its own.
        if (soundPlayer().isOpen())
            soundPlayer().RepeatSoundCheck();
        const rt::ThreadNumber main = window().thread();
        // A due alarm is not carried out inside the check but posted back to this thread. The tick
        // can then finish and set the next one before the alarm's actions run.
        CheckAlarms([main](const FireZozodRequest& request) { rt::post(UserEvent::FireZozodEvent, 0, main, request); },
                    services_.executor.showMessage);
        // Read after the check, so the time the check took is already counted when the next tick
        // is set. Both calls below use this one reading and agree on the moment.
        const core::PreciseDateTime precise = core::preciseNow();
        updateStatusBar(precise.at);
        keepTickOnTheSecond(precise);
    }

    // Told that alarms changed while no alarm list runs, Main takes the flag itself (settings/AlarmsChanged.h).
    void takeChangedAlarmsWithoutAList() {
        // Test and change happen under one lock, so an alarm list cannot register itself between
        // them and lose the flag meant for it.
        auto globals = lockGlobals();
        if (globals->BrowseAlarmsThread == 0)
            globals->AlarmsChanged = 0;
    }

    // The runtime's timer runs on its own steady clock; each tick puts the next one just after the next
    // hundredth at which an alarm can fall due (an alarm is due once its hundredth has passed): the first
    // hundredth of the next wall-clock second, or the one after the next alarm's own time when that comes
    // sooner. So the tick that sees an alarm due falls a fraction of a millisecond after it became due, and a
    // clock change or a resume from suspend is caught up on by the next tick. A tick handles one alarm:
    // while the next is due already (several at one time, or a backlog after the disk or the machine
    // stalled) the next tick comes a hundredth later.
    void keepTickOnTheSecond(const core::PreciseDateTime& precise) {
        constexpr core::TimeValue kPhase = 1; // hundredths into the second
        constexpr std::chrono::microseconds kHundredth{10000};
        const core::DateTime now = precise.at;
        // Time values count from kMidnight and not from 0, so that offset has to come off before
        // the remainder is taken.
        const core::TimeValue intoSecond = (now.time - core::kMidnight) % core::kHundredthsPerSecond;
        // The result lies between 1 and 100, never 0. At 50 hundredths into the second it is 51,
        // which leads to hundredth 1 of the next second; at 0 it is 1, and at 1 it is a full 100.
        // The part of the current hundredth already gone is taken off at the end: 51 hundredths
        // with 4000 microseconds gone make 506000 microseconds.
        core::TimeValue wanted =
            (kPhase - intoSecond + core::kHundredthsPerSecond - 1) % core::kHundredthsPerSecond + 1;
        {
            const auto globals = lockGlobals();
            // The alarm just posted may have left another one due. Waiting for the next second
            // would then delay each further alarm by a second, so the next tick comes after one
            // hundredth.
            if (IsDue(globals->NextZozodDate, globals->NextZozodTime, now)) {
                window().setNextTick(kHundredth);
                return;
            }
            // Only an alarm of today is compared, since time values of different days cannot be
            // subtracted. With the alarm 20 hundredths ahead the tick comes in 21, just after its
            // hundredth has passed. An alarm that is not yet due gives at least 1 here. One just
            // after midnight is found by the tick at the start of that second.
            if (globals->NextZozodDate == now.date && globals->NextZozodTime + 1 - now.time < wanted)
                wanted = globals->NextZozodTime + 1 - now.time;
        }
        // Timers never wake early, and the wall clock and the timer's clock run at one rate: no margin is needed.
        window().setNextTick(wanted * kHundredth - precise.intoHundredth);
    }

    // Cuts the time down to its minute, so 10:15:42 becomes 10:15:00, and writes the texts only
    // when that differs from what is shown. The test is for a difference and not for a later time,
    // so a clock set back is shown as well.
    void updateStatusBar(core::DateTime now) {
        const core::DateTime minute{now.date,
                                    now.time - (now.time - core::kMidnight) % core::kHundredthsPerMinute};
        if (minute == shownMinute_)
            return;
        shownMinute_ = minute;
        window().setStatusText(kDateZone, StatusDateText(now.date));
        window().setStatusText(kTimeZone, StatusTimeText(now.time));
    }

    // Login and Logout are never enabled together, and without a required password both are off.
    // The state is also kept for the tray menu, which is built from it each time it is asked for.
    void refreshLoginState() {
        const SettingsFile settings = settingsFile();
        const bool loggedIn = lockGlobals()->LoggedIn == 1;
        const bool required = AccessPasswordRequired(settings);
        window().setEnabled("?LOGINBUTTON", required && !loggedIn);
        window().setEnabled("?LOGOUTBUTTON", required && loggedIn);
        trayMenu_ = {.loggedIn = loggedIn,
                     .needPassword = settings.readNumber(AdminPreferences::FgNeedPasswordForAccess) == 1};
    }

    void refreshNextAlarm() {
        hideToTray();
        NextAlarmShown shown;
        // Done before the globals are copied, so the icon and its tip show the outcome of this
        // search and not of an earlier one.
        const bool read = GetNextZozod();
        {
            // The lock covers just the copying of four numbers; the record and the tray icon are
            // handled after it is released.
            const auto globals = lockGlobals();
            shown.nextDate = globals->NextZozodDate;
            shown.nextTime = globals->NextZozodTime;
            shown.snoozeAllUntilDate = globals->SnoozeAllUntilDate;
            shown.snoozeAllUntilTime = globals->SnoozeAllUntilTime;
        }
        // Without a next alarm the record holds nothing to show, so the note in the tip stays
        // empty.
        if (read)
            shown.note = std::string(Access<Alarms>().record().Note);
        window().showTrayIcon(std::string(TrayIconFile(shown)), TrayTipText(shown));
    }

    void askTrayMenu() { rt::askAside(rt::MenuRequest{trayChoices()}, window().thread(), kTrayMenuChosen); }

    std::vector<rt::MenuChoice> trayChoices() const { return TrayMenuChoices(trayMenu_); }

    // The menu ran on another thread, so the choice comes back as an event and the login state may
    // have changed in between. Show, hide and close are done here; the other items are turned into
    // a press of the matching control, so they meet the same access check as the button.
    void takeTrayChoice(const rt::Event& event) {
        const auto* reply = event.payloadAs<rt::AsideAnswer>();
        const auto* menu = reply ? std::get_if<rt::MenuAnswer>(&reply->answer) : nullptr;
        if (!menu)
            return;
        // The menu was shown a moment ago: an item the login state has disabled since stays undone.
        for (const rt::MenuChoice& choice : trayChoices())
            if (choice.name == menu->name && !choice.enabled)
                return;
        // Shown as the tray icon's activation shows it: the frame is no longer kept minimised in the tray.
        if (menu->name == "ShowSelected") {
            activate();
        } else if (menu->name == "HideSelected") {
            window().hide();
        } else if (menu->name == "CloseSelected") {
            // Must be set before the close is requested, because the handler of CloseWindow
            // cancels the close as long as this is false.
            exiting_ = true;
            window().requestClose(rt::CloseReason::Posted);
            rt::post(rt::event::CloseDown, 0, window().thread());
        } else if (const std::string_view control = TrayItemControl(menu->name); !control.empty()) {
            window().press(control);
        }
    }

    void performZozod(const FireZozodRequest& request) {
        const ExecuteZozodResult done = ExecuteZozod(request, services_.executor);
        // The executor's sound starts once it has finished, as a press of the play button would start it.
        if (done.sound)
            soundPlayer().PlaySound(*done.sound);
    }

    // CloseDown has no case in takeWindowEvent, so it reaches the base class and does not end in
    // the tray as CloseWindow does.
    void closeDown() { rt::post(rt::event::CloseDown, 0, window().thread()); }

    // The data files opened while Main started are checked once its icon is in the tray, beside it.
    void checkDataFilesAside() {
        // The first call starts the checks and later ones return here, so showing the icon again
        // does not run them a second time.
        if (!openingChecksPutOff_)
            return;
        openingChecksPutOff_ = false;
        rt::start([] { store::runPutOffOpeningChecks(rt::closingDown); });
    }

    // Hides the frame through the minimise button. With LoggedIn at 0 the next activation from the
    // tray asks for the login before it shows the frame again.
    void logout() {
        lockGlobals()->LoggedIn = 0;
        rt::post(UserEvent::LoginStateEvent, 0, window().thread());
        window().press("?MINIMISEBUTTON");
    }

    // Commands.
    void addAlarm() { postToAlarmList(UserEvent::AddZozodEvent); }
    void modifyAlarm() { postToAlarmList(UserEvent::ModifyZozodEvent); }
    void copyAlarm() { postToAlarmList(UserEvent::CopyZozodEvent); }
    void deleteAlarm() { postToAlarmList(UserEvent::DeleteZozodEvent); }
    void testAlarm() { postToAlarmList(UserEvent::TestZozodEvent); }
    void findAlarm() { postToAlarmList(UserEvent::FindZozodEvent); }
    // The alarm list's thread, started when none runs: at Main's opening and when the list was closed.
    rt::ThreadNumber alarmList() {
        // A number other than 0 is not proof enough: the thread may have ended without clearing
        // it, so it is also asked whether it still runs. The lock is released before that
        // question.
        if (const rt::ThreadNumber running = lockGlobals()->BrowseAlarmsThread;
            running != 0 && rt::isRunning(running))
            return running;
        const rt::ThreadNumber started =
            rt::start([form = services_.alarmForm] { BrowseAlarms(form); }, kWindowStack);
        // Stored at once, so a second command that arrives while the list is still opening finds
        // this thread and does not start another list.
        lockGlobals()->BrowseAlarmsThread = started;
        return started;
    }
    void postToAlarmList(int event) { rt::post(event, 0, alarmList()); }
    void browseAlarms() { (void)alarmList(); }
    // A window procedure started on a thread of its own.
    template <void (*Procedure)()> void startWindow() { rt::start(Procedure, kWindowStack); }
    void printLog() { rt::start(PrintLogWindow, kWindowStack); }
    void toDoCategories() { rt::start(BrowseToDoCategories, kWindowStack); }
    void about() {
        // What the lambda captures is the shell that services_ refers to, not this local name, so
        // it remains valid after the method has returned. That shell must outlive the thread.
        os::ShellOpener& shell = services_.executor.shell;
        rt::start([&shell] { About(shell); }, kWindowStack);
    }
    void showCalendar() { rt::start(ShowCalendar, kWindowStack); }
    void snoozeAll() { rt::start(SnoozeAllAlarms, kWindowStack); }
    void quickAlarm() { rt::start(CreateQuickZozod, kWindowStack); }
    // Each note is asked to close on its own thread and so goes through its own closing steps: it
    // takes itself off the list of open notes, stops its sound and keeps its size. The posts do
    // not wait for the notes to be gone.
    void dismissAllPopUps() {
        for (const rt::ThreadNumber note : OpenPopUpNoteThreads()) {
            rt::Event close{.number = rt::event::CloseWindow, .closeReason = rt::CloseReason::Posted};
            rt::post(std::move(close), note);
        }
    }
    void browseLog() { rt::start(BrowseLog, kWindowStack); }
    void printToDoList() { rt::start(PrintToDoList, kWindowStack); }
    void browseToDoList() {
        rt::start([&shell = services_.executor.shell] { BrowseToDoList(shell); }, kWindowStack);
    }
    // The menu item is unguarded in the table because the button it presses is guarded; guarding
    // both would check the access twice for one choice.
    void pressNewToDo() { window().press("?NEWTODOBUTTON"); }
    // The form learns that it is to add an item from its thread's parameter.
    void newToDoItem() {
        rt::start([&shell = services_.executor.shell](const std::string& request,
                                                      const std::string&) { UpdateToDoItemsOnItsOwn(request, shell); },
                  kWindowStack, kNewToDoItemRequest);
    }
    void ftpProfiles() { rt::start(BrowseFTPProfiles, kWindowStack); }
    void holidays() { rt::start(BrowseHolidays, kWindowStack); }
    void contacts() {
        rt::start([] { BrowseContacts(); }, kWindowStack);
    }
    void printAlarms() { rt::start(PrintAlarms, kWindowStack); }
    void emailAuthor() { OpenContactAddress(services_.executor.shell, SupportMailAddress()); }
    void webSite() { OpenContactAddress(services_.executor.shell, WebSiteAddress()); }
    void supportForum() { OpenContactAddress(services_.executor.shell, SupportForumAddress()); }

    void helpContents() { fw::showHelp(fw::kHelpContents); }
    void hideFrame() { window().hide(); }
    void preferences() {
        // The window gets what it starts programs with as its own copy, never through a shared global.
        rt::start([services = PreferencesServices{.runner = {services_.executor.processes,
                                                              services_.executor.showMessage},
                                                   .utilityProgram = services_.executor.utilityProgram,
                                                   .service = services_.service}] { Preferences(services); },
                  kWindowStack);
    }
    void importOldSettings() { rt::start(ImportOldSettings, kWindowStack); }
    void importOldLog() { rt::start(ImportOldZozodLog, kWindowStack); }
    void introduction() { rt::start(IntroScreen, kWindowStack); }
    // At the first start with this settings file, noted before the window opens.
    void offerIntroduction() {
        const SettingsFile settings = settingsFile();
        if (settings.readNumber(IntroScreenSection::Shown) == 1)
            return;
        settings.write(IntroScreenSection::Shown, 1);
        introduction();
    }
    // Runs at the opening and again whenever ReloadHotKeysEvent arrives. The number given to a key
    // is its place in the list plus one, which hotKeyPressed relies on.
    void loadHotKeys() {
        if (!services_.hotKeys)
            return;
        // All keys are given up first, so a combination that was changed or emptied in the
        // settings stops working, and one that stays is not refused because this program still
        // holds it.
        services_.hotKeys->removeAll();
        const SettingsFile settings = settingsFile();
        for (std::size_t i = 0; i < HotKeys::kKeys.size(); ++i)
            if (const auto key = HotKeyFromCode(static_cast<int>(i + 1), settings.read(HotKeys::kKeys[i]));
                key && !services_.hotKeys->add(*key))
                // Another program holds the combination: the hot key is left out and the others still work.
                core::writeLog("Hot key " + std::to_string(i + 1) + " cannot be had: the desktop refused it");
    }
    // The setting turns the question off, so only 1 closes at once. Otherwise the answer arrives
    // later as kExitAnswered, and No is the default button, so pressing Enter by habit keeps the
    // alarms running.
    void exit() {
        if (settingsFile().readNumber(AdminPreferences::FgTurnOffConfirmationOnExit) == 1) {
            closeDown();
            return;
        }
        rt::askAside(rt::MessageRequest{.text = std::string(kExitQuestion),
                                        .caption = "Exit Dalmo Zozod",
                                        .icon = rt::Icon::Exclamation,
                                        .buttons = rt::Button::Yes | rt::Button::No,
                                        .defaultButton = rt::Button::No},
                     window().thread(), kExitAnswered);
    }
    void login() {
        rt::start(Login, kWindowStack);
        rt::post(UserEvent::LoginStateEvent, 0, window().thread());
    }
    void askLogout() {
        rt::askAside(rt::MessageRequest{.text = "Do you really want to logout?",
                                        .caption = "Dalmo Zozod Logout",
                                        .icon = rt::Icon::Exclamation,
                                        .buttons = rt::Button::Yes | rt::Button::No,
                                        .defaultButton = rt::Button::Yes},
                     window().thread(), kLogoutAnswered);
    }
    void stopSound() { soundPlayer().StopSound(); }
    // Nothing is offered while the kept font is marked as disabled; toggleFont() switches that
    // mark on and off.
    void askFont() {
        const fw::AnyFont kept = fw::readAnyFont();
        if (kept.Disable == 1)
            return;
        rt::askAside(
            rt::FontRequest{.title = "Select Font", .font = FontToOffer(kept, window().state().font)},
            window().thread(), kFontChosen);
    }
    void takeChosenFont(const rt::Event& event) {
        const auto* reply = event.payloadAs<rt::AsideAnswer>();
        const auto* answer = reply ? std::get_if<rt::FontAnswer>(&reply->answer) : nullptr;
        // No font in the answer means that none was chosen, and the present one stays.
        if (!answer || !answer->font)
            return;
        window().setWindowFont(*answer->font);
        // The kept settings are read again at this point and combined with the new font, since
        // they may have changed while the question was open.
        fw::writeAnyFont(FontToKeep(*answer->font, fw::readAnyFont()));
    }
    void toggleFont() {
        fw::AnyFont kept = fw::readAnyFont();
        kept.Disable = kept.Disable == 1 ? 0 : 1;
        fw::writeAnyFont(kept);
    }

    // Built once, at the first command, and searched from the top, so a control should stand in it
    // only once. The same action can have two rows with different guards: ?ADD, which hot keys and
    // other threads press, runs without the check, while ?BUTTON1 asks for access first. A new
    // button or menu item does nothing until it has a row here.
    static const std::vector<Command>& commands() {
        static const std::vector<Command> table{
            {"?ADD", false, &MainFrame::addAlarm},
            {"?BUTTON1", true, &MainFrame::addAlarm},
            {"?MODIFY", false, &MainFrame::modifyAlarm},
            {"?BUTTON2", true, &MainFrame::modifyAlarm},
            {"?COPY", false, &MainFrame::copyAlarm},
            {"?BUTTON4", true, &MainFrame::copyAlarm},
            {"?DELETE", false, &MainFrame::deleteAlarm},
            {"?BUTTON3", true, &MainFrame::deleteAlarm},
            {"?TEST", false, &MainFrame::testAlarm},
            {"?TESTBUTTON", true, &MainFrame::testAlarm},
            {"?ALARMFIND", false, &MainFrame::findAlarm},
            {"?SEARCHBUTTON", false, &MainFrame::findAlarm},
            {"?TOOLSIMPORTHOLIDAYS", true, &MainFrame::startWindow<ImportHolidaysAndRecalculate>},
            {"?TOOLSIMPORTIMPORTCONTACTS", false, &MainFrame::startWindow<ImportContacts>},
            {"?TOOLSIMPORTSETTINGSFROMOLDVERSION", true, &MainFrame::importOldSettings},
            {"?TOOLSIMPORTALARMLOGFROMOLDVERSION", true, &MainFrame::importOldLog},
            {"?TOOLSEXPORTFIXEDFORMATALARMLOG", true, &MainFrame::startWindow<ExportLogWindow>},
            {"?TOOLSEXPORTOWNALARMS", true, &MainFrame::startWindow<ExportAlarmsToCSVOwnFormat>},
            {"?TOOLSEXPORTOWNLOG", true, &MainFrame::startWindow<ExportLogToCSVOwnFormat>},
            {"?TOOLSEXPORTOWNRTF", true, &MainFrame::startWindow<ExportZozodRTFToCSVOwnFormat>},
            {"?TOOLSEXPORTOWNBACKUP", true, &MainFrame::startWindow<ExportBackupToCSVOwnFormat>},
            {"?TOOLSEXPORTOWNFTPDATA", true, &MainFrame::startWindow<ExportFtpdataToCSVOwnFormat>},
            {"?TOOLSEXPORTOWNFTPPROFILES", true, &MainFrame::startWindow<ExportFtpProfilesToCsvOwnFormat>},
            {"?TOOLSEXPORTOWNTODO", true, &MainFrame::startWindow<ExportToDoListToCSVOwnFormat>},
            {"?TOOLSFTPPROFILES", true, &MainFrame::ftpProfiles},
            {"?TOOLSMAINTAINHOLIDAYS", true, &MainFrame::holidays},
            {"?LOG", true, &MainFrame::browseLog},
            {"?PREFERENCES", true, &MainFrame::preferences},
            {"?PREFBUTTON", true, &MainFrame::preferences},
            {"?TOOLSSETFONT", false, &MainFrame::askFont},
            {"?TOOLSCHANGEFONTTODEFAULT", false, &MainFrame::toggleFont},
            {"?REPORTSALARMLOG", true, &MainFrame::printLog},
            {"?REPORTSOUTSTANDINGALARMS", true, &MainFrame::printAlarms},
            {"?PRINTALARMSBUTTON", true, &MainFrame::printAlarms},
            {"?REPORTSTODOLIST", true, &MainFrame::printToDoList},
            {"?TODOPRINTTODOLIST", true, &MainFrame::printToDoList},
            {"?TODOCREATENEWTODOITEM", false, &MainFrame::pressNewToDo},
            {"?TODOCATEGORIES", true, &MainFrame::toDoCategories},
            {"?TODOBROWSETODOLIST", true, &MainFrame::browseToDoList},
            {"?BROWSETODOLISTBUTTON", true, &MainFrame::browseToDoList},
            {"?NEWTODOBUTTON", true, &MainFrame::newToDoItem},
            {"?HELP", false, &MainFrame::helpContents},
            {"?HELPSEARCHFORHELPON", false, &MainFrame::helpContents},
            {"?HELPHOWTOUSEHELP", false, &MainFrame::helpContents},
            {"?ABOUT", false, &MainFrame::about},
            {"?HELPEMAILAUTHOR", false, &MainFrame::emailAuthor},
            {"?HELPINTRODUCTIONSCREEN", false, &MainFrame::introduction},
            {"?HELPWEBSITE", false, &MainFrame::webSite},
            {"?HELPSUPPORTFORUM", false, &MainFrame::supportForum},
            {"?EXIT", false, &MainFrame::hideFrame},
            {"?MINIMISEBUTTON", false, &MainFrame::hideFrame},
            {"?BROWSEALARMS", false, &MainFrame::browseAlarms},
            {"?LOADHOTKEYSBUTTON", false, &MainFrame::loadHotKeys},
            {"?EXITBUTTON", false, &MainFrame::exit},
            {"?LOGINBUTTON", false, &MainFrame::login},
            {"?DISMISSALLPOPUPSBUTTON", false, &MainFrame::dismissAllPopUps},
            {"?BROWSECONTACTSBUTTON", true, &MainFrame::contacts},
            {"?SHOWCALENDAR", false, &MainFrame::showCalendar},
            {"?LOGOUTBUTTON", true, &MainFrame::askLogout},
            {"?STOPPLAYINGSOUNDBUTTON", false, &MainFrame::stopSound},
            {"?SNOOZEALARMSBUTTON", true, &MainFrame::snoozeAll},
            {"?QUICKALARMBUTTON", true, &MainFrame::quickAlarm},
        };
        return table;
    }

    // Held by reference and also reached from threads started here, so the caller's object must
    // outlive the frame and those threads.
    const MainServices& services_;
    rt::WindowSpec spec_;
    TrayMenuState trayMenu_;
    // Set only by the tray menu's close choice, and not reset, since the program is ending by
    // then.
    bool exiting_ = false;
    bool openingChecksPutOff_ = true;
    core::DateTime shownMinute_{}; // the minute the status bar's date and time show
};

} // namespace

void Main(const MainServices& services) {
    // The large data files would keep the user from the tray icon while they are checked.
    store::putOffOpeningChecks();
    // Has to come before the frame is made: the answer decides how its window starts, and init()
    // reads the settings and the data folder from the globals filled here.
    const bool startHidden = prepare();
    MainFrame(services, startHidden).run();
}
