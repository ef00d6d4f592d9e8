// Alarms of the earlier versions taken over with their notes, backup lines and FTP profiles, from fixture
// folders written under each earlier layout.
#include "tests/exchange/earlier/OldVersionFixture.h"

#include "data/Backup.h"
#include "data/FTPProfiles.h"
#include "data/PreviousVersionAlarms.h"
#include "data/PreviousVersionSideFiles.h"
#include "data/PrimingDefaults.h"
#include "data/ZozodRTF.h"
#include "exchange/earlier/OldAlarmsImport.h"
#include "settings/PasswordCipher.h"
#include "tests/support/OtherWriter.h"

using store::Status;

namespace {

// Every field an old alarm has set to a value of its own, so a field left behind shows.
template <class Old> Old fullOldAlarm(std::int32_t number) {
    // FgDone is not set here, so a test that needs a finished alarm marks its own copy. The
    // optional fields are picked by asking whether the layout has them, not by a version number.
    Old old;
    fillCommonOldFields(old, number);
    // These three values feed the derived texts checked in expectTakenOver: Action 1 must arrive
    // described as "Program", and RecurType 3 with RecurValue 2 as "2 Days".
    old.RecurType = 3;
    old.RecurValue = 2;
    old.Action = 1;
    // The test is made at compile time, and the branch is discarded for a layout without the
    // field. One template can therefore serve v2Alarms, which has no CommandLine, as well as the
    // later ones.
    if constexpr (requires { old.CommandLine; }) {
        // Notes stay switched off unless a test turns them on, so the other tests need no notes
        // file.
        old.FgUseRTFNote = 0;
        old.CommandLine = "--quiet";
        old.AutoSnooze = 15;
        old.AutoSnoozePeriod = 4999;
        old.RepeatSound = 3;
    }
    if constexpr (requires { old.FTPFGDELETE; }) {
        // Sets the fields 4.0 shares between alarms and log entries. The colours and type face
        // below belong to alarms alone, so they are filled here.
        fillFourPointZeroFields(old);
        // Differs from the pop-up colour that SetUp chooses, so an import that fell back to the
        // default instead of copying would fail.
        old.BackgroundColour = "12345";
        old.TextColour = "255";
        old.TextTypeFace = "Serif";
        old.TextSize = 14;
        old.TextCharSet = 1;
        old.TextSyle = 700;
    }
    return old;
}

// The current ZozodNo is left out of the comparison because an import gives each alarm a new
// number. The old number must survive in ImportedZozodNo, and it is what later imports recognise
// the alarm by.
template <class Old> void expectTakenOver(const Old& old, const Alarms& alarm) {
    expectCommonOldFields(old, alarm);
    EXPECT_EQ(alarm.ImportedZozodNo, old.ZozodNo);
    EXPECT_EQ(alarm.ActionDesc, "Program");
    EXPECT_EQ(alarm.RecurrenceDesc, "2 Days");
    if constexpr (requires { old.CommandLine; }) {
        EXPECT_EQ(alarm.FgUseRTFNote, old.FgUseRTFNote);
        EXPECT_EQ(alarm.CommandLine, old.CommandLine.str());
        EXPECT_EQ(alarm.AutoSnooze, old.AutoSnooze);
        EXPECT_EQ(alarm.AutoSnoozePeriod, old.AutoSnoozePeriod);
        EXPECT_EQ(alarm.RepeatSound, old.RepeatSound);
    } else {
        // The 2.1 layout has no snooze or command line fields, so the alarm must arrive with them
        // empty, not with values left in the record by an earlier insert.
        EXPECT_EQ(alarm.AutoSnooze, 0);
        EXPECT_TRUE(alarm.CommandLine.empty());
    }
    if constexpr (requires { old.FTPFGDELETE; }) {
        // Holds for the BackupType 1 that the fixture sets. A 4.0 value of 2 is converted to 3, so
        // an alarm with that value cannot go through this check.
        EXPECT_EQ(alarm.BackupType, old.BackupType);
        EXPECT_EQ(alarm.volume, old.volume);
        EXPECT_EQ(alarm.BackgroundColour, old.BackgroundColour.str());
        EXPECT_EQ(alarm.TextColour, old.TextColour.str());
        EXPECT_EQ(alarm.TextTypeFace, old.TextTypeFace.str());
        EXPECT_EQ(alarm.TextSize, old.TextSize);
        EXPECT_EQ(alarm.TextCharSet, old.TextCharSet);
        EXPECT_EQ(alarm.TextSyle, old.TextSyle);
    } else {
        // Versions without a volume played their sounds: the alarm still plays it, at full volume.
        EXPECT_EQ(alarm.volume, 100);
        EXPECT_EQ(alarm.BackupType, 0);
        EXPECT_EQ(alarm.FTPFgUpload, 0);
        // Older layouts carry no colour of their own, so the alarm takes the preference in force
        // during the import, which SetUp fixes.
        EXPECT_EQ(alarm.BackgroundColour, popUpNoteColor());
    }
    EXPECT_EQ(alarm.SnoozedCount, 0u);
}

class OldAlarmsImportTest : public OldVersionTest {
protected:
    // Gives the default colour a known value, so that the check for versions without colours
    // compares against something the test chose.
    void SetUp() override { setPopUpNoteColor("4259584"); }

