/*
 * Checks which alarm and log files each record layout may open. Files are written directly under
 * an older, newer or neighbouring layout, then opened through the normal file objects. A lower
 * version of the current alarms file is opened with its data kept, while a mismatch must be
 * refused without changing a byte. Earlier program versions have file objects of their own, which
 * are given a path on opening.
 */
#include "tests/data/DataFolderFixture.h"

#include "data/Alarms.h"
#include "data/PreviousVersionAlarms.h"
#include "data/PreviousVersionLogs.h"
#include "platform/store/FileManager.h"
#include "platform/store/KeyedFile.h"

#include <fstream>
#include <sstream>

using store::Status;

namespace {

// The alarm record as structure version 16 had it: without the last field.
struct AlarmsVersion16 {
    // The order of the fields matters, because the tests fill this record by position: {4,
    // "Dentist", 45000} is number, note and date.
    std::int32_t ZozodNo = 0;
    store::String<1000> Note;
    std::int32_t NextZozodDate = 0;
};

// Built once on first use and kept for the life of the program, so the returned reference stays
// valid.
const store::RecordLayout<AlarmsVersion16>& version16() {
    static const auto layout = [] {
        store::RecordLayout<AlarmsVersion16> l("Alarms", "ALM", "ALARMS", 16);
        l.field("ALM:ZozodNo", &AlarmsVersion16::ZozodNo)
            .field("ALM:Note", &AlarmsVersion16::Note)
            .field("ALM:NextZozodDate", &AlarmsVersion16::NextZozodDate);
        l.addKey("ALM:KeyZozodNo", {"ALM:ZozodNo"}, true, true, 1);
        return l;
    }();
    return layout;
}

// Read in binary mode so that two results can be compared byte for byte.
std::string contentOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Writes a file under the given layout, as the version that used it would have.
template <class Rec>
void writeFile(const store::RecordLayout<Rec>& layout, const std::filesystem::path& path,
               const std::vector<Rec>& records) {
    // Works below the file objects, so a file can be made under a layout the program no longer
    // writes. The file object goes out of scope on return, before a test opens the same path.
    store::KeyedFile file(layout, layout.label());
    ASSERT_EQ(file.open(path, store::OpenMode::Shared), Status::Ok);
    for (const Rec& record : records) {
        store::Row row;
        // Converts the record to the row of values that the table stores.
        layout.toValues(record, row.values);
        int clash = -1;
        // A failed assertion leaves only this function; the calling test carries on.
        ASSERT_EQ(file.table().insert(row, clash), Status::Ok);
    }
}

} // namespace

using StructureVersions = DataFolderTest;

TEST_F(StructureVersions, AlarmsFileOfALowerVersionOpensWithItsRecordsAndNewFieldsEmpty) {
    writeFile(version16(), folder.file("ALARMS.tps"), {{4, "Dentist", 45000}, {9, "Backup", 45001}});
    auto& alarms = Access<Alarms>();
    ASSERT_EQ(alarms.open(), Status::Ok);
    alarms.record().ZozodNo = 9;
    ASSERT_EQ(alarms.fetch(Alarms::KeyZozodNo), Status::Ok);
    EXPECT_EQ(alarms.record().Note, "Backup");
    EXPECT_EQ(alarms.record().NextZozodDate, 45001);
    // Fields that version 16 lacked come back as zero or empty.
    EXPECT_EQ(alarms.record().FgPopUpNote, 0);
    EXPECT_TRUE(alarms.record().ActionDesc.empty());
    // Numbering carries on from the highest old record, so 9 is followed by 10.
    EXPECT_EQ(addAlarm(), 10);
}

TEST_F(StructureVersions, FourPointZeroAlarmsFileDoesNotOpenAsThreePointZeroAndIsLeftAlone) {
    const auto path = folder.file("alarms.tps");
    v4Alarms old;
    old.ZozodNo = 3;
    old.Note = "from 4.0";
    writeFile(v4Alarms::layout(), path, {old});
    // Taken before the refused openings, so any write they made would show in the later
    // comparison.
    const std::string before = contentOf(path);

    EXPECT_EQ(Access<v3Alarms>().open(path), Status::LayoutMismatch);
    EXPECT_EQ(Access<v2Alarms>().open(path), Status::LayoutMismatch);
    EXPECT_EQ(contentOf(path), before);
    // A mismatch on an earlier version's file is reported by status alone, with no message to the
    // user.
    EXPECT_TRUE(errors->shown().empty());

    auto& v4 = Access<v4Alarms>();
    // The matching layout still opens the file after both refusals, and its record is intact.
    ASSERT_EQ(v4.open(path), Status::Ok);
    ASSERT_EQ(v4.setOrder(v4Alarms::KeyZozodNo), Status::Ok);
    ASSERT_EQ(v4.next(), Status::Ok);
    EXPECT_EQ(v4.record().Note, "from 4.0");
    EXPECT_GT(v4.position(), 0);
}

TEST_F(StructureVersions, CurrentAlarmsFileIsNotTakenAsAnEarlierVersion) {
    addAlarm();
    EXPECT_EQ(Access<v4Alarms>().open(folder.file("ALARMS.tps")), Status::LayoutMismatch);
}

TEST_F(StructureVersions, EarlierVersionFileThatIsMissingIsNeverCreated) {
    // Unlike the direct open in writeFile, which creates its file, this one must report a missing
    // file and leave the folder as it was.
    EXPECT_EQ(Access<v4Alarms>().open(folder.file("alarms.tps")), Status::NotFound);
    EXPECT_FALSE(std::filesystem::exists(folder.file("alarms.tps")));
}

TEST_F(StructureVersions, LogsOfTwoPointOneAndThreePointZeroShareOneLayout) {
    const auto path = folder.file("alarmlog.tps");
    // Written under the 2.1 layout and opened as 3.0, which works only if the two agree; the 4.0
    // layout must refuse the same file.
    writeFile(v2ZozodLog::layout(), path, {v2ZozodLog{}});
    EXPECT_EQ(Access<V3ZozodLog>().open(path), Status::Ok);
    // An opened earlier file is held against every other opener until it is closed.
    Access<V3ZozodLog>().close();
    EXPECT_EQ(Access<V4ZozodLog>().open(path), Status::LayoutMismatch);
}

TEST_F(StructureVersions, FileOfANewerVersionIsRefusedAndLeftAlone) {
    auto& alarms = Access<Alarms>();
    ASSERT_EQ(alarms.open(), Status::Ok);
    alarms.close();
    {
        // Carries number 18 and a single field, so the file differs from the current layout in
        // both version and content.
        store::RecordLayout<AlarmsVersion16> newer("Alarms", "ALM", "ALARMS", 18);
        newer.field("ALM:ZozodNo", &AlarmsVersion16::ZozodNo);
        // The old file has to go first, so that the open below creates a new one under the newer
        // layout.
        std::filesystem::remove(folder.file("ALARMS.tps"));
        store::KeyedFile file(newer, "Alarms");
        ASSERT_EQ(file.open(folder.file("ALARMS.tps"), store::OpenMode::Shared), Status::Ok);
    }
    const std::string before = contentOf(folder.file("ALARMS.tps"));
    EXPECT_EQ(alarms.open(), Status::LayoutMismatch);
    EXPECT_EQ(contentOf(folder.file("ALARMS.tps")), before);
    // The current file, unlike those of earlier versions, does tell the user about the refusal,
    // and exactly once.
    ASSERT_EQ(errors->shown().size(), 1u);
    EXPECT_EQ(errors->shown()[0].title, "File Access Error");
}
