/*
 * Runs the dalmoutils program on FTP jobs against a local server script and checks the files on
 * both sides, the exit status and the error output. The fixture builds the same folders for the
 * local side and the server's root, so uploads and downloads can share one test body with source
 * and target swapped. A test starts the server, writes a job file with the server's port and a
 * sealed password, runs the program and then looks at what was copied and what became of the
 * sources. Parameter tables cover the actions on sources, the overwrite and age rules, dropped
 * connections and line breaks in texts; single tests cover a refused login and a full disk.
 */
#include "settings/PasswordCipher.h"
#include "tests/support/TempDataFolder.h"
#include "tests/utils/dalmoutils/TestProcesses.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>

namespace {
namespace fs = std::filesystem;
using dalmo_test::fileContent;
using dalmo_test::randomBytes;
using dalmo_test::Finished;
using dalmo_test::LocalServer;
using dalmo_test::runDalmoutils;
using dalmo_test::writeFile;
using Names = std::set<std::string>;

constexpr const char* kUser = "ftpuser";
constexpr const char* kPassword = "ftp pass";
constexpr int kJobFailed = 1;
// Text given to the job for the date and time action. The program only has to append it, so a
// fixed value will do.
constexpr const char* kSuffix = "2310151430";

// The numbers are written into the job as FTPType, so they must not be changed.
enum Direction { Upload = 0, Download = 1 };

// Tests fill this by position, so the order of the fields matters: a new one belongs at the end.
// The defaults describe a passive upload that overwrites nothing and leaves its sources alone.
struct FtpSettings {
    bool passive = true;
    Direction direction = Upload;
    int overwrite = 0;
    int action = 0;
    std::string appendText;
    int days = 0;
    std::string password = kPassword;
};

Names filesUnder(const fs::path& folder) {
    Names names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            names.insert(entry.path().lexically_relative(folder).generic_string());
    return names;
}

// Sets the modification time back from now, since the rules for newer and older files go by that
// time.
void age(const fs::path& file, std::chrono::hours by) {
    fs::last_write_time(file, fs::file_time_type::clock::now() - by);
}

class FtpFixture : public testing::Test {
protected:
    // Both sides get the same folders: out holds the sources, in takes the copies and done takes
    // moved sources. The empty ones are created here because a transfer or a move needs them to
    // exist.
    FtpFixture() {
        fs::create_directories(root() / "in");
        fs::create_directories(root() / "done");
        fs::create_directories(local() / "in");
        fs::create_directories(local() / "done");
        placeSources(local() / "out");
        placeSources(root() / "out");
    }

    // The job asks for *.csv, so c.txt must be neither sent nor touched. The 300000 random bytes
    // of b.csv would show a transfer that was cut short or changed on its way.
    void placeSources(const fs::path& folder) {
        writeFile(folder / "a.csv", "alpha\n");
        writeFile(folder / "b.csv", randomBytes(300000, 3));
        writeFile(folder / "c.txt", "not sent");
    }

    fs::path root() const { return folder_.path() / "root"; }
    fs::path local() const { return folder_.path() / "local"; }

    // The server knows one account, the one that writeJob names. Callers keep the returned object
    // in a variable for as long as the job runs.
    LocalServer server(bool dropping = false) const {
        std::vector<std::string> arguments{root().string(), "--user", kUser, "--password", kPassword};
        if (dropping)
            arguments.push_back("--drop");
        return LocalServer("ftp_server.py", arguments);
    }

    // As the alarm program writes it: sealed under the key beside the job.
    std::string sealed(const std::string& password) const {
        // The key lies in the same folder as the job file, where the program looks for it.
        return PasswordCipher(folder_.path()).seal(password);
    }

    // The direction decides which side each path belongs to: an upload takes a local pattern and a
    // server folder, a download the reverse. appendText goes in as it is, without escaping, so
    // callers must pass text that is already valid inside XML.
    fs::path writeJob(int port, const FtpSettings& settings) const {
        const bool upload = settings.direction == Upload;
        const std::string fileSpec = upload ? (local() / "out/*.csv").string() : "/out/*.csv";
        const std::string destination = upload ? "/in" : (local() / "in").string();
        const fs::path job = folder_.file("dalmo9.xml");
        writeFile(job, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Dalmo>\n<Action>ftp</Action>\n"
                       "<HostName>127.0.0.1</HostName>\n<Port>" +
                           std::to_string(port) + "</Port>\n<Passive>" + (settings.passive ? "1" : "0") +
                           "</Passive>\n<UserName>" + kUser + "</UserName>\n<Password>" +
                           sealed(settings.password) + "</Password>\n<Destination>" + destination +
                           "</Destination>\n<FileSpec>" + fileSpec + "</FileSpec>\n<FTPType>" +
                           std::to_string(settings.direction) + "</FTPType>\n<OverwriteExisting>" +
                           std::to_string(settings.overwrite) + "</OverwriteExisting>\n<ActionOnSource>" +
                           std::to_string(settings.action) + "</ActionOnSource>\n<AppendSourceExt>" +
                           settings.appendText +
                           "</AppendSourceExt>\n<TrfLessThanMins>0</TrfLessThanMins>\n"
                           "<TrfLessThanHours>0</TrfLessThanHours>\n<TrfLessThanDays>" +
                           std::to_string(settings.days) + "</TrfLessThanDays>\n</Dalmo>\n");
        return job;
    }