    // Opens the old files afresh on each call, so a second call reads them from the start and
    // shows what a repeated import does. If the open yields no import, the status check has
    // already failed and 0 is returned.
    std::uint32_t import(int version, bool outstandingOnly = false) {
        OldFilesOpened opened = OpenOldAlarmsImport(version, oldFiles(), outstandingOnly);
        EXPECT_EQ(opened.status, Status::Ok);
        return opened.import ? runToEnd(*opened.import) : 0;
    }

    // In order of the current number, which is the order of import. That is why tests may index
    // the result by position.
    std::vector<Alarms> alarms() { return allOf<Alarms>(Alarms::KeyZozodNo); }

    void addProfile(std::uint16_t code, const std::string& host, const std::string& password) {
        auto& profiles = Access<FTPProfiles>();
        // Clears the shared record first, so nothing from the profile inserted before it leaks
        // into this one.
        profiles.record() = FTPProfiles{};
        profiles.record().ProfileCode = code;
        profiles.record().Desc = "Current";
        profiles.record().Hostname = host;
        profiles.record().Port = 21;
        // Sealed with the cipher of the test's data folder, as current profiles are kept. The
        // import has to open it before it can compare it with the plain password in an old
        // profile.
        profiles.record().Password = PasswordCipher(folder.path()).seal(password);
        ASSERT_EQ(profiles.insert(), Status::Ok);
    }

