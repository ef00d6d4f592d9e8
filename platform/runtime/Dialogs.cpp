/*
 * Puts a typed question to the user and blocks the asking thread until an answer of the matching
 * kind exists. The public functions fill in a request, pass it through ask and unpack the answer;
 * ask adds folder handling for file dialogs and leaves the rest to askView. That one shares a
 * DialogCall with the View and registers it in the thread's state, so that a close-down can answer
 * it too. Request and answer kinds are paired by their position in the two variants, which must
 * therefore keep the same order.
 */
#include "platform/runtime/Dialogs.h"

#include "platform/core/ProgramLog.h"
#include "platform/runtime/FileDialogFolder.h"
#include "platform/runtime/ThreadState.h"
#include "platform/runtime/Threads.h"
#include "platform/runtime/View.h"

#include <utility>

namespace rt {
namespace {

// As message boxes show them: Cancel always last ("Yes No Cancel", "Retry Cancel").
constexpr Button kButtonOrder[] = {Button::Ok,    Button::Yes,    Button::No,    Button::Abort,
                                   Button::Retry, Button::Ignore, Button::Cancel};

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Visits the request with one overload per kind, so a kind added to the variant without an
// overload here does not compile.
std::string describeRequest(const DialogRequest& request) {
    struct {
        std::string operator()(const MessageRequest& r) const {
            return "Message " + quoted(r.caption) + ": " + quoted(r.text);
        }
        std::string operator()(const FileRequest& r) const {
            // Indexed by the value of FileDialogKind, so the order must follow that enum.
            static const char* const kinds[] = {"Open file", "Open files", "Save file", "Folder"};
            return std::string(kinds[static_cast<int>(r.kind)]) + " dialog " + quoted(r.title);
        }
        std::string operator()(const ColourRequest& r) const { return "Colour dialog " + quoted(r.title); }
        std::string operator()(const FontRequest& r) const { return "Font dialog " + quoted(r.title); }
        std::string operator()(const PrinterRequest& r) const { return "Printer dialog " + quoted(r.title); }
        std::string operator()(const DateRequest& r) const { return "Date picker " + quoted(r.caption); }
        std::string operator()(const TextRequest& r) const {
            return "Text prompt " + quoted(r.caption) + ": " + quoted(r.prompt);
        }
        std::string operator()(const MenuRequest&) const { return "Popup menu"; }
    } visitor;
    return std::visit(visitor, request);
}

std::string describeAnswer(const DialogAnswer& answer) {
    struct {
        std::string operator()(const MessageAnswer& a) const { return buttonName(a.button); }
        std::string operator()(const FileAnswer& a) const {
            if (a.paths.empty()) {
                return "cancelled";
            }
            std::string all;
            for (const auto& path : a.paths) {
                all += (all.empty() ? "" : ", ") + quoted(path);
            }
            return all;
        }
        std::string operator()(const ColourAnswer& a) const {
            return a.colour ? std::to_string(*a.colour) : "cancelled";
        }
        std::string operator()(const FontAnswer& a) const {
            return a.font ? quoted(a.font->face) : "cancelled";
        }
        std::string operator()(const PrinterAnswer& a) const {
            return a.printer ? quoted(a.printer->name) : "cancelled";
        }
        std::string operator()(const DateAnswer& a) const {
            return a.date ? std::to_string(*a.date) : "cancelled";
        }
        std::string operator()(const TextAnswer& a) const { return a.text ? quoted(*a.text) : "cancelled"; }
        std::string operator()(const MenuAnswer& a) const {
            return a.name.empty() ? "nothing" : quoted(a.name);
        }
    } visitor;
    return std::visit(visitor, answer);
}

// Gives 0 for a thread without runtime state as well as for one without windows; the last entry of
// the list is taken as the topmost.
WindowId topmostWindowOfThisThread() {
    auto* state = detail::currentState();
    if (!state) {
        return 0;
    }
    std::lock_guard lock(state->mutex);
    return state->windows.empty() ? 0 : state->windows.back().id;
}

// Marks the asking thread busy or waiting for an answer (idle to whoever waits for idleness).
void setActivity(ThreadNumber thread, detail::Activity activity, const DialogCall& call) {
    const auto state = detail::findThread(thread);
    if (!state) {
        return;
    }
    {
        std::lock_guard lock(state->mutex);
        // Checked under the thread's lock: an answer that came first must not leave the thread "waiting".
        if (activity == detail::Activity::WaitingForDialog && call.answered()) {
            return;
        }
        state->activity = activity;
    }
    detail::noteIdle();
}

// Lets a close-down find the dialog the thread waits on; false once the thread is closing down, when no
// user is asked any more.
bool waitOn(detail::ThreadState& thread, std::shared_ptr<DialogCall> call) {
    // The flag is read and the call stored under the same lock that post holds when it sets
    // closingDown and reads waitingDialog. Either post finds the call, or this sees the flag and
    // refuses; no dialog slips between. A null call clears the entry even during a close-down.
    std::lock_guard lock(thread.mutex);
    if (call && thread.closingDown) {
        return false;
    }
    thread.waitingDialog = std::move(call);
    return true;
}

template <class Answer> Answer askFor(DialogRequest request) {
    // The get relies on the answer having the request's kind, which defaultAnswer and
    // DialogCall::answer both see to; a mismatch would throw.
    auto answer = ask(std::move(request));
    return std::get<Answer>(std::move(answer));
}

std::optional<std::string> firstPath(FileAnswer answer) {
    if (answer.paths.empty()) {
        return std::nullopt;
    }
    return std::move(answer.paths.front());
}

} // namespace

// Walks the fixed display order, not the bits: a set of Cancel, No and Yes comes out as Yes, No,
// Cancel, and an empty set as an empty list.
std::vector<Button> buttonsInOrder(Buttons buttons) {
    std::vector<Button> result;
    for (const Button b : kButtonOrder) {
        if (buttons.has(b)) {
            result.push_back(b);
        }
    }
    return result;
}

std::string buttonName(Button button) {
    switch (button) {
    case Button::Ok:
        return "Ok";
    case Button::Yes:
        return "Yes";
    case Button::No:
        return "No";
    case Button::Cancel:
        return "Cancel";
    case Button::Abort:
        return "Abort";
    case Button::Retry:
        return "Retry";
    case Button::Ignore:
        return "Ignore";
    }
    return "?";
}

DialogAnswer defaultAnswer(const DialogRequest& request) {
    if (const auto* message = std::get_if<MessageRequest>(&request)) {
        if (message->buttons.has(message->defaultButton)) {
            return MessageAnswer{message->defaultButton};
        }
        const auto shown = buttonsInOrder(message->buttons);
        // With Yes and No shown and Ok as the default, this answers Yes; an empty set of buttons
        // gives Ok.
        return MessageAnswer{shown.empty() ? Button::Ok : shown.front()};
    }
    // Every other kind: the answer of that kind that means "cancelled".
    DialogAnswer answer;
    const auto index = request.index();
    // Turns the run-time index into a compile-time one: the fold tests every position and assigns
    // an empty answer at the one that matches. Index 2, a ColourRequest, gives a ColourAnswer with
    // no colour.
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((index == I ? (answer = std::variant_alternative_t<I, DialogAnswer>{}, 0) : 0), ...);
    }
    (std::make_index_sequence<std::variant_size_v<DialogAnswer>>{});
    return answer;
}

