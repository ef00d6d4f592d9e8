// The source lines of a backup alarm kept through their list and form, headless.
#include "tests/ui/alarms/AlarmWindowsFixture.h"

#include "data/Backup.h"
#include "ui/alarms/BrowseBackupParameters.h"

namespace {

using Line = std::pair<std::string, int>; // source, type

// Works the list window and its form through the driver and checks what reaches the Backup records
// behind them. A test adds an alarm, opens the list on its number, presses buttons, then compares
// the visible rows or the result of storedLines with what it expects. Answers to file dialogs are
// queued before the press that raises them, while messages are taken from the driver afterwards
// and answered by hand. Type 0 stands for an included source and type 1 for an excluded one
// throughout.
class BackupParametersTest : public AlarmWindowsTest {
protected:
    // Puts a line straight into the file, past the form and its checks. primeRecord comes first
    // because the fields are then set on the record it prepared. A failed ASSERT leaves this
    // helper but not the test that called it.
    void addLine(std::int32_t alarm, const std::string& source, int type) {
        auto& lines = Access<Backup>();
        ASSERT_EQ(lines.primeRecord(), store::Status::Ok);
        lines.record().ZozodNo = alarm;
        lines.record().BackupSource = source;
        lines.record().FgType = type;
        ASSERT_EQ(lines.insert(), store::Status::Ok);
    }

    // Walks the whole file in key order and keeps the lines of one alarm, so lines of other alarms
    // may be present without harm. The checks are EXPECT because an ASSERT cannot be used in a
    // function that returns a value.
    std::vector<Line> storedLines(std::int32_t alarm) {
        std::vector<Line> stored;
        auto& lines = Access<Backup>();
        EXPECT_EQ(lines.setOrder(Backup::KEYZozodNoSourceType), store::Status::Ok);
        while (lines.next() == store::Status::Ok)
            if (lines.record().ZozodNo == alarm)
                stored.emplace_back(lines.record().BackupSource.str(), lines.record().FgType);
        return stored;
    }

    rt::DriverWindow openList(std::int32_t alarm) {
        // The number is captured by value because the launched procedure can still be running
        // after openList has returned.
        return driver.launch([alarm](const std::string&, const std::string&) {
            BrowseBackupParameters(std::to_string(alarm));
        });
    }
};

struct FolderCase {
    const char* name;
    const char* button;
    // No value stands for a dialog that was cancelled.
    std::optional<std::string> chosen;
    std::vector<Line> lines;
};

class BackupFolders : public BackupParametersTest, public testing::WithParamInterface<FolderCase> {};

TEST_P(BackupFolders, AFolderBecomesItsWildcard) {
    const auto alarm = addAlarm();
    auto list = openList(alarm);
    // The answer has to be waiting before the button is pressed, since the press is what opens the
    // dialog. Cancelling is given as an answer with no paths in it.
    driver.answerNext(rt::FileAnswer{GetParam().chosen ? std::vector<std::string>{*GetParam().chosen}
                                                       : std::vector<std::string>{}});
    list.press(GetParam().button);
    // Kept in a local because get_if below returns a pointer into the last element, which must
    // stay alive while it is read.
    const auto request = driver.dialogs();
    ASSERT_FALSE(request.empty());
    const auto* asked = std::get_if<rt::FileRequest>(&request.back());
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->kind, rt::FileDialogKind::Folder);
    EXPECT_EQ(storedLines(alarm), GetParam().lines);
    EXPECT_EQ(list.rows("?BROWSE:1").size(), GetParam().lines.size());
}

INSTANTIATE_TEST_SUITE_P(
    Folders, BackupFolders,
    testing::Values(FolderCase{"Include", "?INCLUDEFOLDER", "/home/me/Data", {{"/home/me/Data/*", 0}}},
                    FolderCase{"IncludeTheRoot", "?INCLUDEFOLDER", "/", {{"/*", 0}}},
                    FolderCase{"EndingInASlash", "?INCLUDEFOLDER", "/srv/share/", {{"/srv/share/*", 0}}},
                    FolderCase{
                        "Exclude", "?EXCLUDEFOLDER", "/home/me/Data/cache", {{"/home/me/Data/cache/*", 1}}},
                    FolderCase{"Cancelled", "?INCLUDEFOLDER", std::nullopt, {}}),
    [](const testing::TestParamInfo<FolderCase>& info) { return info.param.name; });

