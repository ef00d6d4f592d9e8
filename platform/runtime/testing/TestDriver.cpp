/*
 * Plays the user for tests: it starts procedures, finds their windows, sends input as events and
 * answers dialogs, with DriverView as the attached View. For input to a control, reachable checks
 * that a user could get at it and copies it, the method checks what it needs and builds an Event,
 * and send posts that and waits until the runtime threads are idle. What a test reads next thus
 * shows the finished effect. Windows and dialogs are light handles on the shared view, and a wrong
 * step fails the test with a message.
 */
#include "platform/runtime/testing/TestDriver.h"

#include "platform/runtime/KeyInput.h"
#include "platform/runtime/KeyNames.h"
#include "platform/runtime/testing/DriverView.h"

#include <algorithm>
#include <thread>

namespace rt {
namespace {

bool matchesName(const WindowState& window, std::string_view name) {
    return window.procedure == name || window.caption == name;
}

bool takesText(ControlKind kind) {
    return kind == ControlKind::Entry || kind == ControlKind::Text || kind == ControlKind::Spin ||
           kind == ControlKind::Combo || kind == ControlKind::RichText;
}

std::string describe(const WindowState& window) {
    return "window " + window.procedure + " (\"" + window.caption + "\")";
}

} // namespace

// ---- DriverWindow: reading ----

WindowState DriverWindow::state() const {
    // Without a view, or for an id it never saw, this default state is returned, so thread() gives
    // 0 and caption() an empty string.
    WindowState copy;
    if (view_) {
        view_->read(id_, [&](const WindowState& state, bool) { copy = state; });
    }
    return copy;
}

bool DriverWindow::isOpen() const {
    bool open = false;
    if (view_) {
        view_->read(id_, [&](const WindowState&, bool isOpen) { open = isOpen; });
    }
    return open;
}

ThreadNumber DriverWindow::thread() const {
    return state().thread;
}

std::string DriverWindow::procedure() const {
    return state().procedure;
}

std::string DriverWindow::caption() const {
    return state().caption;
}

std::string DriverWindow::statusText(int zone) const {
    const auto zones = state().statusZones;
    // Zones count from 1: with two zones, 0 and 3 both give an empty string.
    return zone >= 1 && zone <= static_cast<int>(zones.size()) ? zones[zone - 1].text : std::string();
}

TrayIcon DriverWindow::tray() const {
    return state().tray;
}

std::vector<WindowShowing> DriverWindow::showings() const {
    return view_ ? view_->showings(id_) : std::vector<WindowShowing>{};
}

Control DriverWindow::control(std::string_view useName) const {
    if (!view_) {
        DriverView::fail("No window to read " + std::string(useName) + " from");
        return {};
    }
    Control copy;
    bool found = false;
    std::string name;
    view_->read(id_, [&](const WindowState& state, bool) {
        name = describe(state);
        if (const Control* control = state.find(useName)) {
            copy = *control;
            found = true;
        }
    });
    if (!found) {
        DriverView::fail(name + " has no control " + std::string(useName));
    }
    return copy;
}

std::string DriverWindow::text(std::string_view useName) const {
    return control(useName).text;
}

std::string DriverWindow::value(std::string_view useName) const {
    return control(useName).value;
}

bool DriverWindow::checked(std::string_view useName) const {
    const auto c = control(useName);
    // A missing control comes back as a default one, whose value and onValue could be equal; the
    // empty name keeps it from counting as checked.
    return !c.useName.empty() && c.value == c.onValue;
}

// Unlike control(), a missing name gives false without failing the test. The copied state must
// stay alive while c points into it.
bool DriverWindow::enabled(std::string_view useName) const {
    const auto window = state();
    const Control* c = window.find(useName);
    return c && window.enabledInEffect(*c);
}

bool DriverWindow::visible(std::string_view useName) const {
    const auto window = state();
    const Control* c = window.find(useName);
    // shownInEffect looks at controls only, so the window's own hidden flag is checked here.
    return c && !window.flags.hidden && window.shownInEffect(*c);
}

Rows DriverWindow::rows(std::string_view useName) const {
    Rows texts;
    for (const auto& row : control(useName).rows) {
        auto& line = texts.emplace_back();
        for (const auto& cell : row.cells) {
            line.push_back(cell.text);
        }
    }
    return texts;
}

std::vector<ListRow> DriverWindow::listRows(std::string_view useName) const {
    return control(useName).rows;
}

int DriverWindow::selection(std::string_view useName) const {
    return control(useName).selection;
}

std::string DriverWindow::focus() const {
    const auto window = state();
    const Control* c = window.find(window.focus);
    return c ? c->useName : std::string();
}

// ---- DriverWindow: input ----

namespace {

// The control a user could reach, or nullopt after failing the test. A tab's header is reachable while
// its sheet is, though only the chosen tab shows its controls.
std::optional<Control> reachable(const DriverView& view, WindowId id, std::string_view useName) {
    std::optional<Control> result;
    std::string problem = "No such window";
    view.read(id, [&](const WindowState& state, bool open) {
        const Control* c = state.find(useName);
        // An unhidden tab is judged by its sheet. With selection 1, shownInEffect is false for tab
        // 2 itself, which would make that tab impossible to choose.
        const Control* shownBy = c && c->kind == ControlKind::Tab && !c->hidden ? state.find(c->parent) : c;
        // The order decides the message: a closed window is reported as closed even when the name
        // is also wrong.
        if (!open) {
            problem = describe(state) + " is closed";
        } else if (!c) {
            problem = describe(state) + " has no control " + std::string(useName);
        } else if (!shownBy || !state.shownInEffect(*shownBy) || state.flags.hidden) {
            problem = std::string(useName) + " of " + describe(state) + " is hidden";
        } else if (!state.enabledInEffect(*c)) {
            problem = std::string(useName) + " of " + describe(state) + " is disabled";
        } else {
            result = *c;
        }
    });
    if (!result) {
        DriverView::fail(problem);
    }
    return result;
}

} // namespace

// Stamps the event with this window, so callers leave that field alone, then waits for the runtime
// to settle before the test goes on.
void DriverWindow::send(Event input) {
    if (!view_) {
        DriverView::fail("No window to send input to");
        return;
    }
    input.window = id_;
    if (!postInput(std::move(input))) {
        DriverView::fail("The window has closed; its input was not delivered");
        return;
    }
    view_->settle();
}

// The whole text travels as one Accepted event; no single keys are sent. Read-only controls are
// refused, since a user could not type there.
void DriverWindow::type(std::string_view useName, std::string text) {
    const auto c = reachable(*view_, id_, useName);
    if (!c) {
        return;
    }
    if (!takesText(c->kind) || c->readOnly) {
        DriverView::fail(std::string(useName) + " does not take typed text");
        return;
    }
    Event input;
    input.number = event::Accepted;
    input.control = c->number;
    input.value = std::move(text);
    send(std::move(input));
}

void DriverWindow::press(std::string_view useName) {
    const auto c = reachable(*view_, id_, useName);
    if (!c) {
        return;
    }
    // Menu items pass here too, so press and chooseMenu send the same event for an item.
    if (c->kind != ControlKind::Button && c->kind != ControlKind::Item) {
        DriverView::fail(std::string(useName) + " is not a button");
        return;
    }
    Event input;
    input.number = event::Accepted;
    input.control = c->number;
    send(std::move(input));
}

void DriverWindow::check(std::string_view useName, bool checked) {
    const auto c = reachable(*view_, id_, useName);
    if (!c) {
        return;
    }
    if (c->kind != ControlKind::Check) {
        DriverView::fail(std::string(useName) + " is not a check box");
        return;
    }
    Event input;
    input.number = event::Accepted;
    input.control = c->number;
    // Carries the wanted value rather than a toggle, and is sent even when the box already has it.
    input.value = checked ? c->onValue : c->offValue;
    send(std::move(input));
}

void DriverWindow::chooseRadio(std::string_view radioUseName) {
    const auto radio = reachable(*view_, id_, radioUseName);
    if (!radio) {
        return;
    }
    if (radio->kind != ControlKind::Radio || radio->parent == 0) {
        DriverView::fail(std::string(radioUseName) + " is not a radio of an option");
        return;
    }
    Event input;
    input.number = event::Accepted;
    // The event goes to the option that holds the radio, with the radio's onValue as the value;
    // the radio itself gets no event.
    input.control = radio->parent;
    input.value = radio->onValue;
    send(std::move(input));
}

void DriverWindow::selectText(std::string_view useName, int from, int to) {
    const auto c = reachable(*view_, id_, useName);
    if (!c) {
        return;
    }
    if (c->kind != ControlKind::RichText && c->kind != ControlKind::Entry && c->kind != ControlKind::Text) {
        DriverView::fail(std::string(useName) + " holds no text to select");
        return;
    }
    Event input;
    input.number = event::NewSelection;
    input.control = c->number;
    input.span = std::pair{from, to};
    send(std::move(input));
}

void DriverWindow::chooseRow(std::string_view useName, int row) {
    const auto c = reachable(*view_, id_, useName);
    if (!c) {
        return;
    }
    // Rows count from 1, so a list of three takes 1 to 3 and an empty list takes none.
    if (c->kind != ControlKind::List || row < 1 || row > static_cast<int>(c->rows.size())) {
        DriverView::fail(std::string(useName) + " has no row " + std::to_string(row));
        return;
    }
    Event input;
    input.number = event::NewSelection;
    input.control = c->number;
    input.row = row;
    send(std::move(input));
}

void DriverWindow::clickCell(std::string_view useName, int row, int column) {
    chooseRow(useName, row);
    // Read again because handling the selection may have changed the control. A row that was bad
    // from the start has been reported by chooseRow, so this just returns.
    const auto c = reachable(*view_, id_, useName);
    if (!c || row < 1 || row > static_cast<int>(c->rows.size()))
        return;
    // The upper bound applies just to lists that declare columns; with none, a column from 1 up is
    // accepted.
    if (column < 1 || (!c->columns.empty() && column > static_cast<int>(c->columns.size()))) {
        DriverView::fail(std::string(useName) + " has no column " + std::to_string(column));
        return;
    }
    // Without the CellClick alert key the click ends as a plain row selection.
    if (std::find(c->alertKeys.begin(), c->alertKeys.end(), key::CellClick) == c->alertKeys.end())
        return;
    Event input;
    input.number = event::AlertKey;
    input.control = c->number;
    input.key = key::CellClick;
    input.row = row;
    input.payload = column;
    send(std::move(input));
}

void DriverWindow::choose(std::string_view useName, std::string_view choiceText) {
    const auto c = reachable(*view_, id_, useName);
    if (!c) {
        return;
    }
    const auto found = std::find_if(c->choices.begin(), c->choices.end(),
                                    [&](const Choice& choice) { return choice.text == choiceText; });
    if (found == c->choices.end()) {
        DriverView::fail(std::string(useName) + " offers no \"" + std::string(choiceText) + "\"");
        return;
    }
    Event input;
    input.number = event::Accepted;
    input.control = c->number;
    // A choice without a value of its own stands for its text: text "Red" with an empty value
    // sends "Red".
    input.value = found->value.empty() ? found->text : found->value;
    send(std::move(input));
}

void DriverWindow::chooseTab(std::string_view tabUseName) {
    const auto tab = reachable(*view_, id_, tabUseName);
    if (!tab) {
        return;
    }
    if (tab->kind != ControlKind::Tab) {
        DriverView::fail(std::string(tabUseName) + " is not a tab");
        return;
    }
    Event input;
    input.number = event::NewSelection;
    // Choosing a tab is a selection on its sheet: for the second tab the event names the sheet and
    // row 2. tabIndex uses just the tab's parent and number, so the earlier copy of the tab will
    // do.
    input.control = tab->parent;
    input.row = state().tabIndex(*tab);
    send(std::move(input));
}

void DriverWindow::chooseMenu(std::string_view itemUseName) {
    const auto item = reachable(*view_, id_, itemUseName);
    if (!item) {
        return;
    }
    if (item->kind != ControlKind::Item) {
        DriverView::fail(std::string(itemUseName) + " is not a menu item");
        return;
    }
    Event input;
    input.number = event::Accepted;
    input.control = item->number;
    send(std::move(input));
}

void DriverWindow::focusOn(std::string_view useName) {
    const auto c = reachable(*view_, id_, useName);
    if (!c) {
        return;
    }
    Event input;
    input.number = event::Selected;
    input.control = c->number;
    send(std::move(input));
}

// False means keyInput made no event of the key in the window's present state; the test does not
// fail, so the caller must look at the result.
bool DriverWindow::pressKey(std::string_view key) {
    auto input = keyInput(state(), key);
    if (!input) {
        return false;
    }
    send(std::move(*input));
    return true;
}

void DriverWindow::closeBox() {
    Event input;
    input.number = event::CloseWindow;
    input.closeReason = CloseReason::CloseBox;
    send(std::move(input));
}

void DriverWindow::dragAndDrop(std::string_view fromUseName, std::string_view toUseName, int row) {
    // Row and column 0 name no cell, as both count from 1.
    dragCell(fromUseName, 0, 0, toUseName, row);
}

void DriverWindow::dragCell(std::string_view fromUseName, int fromRow, int fromColumn,
                            std::string_view toUseName, int row) {
    const auto from = reachable(*view_, id_, fromUseName);
    const auto to = reachable(*view_, id_, toUseName);
    if (!from || !to) {
        return;
    }
    // The first of the source's drag ids that the target also accepts wins: drag ids A, B against
    // drop ids B, C give B.
    const auto id = std::find_if(from->dragIds.begin(), from->dragIds.end(), [&](const std::string& dragId) {
        return std::find(to->dropIds.begin(), to->dropIds.end(), dragId) != to->dropIds.end();
    });
    if (id == from->dragIds.end()) {
        DriverView::fail(std::string(toUseName) + " takes no drop from " + std::string(fromUseName));
        return;
    }
    const std::string text = cellDragText(*from, fromRow, fromColumn);
    Event drag;
    drag.number = event::Drag;
    drag.control = from->number;
    drag.dragId = *id;
    drag.dragText = text;
    Event drop;
    drop.number = event::Drop;
    drop.control = to->number;
    drop.dragId = *id;
    drop.dragText = text;
    drop.row = row;
    // The drag is posted directly, so its window is set here instead of in send.
    drag.window = id_;
    // Both events are posted before the wait, so the drop follows the drag with no settling
    // between them.
    postInput(std::move(drag));
    send(std::move(drop));
}

bool DriverWindow::waitClosed() const {
    if (!view_ || view_->waitForClose(id_)) {
        return true;
    }
    DriverView::fail(describe(state()) + " is still open");
    return false;
}

// ---- DriverDialog ----

const DialogRequest& DriverDialog::request() const {
    // Static, because a reference is returned and must outlive the call.
    static const DialogRequest none;
    return call_ ? call_->request() : none;
}

const MessageRequest* DriverDialog::message() const {
    return std::get_if<MessageRequest>(&request());
}

ThreadNumber DriverDialog::thread() const {
    return call_ ? call_->thread() : 0;
}

void DriverDialog::answer(DialogAnswer answer) {
    if (!call_) {
        DriverView::fail("No dialog to answer");
        return;
    }
    call_->answer(std::move(answer));
    view_->settle();
}

// With no dialog this does nothing, while answer() fails the test.
void DriverDialog::cancel() {
    if (call_) {
        answer(defaultAnswer(call_->request()));
    }
}

// ---- TestDriver ----

TestDriver::TestDriver() : TestDriver(Options{}) {}

TestDriver::TestDriver(Options options)
    : options_(options), view_(std::make_shared<DriverView>(options.timeout)),
      clock_(std::make_shared<ManualTimerClock>()) {
    // From here until the destructor this driver's clock and view are the installed ones; those
    // they replace are kept to be put back.
    previousClock_ = installTimerClock(clock_);
    previousView_ = attachView(view_);
}

TestDriver::~TestDriver() {
    // The threads must end while this view is still attached, since closing may ask more dialogs,
    // which the loop inside answers. The earlier view and clock then return in reverse order of
    // installing.
    closeDownEverything();
    attachView(previousView_);
    installTimerClock(previousClock_);
}

void TestDriver::closeDownEverything() {
    const auto deadline = std::chrono::steady_clock::now() + options_.timeout;
    for (;;) {
        // Repeated each round, because a thread closing down may ask another dialog and wait on
        // it.
        view_->answerPendingWithDefaults();
        bool anyLeft = false;
        for (const ThreadNumber thread : runningThreads()) {
            anyLeft = true;
            // A zero wait merely asks whether the thread is idle now; a busy one gets its
            // CloseDown in a later round. The rt:: prefix is needed because the member waitIdle
            // hides the function.
            if (rt::waitIdle(thread, std::chrono::milliseconds(0))) {
                post(event::CloseDown, 0, thread);
            }
        }
        if (!anyLeft) {
            return;
        }
        // Gives up with a failure after the timeout, so a stuck thread does not keep this loop
        // going forever.
        if (std::chrono::steady_clock::now() >= deadline) {
            DriverView::fail("Runtime threads still running when the test ended");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

ThreadNumber TestDriver::start(Procedure procedure, std::string param1, std::string param2) {
    const ThreadNumber thread = rt::start(std::move(procedure), 0, std::move(param1), std::move(param2));
    // Settling lets the procedure run as far as it can without input before the caller goes on.
    view_->settle();
    return thread;
}

ThreadNumber TestDriver::start(SimpleProcedure procedure) {
    const ThreadNumber thread = rt::start(std::move(procedure));
    view_->settle();
    return thread;
}

DriverWindow TestDriver::launch(Procedure procedure, std::string param1, std::string param2) {
    return topWindowOf(start(std::move(procedure), std::move(param1), std::move(param2)));
}

DriverWindow TestDriver::launch(SimpleProcedure procedure) {
    return topWindowOf(start(std::move(procedure)));
}

// Waits for a match, then settles, because the view's copy appears as soon as the window opens,
// when its thread may still be busy with it.
DriverWindow TestDriver::window(std::string_view procedureOrCaption) {
    const WindowId id =
        view_->waitForOpen([&](const WindowState& w) { return matchesName(w, procedureOrCaption); });
    if (id == 0) {
        DriverView::fail("No window \"" + std::string(procedureOrCaption) + "\" opened");
        return {};
    }
    view_->settle();
    return {view_, id};
}

// Waits for an open window of the thread and takes the newest, so a form opened over the first one
// wins. An empty handle comes back after a failure.
DriverWindow TestDriver::topWindowOf(ThreadNumber thread) {
    const WindowId id = view_->waitForOpen([&](const WindowState& w) { return w.thread == thread; });
    if (id == 0) {
        DriverView::fail("Thread " + std::to_string(thread) + " opened no window");
        return {};
    }
    view_->settle();
    return {view_, id};
}

std::vector<DriverWindow> TestDriver::openWindows() const {
    std::vector<DriverWindow> windows;
    for (const WindowId id : view_->openIds()) {
        windows.emplace_back(view_, id);
    }
    return windows;
}

bool TestDriver::isOpen(std::string_view procedureOrCaption) const {
    // Looks once without waiting, unlike window(), and a missing window does not fail the test.
    return view_->newestOpen([&](const WindowState& w) { return matchesName(w, procedureOrCaption); }) != 0;
}

// A dialog already answered through answerNext does not reach this queue, so a test uses one or
// the other for a given dialog.
DriverDialog TestDriver::nextDialog() {
    auto call = view_->takeDialog();
    if (!call) {
        DriverView::fail("No dialog was asked within " + std::to_string(options_.timeout.count()) + " ms");
        return {};
    }
    return {view_, std::move(call)};
}

void TestDriver::answerNext(DialogAnswer answer) {
    view_->queueAnswer(std::move(answer));
}

std::vector<DialogRequest> TestDriver::dialogs() const {
    return view_->dialogs();
}

std::vector<bool> TestDriver::waitCursorHistory() const {
    return view_->waitCursorHistory();
}

std::vector<std::string> TestDriver::clipboardHistory() const {
    return view_->clipboardHistory();
}

bool TestDriver::waitIdle(ThreadNumber thread) {
    if (rt::waitIdle(thread, options_.timeout)) {
        return true;
    }
    DriverView::fail("Thread " + std::to_string(thread) + " still busy after " +
                     std::to_string(options_.timeout.count()) + " ms");
    return false;
}

bool TestDriver::waitAllIdle() {
    return view_->settle();
}

bool TestDriver::waitEnded(ThreadNumber thread) {
    if (waitForEnd(thread, options_.timeout)) {
        return true;
    }
    DriverView::fail("Thread " + std::to_string(thread) + " still running after " +
                     std::to_string(options_.timeout.count()) + " ms");
    return false;
}

void TestDriver::advanceTime(std::int64_t hundredths) {
    // Counted in hundredths of a second, so 100 is one second. Settling then lets the work of
    // timers that came due finish before the test reads on.
    clock_->advance(hundredths);
    view_->settle();
}

} // namespace rt