std::string describe(const DialogRequest& request, const DialogAnswer& answer) {
    return describeRequest(request) + " -> " + describeAnswer(answer);
}

DialogCall::DialogCall(DialogRequest request, ThreadNumber thread, WindowId owner)
    : request_(std::move(request)), thread_(thread), owner_(owner) {}

void DialogCall::answer(DialogAnswer answer) {
    if (answer.index() != request_.index()) {
        core::writeLog("Wrong kind of answer to: " + describeRequest(request_));
        answer = defaultAnswer(request_);
    }
    {
        std::lock_guard lock(mutex_);
        // A user's answer and a close-down can both arrive; the later one is dropped without
        // touching the thread's activity.
        if (answer_) {
            return;
        }
        answer_ = std::move(answer);
    }
    detail::noteActivity();
    // Called with mutex_ released: setActivity locks the thread's state, and the waiting side
    // takes that lock first and then mutex_ through answered(). Holding mutex_ here would reverse
    // the order and could deadlock.
    setActivity(thread_, detail::Activity::Running, *this);
    answeredSignal_.notify_all();
}

bool DialogCall::answered() const {
    std::lock_guard lock(mutex_);
    return answer_.has_value();
}

DialogAnswer DialogCall::wait() {
    setActivity(thread_, detail::Activity::WaitingForDialog, *this);
    std::unique_lock lock(mutex_);
    // The predicate lets an answer that came before the wait return at once and sends spurious
    // wake-ups back to sleep.
    answeredSignal_.wait(lock, [this] { return answer_.has_value(); });
    // A copy, so answered() stays true for others who hold the call.
    return *answer_;
}

