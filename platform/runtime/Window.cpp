/*
 * Runs one window as a model with an accept loop on the thread that opened it. The thread's state
 * holds the stack of open windows and the event queue under a mutex; the window's own state needs
 * no lock because its thread alone uses it. The loop takes an event, applies it to the model and
 * hands it to the handler, while the setters change the model first and then tell the View. Until
 * the window is published, changes stay in the model, and the View gets them all at once in the
 * opening call.
 */
#include "platform/runtime/Window.h"

#include "platform/core/ProgramLog.h"
#include "platform/runtime/ThreadState.h"
#include "platform/runtime/Threads.h"
#include "platform/runtime/TimerClock.h"
#include "platform/runtime/View.h"

#include <sys/prctl.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

namespace rt {
namespace {

// Changes of another thread's window travel as events of this number, applied by the window itself.
constexpr EventNumber kRemoteStatusText = -1;

// Lets rows() return a reference for an unknown control, since a temporary would be gone when the
// call returns.
const std::vector<ListRow> kNoRows;

std::vector<StatusZone> zonesOf(const std::vector<int>& widths) {
    std::vector<StatusZone> zones;
    for (const int width : widths) {
        zones.push_back({width, {}});
    }
    return zones;
}

void logDuplicateNames(const WindowState& state) {
    std::set<std::string_view> seen;
    for (const auto& control : state.controls) {
        // The insert fails for a name already seen, so a name declared three times is logged
        // twice. Controls without a name are passed over, as they cannot clash.
        if (!control.useName.empty() && !seen.insert(control.useName).second) {
            core::writeLog("Window " + state.procedure + " declares " + control.useName + " twice");
        }
    }
}

bool isCloseRequest(const Event& event) {
    return event.number == event::CloseWindow || event.number == event::CloseDown;
}

} // namespace

Window::Window(const WindowSpec& spec) : thread_(detail::currentState()) {
    // Everything below reads the thread's state, so a thread without one is refused before
    // anything is registered.
    if (!thread_) {
        throw std::logic_error("Window " + spec.procedure + " opened outside a runtime thread");
    }
    state_.id = detail::newWindowId();
    state_.thread = thread_->number;
    state_.procedure = spec.procedure;
    state_.caption = spec.caption;
    state_.position = spec.position;
    state_.declared = spec.position;
    state_.icon = spec.icon;
    state_.wallpaper = spec.wallpaper;
    state_.font = spec.font;
    state_.colours = spec.colours;
    state_.timer = std::max(spec.timer, 0);
    state_.statusZones = zonesOf(spec.statusZones);
    state_.flags = spec.flags;
    state_.alertKeys = spec.alertKeys;
    state_.controls = numberControls(spec.controls);
    logDuplicateNames(state_);

    // A window opened while the one below was still being set up: the one below is shown first.
    detail::showWindowsOf(*thread_);
    const auto timerNow = timerClock()->now();
    {
        std::lock_guard lock(thread_->mutex);
        // The number of windows already open below this one, so the first on a thread has depth 0.
        state_.depth = static_cast<int>(thread_->windows.size());
        const std::int64_t period = state_.timer * kTimerMicrosecondsPerHundredth;
        // The stack keeps a plain pointer to this object, which close() takes out again. A timer
        // of 50 hundredths gives a period of 500000 microseconds and a first tick that long from
        // now; a period of 0 means no timer.
        thread_->windows.push_back({state_.id, this, period, timerNow + period});
    }
    detail::registerWindow(state_.id, state_.thread);
}

// The pointers are copied under the lock and published after it is released, because a View must
// not be called under a runtime lock. They stay valid meanwhile, as only this thread opens and
// closes its windows. The order is bottom to top, so the View hears of a covered window before the
// one over it.
void detail::showWindowsOf(ThreadState& thread) {
    std::vector<Window*> windows;
    {
        std::lock_guard lock(thread.mutex);
        for (const auto& entry : thread.windows) {
            windows.push_back(entry.window);
        }
    }
    for (Window* window : windows) {
        window->publish();
    }
}

void Window::publish() {
    if (published_ || closed_) {
        return;
    }
    // Set even when no View is attached, so the opening is announced at most once; a View attached
    // later is not told of it.
    published_ = true;
    if (const auto view = attachedView()) {
        view->windowOpened(state_);
    }
}

// The setters go through this, so before publication they change the model silently.
std::shared_ptr<View> Window::publishedView() const {
    return published_ ? attachedView() : nullptr;
}

Window::~Window() {
    close();
}

void Window::close() {
    if (closed_) {
        return;
    }
    // Set first, so that a second call, such as the destructor's after accept() has closed the
    // window, does nothing.
    closed_ = true;
    {
        std::lock_guard lock(thread_->mutex);
        auto& windows = thread_->windows;
        if (!windows.empty() && windows.back().id != state_.id) {
            core::writeLog("Window " + state_.procedure +
                           " closed while a window opened after it is still open");
        }
        // Removal goes by id and not by popping the top, so a window closed out of order leaves
        // those above it in place.
        std::erase_if(windows, [this](const detail::WindowEntry& entry) { return entry.id == state_.id; });
    }
    detail::forgetWindow(state_.id);
    // A window closed before it was published gets no closing call, just as it got no opening one.
    if (const auto view = publishedView()) {
        view->windowClosed(state_);
    }
}

// The order of the checks makes the life of the window: closed, then a close request left standing
// from the last call, then the first call, then input. OpenWindow is returned before publish() is
// reached, which gives the handler its chance to fill the window unseen.
std::optional<Event> Window::accept() {
    if (closed_) {
        return std::nullopt;
    }
    if (closePending_) {
        close();
        return std::nullopt;
    }
    if (!opened_) {
        opened_ = true;
        Event open;
        open.number = event::OpenWindow;
        open.window = state_.id;
        return open;
    }
    publish();
    for (;;) {
        Event event = take();
        // An event with window 0 is for whichever window is on top. One that names another window
        // is dropped, not kept for it.
        if (event.window != 0 && event.window != state_.id) {
            continue; // input for a window this one covers, or one already closed
        }
        if (applyRemoteChange(event)) {
            continue;
        }
        applyInput(event);
        // Events carry the control's number; the use name is filled in here so that handlers can
        // compare by name. It comes after applyInput, which works by number alone.
        if (const Control* control = state_.find(event.control)) {
            event.useName = control->useName;
        }
        // Only remembers the request: the window stays open while the handler decides, and the
        // next accept() acts on it unless cancelClose() has cleared it.
        closePending_ = isCloseRequest(event);
        closeDownGiven_ = closeDownGiven_ || event.number == event::CloseDown;
        return event;
    }
}

// Picks the next event in a fixed order: queued events, then a close-down, then a due timer, and
// otherwise sleeps. The thread must have at least one open window, since the top entry is read
// without a check; accept() sees to that by returning early once closed.
Event Window::take() {
    std::unique_lock lock(thread_->mutex);
    for (;;) {
        if (!thread_->queue.empty()) {
            Event event = std::move(thread_->queue.front());
            thread_->queue.pop_front();
            thread_->activity = detail::Activity::Running;
            return event;
        }
        // The thread's flag stays up for the windows below, so each window makes its own CloseDown
        // from it. Without closeDownGiven_ a handler that cancels would be given the same event
        // again at once.
        if (thread_->closingDown && !closeDownGiven_) {
            thread_->activity = detail::Activity::Running;
            Event closeDown;
            closeDown.number = event::CloseDown;
            closeDown.closeReason = CloseReason::CloseDown;
            return closeDown;
        }
        auto& entry = thread_->windows.back();
        const auto clock = timerClock();
        const auto now = clock->now();
        if (entry.timerPeriod > 0 && now >= entry.nextTimerAt) {
            // Counts from now and not from the missed moment, so ticks do not pile up. With a
            // period of 100000, a tick due at 500000 but seen at 1020000 gives one Timer event,
            // and the next is due at 1120000.
            entry.nextTimerAt = now + entry.timerPeriod;
            thread_->activity = detail::Activity::Running;
            Event timer;
            timer.number = event::Timer;
            return timer;
        }
        thread_->activity = detail::Activity::WaitingForEvent;
        detail::noteIdle();
        // The remaining time is above zero here, as a due timer has already returned. Without a
        // timer, or when the clock gives no real time, the thread sleeps until it is woken. An
        // early or needless wake does no harm, because the loop tests everything again, with the
        // clock installed by then.
        const auto realWait = entry.timerPeriod > 0 ? clock->realWait(entry.nextTimerAt - now) : std::nullopt;
        if (realWait) {
            thread_->wake.wait_for(lock, *realWait);
        } else {
            thread_->wake.wait(lock);
        }
    }
}

// Works only between the accept() that returned the request and the next one. A cancelled
// close-down is not offered to this window a second time.
void Window::cancelClose() {
    closePending_ = false;
}

// Goes to the back of the queue, so events posted earlier are handled first. It names this window,
// so a window opened over it in the meantime drops the request.
void Window::requestClose(CloseReason reason) {
    Event request;
    request.number = event::CloseWindow;
    request.closeReason = reason;
    request.window = state_.id;
    post(std::move(request), state_.thread);
}

void Window::press(std::string_view useName) {
    if (const Control* control = findOrLog(useName)) {
        post(event::Accepted, control->number, state_.thread);
    }
}

// Brings the model up to date before the handler runs. One event may carry several things, so the
// steps are not exclusive: focus, place, minimised state, value, span and row are each looked at
// in turn.
void Window::applyInput(Event& event) {
    if (event.number == event::Selected && state_.find(event.control)) {
        state_.focus = event.control;
        changeWindow(WindowProperty::Focus);
        focusMoved();
    }
    if (event.number == event::Sized && event.position) {
        state_.position = *event.position;
        // The exact pixel corner from placeByPixels() no longer holds once the user has moved or
        // sized the window.
        state_.pixelCorner.reset();
        changeWindow(WindowProperty::Position);
    }
    if (event.number == event::Iconize || event.number == event::Restore) {
        state_.minimised = event.number == event::Iconize;
        changeWindow(WindowProperty::Minimised);
    }
    Control* control = state_.find(event.control);
    if (!control) {
        return;
    }
    if (event.value) {
        control->value = *event.value;
        if (const auto view = publishedView()) {
            view->controlChanged(state_, *control, ControlProperty::Value);
        }
    }
    // These kinds keep the event's span in their range fields. For other kinds the same fields
    // hold the limits given to setRange(), which a span must not overwrite.
    const bool takesSpan = control->kind == ControlKind::RichText || control->kind == ControlKind::Entry ||
                           control->kind == ControlKind::Text;
    if (event.span && takesSpan) {
        control->rangeLow = event.span->first;
        control->rangeHigh = event.span->second;
    }
    const bool choosesRow = control->kind == ControlKind::List || control->kind == ControlKind::Sheet;
    // A row of 0 chooses nothing, and the row in a Drag or Drop event leaves the selection alone.
    if (choosesRow && event.row > 0 && event.number != event::Drop && event.number != event::Drag) {
        control->selection = event.row;
        if (const auto view = publishedView()) {
            view->controlChanged(state_, *control, ControlProperty::Selection);
        }
    }
}

// True means the event was used up here, so accept() goes on to the next and the handler never
// sees it.
bool Window::applyRemoteChange(const Event& event) {
    if (event.number != kRemoteStatusText) {
        return false;
    }
    setStatusText(event.row, event.value.value_or(""));
    return true;
}

Control* Window::findOrLog(std::string_view useName) {
    // Casting const away is sound because this overload runs only on a window that is not const.
    return const_cast<Control*>(std::as_const(*this).findOrLog(useName));
}

const Control* Window::findOrLog(std::string_view useName) const {
    const Control* control = state_.find(useName);
    if (!control) {
        core::writeLog("Window " + state_.procedure + " has no control " + std::string(useName));
        // Asks for the attached View and not the published one, so a wrong name used while the
        // window is being set up is reported too.
        if (const auto view = attachedView()) {
            view->unknownControl(state_, useName);
        }
    }
    return control;
}

// The common path of the control setters. The model changes before the View is called, so the View
// reads the new value; an equal value is told again, as nothing is compared. The given function
// runs once at most, which lets callers move their argument inside it.
template <class Apply> void Window::change(std::string_view useName, ControlProperty property, Apply apply) {
    if (Control* control = findOrLog(useName)) {
        apply(*control);
        if (const auto view = publishedView()) {
            view->controlChanged(state_, *control, property);
        }
    }
}

void Window::changeWindow(WindowProperty property) {
    if (const auto view = publishedView()) {
        view->windowChanged(state_, property);
    }
}

// Looks up without logging, unlike control(), so it can be used to ask whether a name exists.
int Window::number(std::string_view useName) const {
    const Control* control = state_.find(useName);
    return control ? control->number : 0;
}

const Control* Window::control(std::string_view useName) const {
    return findOrLog(useName);
}

std::string Window::text(std::string_view useName) const {
    const Control* control = findOrLog(useName);
    return control ? control->text : std::string();
}

void Window::setText(std::string_view useName, std::string text) {
    change(useName, ControlProperty::Text, [&](Control& c) { c.text = std::move(text); });
}

std::string Window::value(std::string_view useName) const {
    const Control* control = findOrLog(useName);
    return control ? control->value : std::string();
}

void Window::setValue(std::string_view useName, std::string value) {
    change(useName, ControlProperty::Value, [&](Control& c) { c.value = std::move(value); });
}

bool Window::checked(std::string_view useName) const {
    const Control* control = findOrLog(useName);
    return control && control->value == control->onValue;
}

void Window::setChecked(std::string_view useName, bool checked) {
    // The value becomes one of the control's own two strings: with "Y" and "N" as on and off
    // values, unchecking stores "N", and checked() then compares "N" with "Y" and gives false.
    change(useName, ControlProperty::Value, [&](Control& c) { c.value = checked ? c.onValue : c.offValue; });
}

bool Window::enabled(std::string_view useName) const {
    const Control* control = findOrLog(useName);
    return control && control->enabled;
}

void Window::setEnabled(std::string_view useName, bool enabled) {
    change(useName, ControlProperty::Enabled, [&](Control& c) { c.enabled = enabled; });
}

bool Window::hidden(std::string_view useName) const {
    const Control* control = findOrLog(useName);
    return control && control->hidden;
}

void Window::setHidden(std::string_view useName, bool hidden) {
    change(useName, ControlProperty::Hidden, [&](Control& c) { c.hidden = hidden; });
}

void Window::setTabStop(std::string_view useName, bool tabStop) {
    change(useName, ControlProperty::TabStop, [&](Control& c) { c.tabStop = tabStop; });
}

void Window::setReadOnly(std::string_view useName, bool readOnly) {
    change(useName, ControlProperty::ReadOnly, [&](Control& c) { c.readOnly = readOnly; });
}

void Window::setTip(std::string_view useName, std::string tip) {
    change(useName, ControlProperty::Tip, [&](Control& c) { c.tip = std::move(tip); });
}

void Window::setIcon(std::string_view useName, std::string file) {
    change(useName, ControlProperty::Icon, [&](Control& c) { c.icon = std::move(file); });
}

void Window::setImageLayout(std::string_view useName, ImageLayout layout) {
    // Reported as a change of Icon, so a View that handles Icon has to read the layout as well.
    change(useName, ControlProperty::Icon, [&](Control& c) { c.imageLayout = layout; });
}

void Window::setPicture(std::string_view useName, std::string picture) {
    change(useName, ControlProperty::Picture, [&](Control& c) { c.picture = std::move(picture); });
}

void Window::setFont(std::string_view useName, Font font) {
    change(useName, ControlProperty::Font, [&](Control& c) { c.font = std::move(font); });
}

void Window::setColours(std::string_view useName, Colours colours) {
    change(useName, ControlProperty::Colours, [&](Control& c) { c.colours = colours; });
}

void Window::setPosition(std::string_view useName, Rect position) {
    change(useName, ControlProperty::Position, [&](Control& c) { c.position = position; });
}

void Window::setChoices(std::string_view useName, std::vector<Choice> choices) {
    change(useName, ControlProperty::Choices, [&](Control& c) { c.choices = std::move(choices); });
}

void Window::setColumns(std::string_view useName, std::vector<Column> columns) {
    change(useName, ControlProperty::Columns, [&](Control& c) { c.columns = std::move(columns); });
}

// The reference is to the control's own rows, so a later setRows() on that control changes or
// invalidates what the caller holds.
const std::vector<ListRow>& Window::rows(std::string_view useName) const {
    const Control* control = findOrLog(useName);
    return control ? control->rows : kNoRows;
}

void Window::setRows(std::string_view useName, std::vector<ListRow> rows) {
    Control* control = findOrLog(useName);
    if (!control) {
        return;
    }
    control->rows = std::move(rows);
    const int count = static_cast<int>(control->rows.size());
    // With 3 rows, a selection of 5 becomes 3 and one of 0 becomes 1; with no rows it becomes 0.
    // The lower bound drops to 0 for an empty list because clamp needs its low bound not to exceed
    // the high one.
    const int selection = std::clamp(control->selection, count == 0 ? 0 : 1, count);
    const bool selectionMoved = selection != control->selection;
    control->selection = selection;
    if (const auto view = publishedView()) {
        // The rows are told first, so the View already has them when it is given a selection among
        // them.
        view->controlChanged(state_, *control, ControlProperty::Rows);
        if (selectionMoved) {
            view->controlChanged(state_, *control, ControlProperty::Selection);
        }
    }
}

void Window::setPage(std::string_view useName, ListPage page) {
    const Control* control = findOrLog(useName);
    // An unchanged page is not told to the View.
    if (control && control->page != page) {
        change(useName, ControlProperty::Page, [&](Control& c) { c.page = page; });
    }
}

int Window::selection(std::string_view useName) const {
    const Control* control = findOrLog(useName);
    return control ? control->selection : 0;
}

void Window::setSelection(std::string_view useName, int row) {
    // Negative rows count as 0. A row past the end is kept as given until setRows() next brings it
    // within the rows.
    change(useName, ControlProperty::Selection, [&](Control& c) { c.selection = std::max(row, 0); });
}

void Window::setRange(std::string_view useName, int low, int high) {
    change(useName, ControlProperty::Range, [&](Control& c) {
        c.rangeLow = low;
        c.rangeHigh = high;
    });
}

void Window::setAlertKeys(std::string_view useName, std::vector<std::string> keys) {
    change(useName, ControlProperty::AlertKeys, [&](Control& c) { c.alertKeys = std::move(keys); });
}

bool Window::addDragId(std::string_view useName, std::string id) {
    const Control* control = findOrLog(useName);
    // Checked before the change so that the caller learns of a full list or an unknown name. An id
    // already in the list is added again and takes a place.
    if (!control || control->dragIds.size() >= kMaxDragIds) {
        return false;
    }
    change(useName, ControlProperty::DragIds, [&](Control& c) { c.dragIds.push_back(std::move(id)); });
    return true;
}

bool Window::addDropId(std::string_view useName, std::string id) {
    const Control* control = findOrLog(useName);
    if (!control || control->dropIds.size() >= kMaxDragIds) {
        return false;
    }
    change(useName, ControlProperty::DropIds, [&](Control& c) { c.dropIds.push_back(std::move(id)); });
    return true;
}

void Window::select(std::string_view useName) {
    if (const Control* control = findOrLog(useName)) {
        state_.focus = control->number;
        changeWindow(WindowProperty::Focus);
        focusMoved();
    }
}

void Window::setStatus(std::string_view useName, std::string text) {
    change(useName, ControlProperty::Status, [&](Control& c) { c.status = std::move(text); });
    // The first zone may be showing this control's old text, so it is refreshed when the control
    // has the focus. The plain find keeps an unknown name from being logged twice.
    if (const Control* control = state_.find(useName); control && control->number == state_.focus) {
        focusMoved();
    }
}

void Window::focusMoved() {
    if (state_.statusZones.empty()) {
        return; // no status bar to show it in
    }
    const Control* focused = state_.find(state_.focus);
    // The focused control's text wins, and a control without one, or no focus at all, brings back
    // the window's own. It is written with writeStatusZone() because setStatusText() would store
    // the control's text as the window's own and lose that.
    std::string shown = focused && !focused->status.empty() ? focused->status : ownStatus_;
    if (state_.statusZones.front().text != shown) {
        writeStatusZone(1, std::move(shown));
    }
}

void Window::setCaption(std::string caption) {
    state_.caption = std::move(caption);
    changeWindow(WindowProperty::Caption);
}

void Window::setPosition(Rect position) {
    state_.position = position;
    state_.pixelCorner.reset();
    changeWindow(WindowProperty::Position);
}

void Window::placeByPixels(PixelPoint corner, Rect position) {
    state_.position = position;
    // Kept beside the position in units until the next setPosition() or Sized event clears it.
    state_.pixelCorner = corner;
    changeWindow(WindowProperty::Position);
}

void Window::setWindowIcon(std::string file) {
    state_.icon = std::move(file);
    changeWindow(WindowProperty::Icon);
}

void Window::setWindowFont(Font font) {
    state_.font = std::move(font);
    changeWindow(WindowProperty::Font);
}

// Two copies are kept in step: the model's hundredths, which the View sees, and the stack entry's
// microseconds, which take() reads. A timer of 25 next ticks 250000 microseconds from now,
// whatever was left of the old period.
void Window::setTimer(int hundredths) {
    state_.timer = std::max(hundredths, 0);
    const auto timerNow = timerClock()->now();
    {
        std::lock_guard lock(thread_->mutex);
        for (auto& entry : thread_->windows) {
            if (entry.id == state_.id) {
                entry.timerPeriod = state_.timer * kTimerMicrosecondsPerHundredth;
                entry.nextTimerAt = timerNow + entry.timerPeriod;
            }
        }
    }
    changeWindow(WindowProperty::Timer);
}

void Window::setNextTick(std::chrono::microseconds after) {
    // The kernel may otherwise wake the thread up to 50 microseconds late to batch its timers with others'.
    thread_local const bool precise = ::prctl(PR_SET_TIMERSLACK, 1000UL, 0UL, 0UL, 0UL) == 0;
    (void)precise;
    const auto timerNow = timerClock()->now();
    std::lock_guard lock(thread_->mutex);
    for (auto& entry : thread_->windows) {
        // A stopped timer stays stopped, and a negative delay counts as due now. Only the next
        // tick moves: take() then adds the full period again from the moment it gives that tick.
        if (entry.id == state_.id && entry.timerPeriod > 0) {
            entry.nextTimerAt = timerNow + std::max<std::int64_t>(after.count(), 0);
        }
    }
}

// Gives what the zone shows, which for zone 1 may be the focused control's text and not the last
// one set here.
std::string Window::statusText(int zone) const {
    return zone >= 1 && zone <= static_cast<int>(state_.statusZones.size())
               ? state_.statusZones[zone - 1].text
               : std::string();
}

void Window::setStatusText(int zone, std::string text) {
    if (zone == 1) {
        // Stored even when it cannot be shown yet, so that focusMoved() finds it later.
        ownStatus_ = text;
        const Control* focused = state_.find(state_.focus);
        if (focused && !focused->status.empty()) {
            return; // shown once the focus leaves the control that has a status text of its own
        }
    }
    writeStatusZone(zone, std::move(text));
}

void Window::writeStatusZone(int zone, std::string text) {
    if (zone < 1) {
        return;
    }
    if (zone > static_cast<int>(state_.statusZones.size())) {
        // A zone beyond the bar extends it: with one zone, writing zone 3 adds zones 2 and 3 and
        // leaves 2 blank. The View is told even if the text is empty, since the bar itself has
        // changed.
        state_.statusZones.resize(zone);
    } else if (state_.statusZones[zone - 1].text == text) {
        return; // a clock shown to the minute is written every second: the view need not hear of it
    }
    state_.statusZones[zone - 1].text = std::move(text);
    changeWindow(WindowProperty::StatusZones);
}

void Window::show() {
    state_.flags.hidden = false;
    changeWindow(WindowProperty::Flags);
}

// Changes only the flag; the window stays on its thread's stack and its accept loop goes on.
void Window::hide() {
    state_.flags.hidden = true;
    changeWindow(WindowProperty::Flags);
}

void Window::setMinimised(bool minimised) {
    state_.minimised = minimised;
    changeWindow(WindowProperty::Minimised);
}

void Window::setOnTop(bool onTop) {
    state_.flags.onTop = onTop;
    changeWindow(WindowProperty::Flags);
}

void Window::bringToFront() {
    // Nothing is stored for this: the call to the View is the whole effect, so before publication
    // it does nothing.
    changeWindow(WindowProperty::BroughtToFront);
}

void Window::setWindowAlertKeys(std::vector<std::string> keys) {
    state_.alertKeys = std::move(keys);
    changeWindow(WindowProperty::AlertKeys);
}

void Window::addWindowAlertKey(std::string_view key) {
    const auto& keys = state_.alertKeys;
    if (std::find(keys.begin(), keys.end(), key) != keys.end())
        return;
    state_.alertKeys.emplace_back(key);
    changeWindow(WindowProperty::AlertKeys);
}

void Window::showTrayIcon(std::string icon, std::string tip) {
    state_.tray = {true, std::move(icon), std::move(tip)};
    changeWindow(WindowProperty::Tray);
}

void Window::removeTrayIcon() {
    state_.tray = {};
    changeWindow(WindowProperty::Tray);
}

// The zone travels in the event's row and the text in its value, where applyRemoteChange() reads
// them. The text is not yet written on return: that waits until the other thread's accept loop
// takes the event.
bool setStatusTextOn(ThreadNumber thread, int zone, std::string text) {
    Event change;
    change.number = kRemoteStatusText;
    change.row = zone;
    change.value = std::move(text);
    return post(std::move(change), thread);
}

} // namespace rt
