/*
 * Runs backups of a small source tree into a temporary destination and checks the archives or
 * copied folder that come out. The fixture writes the tree and notes, as it goes, which files a
 * backup should contain, so each test can compare the result with that record byte for byte.
 * Archives are read by a Python script, independently of the code that wrote them, and are
 * unpacked side by side into one folder. The tests cover the grouping into archives, plain
 * copying, name clashes, the size limit and a missing source.
 */
#include "utils/dalmoutils/Backup.h"
#include "utils/dalmoutils/JobError.h"

#include "tests/support/TempDataFolder.h"
#include "tests/utils/dalmoutils/TestProcesses.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace dalmo {
namespace {
namespace fs = std::filesystem;
using dalmo_test::fileContent;
using dalmo_test::randomBytes;
using dalmo_test::writeFile;

// A fixed stamp makes the names of archives and folders predictable, and lets two backups fall
// into the same second.
constexpr const char* kStamp = "20240102_030405";

// Every file under the folder by its path from there, with its content.
std::map<std::string, std::string> filesUnder(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(folder).generic_string()] = fileContent(entry.path());
    return files;
}

// Directory iteration has no defined order, so the names are sorted to make comparisons stable.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class BackupFixture : public testing::Test {
protected:
    BackupFixture() {
        write("Data/a.txt", "alpha\n");
        // The name has letters outside ASCII and a blank, to show that both survive the archive
        // and that its listing is split correctly.
        write("Data/\xC3\xA4 \xC3\x9F.txt", "umlaut name\n");
        write("Data/skip.tmp", "scratch");
        write("Data/letters/one.txt", "one\r\n");
        write("Data/letters/2024/two.bin", randomBytes(20000, 2));
        write("Data/letters/2024/deep/three.txt", "three");
        write("Data/cache/c.txt", "cached");
        fs::create_directories(destination());
    }

    // The condition repeats the exclusions set in job(). If one changes, the other must follow, or
    // expected_ no longer describes what a backup holds.
    void write(const std::string& name, const std::string& content) {
        writeFile(sources() / name, content);
        if (!name.ends_with(".tmp") && !name.starts_with("Data/cache"))
            expected_[name] = content;
    }

    fs::path sources() const { return folder_.path() / "src"; }
    fs::path destination() const { return folder_.path() / "dest"; }
    fs::path unpacked() const { return folder_.path() / "unpacked"; }

    // Excludes one file pattern and one whole folder, so both ways of leaving something out are
    // exercised. A maxZipSize of 0 sets no limit.
    BackupJob job(int type, double maxZipSize = 0) const {
        BackupJob job;
        job.sources.include = {(sources() / "Data/*.*").string()};
        job.sources.exclude = {"*.tmp", (sources() / "Data/cache").string()};
        job.sources.recurse = true;
        job.destination = destination();
        job.type = type;
        job.maxZipSize = maxZipSize;
        return job;
    }

    // Archive name -> its members, as Python's zipfile reads them; the members are unpacked as well.
    std::map<std::string, std::set<std::string>> readArchives() const {
        std::vector<std::string> arguments{unpacked().string()};
        for (const std::string& name : namesIn(destination()))
            arguments.push_back((destination() / name).string());
        // The folder for the members is created before the script runs, as it is the script's
        // first argument. The archives follow in sorted order.
        fs::create_directories(unpacked());
        std::map<std::string, std::set<std::string>> archives;
        for (const std::string& line : dalmo_test::pythonLines("read_zips.py", arguments)) {
            // Only the first blank separates archive from member: the archive names used here have
            // none, but a member's name may.
            const auto blank = line.find(' ');
            archives[line.substr(0, blank)].insert(line.substr(blank + 1));
        }
        return archives;
    }

    testing_support::TempDataFolder folder_;
    std::map<std::string, std::string> expected_;
};

struct GroupingCase {
    const char* label;
    int type;
    std::map<std::string, std::set<std::string>> archives;
};

class BackupGrouping : public BackupFixture, public testing::WithParamInterface<GroupingCase> {};

TEST_P(BackupGrouping, ArchivesHoldTheirFoldersByteForByte) {
    const BackupResult result = runBackup(job(GetParam().type), kStamp);
    // Five files count here. The fixture writes seven, of which skip.tmp and the one in the cache
    // folder are excluded.
    EXPECT_EQ(result.files, expected_.size());
    EXPECT_EQ(readArchives(), GetParam().archives);
    // The unpacked archives together must give the tree exactly, so a file that is missing,
    // doubled under another path or altered shows up.
    EXPECT_EQ(filesUnder(unpacked()), expected_);
}

