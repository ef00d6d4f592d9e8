// A folder of an earlier version's data beside the test's own data folder, written under the earlier
// layouts as that version would have written it, and the current files the imports fill.
#pragma once

#include "data/Alarms.h"
#include "data/Dictionary.h"
#include "data/RecTypes.h"
#include "data/ThreadFileObjects.h"
#include "exchange/earlier/ImportSteps.h"
#include "exchange/earlier/OldVersionFiles.h"
#include "platform/store/KeyedFile.h"
#include "settings/Globals.h"
#include "tests/support/ProgramTest.h"

#include <fstream>
#include <iterator>
#include <vector>

// The fields every old alarm and log entry has, each set to a value of its own, so a field left behind shows.
template <class Old> void fillCommonOldFields(Old& old, std::int32_t zozodNo) {
    // RecurType, RecurValue, Action and FgDone are left to the caller, because alarms and log
    // entries need different values there.
    old.ZozodNo = zozodNo;
    old.FromDate = 80001;
    old.NextZozodDate = 80002;
    old.ToDate = 80003;
    // Alternating days make a shifted or reversed copy of part of the array show, as a row of
    // equal values would not.
    old.DaysOfWeek = {1, 0, 1, 0, 1, 0, 1};
    old.AtTime = 3600001;
    old.Note = "Water the plants";
    old.Parameters = "/usr/bin/watering";
    old.WorkDirectory = "/home/ann/garden";
    old.SoundFile = "/home/ann/bell.wav";
    old.FgPlaySound = 1;
    old.FromTime = 100;
    old.ToTime = 8000000;
    old.SkipMissedAlarms = 1;
    old.FgConditional = 1;
    old.WatchFile = "/home/ann/flag";
    old.WatchFileCondition = 4;
    // The largest signed 32-bit value, so a copy through a narrower type would be seen.
    old.WatchFileEnteredSize = 2147483647;
    old.WatchFileLastDateStamp = 79000;
    old.WatchFileLastTimeStamp = 5000;
    old.WatchFileLastSize = 123456;
    old.FgRunMinimised = 1;
}

// Serves alarms and log entries alike. ZozodNo is not compared, because an alarm gets a new number
// and an entry the number of its imported alarm; each caller checks that itself.
template <class Old, class Current> void expectCommonOldFields(const Old& old, const Current& current) {
    EXPECT_EQ(current.FromDate, old.FromDate);
    EXPECT_EQ(current.NextZozodDate, old.NextZozodDate);
    EXPECT_EQ(current.ToDate, old.ToDate);
    EXPECT_EQ(current.DaysOfWeek, old.DaysOfWeek);
    EXPECT_EQ(current.AtTime, old.AtTime);
    EXPECT_EQ(current.RecurType, old.RecurType);
    EXPECT_EQ(current.RecurValue, old.RecurValue);
    EXPECT_EQ(current.Note, old.Note.str());
    EXPECT_EQ(current.Action, old.Action);
    EXPECT_EQ(current.Parameters, old.Parameters.str());
    EXPECT_EQ(current.WorkDirectory, old.WorkDirectory.str());
    EXPECT_EQ(current.FgDone, old.FgDone);
    EXPECT_EQ(current.SoundFile, old.SoundFile.str());
    EXPECT_EQ(current.FgPlaySound, old.FgPlaySound);
    EXPECT_EQ(current.FromTime, old.FromTime);
    EXPECT_EQ(current.ToTime, old.ToTime);
    EXPECT_EQ(current.SkipMissedAlarms, old.SkipMissedAlarms);
    EXPECT_EQ(current.FgConditional, old.FgConditional);
    EXPECT_EQ(current.WatchFile, old.WatchFile.str());
    EXPECT_EQ(current.WatchFileCondition, old.WatchFileCondition);
    EXPECT_EQ(current.WatchFileEnteredSize, old.WatchFileEnteredSize);
    EXPECT_EQ(current.WatchFileLastDateStamp, old.WatchFileLastDateStamp);
    EXPECT_EQ(current.WatchFileLastTimeStamp, old.WatchFileLastTimeStamp);
    EXPECT_EQ(current.WatchFileLastSize, old.WatchFileLastSize);
    EXPECT_EQ(current.FgRunMinimised, old.FgRunMinimised);
    if constexpr (requires { old.FTPFGDELETE; }) {
        EXPECT_EQ(current.RecurseSubDirectories, old.RecurseSubDirectories);
        EXPECT_EQ(current.MaxZipSize, old.MaxZipSize);
        EXPECT_EQ(current.FTPProfileCode, old.FTPProfileCode);
        EXPECT_EQ(current.FTPDestinationDirectory, old.FTPDestinationDirectory.str());
        // The one field here whose name changed: the old FTPFGDELETE must arrive in
        // FTPFgSourceActionAfterTransfer with the same value.
        EXPECT_EQ(current.FTPFgSourceActionAfterTransfer, old.FTPFGDELETE);
        EXPECT_EQ(current.FTPFgOverwriteExisting, old.FTPFgOverwriteExisting);
        EXPECT_EQ(current.FTPTransferLessThanDaysOld, old.FTPTransferLessThanDaysOld);
        EXPECT_EQ(current.FTPTransferFilesLessThanHoursOld, old.FTPTransferFilesLessThanHoursOld);
        EXPECT_EQ(current.FTPTransferFilesLessThanMinsOld, old.FTPTransferFilesLessThanMinsOld);
        EXPECT_EQ(current.FTPFileSpec, old.FTPFileSpec.str());
        EXPECT_EQ(current.FTPFgUpload, old.FTPFgUpload);
    }
    // These two fields have no counterpart in the old records, so they must arrive empty and 0
    // whatever the version.
    EXPECT_TRUE(current.FTPAppendToSourceAfterTransfer.empty());
    EXPECT_EQ(current.FgPopUpNote, 0);
}