    Finished run(int port, const FtpSettings& settings) const {
        const fs::path job = writeJob(port, settings);
        const Finished finished = runDalmoutils(job, folder_.file("fakes"));
        // The job file holds a password and must be gone after every run, whether the job
        // succeeded or failed.
        EXPECT_FALSE(fs::exists(job));
        return finished;
    }

    testing_support::TempDataFolder folder_;
};

struct SourceActionCase {
    const char* label;
    Direction direction;
    bool passive;
    int action;
    // A placeholder is needed because the temporary folder's path is not known when the table is
    // built.
    std::string appendText; // "@" stands for the folder that moved sources go to
    Names sourcesAfter;     // in the source folder's parent
};

class FtpSourceActions : public FtpFixture, public testing::WithParamInterface<SourceActionCase> {};

TEST_P(FtpSourceActions, TransferWholeThenActOnTheSource) {
    const SourceActionCase& test = GetParam();
    const bool upload = test.direction == Upload;
    const fs::path sourceSide = upload ? local() : root();
    const fs::path targetSide = upload ? root() : local();
    // Read before the run, because the action may delete, rename or move the source afterwards.
    const std::string original = fileContent(sourceSide / "out/b.csv");
    std::string appendText = test.appendText;
    if (appendText == "@")
        appendText = upload ? (local() / "done").string() : "/done";

    const auto ftp = server();
    const Finished finished = run(ftp.port(), {test.passive, test.direction, 0, test.action, appendText});

    EXPECT_EQ(finished.status, 0) << finished.errors;
    EXPECT_NE(finished.errors.find(std::string("dalmoutils: FTP: ") + (upload ? "uploaded" : "downloaded") +
                                   " 2 files, skipped 0"),
              std::string::npos)
        << finished.errors;
    // The copies keep their names whatever happens to the sources, and c.txt is not among them.
    EXPECT_EQ(filesUnder(targetSide / "in"), (Names{"a.csv", "b.csv"}));
    EXPECT_EQ(fileContent(targetSide / "in/a.csv"), "alpha\n");
    EXPECT_EQ(fileContent(targetSide / "in/b.csv"), original);
    Names sourcesAfter = filesUnder(sourceSide);
    // Erasing returns the following entry, so the iterator must be advanced only when nothing was
    // erased.
    for (auto it = sourcesAfter.begin(); it != sourcesAfter.end();)
        it = it->starts_with("in/") ? sourcesAfter.erase(it) : std::next(it);
    EXPECT_EQ(sourcesAfter, test.sourcesAfter);
}

const Names kLeft{"out/a.csv", "out/b.csv", "out/c.txt"};
const Names kDeleted{"out/c.txt"};
// The text is appended directly after the extension, without a separator; the "sent" cases bring
// their own dot.
const Names kStamped{"out/a.csv2310151430", "out/b.csv2310151430", "out/c.txt"};
const Names kSuffixed{"out/a.csv.sent", "out/b.csv.sent", "out/c.txt"};
const Names kMoved{"done/a.csv", "done/b.csv", "out/c.txt"};

// The actions are 0 to leave the source, 1 to delete it, 2 to append the date and time, 3 to
// append a text and 4 to move it to a folder. Each runs in both directions, and the passive and
// active modes are spread over the cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, FtpSourceActions,
    testing::Values(SourceActionCase{"UploadPassiveLeave", Upload, true, 0, "", kLeft},
                    SourceActionCase{"UploadPassiveDelete", Upload, true, 1, "", kDeleted},
                    SourceActionCase{"UploadPassiveDateTime", Upload, true, 2, kSuffix, kStamped},
                    SourceActionCase{"UploadActiveText", Upload, false, 3, ".sent", kSuffixed},
                    SourceActionCase{"UploadActiveMove", Upload, false, 4, "@", kMoved},
                    SourceActionCase{"DownloadPassiveLeave", Download, true, 0, "", kLeft},
                    SourceActionCase{"DownloadActiveDelete", Download, false, 1, "", kDeleted},
                    SourceActionCase{"DownloadActiveDateTime", Download, false, 2, kSuffix, kStamped},
                    SourceActionCase{"DownloadPassiveText", Download, true, 3, ".sent", kSuffixed},
                    SourceActionCase{"DownloadPassiveMove", Download, true, 4, "@", kMoved}),
    [](const auto& info) { return info.param.label; });

