// The preferences and e-mail settings of an earlier version's settings file carried into the current one.
#include "exchange/earlier/OldSettingsCopy.h"

#include "data/PrimingDefaults.h"
#include "settings/Globals.h"
#include "settings/PasswordCipher.h"
#include "settings/SettingsFile.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

namespace {

// The two folders keep the old and the current settings file apart though both have the same name.
// The folder is declared before the SettingsFile because members are built in that order and the
// file needs the path.
class OldSettingsCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(old.path());
        // Three values already present show the three outcomes: one key is never carried over, one
        // is replaced only if the old file has it, and one depends on the version.
        current.write(AdminPreferences::GreenBarColour, "777");
        current.write(AdminPreferences::DefaultSoundDirectory, "/home/ann/sounds");
        current.write(AdminPreferences::AnimatePopUpNote, 1);
        // The globals outlive a single test, so they are reset to keep one test's settings out of
        // the next.
        lockGlobals()->settings = SettingsGlobals{};
    }

    testing_support::TempDataFolder folder;
    testing_support::TempDataFolder old;
    SettingsFile current{folder.path()};
};

TEST_F(OldSettingsCopyTest, KeysAreCarriedIntoTheGlobalsAndTheFileInOrder) {
    old.write("dalmoalarm.ini", "[AdminPreferences]\r\n"
                                "FgMinimiseOnStartup=1\r\n"
                                "FgDoNotLogAlarms=1\r\n"
                                "PopUpNoteBackgroundColour=255\r\n"
                                "SmtpServer=mail.example\r\n"
                                "SmtpPort=587\r\n"
                                "SenderAddress=ann@example.org\r\n"
                                "SenderName=Ann\r\n"
                                "SMTPUserName=ann\r\n"
                                "SMTPPassword=plain-secret\r\n"
                                "OsAlarmsOnly=1\r\n"
                                "DefaultSoundFile=/bell.wav\r\n"
                                "AdvancedMode=1\r\n"
                                "24HourClock=1\r\n"
                                "UseMapiEmail=1\r\n"
                                "SkipMissedAlarms=1\r\n"
                                "MaxDaysInLog=30\r\n"
                                "PurgeZozodDays=60\r\n"
                                "DefaultSoundDirectory=/old/sounds\r\n"
                                "AnimatePopUpNote=1\r\n"
                                "GreenBarColour=123\r\n"
                                "OldVersionOnlyKey=5\r\n");
    CopyOldSettings(old.file("dalmoalarm.ini"), 4, current);

    // Takes a copy, so the checks below do not need to hold the globals.
    const SettingsGlobals g = lockGlobals()->settings;
    EXPECT_EQ(g.FgMinimiseOnStartup, 1);
    EXPECT_EQ(g.PopUpNoteColor, "255");
    EXPECT_EQ(g.SMTPSERVER, "mail.example");
    EXPECT_EQ(g.SMTPPORT, 587u);
    EXPECT_EQ(g.SMTPPassword, "plain-secret");
    // The old UseMapiEmail=1 becomes email method 1. It is written under the new key
    // UseEmailMethod, and the old key must not appear in the file.
    EXPECT_EQ(g.EmailMethod, 1);
    EXPECT_EQ(g.MaxDaysInLog, 30);
    EXPECT_EQ(g.PurgeZozodDays, 60);
    EXPECT_EQ(popUpNoteColor(), "255");

    const std::string written = folder.read("dalmoalarm.ini");
    // The password arrives in plain text but must not be stored that way. Reading it back through
    // SettingsFile still gives the plain text.
    EXPECT_EQ(written.find("plain-secret"), std::string::npos);
    EXPECT_EQ(current.read(AdminPreferences::SMTPPassword), "plain-secret");
    EXPECT_EQ(current.read(AdminPreferences::UseEmailMethod), "1");
    // The old file holds 123 for this key, so 777 shows that the current colour was left alone.
    EXPECT_EQ(current.read(AdminPreferences::GreenBarColour), "777");
    EXPECT_EQ(current.read(AdminPreferences::DefaultSoundDirectory), "/old/sounds");
    EXPECT_EQ(current.read(AdminPreferences::AnimatePopUpNote), "1");
    EXPECT_EQ(written.find("UseMapiEmail"), std::string::npos);
    EXPECT_EQ(written.find("OldVersionOnlyKey"), std::string::npos);
    // Written in the order the earlier version's window wrote them, after the keys already there.
    const std::vector<std::string> order{"FgMinimiseOnStartup", "FgDoNotLogAlarms", "SmtpServer", "SmtpPort",
                                         "SMTPPassword",        "UseEmailMethod",   "PurgeZozodDays"};
    std::size_t at = 0;
    for (const std::string& key : order) {
        // The line break and the equals sign make the search match a whole key at the start of a
        // line, not part of another key or a value.
        const std::size_t found = written.find("\n" + key + "=");
        ASSERT_NE(found, std::string::npos) << key;
        // Each key must lie further on than the one before it, so a swapped pair fails at the
        // second key.
        EXPECT_GT(found, at) << key;
        at = found;
    }
}

TEST_F(OldSettingsCopyTest, MissingKeysReadAsEmptyWithTheColourFallbackAndOnlyFourPointZeroAnimates) {
    // The old file does contain AnimatePopUpNote=1, so the 0 expected below comes from the version
    // 3 passed in and not from a missing key.
    old.write("dalmoalarm.ini", "[AdminPreferences]\r\nAnimatePopUpNote=1\r\nSMTPPassword=$bt1$broken\r\n");
    CopyOldSettings(old.file("dalmoalarm.ini"), 3, current);
    EXPECT_EQ(current.read(AdminPreferences::PopUpNoteBackgroundColour), "65535");
    // A missing number is written as 0 instead of being left out.
    EXPECT_EQ(current.read(AdminPreferences::SmtpPort), "0");
    EXPECT_EQ(current.read(AdminPreferences::AnimatePopUpNote), "0");
    // A stored password that cannot be opened becomes empty; its raw text is not carried over as
    // if it were the password.
    EXPECT_EQ(current.read(AdminPreferences::SMTPPassword), "");
    // The sound directory is the exception among missing keys: the current one stays instead of
    // being emptied.
    EXPECT_EQ(current.read(AdminPreferences::DefaultSoundDirectory), "/home/ann/sounds");
    EXPECT_EQ(lockGlobals()->settings.PopUpNoteColor, "65535");
}

} // namespace
