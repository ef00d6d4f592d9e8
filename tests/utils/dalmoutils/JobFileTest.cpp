/*
 * Checks how job files are read: XML goes through JobFile::parse, or through takeJobFile when it
 * lies on disk, and the values are then asked for by element name as text, number, decimal or item
 * list. A message takes a second step, messageText, which undoes the line layout used inside its
 * element. Bad input has to end in a JobError whose text gives the reason. Several checks are
 * tables of cases run by one parameterised body, so a new case there usually needs just a new row.
 */
#include "utils/dalmoutils/JobError.h"
#include "utils/dalmoutils/JobFile.h"
#include "utils/dalmoutils/MessageText.h"

#include "tests/support/TempDataFolder.h"
#include "tests/utils/dalmoutils/TestProcesses.h"

#include <gtest/gtest.h>

namespace dalmo {
namespace {

// The file is given as bytes in its own encoding, while the expected subject is UTF-8 whatever
// that encoding was.
struct EncodingCase {
    const char* label;
    std::string file;
    std::string subject;
};

// Read through a copy: taking a job file deletes it.
JobFile takeJobFileCopy(const std::filesystem::path& file) {
    // The copy stays in place until the return statement has read it, and the file it was made
    // from remains for the next case.
    testing_support::TempDataFolder folder;
    dalmo_test::writeFile(folder.file("job.xml"), dalmo_test::fileContent(file));
    return takeJobFile(folder.file("job.xml"));
}

class JobFileEncodings : public testing::TestWithParam<EncodingCase> {};

TEST_P(JobFileEncodings, TextsReadBackAsWritten) {
    const JobFile job = JobFile::parse(GetParam().file);
    EXPECT_EQ(job.action(), "emailsmtp");
    EXPECT_EQ(job.text("MailSubject"), GetParam().subject);
}

// In the second case the bytes E4, DF and 80 have to come back as C3 A4, C3 9F and E2 82 AC, the
// same UTF-8 as in the first. Strict ISO-8859-1 makes 80 a control character, so a reader that
// took the declaration literally would lose the euro sign.
INSTANTIATE_TEST_SUITE_P(
    Declarations, JobFileEncodings,
    testing::Values(
        EncodingCase{"Utf8Declared",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Dalmo>\n<Action>emailsmtp</Action>\n"
                     "<MailSubject>Fish &amp; chips &lt;today> \xC3\xA4\xC3\x9F\xE2\x82\xAC</MailSubject>\n</Dalmo>\n",
                     "Fish & chips <today> \xC3\xA4\xC3\x9F\xE2\x82\xAC"},
        // Written in the Western code page under an ISO-8859-1 declaration: the euro sign is byte 0x80.
        EncodingCase{"WesternCodePage",
                     "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<Dalmo>\r\n<Action>emailsmtp</Action>\r\n"
                     "<MailSubject>Fish &amp; chips &lt;today> \xE4\xDF\x80</MailSubject>\r\n</Dalmo>\r\n",
                     "Fish & chips <today> \xC3\xA4\xC3\x9F\xE2\x82\xAC"},
        // The test e-mail's file has no declaration line.
        EncodingCase{"Undeclared",
                     "<Dalmo>\n<Action>emailsmtp</Action>\n<MailSubject>Test Email From Dalmo Zozod</MailSubject>\n"
                     "</Dalmo>\n",
                     "Test Email From Dalmo Zozod"}),
    [](const auto& info) { return info.param.label; });

TEST(JobFile, BackupListsNumbersAndMissingElements) {
    const JobFile job = JobFile::parse("<Dalmo>\n<Action>backup</Action>\n<MaxZipSize>2.5</MaxZipSize>\n"
                                       "<BackUpType>3</BackUpType>\n<Include>\n<item>/data/a</item>\n"
                                       "<item>/data/b/*.txt;/data/c</item>\n</Include>\n<Exclude>\n</Exclude>\n"
                                       "</Dalmo>\n");
    // Entries follow the item elements, not the semicolons: the second stays one entry though it
    // holds two paths. An element that is present but has no items gives an empty list.
    EXPECT_EQ(job.items("Include"), (std::vector<std::string>{"/data/a", "/data/b/*.txt;/data/c"}));
    EXPECT_TRUE(job.items("Exclude").empty());
    EXPECT_DOUBLE_EQ(job.decimal("MaxZipSize"), 2.5);
    EXPECT_EQ(job.number("BackUpType"), 3);
    // Neither this element nor Destination is in the file: a missing number reads as 0 and a
    // missing text as empty, without an error.
    EXPECT_EQ(job.number("RecurseSubDirectories"), 0);
    EXPECT_EQ(job.text("Destination"), "");
}

struct WrittenCase {
    const char* file;
    const char* element;
    std::string text;
};

class ProgramsOwnJobFiles : public testing::TestWithParam<WrittenCase> {};

// The alarm program's own job files, as its tests keep them.
TEST_P(ProgramsOwnJobFiles, ReadBackTheAlarmsTexts) {
    const JobFile job = takeJobFileCopy(std::string(DALMO_TEST_JOB_FIXTURES) + "/" + GetParam().file);
    const std::string element = GetParam().element;
    // A message is compared after messageText, since its raw text may carry line layout. For the
    // two lists just the first entry is compared, and front() needs one to exist, so a fixture
    // named in such a row must hold at least one item.
    if (element == "TheMessage")
        EXPECT_EQ(messageText(job.text(element)), GetParam().text);
    else if (element == "Include" || element == "Exclude")
        EXPECT_EQ(job.items(element).front(), GetParam().text);
    else
        EXPECT_EQ(job.text(element), GetParam().text);
}

// The expected texts are the decoded ones: an ampersand or a < shown here cannot stand bare in the
// text of an XML element. Numbers such as 650 are compared as the text they are written in.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, ProgramsOwnJobFiles,
    testing::Values(WrittenCase{"email.xml", "Action", "emailsmtp"},
                    WrittenCase{"email.xml", "password", "p\xC3\xA4ssw\xC3\xB6rd & <co>"},
                    WrittenCase{"email.xml", "sendername", "Bob & Co <Ltd>"},
                    WrittenCase{"email.xml", "MailSubject", "Lunch & \"more\" <soon>"},
                    WrittenCase{"email.xml", "TheMessage", "Dear Bob,\nFish & chips <today>.\n\nRegards"},
                    WrittenCase{"email.xml", "MailAttachments", "/home/bob/menu.pdf;/home/bob/*.jpg"},
                    WrittenCase{"backup.xml", "Include", "/home/bob/Bilder & Fotos"},
                    WrittenCase{"backup.xml", "Exclude", "/home/bob/*.txt"},
                    WrittenCase{"backup.xml", "MaxZipSize", "650"},
                    WrittenCase{"ftp.xml", "Password", "s3cr&t"},
                    WrittenCase{"ftp.xml", "AppendSourceExt", "2310151430"},
                    WrittenCase{"speak.xml", "TheMessage", "Fish & chips <today>"},
                    WrittenCase{"saytime.xml", "TheMessage", "The time is 2:30 PM"}));

struct BadFileCase {
    const char* label;
    std::string file;
    std::string element; // read as a number; empty to parse only
    std::string reason;
};

// Little-endian with its byte order mark; the text is ASCII.
std::string utf16(std::string_view ascii) {
    // An ASCII character becomes two bytes, low byte first, so < turns into 3C 00. The zero bytes
    // belong to the string, which must therefore be passed on with its length and not as a C
    // string.
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

class JobFileRefusals : public testing::TestWithParam<BadFileCase> {};

TEST_P(JobFileRefusals, SayWhatIsWrong) {
    try {
        // Parsing and reading the number are both inside the try, so a row may be refused at
        // either point. FAIL is reached when neither threw.
        const JobFile job = JobFile::parse(GetParam().file);
        if (!GetParam().element.empty())
            job.number(GetParam().element);
        FAIL() << "accepted";
    } catch (const JobError& error) {
        // The reason is looked for as a part of the message, which leaves the rest of the wording
        // free to change.
        EXPECT_NE(std::string(error.what()).find(GetParam().reason), std::string::npos) << error.what();
    }
}

// 21x must not pass as 21, and the twenty nines do not fit in 64 bits, whose largest unsigned
// value is about 1.8 times 10 to the 19th. OtherRoot is well-formed XML and is refused for the
// name of its root.
INSTANTIATE_TEST_SUITE_P(
    Cases, JobFileRefusals,
    testing::Values(BadFileCase{"CutShort", "<Dalmo>\n<Action>backup</Action>\n", "", "not well-formed XML"},
                    BadFileCase{"Empty", "", "", "not well-formed XML"},
                    BadFileCase{"BareAmpersand", "<Dalmo><Action>a & b</Action></Dalmo>", "", "line 1"},
                    BadFileCase{"OtherRoot", "<Job><Action>backup</Action></Job>", "", "no Dalmo element"},
                    BadFileCase{"NumberWithText", "<Dalmo><Port>21x</Port></Dalmo>", "Port", "\"21x\", not a number"},
                    BadFileCase{"DocumentType",
                                "<!DOCTYPE Dalmo [<!ENTITY a \"speak\">]>\n<Dalmo><Action>&a;</Action></Dalmo>", "",
                                "document type declaration"},
                    // The same in UTF-16: no search of the bytes would find it.
                    BadFileCase{"DocumentTypeInUtf16", utf16("<!DOCTYPE Dalmo [<!ENTITY a \"speak\">]>\n"
                                                             "<Dalmo><Action>&a;</Action></Dalmo>"),
                                "", "document type declaration"},
                    BadFileCase{"NumberTooLarge", "<Dalmo><Port>99999999999999999999</Port></Dalmo>", "Port",
                                "not a number"}),
    [](const auto& info) { return info.param.label; });

// bad.xml lacks its closing root tag, so reading it throws, yet it must be gone afterwards just
// like the good one. A file that was never there is a JobError too, not an empty job.
TEST(TakeJobFile, DeletesTheFileWhetherOrNotItReads) {
    testing_support::TempDataFolder folder;
    dalmo_test::writeFile(folder.file("good.xml"), "<Dalmo><Action>speak</Action><TheMessage>Hi</TheMessage></Dalmo>");
    dalmo_test::writeFile(folder.file("bad.xml"), "<Dalmo><password>secret</password>");
    EXPECT_EQ(takeJobFile(folder.file("good.xml")).text("TheMessage"), "Hi");
    EXPECT_THROW(takeJobFile(folder.file("bad.xml")), JobError);
    EXPECT_THROW(takeJobFile(folder.file("missing.xml")), JobError);
    EXPECT_FALSE(std::filesystem::exists(folder.file("good.xml")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("bad.xml")));
}

struct MessageCase {
    const char* label;
    std::string element;
    std::string text;
};

class MessageLines : public testing::TestWithParam<MessageCase> {};

TEST_P(MessageLines, GiveBackTheNote) {
    EXPECT_EQ(messageText(GetParam().element), GetParam().text);
}

// A line of 250 characters counts as cut and is joined to the next; one of 100 ends where it ends.
const std::string k250(250, 'a');
const std::string k100(100, 'b');

// With a leading line break the text is laid out in lines: that break and the final one are
// dropped, as is a blank at the end of a line. Lines of full width run on, so 250, 250 and 100
// characters give one line of 600. Width counts characters, not bytes: 249 letters and an umlaut
// are 251 bytes but 250 wide. A line holding just a blank stays as an empty line of the note.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageLines,
    testing::Values(MessageCase{"OneLineElement", "Fish & chips <today>", "Fish & chips <today>"},
                    MessageCase{"EmptyNote", "\n\n", ""},
                    MessageCase{"ThreeShortLines", "\nDear Sam \nLunch at one \nBring chips \n",
                                "Dear Sam\nLunch at one\nBring chips"},
                    MessageCase{"TrailingBlanksAlreadyCut", "\r\nDear Sam\r\nLunch\r\n", "Dear Sam\nLunch"},
                    MessageCase{"LongLineCutAtWidth", "\n" + k250 + "\n" + k250 + "\n" + k100 + "\n",
                                k250 + k250 + k100},
                    // 250 characters, the last a two-byte one: still a cut line.
                    MessageCase{"CutLineEndingInUmlaut", "\n" + std::string(249, 'a') + "\xC3\xA4\nmore\n",
                                std::string(249, 'a') + "\xC3\xA4more"},
                    MessageCase{"BlankLineBetween", "\nTop \n \nBottom \n", "Top\n\nBottom"}),
    [](const auto& info) { return info.param.label; });

} // namespace
} // namespace dalmo
