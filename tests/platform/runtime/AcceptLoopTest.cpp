/*
 * Checks how rt::Window's accept loop delivers events, closes windows and handles timers. A window
 * procedure runs on a thread of the TestDriver, loops over accept() and writes what it receives to
 * a Journal. Meanwhile the test's thread presses controls, posts events or advances the driver's
 * time, lets the windows finish and compares the journal's lines. The journal is shared between
 * these threads and must outlive the driver, so it is declared first.
 */
#include "platform/runtime/Window.h"
#include "platform/runtime/testing/TestDriver.h"

#include "tests/support/Journal.h"

#include <gtest/gtest.h>

namespace {

using testing_support::Journal;

// The tests' own event number. It must differ from the runtime's numbers in rt::event, or is()
// could not tell them apart.
constexpr rt::EventNumber kPing = 1100;

// Payload sent along with kPing; the sequence number lets a test see both order and loss.
struct Ping {
    int sequence = 0;
};

TEST(AcceptLoop, OpenWindowComesFirstThenEventsPostedDuringOpening) {
    Journal journal; // before the driver, which closes down the windows that write to it
    rt::TestDriver driver;
    driver.launch([&] {
        rt::Window window({.procedure = "Main", .caption = "Main"});
        rt::post(kPing, 0, rt::currentThread(), Ping{1}); // posted before the loop runs
        // The loop ends when accept() returns an empty result, which happens once the window
        // closes. Inside it, events that are neither OpenWindow nor carry a Ping leave no line.
        while (auto event = window.accept()) {
            if (event->is(rt::event::OpenWindow)) {
                journal.add("open");
            } else if (const Ping* ping = event->payloadAs<Ping>()) {
                journal.add("ping " + std::to_string(ping->sequence));
            }
        }
    });
    // No wait stands before this check, so it relies on launch() returning only after the window
    // has worked through its first events.
    EXPECT_EQ(journal.lines(), (std::vector<std::string>{"open", "ping 1"}));
}

TEST(AcceptLoop, UserEventsFromAnotherThreadArriveInOrderWithTheirPayload) {
    Journal journal;
    rt::TestDriver driver;
    const auto receiver = driver.launch([&] {
        rt::Window window({.procedure = "Receiver"});
        while (auto event = window.accept()) {
            if (event->is(kPing)) {
                const Ping* ping = event->payloadAs<Ping>();
                // A missing payload becomes a line of its own, which then fails the comparison
                // with the expected number instead of dereferencing null.
                journal.add(ping ? std::to_string(ping->sequence) : "no payload");
            }
        }
    });
    const rt::ThreadNumber target = receiver.thread();
    // The sender opens no window, so it is started with start(), whose result is passed straight
    // to waitEnded(); launch() gives a handle to a window.
    const auto sender = driver.start([target] {
        for (int i = 1; i <= 500; ++i) {
            rt::post(kPing, 0, target, Ping{i});
        }
    });
    // The order of the two waits matters. Once the sender has ended, all 500 events have been
    // posted, and the second wait lets the receiver empty its queue. Waiting for idleness alone
    // might succeed before the sender had posted anything.
    ASSERT_TRUE(driver.waitEnded(sender));
    ASSERT_TRUE(driver.waitAllIdle());
    const auto lines = journal.lines();
    ASSERT_EQ(lines.size(), 500u);
    // Index 0 holds "1" because the sender counts from 1. The assertion stops at the first wrong
    // line, since one lost event would shift all the lines after it.
    for (int i = 0; i < 500; ++i) {
        ASSERT_EQ(lines[i], std::to_string(i + 1));
    }
}

// A list that opens a form on its own thread when ?CHANGE is pressed, as lists open their forms.
void listWithForm(Journal& journal) {
    // The window lives as long as this function. The form below is opened from inside this
    // window's loop, so both belong to the same thread.
    rt::Window list({.procedure = "BrowseThings",
                     .controls = {rt::button("?CHANGE", "&Change"), rt::button("?COUNT", "Count")}});
    while (auto event = list.accept()) {
        if (event->is(rt::event::Accepted, "?COUNT")) {
            journal.add("list counted");
        } else if (event->is(rt::event::Accepted, "?CHANGE")) {
            rt::Window form({.procedure = "UpdateThings", .controls = {rt::button("?OK", "&OK")}});
            // While this inner loop runs, the outer one does not get back to list.accept(). That
            // is how an open form blocks the list on its own thread, while windows on other
            // threads carry on.
            while (auto formEvent = form.accept()) {
                if (formEvent->is(kPing)) {
                    journal.add("form got ping");
                } else if (formEvent->is(rt::event::Accepted, "?OK")) {
                    form.requestClose();
                }
            }
            // Written after the inner loop has ended, whether by ?OK or by a close-down. The form
            // object is destroyed at the end of this branch, before the list accepts its next
            // event.
            journal.add("form closed");
        } else if (event->is(kPing)) {
            journal.add("list got ping");
        }
    }
}

// Three inputs are sent while the form is open: a click on the covered list, a click on another
// thread's window, and an event posted to the list's thread. They show that only the first is
// lost.
TEST(AcceptLoop, FormOnTheCallersThreadBlocksOnlyThatThreadsWindows) {
    Journal journal;
    rt::TestDriver driver;
    auto list = driver.launch([&] { listWithForm(journal); });
    auto other = driver.launch([&] {
        rt::Window window({.procedure = "Other", .controls = {rt::button("?COUNT", "Count")}});
        while (auto event = window.accept()) {
            if (event->is(rt::event::Accepted, "?COUNT")) {
                journal.add("other counted");
            }
        }
    });

    list.press("?CHANGE");
    auto form = driver.window("UpdateThings");
    ASSERT_TRUE(form);
    // Depth 1 means that one window lies beneath the form on its thread.
    EXPECT_EQ(form.state().depth, 1);
    EXPECT_EQ(form.thread(), list.thread());

    list.press("?COUNT");              // covered by the form: the user's click goes nowhere
    other.press("?COUNT");             // another thread's window works on
    rt::post(kPing, 0, list.thread()); // a posted event goes to the thread's top window
    // rt::post() only puts the event in the queue, so the counts below need this wait.
    driver.waitAllIdle();
    EXPECT_EQ(journal.count("list counted"), 0);
    EXPECT_EQ(journal.count("other counted"), 1);
    EXPECT_EQ(journal.count("form got ping"), 1);

    form.press("?OK");
    EXPECT_TRUE(form.waitClosed());
    // The same press that had no effect before reaches the list now that the form is gone.
    list.press("?COUNT");
    // The first two lines come from different threads. Their order holds only if press() returns
    // after the handler has run, before the ping is posted.
    EXPECT_EQ(journal.lines(),
              (std::vector<std::string>{"other counted", "form got ping", "form closed", "list counted"}));
}

// A single CloseDown posted to the thread must end both nested loops, the form's first, because
// the list's loop can't go on until the form's has returned.
TEST(AcceptLoop, ACloseDownClosesTheFormAndThenTheListUnderItOnTheSameThread) {
    Journal journal;
    rt::TestDriver driver;
    auto list = driver.launch([&] { listWithForm(journal); });
    list.press("?CHANGE");
    auto form = driver.window("UpdateThings");
    ASSERT_TRUE(form);

    rt::post(rt::event::CloseDown, 0, list.thread());
    EXPECT_TRUE(driver.waitEnded(list.thread()));
    EXPECT_FALSE(list.isOpen());
    // The list writes nothing when it closes, so the form's line stands alone; waitEnded() and
    // isOpen() above cover the list.
    EXPECT_EQ(journal.lines(), std::vector<std::string>{"form closed"});
}

// One way of closing a window, the reason the window should be told, and whether it is still open
// afterwards. The name also selects the action in the test body, so both must be spelled alike.
struct CloseCase {
    const char* name;
    rt::CloseReason expected;
    bool staysOpen;
    // GoogleTest finds this friend by argument-dependent lookup and shows the name in place of the
    // raw bytes.
    friend void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }
};

