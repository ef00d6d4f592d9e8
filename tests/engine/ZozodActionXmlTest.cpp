/*
 * Checks the XML job files that WriteZozodActionXml produces for an alarm, in three ways: as exact
 * text against golden files, as libxml2 reads them back, and as files on disk with their mode and
 * neighbours. The fixture sets fixed mail settings and collects the messages meant for the user. A
 * test adds an alarm whose Action selects the kind of job, calls write() and examines the outcome.
 * Passwords are stored sealed, so they are opened before a golden comparison. The golden tests
 * need the BELLTIDE_JOB_FIXTURES variable and the xmllint program.
 */
#include "engine/ZozodActionXml.h"
#include "data/Backup.h"
#include "data/Dictionary.h"
#include "data/FTPProfiles.h"
#include "platform/core/FixedWidthText.h"
#include "settings/Globals.h"
#include "settings/PasswordCipher.h"
#include "settings/SettingsFile.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/ScopedDateTimeFormats.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Mixes characters that XML treats as markup with letters of two and three bytes in UTF-8, so both
// escaping and counting by character are put to the test.
constexpr const char* kNote = "Fish & chips <today> \"quoted\" with ä, ß and €";

// Reads in binary so that line ends are compared as they are. A file that cannot be opened gives
// an empty string, which then shows up as a mismatch.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// The utility program's view of a job: the text of each element directly under the root.
class ParsedJob {
public:
    // A file that is not well-formed gives a null document, which parsed() reports; text() may
    // only be called when there is one. The option forbids network access while parsing.
    explicit ParsedJob(const std::filesystem::path& file)
        : doc_(xmlReadFile(file.c_str(), nullptr, XML_PARSE_NONET)) {}
    ~ParsedJob() { xmlFreeDoc(doc_); }
    ParsedJob(const ParsedJob&) = delete;
    ParsedJob& operator=(const ParsedJob&) = delete;

    bool parsed() const { return doc_ != nullptr; }
    // Returns the first match with its entities already resolved. An absent element gives
    // "(missing)", so a test can tell it from one that is present but empty.
    std::string text(const std::string& name) const {
        for (xmlNode* node = xmlDocGetRootElement(doc_)->children; node != nullptr; node = node->next)
            if (node->type == XML_ELEMENT_NODE && name == reinterpret_cast<const char*>(node->name)) {
                // libxml2 hands over a copy that the caller must release, so it is copied into a
                // string before xmlFree.
                xmlChar* content = xmlNodeGetContent(node);
                std::string value(reinterpret_cast<const char*>(content));
                xmlFree(content);
                return value;
            }
        return "(missing)";
    }

private:
    xmlDoc* doc_;
};

// An e-mail's message as the utility program puts it together again: a line of 250 characters that does not
// end in a blank was cut for length and runs on; any other line ended at a line break, whose blank it
// carries.
std::string joinedMessage(const std::string& content) {
    // The content must not be empty, since substr(1) drops the line break after the opening tag
    // and throws on an empty string. As an example, 600 letters x, a blank and kNote (45
    // characters) at 250 a line give lines of 250, 250 and 146 characters, joined with nothing
    // between them.
    std::vector<std::string> lines;
    std::istringstream in(content.substr(1)); // the opening tag's line ends first
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::string message;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // The length is counted in characters, because a line with ä or € has more bytes than
        // that. The count is tested first, so back() is never called on an empty line.
        const bool cut = core::characterCount(line) == 250 && line.back() != ' ';
        // The last line has no break after it and is taken whole. Any other uncut line loses its
        // final blank and gains a line break: "line two " becomes "line two\r\n", and a lone blank
        // becomes an empty line.
        if (cut || i + 1 == lines.size())
            message += line;
        else
            message += line.substr(0, line.size() - 1) + "\r\n";
    }
    return message;
}

// Quotes stay as they are, since they need no escape in element text. Going byte by byte is
// harmless to UTF-8, whose multi-byte letters contain no ASCII bytes.
std::string xmlEscaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

class ZozodActionXmlTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto g = lockGlobals();
        g->settings.SMTPSERVER = "smtp.example.org";
        g->settings.SMTPPORT = 587;
        g->settings.SMTPUserName = "bob@example.org";
        g->settings.SENDERADDRESS = "bob@example.org";
        // The markup characters make the e-mail job escape a value from the settings as well as
        // those from the alarm.
        g->settings.SENDERNAME = "Bob & Co <Ltd>";
        g->settings.EmailMethod = 0;
    }

    JobFileOutcome write(std::int32_t zozodNo) {
        return WriteZozodActionXml(zozodNo, [&](const UserMessage& m) { messages.push_back(m.text); });
    }

    // The job as the utility program reads it: the password, which the job must hold sealed, opened with the
    // data folder's key.
    std::string withPasswordOpened(std::string text, const std::string& element) const {
        const std::string opening = "<" + element + ">";
        const auto start = text.find(opening);
        // Without the element the text goes back unchanged, and the golden comparison then shows
        // the difference.
        if (start == std::string::npos)
            return text;
        const auto from = start + opening.size();
        const auto length = text.find("</" + element + ">", from) - from;
        const std::string stored = text.substr(from, length);
        // The checks here are EXPECT, since gtest's ASSERT macros return without a value and
        // cannot be used in a function that returns a string.
        EXPECT_TRUE(PasswordCipher::isSealed(stored))
            << "the job holds the password in the clear: " << stored;
        const auto opened = PasswordCipher(folder.path()).open(stored);
        EXPECT_TRUE(opened.has_value());
        // The opened password is escaped again, because it replaces raw file text and not a parsed
        // value. If opening failed, the sealed text stays in place and the comparison still runs.
        return text.replace(from, length, xmlEscaped(opened.value_or(stored)));
    }

    void expectMatchesGolden(const std::filesystem::path& file, const std::string& golden,
                             const std::string& passwordElement = {}) {
        const char* fixtures = std::getenv("BELLTIDE_JOB_FIXTURES");
        ASSERT_NE(fixtures, nullptr);
        const std::string text = fileText(file);
        // Sealed text cannot be compared with a golden file directly, so a job with a password has
        // it opened first. Jobs without one are compared byte for byte.
        EXPECT_EQ(passwordElement.empty() ? text : withPasswordOpened(text, passwordElement),
                  fileText(std::filesystem::path(fixtures) / golden))
            << golden;
        // A non-zero exit means that the file is not well-formed, or that xmllint could not be
        // run.
        const std::string lint = "xmllint --noout '" + file.string() + "' 2>&1";
        EXPECT_EQ(std::system(lint.c_str()), 0) << golden;
    }

    void addBackupLine(std::int32_t zozodNo, const std::string& source, int type) {
        Access<Backup>().record() = Backup{zozodNo, source, type};
        ASSERT_EQ(Access<Backup>().insert(), store::Status::Ok);
    }

    ScopedDateTimeFormats formats{core::DateTimeFormats{}};
    std::vector<std::string> messages;
};

TEST_F(ZozodActionXmlTest, EmailJobMatchesItsGoldenFile) {
    // The password contains markup and non-ASCII letters, so it has to survive sealing, opening
    // and escaping to match the golden text.
    ASSERT_TRUE(SettingsFile(folder.path()).write(AdminPreferences::SMTPPassword, "pässwörd & <co>"));
    const std::int32_t zozodNo = addAlarm(kStart, [](Alarms& a) {
        a.Action = 3;
        a.Note = "Dear Bob,\r\nFish & chips <today>.\r\n\r\nRegards";
        a.Parameters = "Lunch & \"more\" <soon>";
        a.WorkDirectory = "ann@example.org;cy@example.org";
        a.SoundFile = "/home/bob/menu.pdf;/home/bob/*.jpg";
    });
    const JobFileOutcome job = write(zozodNo);
    ASSERT_TRUE(job.written()) << job.failure;
    EXPECT_EQ(job.file, folder.file("dalmo" + std::to_string(zozodNo) + ".xml"));
    expectMatchesGolden(job.file, "email.xml", "password");
    EXPECT_TRUE(messages.empty());
}

