// A control's status text in the first status zone while it has the focus, and Enter pressing the default
// button only where the focused control has no use of its own for Enter, and a focused button itself.
#include "platform/runtime/Window.h"
#include "platform/runtime/testing/TestDriver.h"

#include "tests/support/Journal.h"

#include <gtest/gtest.h>

namespace {

using testing_support::Journal;

// Shared by all tests here. The controls vary in two ways: whether they have a status text, and
// whether they use Enter themselves, as the multi-line text and the list do. ?OK is the default
// button and ?CANCEL an ordinary one.
const rt::WindowSpec kForm{.procedure = "EmailForm",
                           .statusZones = {100, -1},
                           .controls = {
                               rt::entry("?ALM:PARAMETERS", "@s255").status("Zozod Email"),
                               rt::entry("?ALM:SOUNDFILE", "@s199").status("Zozod Sound"),
                               rt::entry("?ALM:COMMANDLINE", "@s255"),
                               rt::text("?ALM:NOTE").multiLine(),
                               rt::list("?BROWSE:1"),
                               rt::button("?OK", "&Post").asDefault(),
                               rt::button("?CANCEL", "&Cancel"),
                           }};

// Runs the form, writing each accepted control; "?CANCEL" hides the default button, "?CANCEL" pressed again
// shows it.
void runForm(Journal& journal) {
    rt::Window window(kForm);
    while (auto event = window.accept()) {
        if (event->is(rt::event::OpenWindow)) {
            // The window's own text for zone 1, shown whenever the focused control has no status
            // text; zones count from 1.
            window.setStatusText(1, "Ready");
        } else if (event->is(rt::event::Accepted)) {
            // The event gives the control's number; the use name makes the journal lines
            // comparable across controls.
            const std::string use = window.state().find(event->control)->useName;
            // Adding the field's value shows whether typed text had reached the window by the time
            // a button was accepted.
            journal.add("accepted " + use + " " + window.value("?ALM:PARAMETERS"));
            if (use == "?CANCEL")
                window.setHidden("?OK", !window.hidden("?OK"));
            // Sets the status from within the handler, while this control still has the focus,
            // which is the case that needs the zone redrawn without a focus change.
            if (use == "?ALM:COMMANDLINE")
                window.setStatus("?ALM:COMMANDLINE", "Zozod Program");
        }
    }
}

TEST(StatusText, FollowsTheFocusAndGivesTheZoneBackToTheWindowsOwnText) {
    Journal journal;
    rt::TestDriver driver;
    auto form = driver.launch([&] { runForm(journal); });
    EXPECT_EQ(form.statusText(1), "Ready");
    form.focusOn("?ALM:PARAMETERS");
    EXPECT_EQ(form.statusText(1), "Zozod Email");
    form.focusOn("?ALM:SOUNDFILE");
    EXPECT_EQ(form.statusText(1), "Zozod Sound");
    form.focusOn("?ALM:COMMANDLINE");
    EXPECT_EQ(form.statusText(1), "Ready") << "a control without a status text shows the window's own";
    // Typing leads to an Accepted event, whose handler gives the control its status text.
    form.type("?ALM:COMMANDLINE", "-q");
    EXPECT_EQ(form.statusText(1), "Zozod Program")
        << "a new status text of the focused control shows at once";
    EXPECT_EQ(form.control("?ALM:COMMANDLINE").status, "Zozod Program");
    EXPECT_EQ(form.statusText(2), "");
}

TEST(StatusText, TheWindowsOwnTextWaitsWhileAControlShowsItsOwn) {
    rt::TestDriver driver;
    // A loop of its own, because here every accepted control must change the window's text,
    // including one that is showing its own status.
    auto form = driver.launch([] {
        rt::Window window(kForm);
        while (auto event = window.accept()) {
            if (event->is(rt::event::Accepted))
                window.setStatusText(1, "Saved");
        }
    });
    form.focusOn("?ALM:PARAMETERS");
    form.type("?ALM:PARAMETERS", "Meeting");
    // "Saved" has been set by now but is held back; it appears once the focus reaches a control
    // without a status text.
    EXPECT_EQ(form.statusText(1), "Zozod Email");
    form.focusOn("?ALM:COMMANDLINE");
    EXPECT_EQ(form.statusText(1), "Saved");
}

TEST(DefaultButton, EnterPressesItOnlyWhereTheFocusedControlLeavesEnterAlone) {
    struct Case {
        const char* focus;
        const char* presses; // nullptr: Enter is the focused control's own
    };
    const Case cases[] = {
        {"?ALM:PARAMETERS", "?OK"}, {"?ALM:COMMANDLINE", "?OK"}, {"?ALM:NOTE", nullptr},
        {"?BROWSE:1", nullptr},     {"?CANCEL", "?CANCEL"}, // a focused button is pressed by Enter as by Space
        {"?OK", "?OK"},
    };
    // Each case gets a new journal, driver and form, so that neither the focus nor a button hidden
    // by ?CANCEL carries over to the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focus);
        Journal journal;
        rt::TestDriver driver;
        auto form = driver.launch([&] { runForm(journal); });
        form.type("?ALM:PARAMETERS", "Budget");
        // Typing has itself journalled an accepted line; it is cleared so that what remains comes
        // from Enter alone.
        journal.clear();
        form.focusOn(c.focus);
        // The result tells whether Enter pressed a button, so it must be false where the control
        // keeps the key.
        EXPECT_EQ(form.pressKey("Enter"), c.presses != nullptr);
        if (c.presses) {
            // For ?CANCEL the line is "accepted ?CANCEL Budget": the focused button wins over the
            // default one.
            EXPECT_EQ(journal.lines(), std::vector<std::string>{std::string("accepted ") + c.presses + " Budget"});
        } else {
            EXPECT_TRUE(journal.lines().empty());
        }
    }
}

TEST(DefaultButton, AHiddenDefaultButtonIsNotPressed) {
    Journal journal;
    rt::TestDriver driver;
    auto form = driver.launch([&] { runForm(journal); });
    form.press("?CANCEL");
    // The focus must leave ?CANCEL first, as Enter would otherwise press that focused button and
    // the hidden default would not be tested.
    form.focusOn("?ALM:PARAMETERS");
    EXPECT_FALSE(form.pressKey("Enter"));
    form.press("?CANCEL");
    form.focusOn("?ALM:PARAMETERS");
    EXPECT_TRUE(form.pressKey("Enter"));
    // The line ends in a blank because nothing was typed into ?ALM:PARAMETERS here.
    EXPECT_TRUE(journal.has("accepted ?OK "));
}

} // namespace