TEST_F(BackupParametersTest, ChosenFilesAreAddedOneLineEachAndAgainWhenChosenTwice) {
    const auto alarm = addAlarm();
    auto list = openList(alarm);
    EXPECT_EQ(list.caption(), "Set Backup Parameters");
    driver.answerNext(rt::FileAnswer{{"/home/me/c.txt", "/home/me/a.txt", "/home/me/b.txt"}});
    list.press("?INCLUDEFILES");
    EXPECT_EQ(std::get<rt::FileRequest>(driver.dialogs().back()).title, "Select Files To Include");
    driver.answerNext(rt::FileAnswer{{"/home/me/a.txt"}});
    list.press("?EXCLUDEFILES");
    driver.answerNext(rt::FileAnswer{{"/home/me/a.txt"}});
    list.press("?INCLUDEFILES");
    // Rows come sorted by source, not in the order chosen, which was c, a, b. For the same source
    // the included lines precede the excluded one, although the second include was added last.
    // Nothing merges equal lines, so a.txt appears twice as Include.
    EXPECT_EQ(list.rows("?BROWSE:1"), (rt::Rows{{"/home/me/a.txt", "Include"},
                                                {"/home/me/a.txt", "Include"},
                                                {"/home/me/a.txt", "Exclude"},
                                                {"/home/me/b.txt", "Include"},
                                                {"/home/me/c.txt", "Include"}}));
}

TEST_F(BackupParametersTest, TabsShowOneTypeOfThisAlarmsLinesOnly) {
    const auto alarm = addAlarm();
    const auto other = addAlarm();
    addLine(alarm, "/a/*", 0);
    addLine(alarm, "/b/*.tmp", 1);
    // The other alarm gets one line of each type, so a tab that filtered by type but forgot the
    // alarm would show a row too many.
    addLine(other, "/c/*", 0);
    addLine(other, "/d/*", 1);
    auto list = openList(alarm);
    EXPECT_EQ(list.rows("?BROWSE:1"), (rt::Rows{{"/a/*", "Include"}, {"/b/*.tmp", "Exclude"}}));
    list.chooseTab("?TAB2");
    EXPECT_EQ(list.rows("?BROWSE:1"), (rt::Rows{{"/a/*", "Include"}}));
    list.chooseTab("?TAB3");
    EXPECT_EQ(list.rows("?BROWSE:1"), (rt::Rows{{"/b/*.tmp", "Exclude"}}));
    list.chooseTab("?SOURCEFILETAB");
    EXPECT_EQ(list.rows("?BROWSE:1").size(), 2u);
}

TEST_F(BackupParametersTest, AnUnknownAlarmIsToldAndItsNumbersLinesStillShow) {
    addLine(42, "/orphan/*", 0);
    // No alarm is added in this test, so 42 names none, yet a line carrying that number exists.
    // The list is looked up by its name after the message has been answered.
    driver.start([](const std::string& number, const std::string&) { BrowseBackupParameters(number); }, "42");
    auto told = driver.nextDialog();
    ASSERT_TRUE(told.message());
    EXPECT_EQ(told.message()->text, "Unable to find the alarm");
    EXPECT_EQ(told.message()->caption, "");
    told.answer(rt::Button::Ok);
    auto list = driver.window("BrowseBackupParameters");
    EXPECT_EQ(list.rows("?BROWSE:1"), (rt::Rows{{"/orphan/*", "Include"}}));
}

struct SourceCase {
    const char* name;
    const char* radio;
    std::string source;
    std::optional<std::string> refusal; // what OK says instead of saving
};

class BackupForm : public BackupParametersTest, public testing::WithParamInterface<SourceCase> {};

TEST_P(BackupForm, OkSavesOrSaysWhatIsMissing) {
    const auto alarm = addAlarm();
    auto list = openList(alarm);
    list.press("?INSERT:2");
    auto form = driver.topWindowOf(list.thread());
    EXPECT_EQ(form.caption(), "Record Will Be Added");
    // A new line starts as Include, which is why the markup tests below expect type 0 without
    // choosing a radio button.
    EXPECT_EQ(form.value("?BAC:FGTYPE"), "0");
    form.chooseRadio(GetParam().radio);
    form.type("?BAC:BACKUPSOURCE", GetParam().source);
    form.press("?OK");
    if (GetParam().refusal) {
        auto refusal = driver.nextDialog();
        ASSERT_TRUE(refusal.message());
        EXPECT_EQ(refusal.message()->text, *GetParam().refusal);
        refusal.answer(rt::Button::Ok);
        // A refusal must cost the user nothing: the form stays open with the cursor on the source,
        // and no half-finished line is in the file.
        EXPECT_TRUE(form.isOpen());
        EXPECT_EQ(form.focus(), "?BAC:BACKUPSOURCE");
        EXPECT_EQ(storedLines(alarm), std::vector<Line>{});
    } else {
        // The file is read after the form has closed, so the comparison sees what OK left behind.
        ASSERT_TRUE(form.waitClosed());
        const int type = std::string(GetParam().radio) == "?BAC:FGTYPE:Radio1" ? 0 : 1;
        EXPECT_EQ(storedLines(alarm), (std::vector<Line>{{GetParam().source, type}}));
    }
}

