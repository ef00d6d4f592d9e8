// The headless test driver: a View that a test drives as a user would.
//
//   rt::TestDriver driver;                                  // attaches itself; manual timer clock
//   auto list = driver.launch(BrowseToDoCategories);        // starts the procedure, returns its window
//   list.press("?INSERT:4");
//   auto form = driver.window("UpdateToDoCats");            // by procedure name or caption
//   form.type("?TOD:DESCRIPTION", "Work");
//   form.press("?OK");
//   EXPECT_EQ(list.rows("?BROWSE:1"), (rt::Rows{{"Work"}}));
//
// Every input waits until all runtime threads are idle again (see rt::waitAllIdle), so what a test
// reads next is the state after the input was handled everywhere. Nothing waits longer than the
// driver's timeout: a window that does not appear, a dialog that is not asked, a thread that stays
// busy, fail the test with a message and the call returns an empty answer.
//
// A user can only reach what is shown and enabled: typing into, pressing or choosing a control that is
// hidden or disabled in effect (its own state or a group's) fails the test.
//
// Dialogs: an answer queued with `answerNext` answers the next dialog at once; otherwise the dialog waits
// for the test to take it with `nextDialog()` and answer it. Every dialog asked is kept in `dialogs()`.
// Timers run on a manual clock: `advanceTime(100)` makes a timer of 100 hundredths fire once. The
// program's date-and-time clock is separate (ScopedClock).
//
// When the driver goes it closes down every runtime thread still running (answering open dialogs with
// their defaults) and fails the test if one does not end within the timeout. Declare it after whatever
// the test's windows use, so that it is destroyed (and closes them down) first.
#pragma once

#include "platform/runtime/Threads.h"
#include "platform/runtime/TimerClock.h"
#include "platform/runtime/View.h"
#include "platform/runtime/testing/DriverView.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

using Rows = std::vector<std::vector<std::string>>;

// The screen the driver stands in for.
inline constexpr ScreenSize kDriverScreen{1280, 1024};
// The pixels of a dialog unit's character in every window the driver stands in for.
inline constexpr FontMetrics kDriverFontMetrics{6, 13};

// A window as the test sees it: a copy of its state kept up to date by the View calls.
class DriverWindow {
public:
    DriverWindow() = default;
    DriverWindow(std::shared_ptr<DriverView> view, WindowId id) : view_(std::move(view)), id_(id) {}

    explicit operator bool() const { return view_ && id_ != 0; }
    WindowId id() const { return id_; }
    WindowState state() const; // the whole state, copied
    bool isOpen() const;
    ThreadNumber thread() const;
    std::string procedure() const;
    std::string caption() const;
    std::string statusText(int zone) const;
    TrayIcon tray() const;
    std::vector<WindowShowing> showings() const; // DriverView::showings

    Control control(std::string_view useName) const; // fails the test when the window has no such control
    std::string text(std::string_view useName) const;
    std::string value(std::string_view useName) const;
    bool checked(std::string_view useName) const;
    bool enabled(std::string_view useName) const;                  // in effect, groups included
    bool visible(std::string_view useName) const;                  // in effect, groups and tabs included
    Rows rows(std::string_view useName) const;                     // the cells' texts
    std::vector<ListRow> listRows(std::string_view useName) const; // with their colours
    int selection(std::string_view useName) const;
    std::string focus() const; // use name of the control with the focus