TEST_F(ZozodActionXmlTest, EmailActionFollowsTheMethodAndAnUnknownOneLeavesAnEmptyLine) {
    const std::int32_t zozodNo = addAlarm(kStart, [](Alarms& a) { a.Action = 3; });
    // Method 7 is not a known one. Its action line is left empty but not dropped, so the domain
    // stays on the fourth line for every case.
    const struct {
        int method;
        std::string line;
    } cases[] = {{0, "<Action>emailsmtp</Action>"},
                 {1, "<Action>emailmapi</Action>"},
                 {2, "<Action>emailgmail</Action>"},
                 {7, ""}};
    for (const auto& c : cases) {
        lockGlobals()->settings.EmailMethod = c.method;
        const JobFileOutcome job = write(zozodNo);
        std::istringstream lines(fileText(job.file));
        std::string line;
        std::getline(lines, line); // declaration
        std::getline(lines, line); // root
        std::getline(lines, line);
        EXPECT_EQ(line, c.line);
        std::getline(lines, line);
        EXPECT_EQ(line, "<domain>smtp.example.org</domain>");
    }
}

TEST_F(ZozodActionXmlTest, BackupJobMatchesItsGoldenFile) {
    const std::int32_t zozodNo = addAlarm(kStart, [](Alarms& a) {
        a.Action = 4;
        a.WorkDirectory = "/media/backup";
        a.MaxZipSize = 650;
        a.BackupType = 2;
        a.RecurseSubDirectories = 1;
    });
    addBackupLine(zozodNo, "/home/bob/Documents", 0);
    addBackupLine(zozodNo, "/home/bob/*.txt", 1);
    addBackupLine(zozodNo, "/home/bob/Bilder & Fotos", 0);
    // Filed under another alarm number, to show that a job picks its sources by alarm.
    addBackupLine(zozodNo + 1, "/home/someone/else", 0);
    expectMatchesGolden(write(zozodNo).file, "backup.xml");
}

TEST_F(ZozodActionXmlTest, BackupWithoutSourcesKeepsItsFourLines) {
    const std::int32_t zozodNo = addAlarm(kStart, [](Alarms& a) {
        a.Action = 4;
        a.MaxZipSize = 2.5;
    });
    const std::string text = fileText(write(zozodNo).file);
    EXPECT_NE(text.find("<MaxZipSize>2.5</MaxZipSize>\n"), std::string::npos);
    // With no sources, both elements still take an opening and a closing line each, with nothing
    // between them.
    EXPECT_NE(text.find("\n<Include>\n</Include>\n<Exclude>\n</Exclude>\n"), std::string::npos) << text;
}

TEST_F(ZozodActionXmlTest, SpeakAndSayTimeJobsMatchTheirGoldenFiles) {
    const std::int32_t speak = addAlarm(kStart, [](Alarms& a) {
        a.Action = 5;
        a.Note = "Fish & chips <today>  ";
    });
    const std::int32_t sayTime = addAlarm(kStart, [](Alarms& a) { a.Action = 6; });
    // The clock is fixed before the jobs are written, so that one which depends on the time comes
    // out the same on every run.
    clock.set({kStart.date, core::makeTime(14, 30)});
    expectMatchesGolden(write(speak).file, "speak.xml");
    expectMatchesGolden(write(sayTime).file, "saytime.xml");
}