class CloseRequests : public ::testing::TestWithParam<CloseCase> {};

// A window that refuses a close by Esc, as the alarm list does, and closes on anything else.
void refusesEscape(Journal& journal) {
    rt::Window window({.procedure = "BrowseAlarms", .controls = {rt::button("?CLOSEBUTTON", "Close")}});
    while (auto event = window.accept()) {
        if (event->is(rt::event::Accepted, "?CLOSEBUTTON")) {
            // This does not close the window at once. The request comes back through accept() as a
            // close event carrying the Button reason, and is recorded below like the others.
            window.requestClose(rt::CloseReason::Button);
        }
        if (event->is(rt::event::CloseWindow) || event->is(rt::event::CloseDown)) {
            journal.add(std::to_string(static_cast<int>(event->closeReason)));
            if (event->closeReason == rt::CloseReason::Escape) {
                // Takes back the close while its event is being handled, so the next accept() goes
                // on waiting and the window stays open.
                window.cancelClose();
            }
        }
    }
}

// Each case does one thing to the window and expects exactly one line, the number of the close
// reason. After Esc the window is still open, so the driver closes it on destruction, when the
// journal must still exist.
TEST_P(CloseRequests, SayWhereTheyCameFromAndCanBeRefused) {
    Journal journal;
    rt::TestDriver driver;
    auto window = driver.launch([&] { refusesEscape(journal); });
    const std::string how = GetParam().name;
    if (how == "close box") {
        window.closeBox();
    } else if (how == "Esc") {
        window.pressKey("Esc");
    } else if (how == "button") {
        window.press("?CLOSEBUTTON");
    } else if (how == "posted") {
        rt::post(rt::event::CloseWindow, 0, window.thread());
    } else if (how == "close-down") {
        rt::post(rt::event::CloseDown, 0, window.thread());
    }
    // The posted cases only queue an event; without this wait the journal might still be empty.
    driver.waitAllIdle();
    EXPECT_EQ(journal.lines(),
              (std::vector<std::string>{std::to_string(static_cast<int>(GetParam().expected))}));
    EXPECT_EQ(window.isOpen(), GetParam().staysOpen);
}

