/*
 * Seeds a settings file that does not exist yet, reads the file into a SettingsGlobals and gives
 * the login state to start with. ReadSettingsGlobals writes nothing, so first-run values are seen
 * only if WriteFirstRunSettings has run before it. The result is returned by value, and storing it
 * in the shared globals is left to the caller.
 */
#include "settings/LoadSettings.h"

#include "settings/AccessCheck.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace {

constexpr std::string_view kDefaultPopUpColour = "65535";       // yellow
constexpr std::string_view kDefaultGreenBarColour = "14024661"; // used only when none was ever chosen
constexpr int kLastCalendarType = 8;

// Clamps instead of wrapping: 3000000000 becomes 2147483647, not a negative number.
std::int32_t asInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

bool WriteFirstRunSettings(const SettingsFile& file) {
    // False also comes back for an existing file, so it does not by itself mean that a write
    // failed.
    if (file.exists())
        return false;
    using namespace AdminPreferences;
    const std::array<std::pair<SettingKey, std::string_view>, 5> firstRun{{
        {FgMinimiseOnStartup, "1"},
        {OsAlarmsOnly, "1"},
        {PopUpNoteBackgroundColour, kDefaultPopUpColour},
        {FgTurnOffUseGreenBar, "1"},
        {GreenBarColour, "16711935"},
    }};
    bool written = true;
    // The write stands before `&& written`, so one failed key does not keep the rest from being
    // written.
    for (const auto& [key, value] : firstRun)
        written = file.write(key, value) && written;
    return written;
}

SettingsGlobals ReadSettingsGlobals(const SettingsFile& file) {
    using namespace AdminPreferences;
    // Numbers are not reduced to 0 or 1: a stored 2 stays 2, and a test for 1 then fails.
    const auto flag = [&](const SettingKey& key) { return asInt32(file.readNumber(key)); };
    SettingsGlobals g;
    g.FgMinimiseOnStartup = flag(FgMinimiseOnStartup);
    g.FgDoNotLogAlarms = flag(FgDoNotLogAlarms);
    g.PopUpNoteColor = file.read(PopUpNoteBackgroundColour);
    g.GreenBarColour = file.read(GreenBarColour);
    g.FgTurnOffUseGreenBar = flag(FgTurnOffUseGreenBar);
    g.SMTPSERVER = file.read(SmtpServer);
    g.SMTPPORT = static_cast<std::uint32_t>(file.readNumber(SmtpPort));
    g.SENDERADDRESS = file.read(SenderAddress);
    g.SENDERNAME = file.read(SenderName);
    g.SMTPUserName = file.read(SMTPUserName);
    g.SMTPPassword = file.read(SMTPPassword);
    g.OsAlarmsOnly = flag(OsAlarmsOnly);
    g.DefaultSoundFile = file.read(DefaultSoundFile);
    g.AdvancedMode = flag(AdvancedMode);
    g.TwentyFourHourClock = flag(TwentyFourHourClock);
    g.EmailMethod = flag(UseEmailMethod);
    g.SkipMissedAlarms = flag(SkipMissedAlarms);
    g.MaxDaysInLog = asInt32(file.readNumber(MaxDaysInLog));
    g.PurgeZozodDays = asInt32(file.readNumber(PurgeZozodDays));
    const std::int64_t calendarType = file.readNumber(CalendarType);
    // Checked before narrowing: 3 stays 3, while 0, -1 and 9 all become 8.
    g.CALENDARTYPE = calendarType < 1 || calendarType > kLastCalendarType ? kLastCalendarType
                                                                          : static_cast<int>(calendarType);
    if (g.PopUpNoteColor.empty())
        g.PopUpNoteColor = kDefaultPopUpColour;
    // With no colour stored the bar is turned off in memory even if the file has it on. The
    // default, 213 + 255 * 256 + 213 * 65536, is a pale green.
    if (g.GreenBarColour.empty()) {
        g.GreenBarColour = kDefaultGreenBarColour;
        g.FgTurnOffUseGreenBar = 1;
    }
    return g;
}

bool LoggedInAtStart(const SettingsFile& file) {
    // An unreadable password counts as required, so the program then starts logged out.
    return !AccessPasswordRequired(file);
}
