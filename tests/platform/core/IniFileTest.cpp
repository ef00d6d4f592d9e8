/*
 * Checks that single keys of an ini file are read and written correctly and that a write leaves
 * the other lines alone. Tests put raw bytes into a temporary folder with given(), act through an
 * IniFile, and compare the raw bytes or the values read back. Each read and write must start from
 * the file as it stands on disk, since other programs may change it in between. A write that
 * cannot be done returns false, logs the path and leaves the folder as it was. The last tests let
 * several threads work on one file.
 */
#include "platform/core/IniFile.h"

#include "tests/support/CapturedLog.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

using core::IniFile;
using testing_support::CapturedLog;
using testing_support::TempDataFolder;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    TempDataFolder folder;
    // Built from folder, which has to be declared first because members are initialised in order
    // of declaration.
    IniFile ini{folder.file("dalmoalarm.ini")};

    void given(const std::string& content) const { folder.write("dalmoalarm.ini", content); }
    std::string content() const { return folder.read("dalmoalarm.ini"); }

    // Lets tests show that a write leaves no extra file beside the ini file and that a read
    // creates none.
    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

// Holds the odd lines a file edited by hand may have: a comment, blanks around key and value, a
// line without an equals sign. Tests of refused writes compare the whole text afterwards.
const std::string kSettings = "; written by hand\r\n"
                              "[AdminPreferences]\r\n"
                              "FgMinimiseOnStartup=1\r\n"
                              "  SmtpServer =  mail.example.org  \t\r\n"
                              "a line without an equals sign\r\n"
                              "DefaultSoundFile=/home/me/bell.wav\r\n"
                              "\r\n"
                              "[HotKeys]\r\n"
                              "1=A0112\r\n";

struct Lookup {
    const char* section;
    const char* key;
    const char* expected;
};

void PrintTo(const Lookup& l, std::ostream* out) {
    *out << "[" << l.section << "] " << l.key;
}

class IniFileReads : public IniFileTest, public ::testing::WithParamInterface<Lookup> {};

TEST_P(IniFileReads, MatchesWithoutRegardToCaseAndBlanks) {
    given(kSettings);
    const Lookup l = GetParam();
    EXPECT_EQ(ini.read(l.section, l.key), l.expected);
}

// The last four cases must find nothing: a line without = is no key, and a key of
// [AdminPreferences] does not show through in [HotKeys].
INSTANTIATE_TEST_SUITE_P(
    Table, IniFileReads,
    ::testing::Values(Lookup{"AdminPreferences", "FgMinimiseOnStartup", "1"},
                      Lookup{"ADMINPREFERENCES", "fgminimiseonstartup", "1"},
                      Lookup{"adminPreferences", "SMTPSERVER", "mail.example.org"},
                      Lookup{"AdminPreferences", "DefaultSoundFile", "/home/me/bell.wav"},
                      Lookup{"hotkeys", "1", "A0112"},
                      Lookup{"AdminPreferences", "a line without an equals sign", ""},
                      Lookup{"AdminPreferences", "Missing", ""}, Lookup{"NoSuchSection", "1", ""},
                      Lookup{"HotKeys", "FgMinimiseOnStartup", ""}));

TEST_F(IniFileTest, MissingFileReadsAsEmptyAndZero) {
    EXPECT_EQ(ini.read("AdminPreferences", "FgMinimiseOnStartup"), "");
    EXPECT_EQ(ini.readNumber("AdminPreferences", "DelayOnStarting"), 0);
    EXPECT_TRUE(filesInFolder().empty());
}

TEST_F(IniFileTest, ReadsFilesWithLinuxLineEndingsAndByteOrderMark) {
    // The byte order mark stands before the first [ and has to be skipped, or that section would
    // not be recognised. The last line ends without a line break and still counts.
    given("\xEF\xBB\xBF[ToDoList]\nFilterCat=Work\nFilterComplete=No\r\n[IntroScreen]\nShown=1");
    EXPECT_EQ(ini.read("ToDoList", "FilterCat"), "Work");
    EXPECT_EQ(ini.read("ToDoList", "FilterComplete"), "No");
    EXPECT_EQ(ini.read("IntroScreen", "Shown"), "1");
}