INSTANTIATE_TEST_SUITE_P(AcceptLoop, CloseRequests,
                         ::testing::Values(CloseCase{"close box", rt::CloseReason::CloseBox, false},
                                           CloseCase{"Esc", rt::CloseReason::Escape, true},
                                           CloseCase{"button", rt::CloseReason::Button, false},
                                           CloseCase{"posted", rt::CloseReason::Posted, false},
                                           CloseCase{"close-down", rt::CloseReason::CloseDown, false}),
                         [](const auto& info) {
                             // Test names may not contain spaces or hyphens, so everything but
                             // letters and digits is removed: "close-down" becomes "closedown".
                             // The results must remain different from each other.
                             std::string name = info.param.name;
                             // std::isalnum is undefined for negative values other than EOF, hence
                             // the cast from char.
                             std::erase_if(
                                 name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                             return name;
                         });

// Records each timer event. The interval is in hundredths of a second, and setting it to 0 stops
// the timer.
void ticking(Journal& journal, int timer) {
    rt::Window window({.procedure = "Main", .timer = timer, .controls = {rt::button("?STOP", "Stop")}});
    while (auto event = window.accept()) {
        if (event->is(rt::event::Timer)) {
            journal.add("tick");
        } else if (event->is(rt::event::Accepted, "?STOP")) {
            window.setTimer(0);
        }
    }
}

// 99 hundredths are just too few for a tick, and one more completes the second. The next nine
// seconds are advanced one by one, giving ten ticks in all, because a single long step would give
// fewer.
TEST(AcceptLoop, TimerOfOneHundredHundredthsFiresOncePerSecond) {
    Journal journal;
    rt::TestDriver driver;
    driver.launch([&] { ticking(journal, 100); });
    driver.advanceTime(99);
    EXPECT_EQ(journal.count("tick"), 0);
    driver.advanceTime(1);
    EXPECT_EQ(journal.count("tick"), 1);
    for (int second = 0; second < 9; ++second) {
        driver.advanceTime(100);
    }
    EXPECT_EQ(journal.count("tick"), 10);
}

// Five intervals pass in one step and yet yield one tick, so a slow window is not flooded
// afterwards. Once the timer is cleared, ten more intervals add nothing.
TEST(AcceptLoop, TimerTicksDoNotPileUpAndStopWhenTheTimerIsCleared) {
    Journal journal;
    rt::TestDriver driver;
    auto window = driver.launch([&] { ticking(journal, 100); });
    driver.advanceTime(500);
    EXPECT_EQ(journal.count("tick"), 1);
    window.press("?STOP");
    driver.advanceTime(1000);
    EXPECT_EQ(journal.count("tick"), 1);
    EXPECT_EQ(window.state().timer, 0);
}

// The main window's loop is stuck in the form's loop while three intervals of 100 pass. Afterwards
// it gets one overdue tick, not three.
TEST(AcceptLoop, WindowBelowANestedFormGetsNoTimerUntilTheFormCloses) {
    Journal journal;
    rt::TestDriver driver;
    auto main = driver.launch([&] {
        rt::Window window({.procedure = "Main", .timer = 100, .controls = {rt::button("?FORM", "Form")}});
        while (auto event = window.accept()) {
            if (event->is(rt::event::Timer)) {
                journal.add("main tick");
            } else if (event->is(rt::event::Accepted, "?FORM")) {
                rt::Window form({.procedure = "Form", .controls = {rt::button("?OK", "OK")}});
                while (auto formEvent = form.accept()) {
                    if (formEvent->is(rt::event::Accepted, "?OK")) {
                        form.requestClose();
                    }
                }
            }
        }
    });
    main.press("?FORM");
    driver.advanceTime(300);
    EXPECT_EQ(journal.count("main tick"), 0);
    driver.window("Form").press("?OK");
    EXPECT_EQ(journal.count("main tick"), 1) << "the overdue tick comes once the form has closed";
}

TEST(AcceptLoop, StatusTextOfAnotherThreadsWindowChangesThroughItsQueue) {
    rt::TestDriver driver;
    auto main = driver.launch([] {
        rt::Window window({.procedure = "Main", .statusZones = {100, 100, 80, 60}});
        // The body is empty because the runtime applies the new status text within accept(); the
        // window's own code takes no part in it.
        while (window.accept()) {
        }
    });
    const auto thread = main.thread();
    driver.start([thread] { rt::setStatusTextOn(thread, 1, "Match found Note"); });
    // The text is changed on the window's thread and not by the caller, so it can be read only
    // after that thread has handled the request.
    driver.waitAllIdle();
    EXPECT_EQ(main.statusText(1), "Match found Note");
}

// Returning from inside the loop skips any close request: the two windows are closed by their
// destructors, inner before outer, as C++ destroys locals in reverse order.
TEST(AcceptLoop, LeavingTheLoopClosesTheWindowAndEndingTheThreadClosesEverything) {
    rt::TestDriver driver;
    auto window = driver.launch([] {
        rt::Window outer({.procedure = "Outer"});
        rt::Window inner({.procedure = "Inner"});
        while (auto event = inner.accept()) {
            if (event->is(rt::event::Accepted)) {
                return; // both windows go with the procedure
            }
        }
    });
    // launch() hands back the window that is on top once the procedure waits, here the inner one;
    // the outer one has to be looked up by name.
    EXPECT_EQ(window.procedure(), "Inner");
    auto outer = driver.window("Outer");
    // Posted without a control name, which is enough because the loop tests only the event number.
    rt::post(rt::event::Accepted, 0, window.thread());
    EXPECT_TRUE(window.waitClosed());
    EXPECT_TRUE(outer.waitClosed());
    EXPECT_TRUE(driver.waitEnded(window.thread()));
    EXPECT_TRUE(driver.openWindows().empty());
}

} // namespace
