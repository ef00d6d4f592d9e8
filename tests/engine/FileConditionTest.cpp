/*
 * Checks how the state of a watched file or folder decides whether an alarm acts. The table-driven
 * test puts a real file or folder on disk, reads its stamp through currentStamp, stores a baseline
 * derived from that same stamp, then asks FileConditionHolds for the verdict. Two further tests
 * pass hand-made stamps and need no disk, and the last two check how watchedFileStamp finds a file
 * and reads its date, time and size.
 */
#include "engine/FileCondition.h"

#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

namespace fs = std::filesystem;

// What the alarm remembers from before. Empty stores nothing; the last three store the present
// stamp with a single field altered, so a row shows which field its condition looks at.
enum class Baseline { Empty, Current, OlderTime, OlderDate, OtherSize };

struct Case {
    WatchFileCondition condition;
    bool present;
    Baseline baseline;
    bool acts;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// The baseline is not printed: the two DateChanged rows with a file present read alike and differ
// only by their index.
void PrintTo(const Case& c, std::ostream* out) {
    *out << "condition " << static_cast<int>(c.condition) << (c.present ? " present" : " missing");
}

class FileConditionCase : public ::testing::TestWithParam<Case> {
protected:
    testing_support::TempDataFolder folder;
};

TEST_P(FileConditionCase, ActsOnlyWhenTheConditionHolds) {
    const Case& c = GetParam();
    const bool onFolder = c.condition == WatchFileCondition::FolderChanged;
    const std::string name = onFolder ? "watched" : "watched.txt";
    if (c.present) {
        if (onFolder)
            fs::create_directory(folder.file(name));
        else
            folder.write(name, std::string(3000, 'x')); // 2.9 kilobytes
    }
    Alarms alarm;
    alarm.FgConditional = 1;
    alarm.WatchFile = folder.file(name).string();
    alarm.WatchFileCondition = static_cast<std::uint16_t>(c.condition);
    // In kilobytes: 3000 / 1024 is about 2.93, above 2, so the LargerThanSize row with a file
    // present acts.
    alarm.WatchFileEnteredSize = 2;
    const std::optional<FileStamp> now = currentStamp(alarm, folder.path());
    ASSERT_EQ(now.has_value(), c.present);
    // The default stamp stands in only when nothing is there, and each such row uses
    // Baseline::Empty, so no baseline is built from it.
    const FileStamp seen = now.value_or(FileStamp{});
    switch (c.baseline) {
    case Baseline::Empty:
        break;
    case Baseline::Current:
        takeBaseline(alarm, now);
        break;
    case Baseline::OlderTime:
        // Times count hundredths of a second, so the baseline is one second older with date and
        // size equal.
        takeBaseline(alarm, FileStamp{seen.date, seen.time - 100, seen.size});
        break;
    case Baseline::OlderDate:
        takeBaseline(alarm, FileStamp{seen.date - 1, seen.time, seen.size});
        break;
    case Baseline::OtherSize:
        takeBaseline(alarm, FileStamp{seen.date, seen.time, seen.size + 1});
        break;
    }
    EXPECT_EQ(FileConditionHolds(alarm, now), c.acts);
}

using C = WatchFileCondition;
// Rows come in contrasting groups. DateChanged must ignore a baseline that differs only in time,
// and TimeChanged one that differs only in date, which proves that each compares its own field
// alone.
INSTANTIATE_TEST_SUITE_P(EveryCondition, FileConditionCase,
                         ::testing::Values(Case{C::FileExists, true, Baseline::Current, true},
                                           Case{C::FileExists, false, Baseline::Empty, false},
                                           Case{C::DateOrTimeChanged, true, Baseline::OlderTime, true},
                                           Case{C::DateOrTimeChanged, true, Baseline::Current, false},
                                           Case{C::DateOrTimeChanged, false, Baseline::Empty, false},
                                           Case{C::DateChanged, true, Baseline::OlderDate, true},
                                           Case{C::DateChanged, true, Baseline::OlderTime, false},
                                           Case{C::DateChanged, false, Baseline::Empty, false},
                                           Case{C::TimeChanged, true, Baseline::OlderTime, true},
                                           Case{C::TimeChanged, true, Baseline::OlderDate, false},
                                           Case{C::TimeChanged, false, Baseline::Empty, false},
                                           Case{C::SizeChanged, true, Baseline::OtherSize, true},
                                           Case{C::SizeChanged, true, Baseline::Current, false},
                                           Case{C::SizeChanged, false, Baseline::Empty, false},
                                           Case{C::LargerThanSize, true, Baseline::Empty, true},
                                           Case{C::LargerThanSize, false, Baseline::Empty, false},
                                           Case{C::FileMissing, true, Baseline::Empty, false},
                                           Case{C::FileMissing, false, Baseline::Empty, true},
                                           Case{C::DateAndTimeUnchanged, true, Baseline::Current, true},
                                           Case{C::DateAndTimeUnchanged, true, Baseline::OlderTime, false},
                                           Case{C::DateAndTimeUnchanged, false, Baseline::Empty, false},
                                           Case{C::FolderChanged, true, Baseline::OlderTime, true},
                                           Case{C::FolderChanged, true, Baseline::Current, false},
                                           Case{C::FolderChanged, false, Baseline::Empty, false}));

// The stored baseline makes the difference: the table's FolderChanged row with no folder and no
// baseline does not act, while a folder seen before and now gone does.
TEST(FileCondition, FolderThatDisappearedCountsAsChanged) {
    Alarms alarm;
    alarm.WatchFileCondition = static_cast<std::uint16_t>(WatchFileCondition::FolderChanged);
    takeBaseline(alarm, FileStamp{81000, 5000, 0});
    EXPECT_TRUE(FileConditionHolds(alarm, std::nullopt));
}

// 2048 bytes are exactly 2 kilobytes and not larger; 2049 are just over. Division in whole numbers
// would give 2 for both and miss the second.
TEST(FileCondition, LargerThanComparesKilobytesWithFractions) {
    Alarms alarm;
    alarm.WatchFileCondition = static_cast<std::uint16_t>(WatchFileCondition::LargerThanSize);
    alarm.WatchFileEnteredSize = 2;
    EXPECT_FALSE(FileConditionHolds(alarm, FileStamp{1, 1, 2048}));
    EXPECT_TRUE(FileConditionHolds(alarm, FileStamp{1, 1, 2049}));
}

TEST(FileStamp, StampIsTheLastWriteInLocalTimeAndTheSize) {
    testing_support::TempDataFolder folder;
    folder.write("report.txt", "12345");
    const auto written = fs::last_write_time(folder.file("report.txt"));
    // to_time_t takes only the system clock's own precision, which the converted file time need
    // not have, hence the cast.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(
            std::chrono::file_clock::to_sys(written)));
    std::tm local{};
    localtime_r(&seconds, &local);
    const std::optional<FileStamp> stamp = watchedFileStamp("report.txt   ", folder.path());
    ASSERT_TRUE(stamp);
    // std::tm counts months from 0 and years from 1900, so both are shifted before the comparison.
    EXPECT_EQ(stamp->date, core::makeDate(local.tm_mon + 1, local.tm_mday, local.tm_year + 1900));
    EXPECT_EQ(core::clockTimeOf(stamp->time).hours, local.tm_hour);
    EXPECT_EQ(core::clockTimeOf(stamp->time).minutes, local.tm_min);
    EXPECT_EQ(stamp->size, 5) << "a relative name is found in the data folder, trailing blanks ignored";
}