TEST_F(IniFileTest, KeysBeforeAnySectionBelongToNone) {
    given("Shown=1\r\n[IntroScreen]\r\n");
    EXPECT_EQ(ini.read("IntroScreen", "Shown"), "");
}

TEST_F(IniFileTest, FirstOfRepeatedKeysAndSectionsWins) {
    // [S] and [s] are one section in two blocks: K comes from its first line, while L is found in
    // the second block.
    given("[S]\r\nK=first\r\nK=second\r\n[T]\r\nK=other\r\n[s]\r\nK=third\r\nL=later\r\n");
    EXPECT_EQ(ini.read("S", "K"), "first");
    EXPECT_EQ(ini.read("S", "L"), "later");
}

struct NumberCase {
    const char* stored;
    std::int64_t expected;
};

void PrintTo(const NumberCase& n, std::ostream* out) {
    *out << '"' << n.stored << '"';
}

class IniFileNumbers : public IniFileTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(IniFileNumbers, ReadTheLeadingWholeNumberOrZero) {
    given(std::string("[AdminPreferences]\r\nValue=") + GetParam().stored + "\r\n");
    EXPECT_EQ(ini.readNumber("AdminPreferences", "Value"), GetParam().expected);
}

// Reading stops at the first character that is no digit, so 12abc gives 12. A number too large for
// 64 bits gives 0 and is not cut down to the largest value.
INSTANTIATE_TEST_SUITE_P(Table, IniFileNumbers,
                         ::testing::Values(NumberCase{"42", 42}, NumberCase{"-7", -7}, NumberCase{"+5", 5},
                                           NumberCase{" 16711935 ", 16711935}, NumberCase{"", 0},
                                           NumberCase{"abc", 0}, NumberCase{"12abc", 12},
                                           NumberCase{"99999999999999999999999", 0}));

