/*
 * Runs the dialog calls in three settings: with a test driver as the view, with no view attached,
 * and on a bare DialogCall. Under a driver, a procedure on its own runtime thread blocks inside
 * the dialog call until an answer comes, either queued beforehand with answerNext() or given
 * through the handle from nextDialog(). The handler then writes to the journal, or fills a
 * captured variable, which the test reads once the thread is idle. With no view, the calls listed
 * return their default and log it. The driver's record of requests shows what the view was asked.
 */
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/FileDialogFolder.h"
#include "platform/runtime/Window.h"
#include "platform/runtime/testing/TestDriver.h"

#include "tests/support/CapturedLog.h"
#include "tests/support/Journal.h"

#include <gtest/gtest.h>

namespace {

using testing_support::Journal;

// Logout as the main window does it: a question in the middle of the button's handler.
void mainWithLogout(Journal& journal) {
    rt::Window window({.procedure = "Main", .controls = {rt::button("?LOGOUTBUTTON", "Logout")}});
    while (auto event = window.accept()) {
        if (event->is(rt::event::Accepted, "?LOGOUTBUTTON")) {
            // The call blocks this thread inside the loop body, so accept() is not reached again
            // and nothing is journalled until somebody answers.
            const auto answer =
                rt::message("Do you really want to logout?", "Dalmo Zozod Logout", rt::Icon::Exclamation,
                            rt::Button::Yes | rt::Button::No, rt::Button::Yes);
            journal.add(answer == rt::Button::Yes ? "logged out" : "stayed");
        }
    }
}

TEST(Dialogs, MessageBoxAskedInAHandlerWaitsForTheDriversAnswer) {
    Journal journal; // before the driver, which closes down the windows that write to it
    rt::TestDriver driver;
    auto main = driver.launch([&] { mainWithLogout(journal); });
    main.press("?LOGOUTBUTTON");
    auto dialog = driver.nextDialog();
    ASSERT_TRUE(dialog);
    ASSERT_NE(dialog.message(), nullptr);
    EXPECT_EQ(dialog.message()->caption, "Dalmo Zozod Logout");
    EXPECT_EQ(dialog.message()->text, "Do you really want to logout?");
    EXPECT_EQ(dialog.message()->icon, rt::Icon::Exclamation);
    EXPECT_EQ(dialog.message()->buttons, rt::Button::Yes | rt::Button::No);
    // The dialog is tied to the thread that asked, so a test with several windows can tell whose
    // question it holds.
    EXPECT_EQ(dialog.thread(), main.thread());
    EXPECT_TRUE(journal.lines().empty()) << "the handler waits for the answer";
    // The journal is read on the next line without a wait, so this test relies on answer()
    // returning only after the handler has gone on and written its line.
    dialog.answer(rt::Button::No);
    EXPECT_EQ(journal.lines(), (std::vector<std::string>{"stayed"}));
}

TEST(Dialogs, QueuedAnswerAnswersTheNextDialogAndEveryDialogIsRecorded) {
    Journal journal;
    rt::TestDriver driver;
    auto main = driver.launch([&] { mainWithLogout(journal); });
    // Queued before the press because the handler asks while the press is being handled. With the
    // answer at hand the question does not stop the thread, and the journal can be read right
    // after press().
    driver.answerNext(rt::Button::Yes);
    main.press("?LOGOUTBUTTON");
    EXPECT_EQ(journal.lines(), (std::vector<std::string>{"logged out"}));
    // An answer from the queue does not bypass the record: the request is kept even though the
    // test never held a handle to it.
    ASSERT_EQ(driver.dialogs().size(), 1u);
    EXPECT_EQ(std::get<rt::MessageRequest>(driver.dialogs()[0]).caption, "Dalmo Zozod Logout");
}

TEST(Dialogs, ThreadWaitingForAnAnswerKeepsItsEventsForLater) {
    Journal journal;
    rt::TestDriver driver;
    auto main = driver.launch([&] { mainWithLogout(journal); });
    main.press("?LOGOUTBUTTON");
    auto dialog = driver.nextDialog();
    // The loop in mainWithLogout has no branch for this number; it only puts something into the
    // queue of a thread that is blocked in rt::message.
    rt::post(1100, 0, main.thread());
    // Passes while the question is still open, so a thread waiting for an answer counts as idle.
    // The empty journal then shows that the posted event did not end the question.
    ASSERT_TRUE(driver.waitAllIdle());
    EXPECT_TRUE(journal.lines().empty());
    dialog.answer(rt::Button::Yes);
    EXPECT_EQ(journal.lines(), (std::vector<std::string>{"logged out"}));
}

// Nobody is left to answer once the program closes down: the question takes its default, and so does one
// asked while the window closes.
TEST(Dialogs, ACloseDownAnswersTheQuestionTheThreadWaitsOnWithItsDefault) {
    Journal journal;
    testing_support::CapturedLog log;
    rt::TestDriver driver;
    auto main = driver.launch([&] {
        mainWithLogout(journal);
        // Runs after accept() has ended the loop and the main window is gone. The default here is
        // No while the logout question's is Yes, so "logged out" followed by "not saved" proves
        // that each question took its own default and not one fixed button.
        journal.add(rt::message("Save first?", "Closing", rt::Icon::Question,
                                rt::Button::Yes | rt::Button::No, rt::Button::No) == rt::Button::No
                        ? "not saved"
                        : "saved");
    });
    main.press("?LOGOUTBUTTON");
    ASSERT_TRUE(driver.nextDialog());

    // The thread sits in rt::message, not in accept(), when this arrives. The close-down has to
    // break that wait, or waitEnded() below would run into its timeout.
    rt::post(rt::event::CloseDown, 0, main.thread());
    EXPECT_TRUE(driver.waitEnded(main.thread()));
    EXPECT_EQ(journal.lines(), (std::vector<std::string>{"logged out", "not saved"}));
    EXPECT_TRUE(
        log.contains("\"Dalmo Zozod Logout\": \"Do you really want to logout?\" -> Yes (closing down)"));
    EXPECT_EQ(driver.dialogs().size(), 1u) << "the question asked while closing was never shown";
}

// One dialog call with its outcome turned into text, so that buttons, paths, counts and optionals
// can share one table. The name also becomes the test's suffix, so it must be unique and hold only
// letters, digits or underscores.
struct NoViewCase {
    const char* name;
    std::function<std::string()> ask;
    std::string expected;
    // GoogleTest finds this by argument-dependent lookup and prints the name for a failing case;
    // without it the parameter would be shown as raw bytes.
    friend void PrintTo(const NoViewCase& c, std::ostream* out) { *out << c.name; }
};

class DialogsWithoutAView : public ::testing::TestWithParam<NoViewCase> {};

TEST_P(DialogsWithoutAView, TakeTheirDefaultAndAreLogged) {
    testing_support::CapturedLog log;
    // Checks the premise first: with a view still attached, ask() could wait for an answer that
    // nobody here gives.
    ASSERT_EQ(rt::attachedView(), nullptr);
    EXPECT_EQ(GetParam().ask(), GetParam().expected);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("(no window system)"), std::string::npos) << log.lines()[0];
}

