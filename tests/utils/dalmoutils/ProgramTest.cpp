/*
 * Runs the utility program as a child process on job files written to a temporary folder and
 * judges it only from outside. Each test writes or withholds a job, starts the program through
 * runDalmoutils or its small-disk variant, then looks at the exit status and at what the run left
 * behind. What the user would have been told is read from the argument file of a fake notify-send,
 * which exists only once the fake has run. Each test has a temporary folder of its own, so no run
 * sees another's files.
 */
#include "tests/support/TempDataFolder.h"
#include "tests/utils/dalmoutils/TestProcesses.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using dalmo_test::fileContent;
using dalmo_test::randomBytes;
using dalmo_test::Finished;
using dalmo_test::runDalmoutils;
using dalmo_test::writeFile;

// The job was read, but its action could not be carried out. The next status means that the job
// file itself was refused, or named no action the program knows.
constexpr int kJobFailed = 1;
constexpr int kJobFileUnusable = 2;

// One way a job file can be unusable. The label becomes part of the test's name, so it must be
// unique and made of letters, digits and underscores only.
struct BadJobCase {
    const char* label;
    // Puts the job in place; false, with the reason, when this run cannot make it.
    bool (*make)(const fs::path& job, std::string& skipped);
    // Looked for twice: after the job's path on standard error, and in the arguments given to
    // notify-send.
    const char* logged;
};

// Taking the text as a template argument makes each instantiation a plain function with the
// signature of `make`. The text must therefore be a static array such as those below; a string
// literal cannot be passed directly.
template <const char* content> bool written(const fs::path& job, std::string&) {
    writeFile(job, content);
    return true;
}

// Creates nothing and still returns true, because the absent file is the case itself and no reason
// to skip.
bool missing(const fs::path&, std::string&) {
    return true;
}

// The root element is never closed, which is what makes this text malformed.
constexpr char kMalformed[] = "<Dalmo>\n<Action>ftp</Action>\n<password>x</password>\n";
constexpr char kUnknownAction[] = "<Dalmo>\n<Action>print</Action>\n</Dalmo>\n";
constexpr char kNoAction[] = "<Dalmo>\n\n</Dalmo>\n";
// A job with nothing wrong in its content, so where the cases below use it the refusal can only
// come from the mode, kind, size or owner of the file.
constexpr char kSpeak[] = "<Dalmo>\n<Action>speak</Action>\n<TheMessage>Hello</TheMessage>\n</Dalmo>\n";
// Each entity ten of the one before: the message would be 10^8 characters once expanded.
constexpr char kExpandingEntities[] =
    "<?xml version=\"1.0\"?>\n<!DOCTYPE Dalmo [\n<!ENTITY a \"aaaaaaaaaa\">\n"
    "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
    "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">\n"
    "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">\n<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">\n"
    "<!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">\n]>\n"
    "<Dalmo>\n<Action>speak</Action>\n<TheMessage>&h;</TheMessage>\n</Dalmo>\n";

bool writableByOthers(const fs::path& job, std::string&) {
    writeFile(job, kSpeak);
    // Has to follow writeFile, which leaves the file private to its owner. The mode becomes 0602.
    fs::permissions(job, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_write);
    return true;
}

// Nothing ever opens the writing end, so a program that simply opened this job to read it would
// wait without end. The time limit in the test is there for such a wait.
bool fifo(const fs::path& job, std::string&) {
    return ::mkfifo(job.c_str(), 0600) == 0;
}