TEST_F(ZozodActionXmlTest, FtpJobMatchesItsGoldenFileWithThePasswordSealed) {
    // The profile holds its password already sealed with the key of the test's data folder, the
    // same key withPasswordOpened uses.
    Access<FTPProfiles>().record() = FTPProfiles{
        4, "Office", "ftp.example.org", 2121, "bob", PasswordCipher(folder.path()).seal("s3cr&t"), "/", 1};
    ASSERT_EQ(Access<FTPProfiles>().insert(), store::Status::Ok);
    const std::int32_t zozodNo = addAlarm(kStart, [](Alarms& a) {
        a.Action = 7;
        a.FTPProfileCode = 4;
        a.FTPDestinationDirectory = "/incoming";
        a.FTPFileSpec = "/home/bob/out/*.csv";
        a.FTPFgUpload = 0;
        a.FTPFgOverwriteExisting = 2;
        a.FTPFgSourceActionAfterTransfer = 2;
        a.FTPAppendToSourceAfterTransfer = "not used for a date";
        a.FTPTransferFilesLessThanMinsOld = 30;
        a.FTPTransferFilesLessThanHoursOld = 0;
        a.FTPTransferLessThanDaysOld = 7;
    });
    clock.set({core::makeDate(10, 15, 2023), core::makeTime(14, 30)});
    expectMatchesGolden(write(zozodNo).file, "ftp.xml", "Password");
    EXPECT_TRUE(messages.empty());
}

TEST_F(ZozodActionXmlTest, FtpSourceActionsGiveTheirSuffix) {
    const std::int32_t zozodNo = addAlarm(kStart, [](Alarms& a) {
        a.Action = 7;
        a.FTPAppendToSourceAfterTransfer = ".done";
    });
    clock.set({core::makeDate(10, 15, 2023), core::makeTime(14, 30)});
    // Indexed by the action. Actions 0 and 1 give no suffix, and 3 and 4 give the alarm's own
    // text. Action 2 ignores that text and uses the clock: 15 October 2023 at 14:30 becomes 23,
    // 10, 15, 14, 30.
    const std::string expected[] = {"", "", "2310151430", ".done", ".done"};
    for (int action = 0; action <= 4; ++action) {
        // The key field is set first because fetch looks the alarm up by it. The record then holds
        // the stored alarm, so change() alters only the action.
        Access<Alarms>().record().ZozodNo = zozodNo;
        ASSERT_EQ(Access<Alarms>().fetch(Alarms::KeyZozodNo), store::Status::Ok);
        Access<Alarms>().record().FTPFgSourceActionAfterTransfer = static_cast<std::uint8_t>(action);
        ASSERT_EQ(Access<Alarms>().change(), store::Status::Ok);
        ParsedJob job(write(zozodNo).file);
        EXPECT_EQ(job.text("AppendSourceExt"), expected[action]) << action;
    }
}

TEST_F(ZozodActionXmlTest, AMissingProfileIsToldAndItsElementsLeftEmpty) {
    const std::int32_t zozodNo = addAlarm(kStart, [](Alarms& a) {
        a.Action = 7;
        // No profile is inserted in this test, so code 9 cannot be found.
        a.FTPProfileCode = 9;
        a.FTPFileSpec = "*.csv";
    });
    ParsedJob job(write(zozodNo).file);
    EXPECT_EQ(messages, std::vector<std::string>{"Unable to find the profile code 9"});
    // An empty text, not "(missing)", proves that the elements are still written. The alarm's own
    // fields, such as FileSpec, are filled in as usual.
    for (const char* element : {"HostName", "Port", "Passive", "UserName", "Password"})
        EXPECT_EQ(job.text(element), "") << element;
    EXPECT_EQ(job.text("FileSpec"), "*.csv");
}