    // Input; each returns when every runtime thread is idle again.
    void type(std::string_view useName, std::string text); // an entry, text, spin or combo, then accepted
    void press(std::string_view useName);                  // a button or toolbar button
    void check(std::string_view useName, bool checked);    // a check box
    void chooseRadio(std::string_view radioUseName);       // the option takes the radio's value
    void chooseRow(std::string_view useName, int row);     // a list row, from 1
    // A left click on a list's cell (row and column from 1): the row is chosen, then the list hears
    // "CellClick" when it listens for it.
    void clickCell(std::string_view useName, int row, int column);
    void selectText(std::string_view useName, int from, int to); // characters of an entry, text or rich text
    void choose(std::string_view useName, std::string_view choiceText); // a drop list's or combo's entry
    void chooseTab(std::string_view tabUseName);
    void chooseMenu(std::string_view itemUseName);
    void focusOn(std::string_view useName);
    bool pressKey(std::string_view key); // false when the window takes no such key
    void closeBox();
    void dragAndDrop(std::string_view fromUseName, std::string_view toUseName, int row = 0);
    // A drag that begins on one cell of a list (row and column from 1): both events carry the cell.
    void dragCell(std::string_view fromList, int fromRow, int fromColumn, std::string_view toUseName,
                  int row = 0);
    void send(Event input); // any other input; the event's window is set to this window

    bool waitClosed() const; // false (and a failure) when it is still open after the timeout

private:
    std::shared_ptr<DriverView> view_;
    WindowId id_ = 0;
};

// A dialog the program asked, waiting for the test's answer.
class DriverDialog {
public:
    DriverDialog() = default;
    DriverDialog(std::shared_ptr<DriverView> view, std::shared_ptr<DialogCall> call)
        : view_(std::move(view)), call_(std::move(call)) {}

    explicit operator bool() const { return call_ != nullptr; }
    const DialogRequest& request() const;
    const MessageRequest* message() const; // nullptr when it is another kind of dialog
    ThreadNumber thread() const;

    // Each returns when every runtime thread is idle again.
    void answer(DialogAnswer answer);
    void answer(Button button) { answer(MessageAnswer{button}); }
    void cancel(); // the default answer

private:
    std::shared_ptr<DriverView> view_;
    std::shared_ptr<DialogCall> call_;
};

class TestDriver {
public:
    struct Options {
        std::chrono::milliseconds timeout{5000};
    };

    TestDriver();
    explicit TestDriver(Options options);
    ~TestDriver();
    TestDriver(const TestDriver&) = delete;
    TestDriver& operator=(const TestDriver&) = delete;

    ThreadNumber start(Procedure procedure, std::string param1 = {}, std::string param2 = {});
    ThreadNumber start(SimpleProcedure procedure);
    // Starts the procedure and returns the window it opened (the top one of its thread).
    DriverWindow launch(Procedure procedure, std::string param1 = {}, std::string param2 = {});
    DriverWindow launch(SimpleProcedure procedure);

    // The newest open window with this procedure name or caption; waits for one to open.
    DriverWindow window(std::string_view procedureOrCaption);
    DriverWindow topWindowOf(ThreadNumber thread); // waits for the thread to have one
    std::vector<DriverWindow> openWindows() const;
    bool isOpen(std::string_view procedureOrCaption) const; // without waiting

    DriverDialog nextDialog(); // waits for a dialog the test has not taken yet
    void answerNext(DialogAnswer answer);
    void answerNext(Button button) { answerNext(MessageAnswer{button}); }
    std::vector<DialogRequest> dialogs() const;        // every dialog asked, oldest first
    std::vector<std::string> clipboardHistory() const; // texts the program put on the clipboard
    std::vector<bool> waitCursorHistory() const;       // the wait cursor came (true) and went (false)

    bool waitIdle(ThreadNumber thread);
    bool waitAllIdle();
    bool waitEnded(ThreadNumber thread);
    void advanceTime(std::int64_t hundredths); // the timer clock, then waits until all are idle

    std::chrono::milliseconds timeout() const { return options_.timeout; }

    // Ends every runtime thread, as the driver's end does: for a fixture whose threads use its own members,
    // which are gone by the time the driver ends.
    void closeDownEverything();

private:

    Options options_;
    std::shared_ptr<DriverView> view_;
    std::shared_ptr<ManualTimerClock> clock_;
    std::shared_ptr<View> previousView_;
    std::shared_ptr<const TimerClock> previousClock_;
};

} // namespace rt