bool linkToAJob(const fs::path& job, std::string&) {
    // The target is a usable, private job, so only the link in front of it can be the reason for
    // the refusal.
    const fs::path elsewhere = job.parent_path() / "elsewhere.xml";
    writeFile(elsewhere, kSpeak);
    fs::permissions(elsewhere, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(elsewhere, job);
    return true;
}

bool twoGigabytes(const fs::path& job, std::string&) {
    writeFile(job, kSpeak);
    // 2 << 30 is 2147483648, one more than a signed 32-bit number can hold; the braces make the
    // shift happen in the wide type.
    fs::resize_file(job, std::uintmax_t{2} << 30); // sparse: it takes no room
    return true;
}

bool ownedByNobody(const fs::path& job, std::string& skipped) {
    const passwd* nobody = ::getpwnam("nobody");
    // Changing a file's owner takes root, so an ordinary test run skips this case. Root can read
    // the file whoever owns it, so the refusal has to come from a check of the owner and not from
    // a failed open.
    if (::geteuid() != 0 || nobody == nullptr) {
        skipped = "only root can give a file to another user";
        return false;
    }
    writeFile(job, kSpeak);
    fs::permissions(job, fs::perms::owner_read | fs::perms::owner_write);
    return ::chown(job.c_str(), nobody->pw_uid, nobody->pw_gid) == 0;
}

class BadJobFiles : public testing::TestWithParam<BadJobCase> {};

TEST_P(BadJobFiles, AreLoggedNotifiedAndDeleted) {
    testing_support::TempDataFolder folder;
    const fs::path job = folder.file("dalmo7.xml");
    std::string skipped;
    if (!GetParam().make(job, skipped))
        GTEST_SKIP() << skipped;

    // A job that blocks the program is ended after a while, failing the test.
    const Finished run = runDalmoutils(job, folder.file("fakes"), {}, {"timeout", "20"});

    // timeout exits with 124 when it has to end the program, so a hang shows up here as a wrong
    // status.
    EXPECT_EQ(run.status, kJobFileUnusable);
    EXPECT_NE(run.errors.find("dalmoutils: job file " + job.string() + ": " + GetParam().logged), std::string::npos)
        << run.errors;
    // Exactly one line in all: a second message, from the program or from a library it uses, fails
    // the test.
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    // symlink_status looks at the name itself. Plain exists(job) follows links and would report a
    // dangling link as already gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(job)));
    EXPECT_NE(fileContent(folder.file("fakes/notify-send.args")).find(GetParam().logged), std::string::npos);
}

// The lambda names each instance after its label, for example
// Cases/BadJobFiles.AreLoggedNotifiedAndDeleted/Fifo.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadJobFiles,
    testing::Values(BadJobCase{"Missing", missing, "cannot read the job file"},
                    BadJobCase{"Malformed", written<kMalformed>, "the job file is not well-formed XML"},
                    BadJobCase{"UnknownAction", written<kUnknownAction>, "unknown action \"print\""},
                    BadJobCase{"NoAction", written<kNoAction>, "unknown action \"\""},
                    BadJobCase{"ExpandingEntities", written<kExpandingEntities>,
                               "the job file has a document type declaration"},
                    BadJobCase{"WritableByOthers", writableByOthers, "others may write the job file"},
                    BadJobCase{"Fifo", fifo, "the job file is not a regular file"},
                    BadJobCase{"Link", linkToAJob, "the job file is a link"},
                    BadJobCase{"TwoGigabytes", twoGigabytes, "the job file is larger than 1048576 bytes"},
                    BadJobCase{"OwnedByAnotherUser", ownedByNobody, "the job file belongs to another user"}),
    [](const auto& info) { return info.param.label; });