TEST_F(ZozodActionXmlTest, AMissingAlarmIsToldAndLeavesAnEmptyJob) {
    // No alarm exists in this test. The user is told, yet the job counts as written and holds the
    // root element around one empty line.
    const JobFileOutcome job = write(77);
    ASSERT_TRUE(job.written());
    EXPECT_EQ(messages, std::vector<std::string>{"Unable to find the alarm"});
    EXPECT_EQ(fileText(job.file), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Dalmo>\n\n</Dalmo>\n");
}

TEST_F(ZozodActionXmlTest, ANoteReadsBackExactlyInEmailAndSpeech) {
    // The three notes cover markup characters, line breaks with an empty line among them, and a
    // line too long for an e-mail job to keep whole.
    const std::vector<std::string> notes = {kNote, std::string(kNote) + "\r\nline two\r\n\r\nline four",
                                            std::string(600, 'x') + " " + kNote};
    for (const std::string& note : notes) {
        const std::int32_t email = addAlarm(kStart, [&](Alarms& a) {
            a.Action = 3;
            a.Note = note;
            a.Parameters = kNote;
        });
        const std::int32_t speak = addAlarm(kStart, [&](Alarms& a) {
            a.Action = 5;
            a.Note = note;
        });
        ParsedJob mail(write(email).file);
        ParsedJob spoken(write(speak).file);
        ASSERT_TRUE(mail.parsed() && spoken.parsed());
        // Only the e-mail message is split into lines and has to be joined again; the spoken one
        // must match as parsed. An XML parser turns a literal CR LF into LF, so the spoken note's
        // line breaks match only if the job writes each CR as a character reference.
        EXPECT_EQ(joinedMessage(mail.text("TheMessage")), note);
        EXPECT_EQ(mail.text("MailSubject"), kNote);
        EXPECT_EQ(spoken.text("TheMessage"), note);
    }
    // Looks at the raw bytes, because parsing would hide how the text was escaped. Alarm 1 is the
    // first e-mail alarm, whose note is plain kNote. The accented letters and the euro sign stand
    // unescaped.
    EXPECT_NE(
        fileText(ZozodJobFile(1)).find("Fish &amp; chips &lt;today&gt; &quot;quoted&quot; with ä, ß and €"),
        std::string::npos);
}

TEST_F(ZozodActionXmlTest, CharactersXmlCannotHoldStillGiveAReadableFile) {
    const std::int32_t zozodNo = addAlarm(kStart, [](Alarms& a) {
        a.Action = 5;
        // XML 1.0 forbids the two control characters even as references, and the byte C3 begins a
        // two-byte letter that the blank after it does not complete. Each becomes one replacement
        // character, and the text around them is kept.
        a.Note = std::string("bell\x07 nul-free \x1b[0m broken \xC3 end");
    });
    ParsedJob job(write(zozodNo).file);
    ASSERT_TRUE(job.parsed());
    EXPECT_EQ(job.text("TheMessage"), "bell\uFFFD nul-free \uFFFD[0m broken \uFFFD end");
}

TEST_F(ZozodActionXmlTest, TheJobIsForItsOwnerOnlyAndReplacesAnOldOneWhole) {
    // The old file is much longer than the new job, so overwriting it without truncation would
    // leave a tail that breaks parsing. Its wider mode shows whether the new job takes over the
    // old permissions.
    folder.write("dalmo1.xml", std::string(5000, 'x'));
    chmod(folder.file("dalmo1.xml").c_str(), 0644);
    const std::int32_t zozodNo = addAlarm(kStart, [](Alarms& a) { a.Action = 6; });
    // The file prepared above is the one to be replaced only if the alarm gets number 1.
    ASSERT_EQ(zozodNo, 1);
    const JobFileOutcome job = write(zozodNo);
    struct stat info {};
    ASSERT_EQ(stat(job.file.c_str(), &info), 0);
    // The mask keeps the permission bits and drops the file type that st_mode also carries.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(ParsedJob(job.file).parsed());
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".dalmo")) << entry.path();
}

TEST_F(ZozodActionXmlTest, AJobThatCannotBeWrittenSaysWhyAndLeavesNothing) {
    const std::int32_t zozodNo = addAlarm(kStart, [](Alarms& a) { a.Action = 6; });
    // A directory with something in it occupies the job's path, so no file can be opened there or
    // renamed over it. Unlike a permission, this also stops a test run as root.
    std::filesystem::create_directories(ZozodJobFile(zozodNo) / "in the way");
    const JobFileOutcome job = write(zozodNo);
    EXPECT_FALSE(job.written());
    EXPECT_NE(job.failure.find(job.file.string()), std::string::npos) << job.failure;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".dalmo")) << entry.path();
}

} // namespace