// Keeps "no answer" apart from an empty one: nullopt becomes "cancelled", while an empty string
// stays empty and would fail the comparison.
std::string orCancelled(const std::optional<std::string>& answer) {
    return answer.value_or("cancelled");
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogsWithoutAView,
    ::testing::Values(
        NoViewCase{"ExitQuestionTakesNo",
                   [] {
                       return rt::buttonName(rt::message("Exit anyway?", "Exit Dalmo Zozod",
                                                         rt::Icon::Exclamation,
                                                         rt::Button::Yes | rt::Button::No, rt::Button::No));
                   },
                   "No"},
        NoViewCase{"DefaultNotShownTakesFirstButton",
                   [] {
                       // The default, Yes, is not among the buttons shown and so cannot be the
                       // answer; of Retry and Cancel the first is taken.
                       return rt::buttonName(rt::message("Retry?", "Copy", rt::Icon::Question,
                                                         rt::Button::Retry | rt::Button::Cancel,
                                                         rt::Button::Yes));
                   },
                   "Retry"},
        NoViewCase{"FileOpenIsCancelled",
                   [] { return orCancelled(rt::openFile({.title = "Select A File"})); }, "cancelled"},
        NoViewCase{"FilesOpenAreNone",
                   [] { return std::to_string(rt::openFiles({.title = "Select Files To Attach"}).size()); },
                   "0"},
        NoViewCase{"SaveIsCancelled", [] { return orCancelled(rt::saveFile({.title = "Save"})); },
                   "cancelled"},
        NoViewCase{"FolderIsCancelled", [] { return orCancelled(rt::chooseFolder({.title = "Folder"})); },
                   "cancelled"},
        NoViewCase{"ColourIsCancelled",
                   [] { return rt::chooseColour({.title = "Select A Color"}) ? "chosen" : "cancelled"; },
                   "cancelled"},
        NoViewCase{"FontIsCancelled",
                   [] { return rt::chooseFont({.title = "Select Font"}) ? "chosen" : "cancelled"; },
                   "cancelled"},
        NoViewCase{"PrinterIsCancelled",
                   [] { return rt::choosePrinter({.title = "Print"}) ? "chosen" : "cancelled"; },
                   "cancelled"},
        NoViewCase{"DateIsCancelled",
                   [] { return rt::pickDate({.caption = "DZ - Select Date"}) ? "chosen" : "cancelled"; },
                   "cancelled"},
        NoViewCase{"TextIsCancelled", [] { return orCancelled(rt::askText({.caption = "Name"})); },
                   "cancelled"},
        NoViewCase{"PopupMenuChoosesNothing",
                   [] { return rt::popupMenu({{.name = "About", .text = "About"}}); }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Dialogs, AnswerOfTheWrongKindGivesTheDefaultAnswer) {
    testing_support::CapturedLog log;
    // Built directly, with neither driver nor window, to test how the call itself checks an
    // answer.
    rt::DialogCall call(rt::MessageRequest{.text = "Sure?",
                                           .buttons = rt::Button::Yes | rt::Button::No,
                                           .defaultButton = rt::Button::No},
                        0, 0);
    // Given before wait(), so wait() has its result at once and cannot block this thread. The text
    // reads "Yes" but is not converted to a button: the result is the default, No.
    call.answer(rt::TextAnswer{"Yes"});
    EXPECT_EQ(std::get<rt::MessageAnswer>(call.wait()).button, rt::Button::No);
    EXPECT_TRUE(log.contains("Wrong kind of answer"));
}

TEST(Dialogs, FileDialogsTellTheViewTheirKindAndReturnTheChosenPaths) {
    rt::TestDriver driver;
    // Queued answers are used up in order: the two paths go to openFiles(), the single one to
    // saveFile().
    driver.answerNext(rt::FileAnswer{{"/data/a.wav", "/data/b.wav"}});
    driver.answerNext(rt::FileAnswer{{"/data/c.wav"}});
    std::vector<std::string> many;
    std::optional<std::string> one;
    driver.start([&] {
        many = rt::openFiles({.title = "Select Files To Attach"});
        one = rt::saveFile({.title = "Save"});
    });
    // The two results are written on the runtime thread, so they are read only after this wait.
    ASSERT_TRUE(driver.waitAllIdle());
    EXPECT_EQ(many, (std::vector<std::string>{"/data/a.wav", "/data/b.wav"}));
    EXPECT_EQ(one, "/data/c.wav");
    const auto asked = driver.dialogs();
    ASSERT_EQ(asked.size(), 2u);
    // The kind is what tells the view whether to allow several files or to ask for a name to save
    // under.
    EXPECT_EQ(std::get<rt::FileRequest>(asked[0]).kind, rt::FileDialogKind::OpenMany);
    EXPECT_EQ(std::get<rt::FileRequest>(asked[1]).kind, rt::FileDialogKind::Save);
}

TEST(Dialogs, FileDialogsOpenAtTheFolderOfTheFileLastChosenElseAtTheHome) {
    rt::setFileDialogHome("/home/ann/data");
    rt::TestDriver driver;
    // One answer for each of the five calls below, in order; an empty FileAnswer is a cancel. The
    // first call opens at the home and picks /music/jazz/a.wav, so the second opens at
    // /music/jazz. Its cancel changes nothing, so the third opens there too. The fourth names /etc
    // itself, and after /etc/hosts is picked the fifth opens at /etc.
    for (const rt::FileAnswer& answer : {rt::FileAnswer{{"/music/jazz/a.wav"}}, rt::FileAnswer{},
                                         rt::FileAnswer{{"/backups"}}, rt::FileAnswer{{"/etc/hosts"}},
                                         rt::FileAnswer{}})
        driver.answerNext(answer);
    driver.start([] {
        rt::openFile({.title = "Sound"});
        rt::saveFile({.title = "Cancelled"});
        rt::chooseFolder({.title = "Destination"});
        rt::openFile({.title = "Named folder", .startFolder = "/etc"});
        rt::openFiles({.title = "After the named one"});
    });
    ASSERT_TRUE(driver.waitAllIdle());
    std::vector<std::string> folders;
    // Folder choosers are recorded as FileRequest as well, so std::get holds for all five; another
    // kind would throw.
    for (const rt::DialogRequest& asked : driver.dialogs())
        folders.push_back(std::get<rt::FileRequest>(asked).startFolder);
    EXPECT_EQ(folders, (std::vector<std::string>{"/home/ann/data", "/music/jazz", "/music/jazz", "/etc", "/etc"}));
    // The home is set by a free function and not on the driver, so it would outlast this test; it
    // is emptied for the tests that follow.
    rt::setFileDialogHome({});
}

} // namespace