TEST(FileStamp, WildcardsPickTheFileWrittenLast) {
    testing_support::TempDataFolder folder;
    folder.write("a.log", "older");
    folder.write("b.log", "newest!");
    folder.write("c.txt", "not matched, written last of all");
    const auto base = fs::last_write_time(folder.file("a.log"));
    // Explicit times keep the order from depending on how fast the files were written: b.log ends
    // up an hour newer than a.log, while c.txt stays newer than both but does not match.
    fs::last_write_time(folder.file("a.log"), base - std::chrono::hours(2));
    fs::last_write_time(folder.file("b.log"), base - std::chrono::hours(1));
    fs::create_directory(folder.file("d.log")); // a folder never counts as a file
    const std::optional<FileStamp> stamp =
        watchedFileStamp((folder.path() / "*.log").string(), folder.path());
    ASSERT_TRUE(stamp);
    // Seven bytes is "newest!" in b.log; a.log would give 5.
    EXPECT_EQ(stamp->size, 7);
    EXPECT_FALSE(watchedFileStamp((folder.path() / "*.none").string(), folder.path()));
    // A folder named outright gives no stamp either, not just one met through a wildcard.
    EXPECT_FALSE(watchedFileStamp((folder.path() / "d.log").string(), folder.path()));
    EXPECT_FALSE(watchedFileStamp("", folder.path()));
}

} // namespace