    store::ScopedRecordingErrorSink errors;
};

TEST_F(OldAlarmsImportTest, EachVersionsAlarmArrivesFieldByFieldUnderANewNumber) {
    writeOld(oldFiles().alarms, std::vector<v2Alarms>{fullOldAlarm<v2Alarms>(5)});
    EXPECT_EQ(import(2), 1u);
    // All versions use the same path for their alarms, so the file must go before another layout
    // can be written there.
    std::filesystem::remove(oldFiles().alarms);
    writeOld(oldFiles().alarms, std::vector<v3Alarms>{fullOldAlarm<v3Alarms>(6)});
    EXPECT_EQ(import(3), 1u);
    std::filesystem::remove(oldFiles().alarms);
    writeOld(oldFiles().alarms, std::vector<v4Alarms>{fullOldAlarm<v4Alarms>(7)});
    EXPECT_EQ(import(4), 1u);

    const std::vector<Alarms> stored = alarms();
    ASSERT_EQ(stored.size(), 3u);
    // Numbering follows the order of import: the old numbers 5, 6 and 7 become 1, 2 and 3.
    EXPECT_EQ(stored[0].ZozodNo, 1);
    EXPECT_EQ(stored[2].ZozodNo, 3);
    {
        SCOPED_TRACE("2.1");
        expectTakenOver(fullOldAlarm<v2Alarms>(5), stored[0]);
    }
    {
        SCOPED_TRACE("3.0");
        expectTakenOver(fullOldAlarm<v3Alarms>(6), stored[1]);
    }
    {
        SCOPED_TRACE("4.0");
        expectTakenOver(fullOldAlarm<v4Alarms>(7), stored[2]);
    }
    EXPECT_TRUE(errors->shown().empty());
}

TEST_F(OldAlarmsImportTest, AnAlarmIsTakenOverOnceWhicheverVersionItComesFrom) {
    writeOld(oldFiles().alarms, std::vector<v2Alarms>{fullOldAlarm<v2Alarms>(5), fullOldAlarm<v2Alarms>(6)});
    EXPECT_EQ(import(2), 2u);
    EXPECT_EQ(import(2), 0u);
    std::filesystem::remove(oldFiles().alarms);
    writeOld(oldFiles().alarms, std::vector<v3Alarms>{fullOldAlarm<v3Alarms>(5), fullOldAlarm<v3Alarms>(9)});
    // Number 5 already came in from 2.1, so only 9 is new. The old number alone decides, even
    // though the record now comes from another version.
    EXPECT_EQ(import(3), 1u);

    std::vector<std::int32_t> imported;
    for (const Alarms& alarm : alarms())
        imported.push_back(alarm.ImportedZozodNo);
    EXPECT_EQ(imported, (std::vector<std::int32_t>{5, 6, 9}));
}

TEST_F(OldAlarmsImportTest, OutstandingOnlyLeavesDoneAlarmsOutAndUncounted) {
    v2Alarms done = fullOldAlarm<v2Alarms>(2);
    done.FgDone = 1;
    writeOld(oldFiles().alarms, std::vector<v2Alarms>{fullOldAlarm<v2Alarms>(1), done});
    EXPECT_EQ(import(2, true), 1u);
    ASSERT_EQ(alarms().size(), 1u);
    // The first alarm is already there, so the wider second run adds just the done one. This also
    // shows that the first run left no mark that would block it later.
    EXPECT_EQ(import(2, false), 1u);
    ASSERT_EQ(alarms().size(), 2u);
    EXPECT_EQ(alarms()[1].FgDone, 1);
}

TEST_F(OldAlarmsImportTest, NotesAreTakenOverOnlyForAlarmsThatUseThemOneNotePerAlarm) {
    // Three cases: the flag with notes present, notes present without the flag, and the flag
    // without a note.
    v3Alarms withNotes = fullOldAlarm<v3Alarms>(1);
    withNotes.FgUseRTFNote = 1;
    v3Alarms flagOff = fullOldAlarm<v3Alarms>(2);
    v3Alarms flagOnNoNote = fullOldAlarm<v3Alarms>(3);
    flagOnNoNote.FgUseRTFNote = 1;
    writeOld(oldFiles().alarms, std::vector<v3Alarms>{withNotes, flagOff, flagOnNoNote});
    // Alarm 1 has two notes and the first one wins. The note of alarm 2 is ignored because its
    // flag is off.
    writeOld(oldFiles().notes, std::vector<v3ZozodRTF>{{1, "{\\rtf1 first}"}, {1, "{\\rtf1 second}"},
                                                       {2, "{\\rtf1 unused}"}});
    // The missing note of alarm 3 neither stops that alarm nor reports an error, so all three
    // count.
    EXPECT_EQ(import(3), 3u);

    const std::vector<ZozodRTF> notes = allOf<ZozodRTF>(ZozodRTF::KEYZozodNo);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].ZozodNo, 1);
    EXPECT_EQ(notes[0].MemoStr, "{\\rtf1 first}");
    EXPECT_TRUE(errors->shown().empty());
}

