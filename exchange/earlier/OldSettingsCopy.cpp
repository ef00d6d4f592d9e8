/*
 * Carries an earlier version's preferences over in three stages: read the old file into a copy of
 * the running settings, store that copy back as a whole, then write the same values to the current
 * settings file. Fields that are not read here keep their running values, because the copy starts
 * from them. The sound folder and the pop-up animation bypass the copy and go straight from the
 * old file to the new one.
 */
#include "exchange/earlier/OldSettingsCopy.h"

#include "data/PrimingDefaults.h"
#include "platform/core/FixedWidthText.h"
#include "settings/Globals.h"
#include "settings/SettingsFile.h"

#include <cstdint>

namespace {

constexpr std::string_view kDefaultPopUpColour = "65535";
constexpr int kVersionWithAnimation = 4;
// Read from the old file only; the value is written back under UseEmailMethod.
inline constexpr SettingKey kUseMapiEmail{AdminPreferences::kSection, "UseMapiEmail", SettingKind::Number};

} // namespace

void CopyOldSettings(const std::filesystem::path& oldSettingsFile, int version, const SettingsFile& current) {
    using namespace AdminPreferences;
    // SettingsFile is opened on the folder, so the file name at the end of oldSettingsFile plays
    // no part here.
    const SettingsFile old(oldSettingsFile.parent_path());
    const auto number = [&](const SettingKey& key) { return static_cast<int>(old.readNumber(key)); };
    SettingsGlobals copied = lockGlobals()->settings;
    copied.FgMinimiseOnStartup = number(FgMinimiseOnStartup);
    copied.FgDoNotLogAlarms = number(FgDoNotLogAlarms);
    copied.PopUpNoteColor = std::string(core::trimRight(old.read(PopUpNoteBackgroundColour)));
    // A colour that is missing or all blanks is empty after trimming and becomes 65535, so neither
    // the globals nor the new file receive an empty colour.
    if (copied.PopUpNoteColor.empty())
        copied.PopUpNoteColor = kDefaultPopUpColour;
    copied.SMTPSERVER = old.read(SmtpServer);
    copied.SMTPPORT = static_cast<std::uint32_t>(old.readNumber(SmtpPort));
    copied.SENDERADDRESS = old.read(SenderAddress);
    copied.SENDERNAME = old.read(SenderName);
    copied.SMTPUserName = old.read(SMTPUserName);
    // Plain, or sealed under the earlier installation's own key file.
    copied.SMTPPassword = old.read(SMTPPassword);
    copied.OsAlarmsOnly = number(OsAlarmsOnly);
    copied.DefaultSoundFile = old.read(DefaultSoundFile);
    copied.AdvancedMode = number(AdvancedMode);
    copied.TwentyFourHourClock = number(TwentyFourHourClock);
    copied.EmailMethod = number(kUseMapiEmail);
    copied.SkipMissedAlarms = number(SkipMissedAlarms);
    copied.MaxDaysInLog = number(MaxDaysInLog);
    copied.PurgeZozodDays = number(PurgeZozodDays);
    const std::string soundFolder = old.read(DefaultSoundDirectory);
    // Versions 2 and 3 get 0 without the old file being asked for the key.
    const int animate = version == kVersionWithAnimation ? number(AnimatePopUpNote) : 0;

    // One assignment replaces all the settings, after every old value has been read, so the
    // globals never hold a half-copied set.
    lockGlobals()->settings = copied;
    // Alarms taken over next get the earlier version's pop-up colour.
    setPopUpNoteColor(copied.PopUpNoteColor);

    // Written from the copy rather than read again, so the file agrees with the running program,
    // the default colour included.
    current.write(FgMinimiseOnStartup, copied.FgMinimiseOnStartup);
    current.write(FgDoNotLogAlarms, copied.FgDoNotLogAlarms);
    current.write(PopUpNoteBackgroundColour, copied.PopUpNoteColor);
    current.write(SmtpServer, copied.SMTPSERVER);
    current.write(SmtpPort, static_cast<std::int64_t>(copied.SMTPPORT));
    current.write(SenderAddress, copied.SENDERADDRESS);
    current.write(SenderName, copied.SENDERNAME);
    current.write(SMTPUserName, copied.SMTPUserName);
    current.write(SMTPPassword, copied.SMTPPassword);
    current.write(OsAlarmsOnly, copied.OsAlarmsOnly);
    current.write(DefaultSoundFile, copied.DefaultSoundFile);
    current.write(AdvancedMode, copied.AdvancedMode);
    current.write(TwentyFourHourClock, copied.TwentyFourHourClock);
    current.write(UseEmailMethod, copied.EmailMethod);
    current.write(SkipMissedAlarms, copied.SkipMissedAlarms);
    current.write(MaxDaysInLog, copied.MaxDaysInLog);
    current.write(PurgeZozodDays, copied.PurgeZozodDays);
    if (!soundFolder.empty())
        current.write(DefaultSoundDirectory, soundFolder);
    // Unlike the sound folder this is written in every case, so an import from version 2 or 3 sets
    // the current value to 0.
    current.write(AnimatePopUpNote, animate);
}