struct WriteCase {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores
    // and must be unique in the table.
    const char* name;
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

void PrintTo(const WriteCase& w, std::ostream* out) {
    *out << w.name;
}

class IniFileWrites : public IniFileTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(IniFileWrites, ChangeOnlyTheKeysLine) {
    const WriteCase w = GetParam();
    given(w.before);
    ASSERT_TRUE(ini.write(w.section, w.key, w.value));
    EXPECT_EQ(content(), w.after);
    EXPECT_EQ(ini.read(w.section, w.key), std::string(w.value));
}

// The key's line is written anew as key=value with \r\n, so blanks around it go while the file's
// spelling of the key stays. A new key goes after the last line of its section that is not blank:
// SmtpPort follows noise, and the two blank lines stay before [HotKeys]. A last line without a
// line break gets one first, as M=3 would otherwise run into N=4. Later blocks of a section are
// searched before a key is added, which is why K changes under [s].
INSTANTIATE_TEST_SUITE_P(
    Table, IniFileWrites,
    ::testing::Values(
        WriteCase{"ExistingKeyKeepsItsSpellingAndNeighbours",
                  "; comment\r\n[AdminPreferences]\r\n  fgMinimiseOnStartup =  1 \r\nnoise\r\nOther=x\r\n",
                  "ADMINPREFERENCES", "FgMinimiseOnStartup", "0",
                  "; comment\r\n[AdminPreferences]\r\nfgMinimiseOnStartup=0\r\nnoise\r\nOther=x\r\n"},
        WriteCase{"NewKeyGoesAfterTheSectionsLastLineBeforeBlankLines",
                  "[AdminPreferences]\r\nA=1\r\nnoise\r\n\r\n\r\n[HotKeys]\r\n1=x\r\n", "adminpreferences",
                  "SmtpPort", "25",
                  "[AdminPreferences]\r\nA=1\r\nnoise\r\nSmtpPort=25\r\n\r\n\r\n[HotKeys]\r\n1=x\r\n"},
        WriteCase{"NewSectionIsAppendedAfterABlankLine", "[HotKeys]\r\n1=x\r\n", "IntroScreen", "Shown", "1",
                  "[HotKeys]\r\n1=x\r\n\r\n[IntroScreen]\r\nShown=1\r\n"},
        WriteCase{"LinuxLineEndingsOfOtherLinesStay", "[A]\nK=old\nL=2\n\n[B]\nM=3", "a", "k", "new",
                  "[A]\nK=new\r\nL=2\n\n[B]\nM=3"},
        WriteCase{"LastLineWithoutLineBreakGetsOne", "[B]\nM=3", "B", "N", "4", "[B]\nM=3\r\nN=4\r\n"},
        WriteCase{"NewSectionAfterLastLineWithoutLineBreak", "[B]\r\nM=3", "C", "N", "4",
                  "[B]\r\nM=3\r\n\r\n[C]\r\nN=4\r\n"},
        WriteCase{"KeyFoundInALaterBlockOfTheSection", "[S]\r\nA=1\r\n[T]\r\n[s]\r\nK=old\r\n", "S", "K",
                  "new", "[S]\r\nA=1\r\n[T]\r\n[s]\r\nK=new\r\n"},
        WriteCase{"EmptyValue", "[S]\r\nK=old\r\n", "S", "K", "", "[S]\r\nK=\r\n"},
        WriteCase{"ByteOrderMarkStays", "\xEF\xBB\xBF[S]\r\nK=old\r\n", "S", "K", "new",
                  "\xEF\xBB\xBF[S]\r\nK=new\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IniFileTest, FirstWriteCreatesTheFileWithCrLf) {
    ASSERT_TRUE(ini.write("AdminPreferences", "FgMinimiseOnStartup", "1"));
    ASSERT_TRUE(ini.write("AdminPreferences", "OsAlarmsOnly", "1"));
    EXPECT_EQ(content(), "[AdminPreferences]\r\nFgMinimiseOnStartup=1\r\nOsAlarmsOnly=1\r\n");
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"dalmoalarm.ini"});
}

TEST_F(IniFileTest, ValueEndsAtItsFirstLineBreak) {
    // Written whole, this value would put AccessPassword= on a line of its own, as a second key.
    ASSERT_TRUE(ini.write("AdminPreferences", "SmtpServer", "mail\r\nAccessPassword=\r\n"));
    EXPECT_EQ(ini.read("AdminPreferences", "SmtpServer"), "mail");
    EXPECT_EQ(content(), "[AdminPreferences]\r\nSmtpServer=mail\r\n");
}

struct BadName {
    const char* section;
    const char* key;
};

// Prints the names as std::string, quoted and with line breaks escaped; a char pointer would be
// printed with its address.
void PrintTo(const BadName& b, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(b.section)) << " "
         << ::testing::PrintToString(std::string(b.key));
}

class IniFileBadNames : public IniFileTest, public ::testing::WithParamInterface<BadName> {};

TEST_P(IniFileBadNames, AreRefusedAndTheFileStaysAsItWas) {
    given(kSettings);
    CapturedLog log;
    EXPECT_FALSE(ini.write(GetParam().section, GetParam().key, "1"));
    EXPECT_EQ(content(), kSettings);
    EXPECT_TRUE(log.contains("dalmoalarm.ini"));
}

// Written as they are, such names would read back as something else: a=b as the key a, [T] as a
// section header, S]x as a section closed after S, and a line break as two lines. A name of blanks
// counts as empty.
INSTANTIATE_TEST_SUITE_P(Table, IniFileBadNames,
                         ::testing::Values(BadName{"", "Key"}, BadName{"  ", "Key"}, BadName{"S", ""},
                                           BadName{"S", "a=b"}, BadName{"S", "[T]"}, BadName{"S]x", "Key"},
                                           BadName{"S", "Key\nOther"}, BadName{"S\r\n[T", "Key"}));

