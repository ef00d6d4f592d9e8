/*
 * Checks what performing an alarm leads to: the process, shell or power request it makes, the
 * entries it leaves in the alarm log, what the user is told and the sound handed back. The fixture
 * records requests through fakes, and messages and notes through lambdas, so a typical test adds
 * an alarm, performs it by number and compares the recorded lists. Two tests use the real process
 * starter instead. Others run a timer tick first, because the tick writes the log entry that
 * performing then finds.
 */
#include "engine/ExecuteZozod.h"
#include "data/Dictionary.h"
#include "data/ZozodWeb.h"
#include "engine/GetNextZozod.h"
#include "engine/RecurrenceTypes.h"
#include "engine/ZozodActionXml.h"
#include "platform/os/testing/FakeOsServices.h"
#include "platform/store/DataFolder.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/CapturedLog.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using os::ProcessRequest;
using os::ShowMode;

class ExecuteZozodTest : public EngineTest {
protected:
    void SetUp() override {
        // The base SetUp must come first, as it opens the data folder. The "work" folder gives
        // alarms a working folder that exists; a missing one stops programs and backups.
        EngineTest::SetUp();
        std::filesystem::create_directory(folder.file("work"));
    }

    // Performs the alarm; what the user was told, the notes opened and the calls made are kept.
    ExecuteZozodResult perform(std::int32_t zozodNo, bool testing = false, core::DateTime lateDue = {}) {
        // Built anew for each call, so a test can change `utility` or the fakes' answers between
        // calls.
        ExecutorServices services{processes,
                                  shell,
                                  power,
                                  utility,
                                  [&](const UserMessage& message) { messages.push_back(message); },
                                  [&](std::int32_t no, bool richText, core::DateTime due) {
                                      // Records a note as, say, "4 plain" or "4 rich". The due
                                      // time is added only when its date is not 0, so the default
                                      // `lateDue` leaves it out.
                                      notes.push_back(
                                          std::to_string(no) + (richText ? " rich" : " plain") +
                                          (due.date != 0 ? " due " + std::to_string(due.time) : ""));
                                  }};
        return ExecuteZozod({zozodNo, testing, lateDue}, services);
    }

    std::int32_t addAction(int action, const std::function<void(Alarms&)>& shape = {}) {
        return addAlarm(kStart, [&](Alarms& a) {
            // Set before `shape` runs, so a test's own settings have the last word.
            a.Action = static_cast<std::uint8_t>(action);
            // Calling an empty std::function throws, and most callers that need no further
            // settings leave this one out.
            if (shape)
                shape(a);
        });
    }

    std::vector<std::string> logTexts() {
        std::vector<std::string> texts;
        // The entries arrive newest first; putting each at the front turns the order round.
        for (const ZozodLog& entry : logEntries())
            texts.insert(texts.begin(), entry.LogDesc.str()); // oldest first
        return texts;
    }

    std::string work() const { return folder.file("work").string(); }

    os::testing::FakeProcessStarter processes;
    os::testing::FakeShellOpener shell;
    os::testing::FakePowerControl power;
    // Need not exist while the fake starter is in use, since nothing is really started.
    std::filesystem::path utility = "/opt/belltide/dalmoutils";
    std::vector<UserMessage> messages;
    std::vector<std::string> notes;
};

struct Texts {
    int action;
    std::string firing;
    std::string test;
};

class ExecutorLogText : public ExecuteZozodTest, public ::testing::WithParamInterface<Texts> {};