TEST_F(OldAlarmsImportTest, BackupAlarmBringsItsLinesAndItsCompressionMeansTheSame) {
    v4Alarms backup = fullOldAlarm<v4Alarms>(4);
    backup.Action = 4;
    backup.BackupType = 2;
    v4Alarms other = fullOldAlarm<v4Alarms>(8);
    writeOld(oldFiles().alarms, std::vector<v4Alarms>{backup, other});
    // The line for alarm 8 must stay behind, because that alarm's Action is 1 and not the backup
    // action 4.
    writeOld(oldFiles().backup, std::vector<v4Backup>{{4, "/home/ann/docs", 0}, {4, "*.tmp", 1}, {8, "/x", 0}});
    EXPECT_EQ(import(4), 2u);

    const std::vector<Alarms> stored = alarms();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].BackupType, 3); // "Compress Each Folder"
    const std::vector<Backup> lines = allOf<Backup>(Backup::KEYZozodNoSource);
    ASSERT_EQ(lines.size(), 2u);
    // Lines must point at the alarm's new number. Old alarm 4 is the first one stored here, so a
    // line that kept 4 would belong to no alarm.
    EXPECT_EQ(lines[0].ZozodNo, stored[0].ZozodNo);
    EXPECT_EQ(lines[0].BackupSource, "/home/ann/docs");
    EXPECT_EQ(lines[0].FgType, 0);
    EXPECT_EQ(lines[1].BackupSource, "*.tmp");
    EXPECT_EQ(lines[1].FgType, 1);
}

TEST_F(OldAlarmsImportTest, FtpProfilesComeAlongWithoutEverReplacingACurrentOne) {
    addProfile(3, "ftp.current.example", "current-secret");
    addProfile(4, "ftp.same.example", "same-secret");
    std::vector<v4Alarms> old;
    // Each pair is an alarm number and its profile code. Code 3 appears twice to show that both
    // alarms follow one renumbered profile instead of making two.
    for (const auto& [number, code] : std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 3}, {4, 4}, {5, 6}}) {
        v4Alarms alarm = fullOldAlarm<v4Alarms>(number);
        alarm.Action = 7;
        alarm.FTPProfileCode = static_cast<std::uint16_t>(code);
        old.push_back(alarm);
    }
    writeOld(oldFiles().alarms, old);
    // Shares its code with a current profile but names another server, so it needs a new code.
    // Code 1 is free, yet the next code expected is 5, one above the highest stored.
    v4FTPProfiles clash{3, "Old office", "ftp.old.example", 2121, "ann", "old-secret", "/in"};
    v4FTPProfiles same{4, "Current", "ftp.same.example", 21, "", "same-secret", ""};
    v4FTPProfiles fresh{2, "Fresh", "ftp.fresh.example", 2121, "bob", "fresh-secret", "/"};
    writeOld(oldFiles().profiles, std::vector<v4FTPProfiles>{fresh, clash, same});
    EXPECT_EQ(import(4), 5u);

    std::vector<std::uint16_t> codes;
    for (const Alarms& alarm : alarms())
        codes.push_back(alarm.FTPProfileCode);
    // 2 is new and keeps its code; the old 3 is another server than the current 3, so it comes in as 5 and
    // both its alarms follow it; 4 is the same server; 6 exists nowhere and is kept as it was.
    EXPECT_EQ(codes, (std::vector<std::uint16_t>{2, 5, 5, 4, 6}));

    const std::vector<FTPProfiles> profiles = allOf<FTPProfiles>(FTPProfiles::KEYProfileCode);
    ASSERT_EQ(profiles.size(), 4u);
    EXPECT_EQ(profiles[0].ProfileCode, 2);
    EXPECT_EQ(profiles[0].Port, 2121);
    EXPECT_EQ(profiles[0].Hostname, "ftp.fresh.example");
    EXPECT_EQ(profiles[0].fgPassive, 0);
    // The old record held the password in plain text. It must be sealed on the way in and still
    // open to the same text.
    EXPECT_TRUE(PasswordCipher::isSealed(profiles[0].Password.str()));
    EXPECT_EQ(PasswordCipher(folder.path()).open(profiles[0].Password.str()), "fresh-secret");
    EXPECT_EQ(profiles[1].Hostname, "ftp.current.example");
    EXPECT_EQ(profiles[3].ProfileCode, 5);
    EXPECT_EQ(profiles[3].Hostname, "ftp.old.example");
    EXPECT_EQ(profiles[3].DefaultFolder, "/in");

    // Taking the same folder over again, done alarms and all, adds no profile a second time.
    EXPECT_EQ(import(4), 0u);
    // The old profile 3 still clashes with the current 3, so an import that added it again would
    // leave a fifth profile here.
    EXPECT_EQ(allOf<FTPProfiles>(FTPProfiles::KEYProfileCode).size(), 4u);
}