struct RuleCase {
    const char* label;
    int overwrite;
    int days;
    std::chrono::hours sourceAge;   // of a.csv
    std::chrono::hours existingAge; // of the a.csv already at the destination
    bool replaced;
};

class FtpRules : public FtpFixture, public testing::WithParamInterface<RuleCase> {};

TEST_P(FtpRules, DecideWhichFilesGo) {
    const RuleCase& test = GetParam();
    // Only a.csv already exists at the target, so the overwrite rule decides about it alone. b.csv
    // is new both in age and at the target and must go in every case, which shows that skipping
    // one file does not stop the rest.
    writeFile(root() / "in/a.csv", "kept");
    age(root() / "in/a.csv", test.existingAge);
    age(local() / "out/a.csv", test.sourceAge);

    const auto ftp = server();
    const Finished finished = run(ftp.port(), {true, Upload, test.overwrite, 0, "", test.days});

    EXPECT_EQ(finished.status, 0) << finished.errors;
    // The old copy and the source differ in content, so the text alone tells which of them is
    // there.
    EXPECT_EQ(fileContent(root() / "in/a.csv"), test.replaced ? "alpha\n" : "kept");
    EXPECT_EQ(fileContent(root() / "in/b.csv"), fileContent(local() / "out/b.csv"));
    EXPECT_NE(finished.errors.find(test.replaced ? "uploaded 2 files, skipped 0" : "uploaded 1 files, skipped 1"),
              std::string::npos)
        << finished.errors;
}

using std::chrono::hours;
// Overwrite is 0 for never, 1 for always and 2 for only when the source is newer: a source 1 hour
// old replaces a copy 5 hours old, but not the other way round. A limit of 2 days is 48 hours, so
// a file of 72 hours is skipped and one of 36 hours goes.
INSTANTIATE_TEST_SUITE_P(
    Cases, FtpRules,
    testing::Values(RuleCase{"NeverOverwrite", 0, 0, hours(0), hours(5), false},
                    RuleCase{"AlwaysOverwrite", 1, 0, hours(5), hours(0), true},
                    RuleCase{"OnlyIfNewerAndItIs", 2, 0, hours(1), hours(5), true},
                    RuleCase{"OnlyIfNewerAndItIsNot", 2, 0, hours(5), hours(1), false},
                    RuleCase{"TooOldForTheDayLimit", 1, 2, hours(72), hours(0), false},
                    RuleCase{"WithinTheDayLimit", 1, 2, hours(36), hours(0), true}),
    [](const auto& info) { return info.param.label; });

TEST_F(FtpFixture, RefusedLoginTouchesNoSource) {
    const auto ftp = server();
    FtpSettings settings;
    settings.password = "wrong";
    // The job would delete its sources after a transfer, so finding them all in place shows that
    // the failed login stopped it in time.
    settings.action = 1;
    const Finished finished = run(ftp.port(), settings);
    EXPECT_EQ(finished.status, kJobFailed);
    EXPECT_NE(finished.errors.find("dalmoutils: FTP failed: the FTP server 127.0.0.1 refused the login of ftpuser"),
              std::string::npos)
        << finished.errors;
    EXPECT_EQ(filesUnder(local() / "out"), (Names{"a.csv", "b.csv", "c.txt"}));
    EXPECT_TRUE(filesUnder(root() / "in").empty());
}

struct DropCase {
    const char* label;
    Direction direction;
    int action;
};

class FtpDropped : public FtpFixture, public testing::WithParamInterface<DropCase> {};

TEST_P(FtpDropped, LeavesEverySourceAsItWasAndNoPartialCopy) {
    const DropCase& test = GetParam();
    // The server is started with its drop option, so the transfer fails after a login that was in
    // order.
    const auto ftp = server(true);
    const Finished finished = run(ftp.port(), {true, test.direction, 0, test.action, kSuffix});
    EXPECT_EQ(finished.status, kJobFailed);
    EXPECT_NE(finished.errors.find("dalmoutils: FTP failed: "), std::string::npos) << finished.errors;
    const fs::path sourceSide = test.direction == Upload ? local() : root();
    // Deleting and renaming must wait for a complete transfer, so the names are unchanged although
    // the job asked for an action.
    EXPECT_EQ(filesUnder(sourceSide / "out"), (Names{"a.csv", "b.csv", "c.txt"}));
    if (test.direction == Download) {
        // Neither a whole file nor a piece of one may remain in the local target folder.
        EXPECT_TRUE(filesUnder(local() / "in").empty());
    }
}

