/*
 * Tests how passwords are kept in dalmoalarm.ini and how the key file belltide.key beside it is
 * treated. Passwords go in and out through SettingsFile, which seals and opens them, while a plain
 * IniFile on the same ini file shows or plants the stored text. PasswordCipher is also used
 * directly, to make values under a foreign key and to compare seals.
 */
#include "settings/SettingsFile.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using AdminPreferences::AccessPassword;

class SettingsPasswordTest : public ::testing::Test {
protected:
    testing_support::TempDataFolder folder;
    SettingsFile file{folder.path()};
    // Sees the ini file without the cipher, so a test can check what is really on disk or store a
    // value SettingsFile would not write itself.
    core::IniFile raw{folder.file("dalmoalarm.ini")};
};

TEST_F(SettingsPasswordTest, PasswordsAreNeverWrittenInTheClear) {
    for (const SettingKey& key :
         {AccessPassword, AdminPreferences::SMTPPassword, AdminPreferences::ServicePassword}) {
        ASSERT_TRUE(file.write(key, "s3cret pass"));
        const std::string stored = raw.read(key.section, key.name);
        EXPECT_EQ(stored.find("s3cret"), std::string::npos) << key.name;
        EXPECT_TRUE(PasswordCipher::isSealed(stored)) << key.name;
        EXPECT_EQ(file.read(key), "s3cret pass") << key.name;
    }
}

TEST_F(SettingsPasswordTest, KeyFileIsReadableByItsOwnerOnly) {
    ASSERT_TRUE(file.write(AccessPassword, "pw"));
    struct stat info {};
    ASSERT_EQ(::stat(folder.file("belltide.key").c_str(), &info), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions: 0600 is read and
    // write for the owner and nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(SettingsPasswordTest, KeyFileOthersCouldReadIsMadePrivateWithALogLine) {
    ASSERT_TRUE(file.write(AccessPassword, "pw"));
    ASSERT_EQ(::chmod(folder.file("belltide.key").c_str(), 0644), 0);
    // Capturing starts before the second instance is built, so the line is caught whether building
    // it or reading through it logs.
    testing_support::CapturedLog log;
    const SettingsFile later(folder.path());
    EXPECT_EQ(later.read(AccessPassword), "pw");
    struct stat info {};
    ASSERT_EQ(::stat(folder.file("belltide.key").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(log.contains("readable by its owner only"));
}

TEST_F(SettingsPasswordTest, PlainValueOfAnEarlierFileIsReadAndSealedAtTheNextSave) {
    // Stored through raw, the password stays unsealed, as in a file from before sealing. Reading
    // hands it back unchanged; the write after it is what replaces it with a sealed value.
    ASSERT_TRUE(raw.write("AdminPreferences", "AccessPassword", "letmein"));
    EXPECT_EQ(file.read(AccessPassword), "letmein");
    ASSERT_TRUE(file.write(AccessPassword, file.read(AccessPassword)));
    EXPECT_TRUE(PasswordCipher::isSealed(raw.read("AdminPreferences", "AccessPassword")));
    EXPECT_EQ(file.read(AccessPassword), "letmein");
}

TEST_F(SettingsPasswordTest, SameKeyOpensWhatAnotherInstanceSealed) {
    ASSERT_TRUE(file.write(AccessPassword, "shared"));
    const SettingsFile other(folder.path());
    EXPECT_EQ(other.read(AccessPassword), "shared");
}

TEST_F(SettingsPasswordTest, ValueSealedUnderAnotherKeyReadsAsEmptyAndIsLogged) {
    testing_support::TempDataFolder otherFolder;
    const PasswordCipher otherCipher(otherFolder.path());
    ASSERT_TRUE(raw.write("AdminPreferences", "AccessPassword", otherCipher.seal("elsewhere")));
    // Saving another password first gives this folder a key of its own. The read below then fails
    // because the key is the wrong one, not because there is none.
    ASSERT_TRUE(file.write(AdminPreferences::SMTPPassword, "makes our own key"));
    testing_support::CapturedLog log;
    EXPECT_EQ(file.read(AccessPassword), "");
    EXPECT_TRUE(log.contains("cannot be read"));
}

TEST_F(SettingsPasswordTest, DamagedSealedValueReadsAsEmpty) {
    ASSERT_TRUE(file.write(AccessPassword, "pw"));
    // Three kinds of damage: the mark with nothing after it, text that is not base64, and
    // well-formed base64 too short to hold a sealed password.
    for (const char* damaged : {"$bt1$", "$bt1$not base64!", "$bt1$AAAA"}) {
        ASSERT_TRUE(raw.write("AdminPreferences", "AccessPassword", damaged));
        EXPECT_EQ(file.read(AccessPassword), "") << damaged;
    }
}

TEST_F(SettingsPasswordTest, EachSealDiffersSoEqualPasswordsCannotBeSpotted) {
    const PasswordCipher cipher(folder.path());
    const std::string first = cipher.seal("same");
    EXPECT_NE(first, cipher.seal("same"));
    EXPECT_EQ(cipher.open(first), "same");
    // An empty password has nothing to hide and stays empty instead of becoming a sealed value.
    EXPECT_EQ(cipher.seal(""), "");
}

TEST_F(SettingsPasswordTest, EmptyPasswordIsWrittenEmpty) {
    ASSERT_TRUE(file.write(AccessPassword, ""));
    EXPECT_EQ(raw.read("AdminPreferences", "AccessPassword"), "");
    // Nothing was sealed, so no key was needed and none may have been created.
    EXPECT_FALSE(std::filesystem::exists(folder.file("belltide.key")));
}

} // namespace