TEST_F(OldAlarmsImportTest, RecordThatCannotBeStoredLeavesNothingBehindAndIsNotCounted) {
    v4Alarms badValue = fullOldAlarm<v4Alarms>(1);
    // The fixture's usual value is 4. With 40 the alarm itself is refused by the value check.
    badValue.WatchFileCondition = 40;
    v4Alarms badLine = fullOldAlarm<v4Alarms>(2);
    badLine.Action = 4;
    v4Alarms good = fullOldAlarm<v4Alarms>(3);
    writeOld(oldFiles().alarms, std::vector<v4Alarms>{badValue, badLine, good});
    // The alarm and its line "/a" are acceptable, and only the FgType 7 of "/b" is refused. The
    // failure therefore comes after part of the record has been stored.
    writeOld(oldFiles().backup, std::vector<v4Backup>{{2, "/a", 0}, {2, "/b", 7}});
    EXPECT_EQ(import(4), 1u);

    const std::vector<Alarms> stored = alarms();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].ImportedZozodNo, 3);
    // Finding "/a" here would mean that the alarm and its lines were not undone together.
    EXPECT_TRUE(allOf<Backup>(Backup::KEYZozodNoSource).empty());
    // One report for each refused alarm, and the good alarm after them is still imported.
    EXPECT_EQ(errors->shown().size(), 2u);
}

TEST_F(OldAlarmsImportTest, UnusableOldFilesAreRefusedAndNothingIsCopied) {
    const OldVersionFiles files = oldFiles();
    writeOld(oldFiles().alarms, std::vector<v4Alarms>{fullOldAlarm<v4Alarms>(1)});
    auto writeRandomBytes = [&](const std::filesystem::path& file) {
        // Replaces the valid file with bytes computed from their position, starting 7, 138, 13, so
        // each run sees the same content.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        for (int i = 0; i < 5000; ++i)
            out.put(static_cast<char>((i * 131 + 7) % 256));
    };

    EXPECT_EQ(OpenOldAlarmsImport(3, files, false).status, Status::LayoutMismatch);
    EXPECT_EQ(OpenOldAlarmsImport(2, files, false).status, Status::LayoutMismatch);
    {
        // The block matters: the other writer lets go at its end, and the opens that follow must
        // fail for their own reasons.
        testing_support::OtherWriter oldVersionRunning(files.alarms, 0);
        ASSERT_TRUE(oldVersionRunning.holds());
        EXPECT_EQ(OpenOldAlarmsImport(4, files, false).status, Status::TransactionBusy);
    }
    // The notes file is checked as well as the alarms file, even though the one alarm here does
    // not use notes.
    writeOld(files.notes, std::vector<v3ZozodRTF>{{1, "from 3.0"}});
    EXPECT_EQ(OpenOldAlarmsImport(4, files, false).status, Status::LayoutMismatch);
    std::filesystem::remove(files.notes);
    writeRandomBytes(files.alarms);
    EXPECT_EQ(OpenOldAlarmsImport(4, files, false).status, Status::Failed);

    EXPECT_TRUE(alarms().empty());
    // Opening must not create side files that the old folder lacks.
    EXPECT_FALSE(std::filesystem::exists(files.notes));
    EXPECT_FALSE(std::filesystem::exists(files.backup));
    // A refusal is told through the returned status alone, leaving it to the caller to inform the
    // user.
    EXPECT_TRUE(errors->shown().empty());
}

} // namespace