// These two actions would change the names in the source folder, so acting too early would be
// noticed.
INSTANTIATE_TEST_SUITE_P(Cases, FtpDropped,
                         testing::Values(DropCase{"UploadThenDelete", Upload, 1},
                                         DropCase{"UploadThenRename", Upload, 2},
                                         DropCase{"DownloadThenDelete", Download, 1},
                                         DropCase{"DownloadThenRename", Download, 2}),
                         [](const auto& info) { return info.param.label; });

struct LineBreakCase {
    const char* label;
    Direction direction;
    int action;
    std::string appendText;  // as the job file holds it, escaped
    std::string localSource; // a further source file to upload; empty for none
};

class FtpLineBreaks : public FtpFixture, public testing::WithParamInterface<LineBreakCase> {};

// A line break would end an FTP command and start another: every text the server would get is refused
// before anything is sent, so no file is copied and no source is touched.
TEST_P(FtpLineBreaks, AreRefusedBeforeAnythingIsSent) {
    const LineBreakCase& test = GetParam();
    if (!test.localSource.empty())
        writeFile(local() / "out" / test.localSource, "gamma\n");
    // Both sides are recorded after the extra source has been written, so that file belongs to the
    // state that must not change.
    const Names localBefore = filesUnder(local());
    const Names serverBefore = filesUnder(root());

    const auto ftp = server();
    const Finished finished = run(ftp.port(), {true, test.direction, 0, test.action, test.appendText});

    EXPECT_EQ(finished.status, kJobFailed);
    EXPECT_NE(finished.errors.find("holds a line break"), std::string::npos) << finished.errors;
    // The error output counts the files done once a transfer is under way, so these words must be
    // absent.
    EXPECT_EQ(finished.errors.find("files done"), std::string::npos) << "nothing was begun: " << finished.errors;
    EXPECT_EQ(filesUnder(local()), localBefore);
    EXPECT_EQ(filesUnder(root()), serverBefore);
}

// The character references become real line breaks when the job's XML is parsed; one case uses a
// line feed alone, which must be refused as well. In the upload the break is in a file's name,
// which ends in .csv so that the job's pattern picks it up.
INSTANTIATE_TEST_SUITE_P(
    Cases, FtpLineBreaks,
    testing::Values(LineBreakCase{"DownloadThenAddText", Download, 3, ".sent&#13;&#10;DELE /out/b.csv", ""},
                    LineBreakCase{"DownloadThenMove", Download, 4, "/done&#10;RMD /out", ""},
                    LineBreakCase{"UploadAFileNamedWithALineBreak", Upload, 0, "", "d\r\nDELE a.csv.csv"}),
    [](const auto& info) { return info.param.label; });

TEST_F(FtpFixture, DownloadOntoAFullDiskLeavesNoPartFileAndTheSourceOnTheServer) {
    const auto ftp = server();
    FtpSettings settings;
    settings.direction = Download;
    settings.action = 1;
    // The job is written here and not through run(), because the program has to be started with a
    // small disk as its target. The check that the job file is gone is therefore made at the end
    // of this test.
    const fs::path job = writeJob(ftp.port(), settings);

    const dalmo_test::SmallDiskRun onSmallDisk =
        dalmo_test::runDalmoutilsOnSmallDisk(job, local() / "in", folder_.file("fakes"));
    // The small disk cannot be set up on every machine; the test is then skipped with the reason
    // instead of failing.
    if (!onSmallDisk.unavailable.empty())
        GTEST_SKIP() << onSmallDisk.unavailable;
    const dalmo_test::Finished& finished = onSmallDisk.run;
    const std::string& left = onSmallDisk.left;

    EXPECT_EQ(finished.status, kJobFailed);
    EXPECT_NE(finished.errors.find("dalmoutils: FTP failed: cannot write "), std::string::npos)
        << finished.errors;
    // The 6 bytes of a.csv fit, while the 300000 of b.csv do not. The part already written of
    // b.csv must have been removed.
    EXPECT_EQ(left, "a.csv\n") << "only the file that fitted";
    // Sources are deleted one by one as each is finished: a.csv had arrived and is gone from the
    // server, while b.csv failed and must still be there.
    EXPECT_EQ(filesUnder(root() / "out"), (Names{"b.csv", "c.txt"}));
    EXPECT_FALSE(fs::exists(job));
}

} // namespace