// The fields 4.0 appended to alarms and log entries alike.
template <class Old> void fillFourPointZeroFields(Old& old) {
    // The 3.0 alarms have these first four fields too, but the log entries gain them only with
    // 4.0. For a 4.0 alarm they are thus set twice, to the same values.
    old.CommandLine = "--quiet";
    old.AutoSnooze = 15;
    old.AutoSnoozePeriod = 4999;
    old.RepeatSound = 3;
    old.RecurseSubDirectories = 1;
    // Has a fraction, so a copy through a whole number would be noticed.
    old.MaxZipSize = 12.5;
    old.BackupType = 1;
    old.volume = 40;
    // Tests about FTP profiles set a code of their own; the others then need no profile file.
    old.FTPProfileCode = 0;
    old.FTPDestinationDirectory = "/upload";
    old.FTPFGDELETE = 1;
    old.FTPFgOverwriteExisting = 2;
    old.FTPTransferLessThanDaysOld = 7;
    old.FTPTransferFilesLessThanHoursOld = 8;
    old.FTPTransferFilesLessThanMinsOld = 9;
    old.FTPFileSpec = "*.txt";
    old.FTPFgUpload = 1;
}

// The old folder lies inside the test's own data folder, so both are found from one path. Derived
// tests write old files with writeOld, run an import through runToEnd and read the current files
// back with allOf.
class OldVersionTest : public testing_support::ProgramTest {
protected:
    OldVersionTest() : ProgramTest(kThreadFileObjects) {
        std::filesystem::create_directories(oldFolder());
        lockGlobals()->DataFolder = folder.path();
        // The alarms' value check looks their recurrence types up here, as the program writes them at start.
        auto& recTypes = Access<RecTypes>();
        // The alarms in these tests use recurrence type 3, so without these records the value
        // check would have nothing to find for them.
        for (std::uint16_t code = 0; code <= 15; ++code) {
            recTypes.record() = RecTypes{code, "type " + std::to_string(code)};
            EXPECT_EQ(recTypes.insert(), store::Status::Ok);
        }
    }

    std::filesystem::path oldFolder() const { return folder.path() / "old"; }
    OldVersionFiles oldFiles() const { return OldVersionFilesIn(oldFolder().string()); }

    // Adds to whatever the file already holds and creates it if it is missing. A test that wants
    // to start again, or to use another layout at the same path, must remove the file first. The
    // records go in one by one in the given order, which matters for logs, where the position
    // marks an entry's origin.
    template <class Rec> void writeOld(const std::filesystem::path& path, const std::vector<Rec>& records) {
        const auto& layout = Rec::layout();
        store::KeyedFile file(layout, layout.label());
        ASSERT_EQ(file.open(path, store::OpenMode::Shared), store::Status::Ok);
        for (const Rec& record : records) {
            store::Row row;
            // Converts the record through its own old layout, so the file holds what that
            // version's field list describes.
            layout.toValues(record, row.values);
            int clash = -1;
            ASSERT_EQ(file.table().insert(row, clash), store::Status::Ok);
        }
    }

    // Runs an opened import to its end, as its progress window would; the count it reports.
    static std::uint32_t runToEnd(ImportSteps& import) {
        // Steps until nothing is left, then finishes, and only then reads the count. Small
        // portions make a longer import pass through several calls, so it has to keep its place
        // between them.
        while (import.step(7)) {
        }
        import.finish();
        return import.imported();
    }

    template <class Rec> std::vector<Rec> allOf(const char* key) {
        std::vector<Rec> records;
        auto& files = Access<Rec>();
        // Choosing the key also sets the order of the result. If the key cannot be used the list
        // is empty, which is one reason tests check the size before they index.
        if (files.setOrder(key) != store::Status::Ok)
            return records;
        // Reads until the status is no longer Ok, copying each record, because the next read
        // reuses the same buffer.
        while (files.next() == store::Status::Ok)
            records.push_back(files.record());
        return records;
    }

    static std::string contentOf(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};