const std::set<std::string> kTop{"Data/a.txt", "Data/\xC3\xA4 \xC3\x9F.txt"};

// The type says how deep folders get archives of their own; anything deeper goes into the nearest
// one above. So deep/three.txt lands in the archive of letters for type 1, of letters/2024 for
// type 2, and of its own folder for type 3. The labels become part of the test names and may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Types, BackupGrouping,
    testing::Values(
        GroupingCase{"FirstLevel",
                     1,
                     {{"Data_20240102_030405.zip", kTop},
                      {"Data_letters_20240102_030405.zip",
                       {"Data/letters/one.txt", "Data/letters/2024/two.bin", "Data/letters/2024/deep/three.txt"}}}},
        GroupingCase{"SecondLevel",
                     2,
                     {{"Data_20240102_030405.zip", kTop},
                      {"Data_letters_20240102_030405.zip", {"Data/letters/one.txt"}},
                      {"Data_letters_2024_20240102_030405.zip",
                       {"Data/letters/2024/two.bin", "Data/letters/2024/deep/three.txt"}}}},
        GroupingCase{"EachFolder",
                     3,
                     {{"Data_20240102_030405.zip", kTop},
                      {"Data_letters_20240102_030405.zip", {"Data/letters/one.txt"}},
                      {"Data_letters_2024_20240102_030405.zip", {"Data/letters/2024/two.bin"}},
                      {"Data_letters_2024_deep_20240102_030405.zip", {"Data/letters/2024/deep/three.txt"}}}}),
    [](const auto& info) { return info.param.label; });

TEST_F(BackupFixture, NoCompressionCopiesTheTreeIntoADatedFolder) {
    runBackup(job(0), kStamp);
    EXPECT_EQ(namesIn(destination()), std::vector<std::string>{"Backup_20240102_030405"});
    EXPECT_EQ(filesUnder(destination() / "Backup_20240102_030405"), expected_);
}

TEST_F(BackupFixture, ASecondBackupInTheSameSecondOverwritesNothing) {
    runBackup(job(1), kStamp);
    runBackup(job(1), kStamp);
    // The second run adds "-2" after the stamp instead of replacing the first archive. The names
    // sort this way because a hyphen comes before a dot.
    EXPECT_EQ(namesIn(destination()),
              (std::vector<std::string>{"Data_20240102_030405-2.zip", "Data_20240102_030405.zip",
                                        "Data_letters_20240102_030405-2.zip", "Data_letters_20240102_030405.zip"}));
}

TEST_F(BackupFixture, SizeLimitStartsNewArchivesAndLosesNothing) {
    for (unsigned i = 0; i < 6; ++i)
        write("Data/letters/noise" + std::to_string(i) + ".bin", randomBytes(6000, 10 + i));
    // 0.015 times 1048576 is 15728.64. Random bytes hardly compress, so two files of 6000 fit and
    // a third would make 18000.
    constexpr double kLimitMegabytes = 0.015; // 15728 bytes: two of the noise files at most
    runBackup(job(1, kLimitMegabytes), kStamp);

    const auto archives = readArchives();
    EXPECT_EQ(filesUnder(unpacked()), expected_);
    // The files directly in Data need one archive, and six noise files at two each need at least
    // three more.
    EXPECT_GE(archives.size(), 4u);
    for (const auto& [name, members] : archives) {
        const auto size = fs::file_size(destination() / name);
        // A file that is too big by itself cannot be split, so its archive may exceed the limit if
        // it holds nothing else. The 20000 random bytes of two.bin are such a case.
        EXPECT_TRUE(size <= 15728 || members.size() == 1) << name << " has " << size << " bytes";
    }
    // Further parts end in "_2", which keeps them apart from the "-2" of a name that was already
    // taken.
    EXPECT_TRUE(archives.contains("Data_letters_20240102_030405_2.zip"));
}

TEST_F(BackupFixture, AMissingSourceFailsBeforeAnythingIsWritten) {
    BackupJob missing = job(1);
    // The valid source stays in the list before the missing one, so an archive would appear if the
    // sources were not all checked first.
    missing.sources.include.push_back((sources() / "Data/nothing-here").string());
    try {
        runBackup(missing, kStamp);
        FAIL() << "backed up";
    } catch (const JobError& error) {
        EXPECT_NE(std::string(error.what()).find("nothing-here does not exist"), std::string::npos);
    }
    EXPECT_TRUE(namesIn(destination()).empty());
}

} // namespace
} // namespace dalmo