namespace {

// Asks the View, or answers by default when there is none or the thread is closing down.
DialogAnswer askView(DialogRequest request) {
    const auto view = attachedView();
    if (!view) {
        auto answer = defaultAnswer(request);
        core::writeLog(describe(request, answer) + " (no window system)");
        return answer;
    }
    auto* thread = detail::currentState();
    if (thread) {
        detail::showWindowsOf(*thread); // the question is about a window the user can see
    }
    auto call =
        std::make_shared<DialogCall>(std::move(request), currentThread(), topmostWindowOfThisThread());
    // Registered before the View sees it, so a close-down from here on can answer the call, even
    // before it is shown. The request has been moved into the call by now and must be read from
    // there.
    if (thread && !waitOn(*thread, call)) {
        auto answer = defaultAnswer(call->request());
        core::writeLog(describe(call->request(), answer) + " (closing down)");
        return answer;
    }
    view->showDialog(call);
    auto answer = call->wait();
    if (thread) {
        // Drops the finished call, so a later close-down does not find it.
        waitOn(*thread, nullptr);
    }
    return answer;
}

} // namespace

DialogAnswer ask(DialogRequest request) {
    auto* file = std::get_if<FileRequest>(&request);
    if (!file)
        return askView(std::move(request));
    placeFileDialog(*file);
    // Copied now because file points into request, which the next line moves away.
    const FileDialogKind kind = file->kind;
    DialogAnswer answer = askView(std::move(request));
    // Runs after a cancelled dialog too, then with an empty list of paths.
    noteChosenFiles(kind, std::get<FileAnswer>(answer));
    return answer;
}

Button message(std::string text, std::string caption, Icon icon, Buttons buttons, Button defaultButton) {
    return askFor<MessageAnswer>(
               MessageRequest{std::move(text), std::move(caption), icon, buttons, defaultButton})
        .button;
}

std::optional<std::string> openFile(FileRequest request) {
    // Overrides whatever kind the caller set, as the other file functions do.
    request.kind = FileDialogKind::Open;
    return firstPath(askFor<FileAnswer>(std::move(request)));
}

std::vector<std::string> openFiles(FileRequest request) {
    request.kind = FileDialogKind::OpenMany;
    return askFor<FileAnswer>(std::move(request)).paths;
}

std::optional<std::string> saveFile(FileRequest request) {
    request.kind = FileDialogKind::Save;
    return firstPath(askFor<FileAnswer>(std::move(request)));
}

std::optional<std::string> chooseFolder(FileRequest request) {
    request.kind = FileDialogKind::Folder;
    return firstPath(askFor<FileAnswer>(std::move(request)));
}

std::optional<Colour> chooseColour(ColourRequest request) {
    return askFor<ColourAnswer>(std::move(request)).colour;
}

std::optional<Font> chooseFont(FontRequest request) {
    return askFor<FontAnswer>(std::move(request)).font;
}

std::optional<pages::Printer> choosePrinter(PrinterRequest request) {
    return askFor<PrinterAnswer>(std::move(request)).printer;
}

std::optional<core::DayNumber> pickDate(DateRequest request) {
    return askFor<DateAnswer>(std::move(request)).date;
}

std::optional<std::string> askText(TextRequest request) {
    return askFor<TextAnswer>(std::move(request)).text;
}

// A dismissed menu and a chosen entry with an empty name both come back as an empty string.
std::string popupMenu(std::vector<MenuChoice> choices) {
    return askFor<MenuAnswer>(MenuRequest{std::move(choices)}).name;
}

} // namespace rt