TEST_P(ExecutorLogText, EachActionLogsItsFiringOrTestText) {
    // One alarm shape serves all thirteen actions: Parameters names the program or file to open,
    // and the existing working folder is the destination a backup asks for.
    const std::int32_t zozodNo = addAction(GetParam().action, [&](Alarms& a) {
        a.Parameters = "/usr/bin/true";
        a.WorkDirectory = work();
    });
    // The web address is stored in a record of its own under the alarm's number; the Open Web Page
    // case needs it.
    Access<ZozodWeb>().record() = ZozodWeb{zozodNo, "https://example.org/page"};
    ASSERT_EQ(Access<ZozodWeb>().insert(), store::Status::Ok);
    perform(zozodNo);
    perform(zozodNo, true);
    // Two entries in this order also show that a firing and a test each log once.
    EXPECT_EQ(logTexts(), (std::vector<std::string>{GetParam().firing, GetParam().test}));
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ExecutorLogText,
    ::testing::Values(Texts{0, "Display Note", "Test Display Note"},
                      Texts{1, "Ran Program", "Test Run Program"}, Texts{2, "Play Sound", "Test Play Sound"},
                      Texts{3, "Send Email", "Test Send Email"}, Texts{4, "Backup", "Test Backup"},
                      Texts{5, "Speak", "Test Speak"}, Texts{6, "Say Time", "Test Say Time"},
                      Texts{7, "FTP", "Test FTP"}, Texts{8, "Shutdown computer", "Test shutdown"},
                      Texts{9, "Restart computer", "Test restart"},
                      Texts{10, "Log Off computer", "Test log off"}, Texts{11, "Open File", "Test Open File"},
                      Texts{12, "Open Web Page", "Test Open Web Page"}));

// Parameters and CommandLine are split at spaces into one argument list, with either kind of quote
// holding words together, so the second case ends in the single argument 4 2. No shell takes part:
// "$HOME;rm" and "~" arrive as plain text. An empty working folder becomes the data folder, and a
// relative one is taken from it.
TEST_F(ExecuteZozodTest, ProgramAlarmsStartTheirCommandLineInTheirWorkingFolder) {
    std::filesystem::create_directory(folder.file("rel"));
    const struct {
        std::string parameters, commandLine, workDirectory;
        int minimised;
        ProcessRequest started;
    } cases[] = {
        {"notepad.exe", "", work(), 0, {{"notepad.exe"}, work(), ShowMode::Normal}},
        {"/usr/bin/editor 'My Notes.txt'",
         "--line \"4 2\"",
         work(),
         1,
         {{"/usr/bin/editor", "My Notes.txt", "--line", "4 2"}, work(), ShowMode::MinimisedNoActivate}},
        {"prog",
         "$HOME;rm -rf ~",
         "",
         0,
         {{"prog", "$HOME;rm", "-rf", "~"}, folder.path(), ShowMode::Normal}},
        {"prog", "", "rel", 0, {{"prog"}, folder.file("rel"), ShowMode::Normal}},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the comparison below also shows that exactly one process was
        // asked for.
        processes.requests.clear();
        perform(addAction(1, [&](Alarms& a) {
            a.Parameters = c.parameters;
            a.CommandLine = c.commandLine;
            a.WorkDirectory = c.workDirectory;
            a.FgRunMinimised = static_cast<std::uint8_t>(c.minimised);
        }));
        EXPECT_EQ(processes.requests, std::vector<ProcessRequest>{c.started}) << c.parameters;
    }
    EXPECT_TRUE(messages.empty());
}

