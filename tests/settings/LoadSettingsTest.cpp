/*
 * Tests loading the program's settings from dalmoalarm.ini in a temporary folder of each test's
 * own. The tests put raw lines into the [AdminPreferences] section, call WriteFirstRunSettings,
 * ReadSettingsGlobals or LoggedInAtStart on a SettingsFile over that folder, and compare the
 * results. They pin down both the bytes written at a first run and the fallbacks for missing or
 * out-of-range values.
 */
#include "settings/LoadSettings.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

namespace {

class LoadSettingsTest : public ::testing::Test {
protected:
    testing_support::TempDataFolder folder;
    // Must stay below folder: members are initialised in the order they are declared, and this one
    // needs the folder's path.
    SettingsFile file{folder.path()};

    // The loops below call this once per case and count on each call replacing the lines of the
    // case before.
    void writeIni(const std::string& adminLines) {
        folder.write("dalmoalarm.ini", "[AdminPreferences]\r\n" + adminLines);
    }
};

TEST_F(LoadSettingsTest, FirstRunWritesExactlyTheFiveKeysInOrder) {
    EXPECT_TRUE(WriteFirstRunSettings(file));
    EXPECT_EQ(folder.read("dalmoalarm.ini"), "[AdminPreferences]\r\n"
                                             "FgMinimiseOnStartup=1\r\n"
                                             "OsAlarmsOnly=1\r\n"
                                             "PopUpNoteBackgroundColour=65535\r\n"
                                             "FgTurnOffUseGreenBar=1\r\n"
                                             "GreenBarColour=16711935\r\n");
    // Reading back shows the colours held as text while the flags are numbers.
    const SettingsGlobals g = ReadSettingsGlobals(file);
    EXPECT_EQ(g.FgMinimiseOnStartup, 1);
    EXPECT_EQ(g.FgTurnOffUseGreenBar, 1);
    EXPECT_EQ(g.PopUpNoteColor, "65535");
    EXPECT_EQ(g.GreenBarColour, "16711935");
}

TEST_F(LoadSettingsTest, ExistingFileIsLeftAsItIs) {
    writeIni("FgMinimiseOnStartup=0\r\n");
    // False reports that nothing was written; the next check shows the keys the file lacks were
    // not added either.
    EXPECT_FALSE(WriteFirstRunSettings(file));
    EXPECT_EQ(folder.read("dalmoalarm.ini"), "[AdminPreferences]\r\nFgMinimiseOnStartup=0\r\n");
}

TEST_F(LoadSettingsTest, MissingAlternateRowColourTurnsTheColouringOff) {
    // The flag is set to 0 on purpose: without a GreenBarColour key the load must turn it to 1,
    // and a file already holding 1 would prove nothing.
    writeIni("FgTurnOffUseGreenBar=0\r\n");
    const SettingsGlobals g = ReadSettingsGlobals(file);
    EXPECT_EQ(g.GreenBarColour, "14024661");
    EXPECT_EQ(g.FgTurnOffUseGreenBar, 1);
    EXPECT_EQ(g.PopUpNoteColor, "65535");
    EXPECT_EQ(file.read(AdminPreferences::GreenBarColour), "") << "fallbacks change only the globals";
}

TEST_F(LoadSettingsTest, CalendarTypeOutsideOneToEightLoadsAsEight) {
    struct Case {
        std::string line;
        int expected;
    };
    // 0 and 9 lie just outside the range, -2 covers negatives and the empty line a missing key; 3
    // shows that a valid type is kept.
    for (const Case& c : {Case{"", 8}, Case{"CalendarType=0\r\n", 8}, Case{"CalendarType=9\r\n", 8},
                          Case{"CalendarType=-2\r\n", 8}, Case{"CalendarType=3\r\n", 3}}) {
        writeIni(c.line);
        EXPECT_EQ(ReadSettingsGlobals(file).CALENDARTYPE, c.expected) << c.line;
    }
}

TEST_F(LoadSettingsTest, GlobalsReadTheirKeys) {
    // The spaces after the server name must be gone once loaded, and the 100-character sender name
    // is longer than the 80 its global holds.
    writeIni("SmtpServer=mail.example.org   \r\nSmtpPort=587\r\n24HourClock=1\r\nUseEmailMethod=2\r\n"
             "MaxDaysInLog=30\r\nPurgeZozodDays=99999999999\r\nSenderName=" +
             std::string(100, 'n') + "\r\n");
    const SettingsGlobals g = ReadSettingsGlobals(file);
    EXPECT_EQ(g.SMTPSERVER, "mail.example.org");
    EXPECT_EQ(g.SMTPPORT, 587u);
    EXPECT_EQ(g.TwentyFourHourClock, 1);
    EXPECT_EQ(g.EmailMethod, 2);
    EXPECT_EQ(g.MaxDaysInLog, 30);
    EXPECT_EQ(g.PurgeZozodDays, 2147483647) << "a number too large for the global stays as large as it can";
    EXPECT_EQ(g.SENDERNAME, std::string(80, 'n')) << "a text is cut to its width";
}

TEST_F(LoadSettingsTest, LoginIsNeededOnlyWithTheFlagAndAPassword) {
    struct Case {
        std::string lines;
        bool loggedIn;
    };
    // All four combinations of flag and password; just the last, with both present, leaves the
    // user not logged in.
    for (const Case& c : {Case{"", true}, Case{"FgNeedPasswordForAccess=1\r\n", true},
                          Case{"AccessPassword=secret\r\n", true},
                          Case{"FgNeedPasswordForAccess=1\r\nAccessPassword=secret\r\n", false}}) {
        writeIni(c.lines);
        EXPECT_EQ(LoggedInAtStart(file), c.loggedIn) << c.lines;
    }
}

} // namespace
