// When the View hears of a window: once its thread has set it up and waits, so the user never sees (nor
// types into) a window whose title, fields and focus are still being set.
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Threads.h"
#include "platform/runtime/View.h"
#include "platform/runtime/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Writes down what the View is told, a line each.
class RecordingView final : public rt::View {
public:
    // Tells the state at the moment of opening, which is what the cases below turn on. A window
    // without ?FIELD, such as "Over", gets a line that ends after the caption. Focus is held as a
    // control number, hence the comparison with field->number.
    void windowOpened(const rt::WindowState& window) override {
        const rt::Control* field = window.find("?FIELD");
        note("opened " + window.procedure + " \"" + window.caption + "\"" +
             (field ? " field \"" + field->value + "\"" + (window.focus == field->number ? " focused" : "") : ""));
    }
    void windowChanged(const rt::WindowState& window, rt::WindowProperty) override {
        note("changed " + window.procedure);
    }
    void controlChanged(const rt::WindowState& window, const rt::Control& control, rt::ControlProperty) override {
        note("changed " + window.procedure + " " + control.useName);
    }
    void windowClosed(const rt::WindowState& window) override { note("closed " + window.procedure); }
    // Noted before the answer is given, because the asking thread may go on as soon as it has one
    // and cause further lines.
    void showDialog(std::shared_ptr<rt::DialogCall> call) override {
        note("dialog");
        call->answer(rt::defaultAnswer(call->request()));
    }
    void clipboardChanged(const std::string&) override {}

    // Returns a copy made under the lock, so the caller can compare it without holding the mutex.
    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    void note(std::string line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    }
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

const rt::WindowSpec kForm{.procedure = "Form",
                           .caption = "Update",
                           .controls = {rt::button("?OK", "OK"), rt::entry("?FIELD", "@s20")}};

// Runs the form on a runtime thread; `setUp` is its handler of OpenWindow. The form closes itself once its
// set-up is done.
std::vector<std::string> whatTheViewIsTold(const std::function<void(rt::Window&)>& setUp) {
    // The recording view replaces the attached one for this run only; the previous view is put
    // back before returning.
    const auto view = std::make_shared<RecordingView>();
    const auto previous = rt::attachView(view);
    const rt::ThreadNumber thread = rt::start([&setUp] {
        rt::Window window(kForm);
        while (auto event = window.accept()) {
            if (event->is(rt::event::OpenWindow)) {
                setUp(window);
                // The set-up may have closed the window already, as the last case does; only a
                // window still open is asked to close.
                if (window.isOpen())
                    window.requestClose();
            }
        }
    });
    // The thread has to end before the lines are read, or the closing would be missing from them.
    EXPECT_TRUE(rt::waitForEnd(thread, std::chrono::seconds(10)));
    rt::attachView(previous);
    return view->lines();
}

TEST(WindowShown, OnlyOnceItsThreadHasSetItUp) {
    struct Case {
        const char* name;
        std::function<void(rt::Window&)> setUp;
        std::vector<std::string> told;
    } const cases[] = {
        {"TitleFieldAndFocusArriveWithTheWindow",
         [](rt::Window& window) {
             // None of these four calls produces a "changed" line: the View gets one opening that
             // holds the final caption, value and focus. The empty value set first is never seen.
             window.setCaption("Record Will Be Added");
             window.setValue("?FIELD", "");
             window.setValue("?FIELD", "primed");
             window.select("?FIELD");
         },
         {"opened Form \"Record Will Be Added\" field \"primed\" focused", "closed Form"}},
        {"AQuestionDuringSetUpShowsTheWindowFirst",
         [](rt::Window& window) {
             window.setCaption("Asking");
             // A question needs its window on screen, so the form is shown with what has been set
             // so far: the new caption and a still empty field. The value set afterwards is then
             // told as an ordinary change.
             rt::message("Go on?");
             window.setValue("?FIELD", "after");
         },
         {"opened Form \"Asking\" field \"\"", "dialog", "changed Form ?FIELD", "closed Form"}},
        {"AWindowOpenedOverItShowsItFirst",
         [](rt::Window&) {
             // Opening a second window shows the first one as it stands, so the View hears of the
             // lower window before the one over it.
             rt::Window over({.procedure = "Over", .caption = "Over"});
             while (auto event = over.accept()) {
                 if (event->is(rt::event::OpenWindow))
                     over.requestClose();
             }
         },
         {"opened Form \"Update\" field \"\"", "opened Over \"Over\"", "closed Over", "closed Form"}},
        {"AWindowClosedDuringSetUpIsNeverShown", [](rt::Window& window) { window.close(); }, {}},
    };
    for (const auto& c : cases) {
        // The lists must match in full, so a closing told for a window that was never shown would
        // fail the last case.
        EXPECT_EQ(whatTheViewIsTold(c.setUp), c.told) << c.name;
    }
}

} // namespace
