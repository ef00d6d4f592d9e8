// Synchronous dialogs, asked from any thread (usually a runtime thread, in the middle of a handler):
//
//   if (rt::message("Do you really want to logout?", "Dalmo Zozod Logout", rt::Icon::Exclamation,
//                   rt::Button::Yes | rt::Button::No, rt::Button::Yes) == rt::Button::Yes) { ... }
//
// The asking thread hands the request to the View and blocks until the answer comes; its windows get no
// input meanwhile (events posted to it wait in its queue). With no View attached (service mode) every
// dialog takes its default answer at once (the default button; "cancelled" for the others) and is
// written to the program log, so nothing ever waits for a user who is not there.
#pragma once

#include "platform/core/DayNumber.h"
#include "platform/pages/PrintRequest.h"
#include "platform/runtime/Control.h"
#include "platform/runtime/Event.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace rt {

enum class Icon { None, Information, Exclamation, Question, Stop };

enum class Button : unsigned { Ok = 1, Yes = 2, No = 4, Cancel = 8, Abort = 16, Retry = 32, Ignore = 64 };

// A set of buttons: Button::Yes | Button::No.
class Buttons {
public:
    constexpr Buttons() = default;
    constexpr Buttons(Button b) : bits_(static_cast<unsigned>(b)) {}
    constexpr bool has(Button b) const { return (bits_ & static_cast<unsigned>(b)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr Buttons operator|(Buttons other) const { return Buttons(bits_ | other.bits_); }
    friend constexpr bool operator==(Buttons, Buttons) = default;

private:
    constexpr explicit Buttons(unsigned bits) : bits_(bits) {}
    unsigned bits_ = 0;
};
constexpr Buttons operator|(Button a, Button b) {
    return Buttons(a) | Buttons(b);
}

// Every button of a set in the order a message box shows them.
std::vector<Button> buttonsInOrder(Buttons buttons);
std::string buttonName(Button button); // "Ok", "Yes" ...

struct MessageRequest {
    std::string text{}; // may hold line breaks
    std::string caption{};
    Icon icon = Icon::None;
    Buttons buttons = Button::Ok;
    Button defaultButton = Button::Ok;
};

struct FileFilter {
    std::string description{}; // "Sound Files"
    std::string patterns{};    // "*.wav;*.mp3"
};

enum class FileDialogKind { Open, OpenMany, Save, Folder };

struct FileRequest {
    FileDialogKind kind = FileDialogKind::Open;
    std::string title{};
    std::vector<FileFilter> filters{};
    std::string startFolder{}; // empty = where FileDialogFolder.h says
    std::string fileName{};    // proposed name or selection
};

struct ColourRequest {
    std::string title{};
    Colour colour = kOwnColour;
};

struct FontRequest {
    std::string title{};
    Font font{};
};

struct PrinterRequest {
    std::string title{};
};

struct DateRequest {
    std::string caption{};
    core::DayNumber date = 0; // 0 = today
    std::string beside{};     // the asking window's button it opens from (use name): shown beside it
};

struct TextRequest {
    std::string caption{};
    std::string prompt{};
    std::string text{}; // the starting text
};

struct MenuChoice {
    std::string name{}; // what popupMenu returns when it is chosen
    std::string text{}; // "-" = a separator
    bool enabled = true;
};

struct MenuRequest {
    std::vector<MenuChoice> choices{};
};

// Answers, one kind per request kind, in the same order. An empty optional or list means cancelled.
struct MessageAnswer {
    Button button = Button::Ok;
};
struct FileAnswer {
    std::vector<std::string> paths;
};
struct ColourAnswer {
    std::optional<Colour> colour;
};
struct FontAnswer {
    std::optional<Font> font;
};
struct PrinterAnswer {
    std::optional<pages::Printer> printer;
};
struct DateAnswer {
    std::optional<core::DayNumber> date;
};
struct TextAnswer {
    std::optional<std::string> text;
};
struct MenuAnswer {
    std::string name;
}; // empty = nothing chosen

using DialogRequest = std::variant<MessageRequest, FileRequest, ColourRequest, FontRequest, PrinterRequest,
                                   DateRequest, TextRequest, MenuRequest>;
using DialogAnswer = std::variant<MessageAnswer, FileAnswer, ColourAnswer, FontAnswer, PrinterAnswer,
                                  DateAnswer, TextAnswer, MenuAnswer>;

// The answer a dialog takes when nobody gives one: the default button (the first button shown when the
// default is not among them), cancelled for every other kind.
DialogAnswer defaultAnswer(const DialogRequest& request);
// One line for the program log: what was asked and what was answered.
std::string describe(const DialogRequest& request, const DialogAnswer& answer);

// One dialog in flight, shared by the asking thread and the View. The first answer counts; an answer
// of the wrong kind is replaced by the default answer (and logged).
class DialogCall {
public:
    DialogCall(DialogRequest request, ThreadNumber thread, WindowId owner);

    const DialogRequest& request() const { return request_; }
    ThreadNumber thread() const { return thread_; }
    WindowId owner() const { return owner_; } // the asking thread's topmost window; 0 = none

    void answer(DialogAnswer answer);
    bool answered() const;
    DialogAnswer wait(); // for the asking thread

private:
    const DialogRequest request_;
    const ThreadNumber thread_;
    const WindowId owner_;
    mutable std::mutex mutex_;
    std::condition_variable answeredSignal_{};
    std::optional<DialogAnswer> answer_{};
};

// Asks the View (or takes the default answer with no View) and blocks until answered.
DialogAnswer ask(DialogRequest request);

Button message(std::string text, std::string caption = {}, Icon icon = Icon::None,
               Buttons buttons = Button::Ok, Button defaultButton = Button::Ok);
std::optional<std::string> openFile(FileRequest request);
std::vector<std::string> openFiles(FileRequest request); // empty = cancelled
std::optional<std::string> saveFile(FileRequest request);
std::optional<std::string> chooseFolder(FileRequest request);
std::optional<Colour> chooseColour(ColourRequest request);
std::optional<Font> chooseFont(FontRequest request);
std::optional<pages::Printer> choosePrinter(PrinterRequest request);
std::optional<core::DayNumber> pickDate(DateRequest request);
std::optional<std::string> askText(TextRequest request);
std::string popupMenu(std::vector<MenuChoice> choices); // the chosen choice's name; empty = none

} // namespace rt