// Goes through the real starter to show that quoting and working folder survive to the running
// program.
TEST_F(ExecuteZozodTest, AProgramAlarmReallyRunsInItsFolderWithItsQuotedArguments) {
    const auto realProcesses = os::makeSpawnProcessStarter();
    // The two empty functions leave out the message and note callbacks, which a successful program
    // without a note does not need.
    ExecutorServices services{*realProcesses, shell, power, utility, {}, {}};
    const std::int32_t zozodNo = addAction(1, [&](Alarms& a) {
        a.Parameters = "/bin/sh -c";
        // The single-quoted script is one argument for -c, "sh" becomes $0 and "ran here" becomes
        // $1. The script writes to a .part file and renames it, so the awaited file appears only
        // once its content is complete.
        a.CommandLine = "'pwd > \"$1.part\" && mv \"$1.part\" \"$1\"' sh \"ran here\"";
        a.WorkDirectory = "work";
    });
    ExecuteZozod({zozodNo, false}, services);
    const std::filesystem::path output = folder.file("work") / "ran here";
    // The program runs on its own after ExecuteZozod returns, so the test polls for up to 30
    // seconds (3000 waits of 10 ms) and stops as soon as the file is there.
    for (int i = 0; i < 3000 && !std::filesystem::exists(output); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(folder.read("work/ran here"), work() + "\n");
    EXPECT_EQ(logTexts(), std::vector<std::string>{"Ran Program"});
}

TEST_F(ExecuteZozodTest, AProgramThatCannotStartIsToldAndLoggedInsteadOfRanProgram) {
    processes.answer = {false, "cannot start frobnicate: No such file or directory"};
    perform(addAction(1, [](Alarms& a) { a.Parameters = "frobnicate"; }));
    // The log text holds 50 characters, which cuts the reason after "No such fi". The message to
    // the user names the program but not the reason.
    EXPECT_EQ(logTexts(), std::vector<std::string>{"Could not run: cannot start frobnicate: No such fi"});
    EXPECT_EQ(messages,
              (std::vector<UserMessage>{{"Program or Script Not Found:frobnicate\n"
                                         "Please notify technical support immediately!",
                                         "Critical Error Message", UserMessage::Icon::Information, true}}));
}

TEST_F(ExecuteZozodTest, AFiredProgramThatCannotStartChangesTheEntryItsTakeWrote) {
    processes.answer = {false, "cannot start frobnicate: No such file or directory"};
    const std::int32_t zozodNo = addAction(1, [](Alarms& a) { a.Parameters = "frobnicate"; });
    GetNextZozod();
    // 500 hundredths is five seconds, enough to put the alarm's time in the past so that the tick
    // takes it.
    clock.advance(500);
    ASSERT_EQ(tick(), (std::vector<FireZozodRequest>{{zozodNo, false}}));
    // The tick logs the firing before the program is started, so at this point the entry still
    // claims success.
    ASSERT_EQ(logTexts(), std::vector<std::string>{"Ran Program"});
    perform(zozodNo);
    // Still one entry: the failure overwrites the text the tick wrote instead of adding a second
    // line.
    EXPECT_EQ(logTexts(), std::vector<std::string>{"Could not run: cannot start frobnicate: No such fi"});
}

TEST_F(ExecuteZozodTest, BadCommandLinesAndMissingFoldersRunNothing) {
    // A program is refused before anything starts when a quote is left open, when no program is
    // named or when the working folder is missing. The fixed part of the last text takes 39 of the
    // 50 characters, leaving 11 for the start of the path.
    const struct {
        std::string parameters, commandLine, workDirectory, logText;
    } cases[] = {
        {"prog", "\"unclosed", "", "Could not run: a double quote is not closed"},
        {"prog 'open", "", "", "Test Could not run: a single quote is not closed"},
        {"", "", "", "Could not run: no program named"},
        {"prog", "", "missing",
         "Test Could not run: the working folder " + (folder.path() / "missing").string().substr(0, 50 - 39)},
    };
    // Flips after each case, so the second and fourth run as tests and carry the "Test " prefix in
    // the log.
    bool testing = false;
    for (const auto& c : cases) {
        messages.clear();
        perform(addAction(1,
                          [&](Alarms& a) {
                              a.Parameters = c.parameters;
                              a.CommandLine = c.commandLine;
                              a.WorkDirectory = c.workDirectory;
                          }),
                testing);
        // The newest entry comes first, so this is the one the current case wrote.
        EXPECT_EQ(logEntries().front().LogDesc.str(), c.logText);
        EXPECT_EQ(messages.size(), 1u) << c.logText;
        testing = !testing;
    }
    EXPECT_TRUE(processes.requests.empty());
}

// The utility gets one argument, the path of a job file in the data folder named after the alarm,
// such as dalmo7.xml for alarm 7. Speaking and saying the time run hidden; email, backup and FTP
// run minimised.
TEST_F(ExecuteZozodTest, UtilityActionsWriteTheirJobAndStartTheUtilityOnIt) {
    const struct {
        int action;
        ShowMode show;
    } cases[] = {{3, ShowMode::MinimisedNoActivate},
                 {4, ShowMode::MinimisedNoActivate},
                 {5, ShowMode::Hidden},
                 {6, ShowMode::Hidden},
                 {7, ShowMode::MinimisedNoActivate}};
    for (const auto& c : cases) {
        processes.requests.clear();
        // The folder must exist for the backup case, which would otherwise be refused.
        const std::int32_t zozodNo = addAction(c.action, [&](Alarms& a) { a.WorkDirectory = work(); });
        perform(zozodNo);
        const std::string job = (folder.path() / ("dalmo" + std::to_string(zozodNo) + ".xml")).string();
        EXPECT_EQ(processes.requests,
                  (std::vector<ProcessRequest>{{{utility.string(), job}, folder.path(), c.show}}))
            << c.action;
        EXPECT_TRUE(std::filesystem::exists(job));
    }
}

TEST_F(ExecuteZozodTest, AMissingUtilityProgramIsReportedAndItsJobRemoved) {
    // Points at a name inside the test's folder where no file was made, so the real starter has to
    // fail.
    utility = folder.file("dalmoutils");
    const auto realProcesses = os::makeSpawnProcessStarter();
    ExecutorServices services{*realProcesses,
                              shell,
                              power,
                              utility,
                              [&](const UserMessage& message) { messages.push_back(message); },
                              {}};
    const std::int32_t zozodNo = addAction(3);
    ExecuteZozod({zozodNo, false}, services);

    // Searching backwards from position 0 is a test for a matching start. Ten characters of the
    // path are compared because the fixed part takes 28 and the log text ends at 50.
    EXPECT_EQ(
        logTexts().at(0).rfind("Could not run: cannot start " + folder.path().string().substr(0, 10), 0), 0u);
    ASSERT_EQ(messages.size(), 1u);
    // The message shows the whole command, with the job file in double quotes.
    EXPECT_EQ(messages[0].text, "Program or Script Not Found:" + utility.string() + " \"" +
                                    ZozodJobFile(zozodNo).string() +
                                    "\"\nPlease notify technical support immediately!");
    // The job was written for a utility that did not run, so it must not stay behind.
    EXPECT_FALSE(std::filesystem::exists(ZozodJobFile(zozodNo)));
}

// Here the "Backup" entry stays and a second entry gives the reason, unlike a program that cannot
// start, whose failure takes the place of the usual text. The log cuts the folder's path at 50
// characters while the message gives it in full.
TEST_F(ExecuteZozodTest, AMissingBackupDestinationIsLoggedAndToldAndNothingRuns) {
    const std::string missing = folder.file("no-such-folder").string();
    const std::int32_t zozodNo = addAction(4, [&](Alarms& a) { a.WorkDirectory = missing; });
    perform(zozodNo);
    EXPECT_EQ(logTexts(),
              (std::vector<std::string>{
                  "Backup", ("Destination folder " + missing + " for backup does not exist").substr(0, 50)}));
    EXPECT_EQ(messages, (std::vector<UserMessage>{
                            {"The destination folder " + missing + " for the backup does not exist",
                             "Could Not Run Backup"}}));
    EXPECT_TRUE(processes.requests.empty());
    // No job file is left for a backup that was refused.
    EXPECT_FALSE(std::filesystem::exists(ZozodJobFile(zozodNo)));
}

TEST_F(ExecuteZozodTest, PowerAlarmsAskForTheirEndEvenWhenTested) {
    const struct {
        int action;
        os::PowerAction asked;
    } cases[] = {
        {8, os::PowerAction::PowerOff}, {9, os::PowerAction::Reboot}, {10, os::PowerAction::EndSession}};
    for (const auto& c : cases) {
        power.requests.clear();
        // The second argument marks a test run, yet the request is made all the same: testing a
        // shutdown alarm really asks for the shutdown.
        perform(addAction(c.action), true);
        EXPECT_EQ(power.requests, std::vector<os::PowerAction>{c.asked});
    }
}

TEST_F(ExecuteZozodTest, DocumentsAndWebPagesGoToTheShell) {
    const std::int32_t document = addAction(11, [&](Alarms& a) {
        a.Parameters = "notes/today.txt";
        a.CommandLine = "-x";
        a.WorkDirectory = work();
    });
    const std::int32_t address =
        addAction(11, [](Alarms& a) { a.Parameters = "https://example.org/?a=1&b=2"; });
    const std::int32_t page = addAction(12);
    const std::int32_t bare = addAction(12);
    // Has no web record, so it adds a log entry but no shell request: five alarms, four requests.
    const std::int32_t noPage = addAction(12);
    for (const auto& [zozodNo, url] :
         {std::pair{page, "https://example.org/page"}, std::pair{bare, "www.example.org"}}) {
        Access<ZozodWeb>().record() = ZozodWeb{zozodNo, url};
        ASSERT_EQ(Access<ZozodWeb>().insert(), store::Status::Ok);
    }
    for (const std::int32_t zozodNo : {document, address, page, bare, noPage})
        perform(zozodNo);
    EXPECT_EQ(shell.requests, (std::vector<os::ShellOpenRequest>{
                                  {folder.file("notes/today.txt").string(), "-x", work()},
                                  {"https://example.org/?a=1&b=2", "", folder.path()},
                                  {"https://example.org/page", "", folder.path()},
                                  {"http://www.example.org", "", folder.path()},
                              }));
    ASSERT_EQ(logTexts().size(), 5u);
    EXPECT_EQ(logTexts().back(), "Could not run: the alarm has no web page address");
}

// Nothing opened (no opener on the machine, or none that takes the target): the log says so and the user is
// told, as for a program that cannot start.
TEST_F(ExecuteZozodTest, AFailedOpenIsLoggedAndToldInsteadOfOpenFileOrOpenWebPage) {
    // The same failure answers both requests below.
    shell.answer = {false, "xdg-open failed with status 3"};
    const std::int32_t document = addAction(11, [](Alarms& a) { a.Parameters = "https://example.org/a"; });
    const std::int32_t page = addAction(12);
    Access<ZozodWeb>().record() = ZozodWeb{page, "https://example.org/b"};
    ASSERT_EQ(Access<ZozodWeb>().insert(), store::Status::Ok);
    perform(document);
    // Run as a test, so its log text starts with "Test " and has five characters fewer for the
    // reason.
    perform(page, true);

    const auto logged = [](std::string text) { return text.substr(0, 50); }; // the log's text width
    EXPECT_EQ(logTexts(),
              (std::vector<std::string>{
                  logged("Could not run: https://example.org/a: xdg-open failed with status 3"),
                  logged("Test Could not run: https://example.org/b: xdg-open failed with status 3")}));
    // Unlike the log, the message has room for the full target and the opener's own words.
    const auto told = [](const std::string& target) {
        return UserMessage{"The desktop could not open " + target + "\nxdg-open failed with status 3",
                           "Could Not Open", UserMessage::Icon::Information, true};
    };
    EXPECT_EQ(messages, (std::vector<UserMessage>{told("https://example.org/a"), told("https://example.org/b")}));
}

TEST_F(ExecuteZozodTest, SoundIsHandedBackForAfterTheExecutorAndNotesOpenOnce) {
    // Display Note with the pop-up flag set as well: two reasons to open a note, but only one may
    // open.
    const std::int32_t note = addAction(0, [](Alarms& a) {
        a.FgPopUpNote = 1;
        a.FgPlaySound = 1;
        a.SoundFile = "chime.wav";
        a.volume = 55;
        a.RepeatSound = 3;
    });
    // Opens although the pop-up flag is not set, because showing the note is the action itself.
    const std::int32_t richNote = addAction(0, [](Alarms& a) { a.FgUseRTFNote = 1; });
    const std::int32_t programWithNote = addAction(1, [](Alarms& a) {
        a.Parameters = "prog";
        a.FgPopUpNote = 1;
        a.FgPlaySound = 1; // no file: no sound
    });
    const std::int32_t programWithoutNote = addAction(1, [](Alarms& a) { a.Parameters = "prog"; });
    // Writes the program's start into the same list as the notes, so the list shows which came
    // first.
    processes.onStart = [&](const ProcessRequest&) { notes.push_back("program started"); };

    const ExecuteZozodResult first = perform(note);
    ASSERT_TRUE(first.sound.has_value());
    // The relative sound file is resolved against the data folder.
    EXPECT_EQ(first.sound->file, folder.file("chime.wav"));
    EXPECT_EQ(first.sound->volume, 55);
    EXPECT_EQ(first.sound->repeatCount, 3);
    // The executor returns the sound without opening the player; playing it is left to the caller.
    EXPECT_FALSE(soundPlayer().isOpen());
    for (const std::int32_t zozodNo : {richNote, programWithNote, programWithoutNote})
        EXPECT_FALSE(perform(zozodNo).sound.has_value());

    // The note of a program alarm opens before its program starts. The last "program started" has
    // no note before it, because that alarm has no pop-up flag.
    EXPECT_EQ(notes, (std::vector<std::string>{
                         std::to_string(note) + " plain", std::to_string(richNote) + " rich",
                         std::to_string(programWithNote) + " plain", "program started", "program started"}));
}

TEST_F(ExecuteZozodTest, AReminderShownLateHandsItsDueTimeToItsNote) {
    const std::int32_t quick = addAction(0, [](Alarms& a) { a.FgPopUpNote = 1; });
    // One minute before kStart's 12:00, as for a reminder shown after its time.
    perform(quick, false, {kStart.date, core::makeTime(11, 59)});
    EXPECT_EQ(notes, std::vector<std::string>{std::to_string(quick) + " plain due " +
                                              std::to_string(core::makeTime(11, 59))});
}

TEST_F(ExecuteZozodTest, WithoutANoteWindowTheNoteGoesToTheProgramLog) {
    testing_support::CapturedLog log;
    const std::int32_t zozodNo = addAction(0, [](Alarms& a) { a.Note = "Fish & chips"; });
    // The last empty function means there is no note window, so the note's text must end up in the
    // program log instead.
    ExecutorServices services{processes, shell, power, utility, {}, {}};
    ExecuteZozod({zozodNo, false}, services);
    EXPECT_TRUE(log.contains("Fish & chips"));
}

TEST_F(ExecuteZozodTest, ADeletedAlarmIsNotPerformed) {
    testing_support::CapturedLog log;
    const std::int32_t zozodNo = addAction(1, [](Alarms& a) {
        a.Parameters = "prog";
        a.FgPopUpNote = 1;
        a.FgPlaySound = 1;
        a.SoundFile = "chime.wav";
    });
    // The call names no alarm: it deletes the record that addAction left current, so nothing that
    // moves to another alarm may come between.
    ASSERT_EQ(Relate<Alarms>().deleteRecord(), store::Status::Ok);
    const ExecuteZozodResult result = perform(zozodNo);
    // Reports that nothing was performed, and the flags for note, sound and program set above must
    // have no effect either.
    EXPECT_FALSE(result.performed);
    EXPECT_FALSE(result.sound.has_value());
    EXPECT_TRUE(logEntries().empty());
    EXPECT_TRUE(notes.empty());
    EXPECT_TRUE(processes.requests.empty());
    EXPECT_TRUE(log.contains("Alarm " + std::to_string(zozodNo) + " was not performed"));
}

TEST_F(ExecuteZozodTest, AnAbsurdActionCodeIsNeitherLoggedNorPerformed) {
    testing_support::CapturedLog log;
    const std::int32_t zozodNo = addAction(1, [](Alarms& a) { a.Parameters = "prog"; });
    // The store refuses such a code, so it can only come from a file written by something else.
    sqlite3* db = nullptr;
    // The alarm file is an SQLite database, so the test can change it behind the store's back.
    ASSERT_EQ(sqlite3_open(folder.file("ALARMS.tps").c_str(), &db), SQLITE_OK);
    // Waits up to two seconds for a lock to clear instead of failing at once.
    sqlite3_busy_timeout(db, 2000);
    // No WHERE clause is needed, since this test's folder holds a single alarm.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE records SET \"Action\" = 200", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    // True because the alarm was found, even though its code leads to no action; a deleted alarm
    // gives false.
    EXPECT_TRUE(perform(zozodNo).performed);
    EXPECT_TRUE(logEntries().empty());
    EXPECT_TRUE(processes.requests.empty());
    EXPECT_TRUE(log.contains("unknown action code 200"));
}

// The tick moves a recurring alarm on and logs it before the action is performed. The entry
// therefore carries tomorrow as the next date beside today as the log date, and performing the
// alarm must not disturb that.
TEST_F(ExecuteZozodTest, TheLogEntryOfAFiringHoldsTheAlarmMovedOn) {
    const std::int32_t zozodNo = addAction(2, [](Alarms& a) {
        a.RecurType = static_cast<int>(RecurrenceType::Days);
        a.RecurValue = 1;
        // Allows every weekday, so the next date is simply the day after.
        a.DaysOfWeek.fill(1);
    });
    GetNextZozod();
    clock.advance(500);
    const std::vector<FireZozodRequest> requests = tick();
    ASSERT_EQ(requests, (std::vector<FireZozodRequest>{{zozodNo, false}}));
    perform(requests[0].zozodNo, requests[0].testing);
    const ZozodLog entry = logEntries().at(0);
    EXPECT_EQ(entry.LogDesc, "Play Sound");
    EXPECT_EQ(entry.NextZozodDate, kStart.date + 1);
    EXPECT_EQ(entry.LogDate, kStart.date);
}

} // namespace