// The same "*.tmp" is saved as an exclusion and refused as an inclusion, so the check depends on
// the chosen type and not on the text alone. Among the inclusions, the one starting with a slash
// passes.
INSTANTIATE_TEST_SUITE_P(
    Sources, BackupForm,
    testing::Values(SourceCase{"ExcludePatternNeedsNoPath", "?BAC:FGTYPE:Radio2", "*.tmp", std::nullopt},
                    SourceCase{"IncludePatternNeedsAnAbsolutePath", "?BAC:FGTYPE:Radio1", "*.tmp",
                               "Please include the absolute path"},
                    SourceCase{"RelativeIncludeRefused", "?BAC:FGTYPE:Radio1", "docs/*",
                               "Please include the absolute path"},
                    SourceCase{"AbsoluteInclude", "?BAC:FGTYPE:Radio1", "/home/me/docs/*", std::nullopt}),
    [](const testing::TestParamInfo<SourceCase>& info) { return info.param.name; });

struct MarkupCase {
    const char* name;
    std::string source;
    std::string warning;
};

class BackupMarkup : public BackupParametersTest, public testing::WithParamInterface<MarkupCase> {};

// The warning is advice, not a refusal: the text stays as typed and OK then saves it unchanged.
TEST_P(BackupMarkup, IsWarnedOfWhenLeftAndStillSaved) {
    const auto alarm = addAlarm();
    auto list = openList(alarm);
    list.press("?INSERT:2");
    auto form = driver.topWindowOf(list.thread());
    form.type("?BAC:BACKUPSOURCE", GetParam().source);
    // No button has been pressed yet, so the warning comes from entering the source and not from
    // OK.
    auto warning = driver.nextDialog();
    ASSERT_TRUE(warning.message());
    EXPECT_EQ(warning.message()->caption, "Invalid Character");
    EXPECT_EQ(warning.message()->text, GetParam().warning);
    warning.answer(rt::Button::Ok);
    EXPECT_EQ(form.value("?BAC:BACKUPSOURCE"), GetParam().source);
    form.press("?OK");
    ASSERT_TRUE(form.waitClosed());
    EXPECT_EQ(storedLines(alarm), (std::vector<Line>{{GetParam().source, 0}}));
}

// One warning is expected even when several characters offend. In "/data/<a>&b" the angle brackets
// come before the ampersand, yet the ampersand is the one reported, so the order of the checks
// decides and not the position in the text. Both kinds of quote share a message.
INSTANTIATE_TEST_SUITE_P(
    Characters, BackupMarkup,
    testing::Values(
        MarkupCase{"Ampersand", "/data/A&B/*", "You are not allowed to have \"&\" in the source name"},
        MarkupCase{"Quote", "/data/\"q\"/*", "You are not allowed to have quotes in the source name"},
        MarkupCase{"Apostrophe", "/data/it's/*", "You are not allowed to have quotes in the source name"},
        MarkupCase{"FirstInTheListWins", "/data/<a>&b",
                   "You are not allowed to have \"&\" in the source name"},
        MarkupCase{"Greater", "/data/a>b", "You are not allowed to have \">\" in the source name"}),
    [](const testing::TestParamInfo<MarkupCase>& info) { return info.param.name; });

TEST_F(BackupParametersTest, TheFilePickerReplacesTheSourceAndCancellingEmptiesIt) {
    const auto alarm = addAlarm();
    auto list = openList(alarm);
    list.press("?INSERT:2");
    auto form = driver.topWindowOf(list.thread());
    driver.answerNext(rt::FileAnswer{{"/home/me/notes.txt"}});
    form.press("?LOOKUPFILE");
    EXPECT_EQ(form.value("?BAC:BACKUPSOURCE"), "/home/me/notes.txt");
    // An answer without files is a cancelled dialog. The field must end up empty here instead of
    // keeping the path picked a moment ago.
    driver.answerNext(rt::FileAnswer{});
    form.press("?LOOKUPFILE");
    EXPECT_EQ(form.value("?BAC:BACKUPSOURCE"), "");
}

} // namespace