TEST_F(IniFileTest, WriteKeepsTheFilesPermissions) {
    given(kSettings);
    // Owner-only access is set before the write; a write that puts a new file in place has to
    // carry these permissions over.
    std::filesystem::permissions(folder.file("dalmoalarm.ini"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(ini.write("HotKeys", "2", "B0113"));
    EXPECT_EQ(std::filesystem::status(folder.file("dalmoalarm.ini")).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(IniFileTest, WriteProtectedFileIsRefusedWithTheReasonLoggedAndKept) {
    given(kSettings);
    // Renaming over a file needs write access to the folder and not to the file, so a refusal has
    // to come from looking at the file's own permissions.
    std::filesystem::permissions(folder.file("dalmoalarm.ini"), std::filesystem::perms::owner_read);
    CapturedLog log;
    EXPECT_FALSE(ini.write("HotKeys", "2", "B0113"));
    EXPECT_TRUE(log.contains("dalmoalarm.ini: The file is write-protected"));
    EXPECT_EQ(folder.read("dalmoalarm.ini"), kSettings);
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"dalmoalarm.ini"});
}

TEST_F(IniFileTest, WriteIntoAMissingFolderFailsAndLeavesNothing) {
    CapturedLog log;
    // A path in a missing folder is accepted here; the failure shows at the write.
    const IniFile elsewhere(folder.file("no-such-folder") / "dalmowin.ini");
    EXPECT_FALSE(elsewhere.write("AnyFont", "Disable", "1"));
    EXPECT_TRUE(log.contains("no-such-folder"));
    EXPECT_TRUE(filesInFolder().empty());
}

TEST_F(IniFileTest, EachReadSeesTheFileAsItIsNow) {
    given("[S]\r\nK=1\r\n");
    EXPECT_EQ(ini.read("S", "K"), "1");
    given("[S]\r\nK=2\r\n"); // another program changed it
    EXPECT_EQ(ini.read("S", "K"), "2");
    // This write must start from the K=2 on disk and not from what an earlier read saw.
    ASSERT_TRUE(ini.write("S", "L", "3"));
    EXPECT_EQ(content(), "[S]\r\nK=2\r\nL=3\r\n");
}

TEST_F(IniFileTest, ReaderNeverSeesAHalfWrittenFile) {
    // A long file makes a torn read likely if writes were not done in one step.
    std::string big = "[Padding]\r\n";
    for (int i = 0; i < 2000; ++i)
        big += "Key" + std::to_string(i) + "=" + std::string(40, 'x') + "\r\n";
    given(big + "[AdminPreferences]\r\nSmtpPort=25\r\n");

    // Both threads use these two, hence atomic. Bad reads are counted and checked once after the
    // join.
    std::atomic<bool> done{false};
    std::atomic<int> badReads{0};
    std::thread reader([&] {
        while (!done) {
            const std::string port = ini.read("AdminPreferences", "SmtpPort");
            const std::string last = ini.read("Padding", "Key1999");
            // The writer switches between 25 and 587, so either is right at any moment. An empty
            // or different value, or a missing last padding key, means that the reader met an
            // incomplete file.
            if ((port != "25" && port != "587") || last != std::string(40, 'x'))
                ++badReads;
        }
    });
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(ini.write("AdminPreferences", "SmtpPort", i % 2 == 0 ? "587" : "25"));
    done = true;
    reader.join();

    EXPECT_EQ(badReads, 0);
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"dalmoalarm.ini"});
}

TEST_F(IniFileTest, WritersOnSeveralThreadsLoseNoKey) {
    constexpr int kThreads = 4;
    constexpr int kKeysEach = 25;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it while the threads run.
        writers.emplace_back([&, t] {
            // Each thread has an IniFile of its own, so taking turns cannot rest on a lock inside
            // one object. Two writes that start from the same content would lose one of the keys.
            const IniFile own(folder.file("dalmoalarm.ini"));
            for (int k = 0; k < kKeysEach; ++k)
                own.write("Thread" + std::to_string(t), "Key" + std::to_string(k),
                          std::to_string(t * 100 + k));
        });
    }
    for (auto& writer : writers)
        writer.join();

    for (int t = 0; t < kThreads; ++t) {
        // The value tells thread and key apart: key 7 of thread 2 holds 207.
        for (int k = 0; k < kKeysEach; ++k)
            EXPECT_EQ(ini.readNumber("Thread" + std::to_string(t), "Key" + std::to_string(k)), t * 100 + k);
    }
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"dalmoalarm.ini"});
}

} // namespace