TEST(DalmoutilsProgram, WithoutADisplayAFailureIsOnlyLogged) {
    testing_support::TempDataFolder folder;
    const fs::path job = folder.file("dalmo3.xml");
    writeFile(job, "<Dalmo><Action>print</Action></Dalmo>");
    // Values given here win over the display that runDalmoutils would otherwise name, so the
    // program sees both variables set but empty.
    const Finished run = runDalmoutils(job, folder.file("fakes"), {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
    EXPECT_EQ(run.status, kJobFileUnusable);
    // The fake creates this file by redirection as soon as it runs, even without arguments, so its
    // absence shows that notify-send was not started.
    EXPECT_FALSE(fs::exists(folder.file("fakes/notify-send.args")));
}

// The parameter is the number written into the job's BackUpType element.
class FullDisk : public testing::TestWithParam<int> {};

TEST_P(FullDisk, FailsCleanlyLeavingNothingBehind) {
    testing_support::TempDataFolder folder;
    // Three files of 40000 bytes that do not compress make 120000 bytes, against a disk of 65536.
    // One file's content would fit and two would not, so the space runs out during the work. The
    // index is also the seed, so the files differ.
    for (unsigned i = 0; i < 3; ++i)
        writeFile(folder.file("src/Data/sub" + std::to_string(i) + "/file.bin"), randomBytes(40000, i));
    // The folder must exist beforehand, because the small disk is mounted on it.
    fs::create_directories(folder.file("dest"));
    const fs::path job = folder.file("dalmo4.xml");
    writeFile(job, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Dalmo>\n<Action>backup</Action>\n<Destination>" +
                       folder.file("dest").string() + "</Destination>\n<MaxZipSize>0</MaxZipSize>\n<BackUpType>" +
                       std::to_string(GetParam()) +
                       "</BackUpType>\n<RecurseSubDirectories>1</RecurseSubDirectories>\n<Include>\n<item>" +
                       folder.file("src/Data").string() + "</item>\n</Include>\n<Exclude>\n</Exclude>\n</Dalmo>\n");

    const dalmo_test::SmallDiskRun onSmallDisk =
        dalmo_test::runDalmoutilsOnSmallDisk(job, folder.file("dest"), folder.file("fakes"));
    // Where no small disk can be made the program was not run, so there is nothing to judge.
    if (!onSmallDisk.unavailable.empty())
        GTEST_SKIP() << onSmallDisk.unavailable;
    const Finished& run = onSmallDisk.run;
    const std::string& left = onSmallDisk.left;

    EXPECT_EQ(run.status, kJobFailed) << run.errors;
    EXPECT_NE(run.errors.find("dalmoutils: Backup failed: "), std::string::npos) << run.errors;
    // The listing comes from ls -A, so a hidden temporary file left behind would fail this too.
    EXPECT_EQ(left, "") << "left in the destination";
    EXPECT_FALSE(fs::exists(job));
    EXPECT_NE(fileContent(folder.file("fakes/notify-send.args")).find("Backup failed"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Types, FullDisk, testing::Values(0, 1, 3));

// A backup alarm whose source list was never filled: the job fails, said in the log and on the desktop,
// rather than reporting a backup of nothing.
TEST(DalmoutilsProgram, ABackupWithoutAnIncludeLineFailsAndSaysWhy) {
    // The second form does have an item, but it holds only blanks and a separator, which must
    // count as no line at all.
    for (const char* include : {"<Include>\n</Include>\n", "<Include>\n<item> ; </item>\n</Include>\n"}) {
        SCOPED_TRACE(include);
        // A new folder for each form, so the notification of the first cannot satisfy the check on
        // the second.
        testing_support::TempDataFolder folder;
        fs::create_directories(folder.file("dest"));
        const fs::path job = folder.file("dalmo10.xml");
        writeFile(job,
                  std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Dalmo>\n<Action>backup</Action>\n"
                              "<Destination>") +
                      folder.file("dest").string() +
                      "</Destination>\n<MaxZipSize>0</MaxZipSize>\n<BackUpType>1</BackUpType>\n"
                      "<RecurseSubDirectories>0</RecurseSubDirectories>\n" +
                      include + "<Exclude>\n<item>*.tmp</item>\n</Exclude>\n</Dalmo>\n");

        const Finished run = runDalmoutils(job, folder.file("fakes"));

        EXPECT_EQ(run.status, kJobFailed) << run.errors;
        EXPECT_NE(run.errors.find("dalmoutils: Backup failed: the backup has no Include line"),
                  std::string::npos)
            << run.errors;
        EXPECT_TRUE(fs::is_empty(folder.file("dest")));
        EXPECT_NE(fileContent(folder.file("fakes/notify-send.args")).find("no Include line"),
                  std::string::npos);
    }
}

struct SpeakCase {
    const char* label;
    // Placed in the XML as it stands, so markup characters must already be escaped here, while
    // `logged` holds the text as it reads after parsing.
    const char* message;
    const char* audioDriver;
    int status;
    const char* logged;
};

class SpeakJob : public testing::TestWithParam<SpeakCase> {};

TEST_P(SpeakJob, SpeaksOrSaysThereIsNoSoundOutput) {
    testing_support::TempDataFolder folder;
    const fs::path job = folder.file("dalmo5.xml");
    writeFile(job, std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Dalmo>\n<Action>speak</Action>\n"
                               "<TheMessage>") +
                       GetParam().message + "</TheMessage>\n</Dalmo>\n");
    // Replaces the dummy driver that runDalmoutils sets by default, which is how a missing sound
    // device is brought about.
    const Finished run = runDalmoutils(job, folder.file("fakes"), {{"SDL_AUDIODRIVER", GetParam().audioDriver}});
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_NE(run.errors.find(GetParam().logged), std::string::npos) << run.errors;
    // The job file goes whether speaking worked or failed.
    EXPECT_FALSE(fs::exists(job));
}

// "&amp;" must be spoken as "&" and "&lt;today>" as "<today>"; a bare ">" is legal in XML text. A
// message of one blank counts as nothing to speak.
INSTANTIATE_TEST_SUITE_P(
    Outputs, SpeakJob,
    testing::Values(SpeakCase{"SoundDevice", "Fish &amp; chips &lt;today>", "dummy", 0,
                              "dalmoutils: Speak: spoke \"Fish & chips <today>\""},
                    SpeakCase{"NoSoundDevice", "The time is 2:30PM", "no-such-device", kJobFailed,
                              "dalmoutils: Speak failed: there is no sound output to speak on"},
                    SpeakCase{"NothingToSay", " ", "dummy", kJobFailed,
                              "dalmoutils: Speak failed: there is nothing to speak"}),
    [](const auto& info) { return info.param.label; });

} // namespace
