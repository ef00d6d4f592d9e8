/*
 * Moves preferences between three places: a map of texts by key name, the settings globals and the
 * settings file. Loading repairs two globals, copies the globals into the map and then asks the
 * file for the keys still absent, so for a key held in both places the global wins. Saving goes
 * the other way, first parsing the map back into the globals and then writing the listed keys to
 * the file. fromGlobals and toGlobals mirror each other and have to name the same keys.
 */
#include "settings/PreferenceValues.h"

#include <charconv>
#include <cstdint>

namespace {

using namespace AdminPreferences;

constexpr std::string_view kDefaultPopUpColour = "65535";
constexpr std::uint32_t kDefaultSmtpPort = 25;

// Takes the leading digits and gives 0 for a missing key, for text that starts with something else
// and for a number too large for the type. "25" gives 25, "12abc" gives 12, and " 25" gives 0
// because from_chars skips no blanks. A minus sign is accepted only for signed types, so "-5" as a
// port is 0.
template <class Number> Number numberIn(const PreferenceValues& values, const SettingKey& key) {
    Number number = 0;
    if (const auto found = values.find(key.name); found != values.end())
        std::from_chars(found->second.data(), found->second.data() + found->second.size(), number);
    return number;
}

// A missing key and an empty value look the same to the caller. The map's std::less<> allows the
// search by string_view without building a string.
std::string textIn(const PreferenceValues& values, const SettingKey& key) {
    const auto found = values.find(key.name);
    return found == values.end() ? std::string() : found->second;
}

// The keys the program keeps in its globals, both ways.
void fromGlobals(const SettingsGlobals& g, PreferenceValues& v) {
    // The branch is chosen at compile time by the field's type: texts are copied and numbers
    // become decimal text, so a port of 25 is stored as "25".
    const auto put = [&](const SettingKey& key, auto value) {
        if constexpr (std::is_convertible_v<decltype(value), std::string>)
            v[std::string(key.name)] = value;
        else
            v[std::string(key.name)] = std::to_string(value);
    };
    put(FgMinimiseOnStartup, g.FgMinimiseOnStartup);
    put(FgDoNotLogAlarms, g.FgDoNotLogAlarms);
    put(PopUpNoteBackgroundColour, g.PopUpNoteColor);
    put(GreenBarColour, g.GreenBarColour);
    put(FgTurnOffUseGreenBar, g.FgTurnOffUseGreenBar);
    put(SmtpServer, g.SMTPSERVER);
    put(SmtpPort, g.SMTPPORT);
    put(SenderAddress, g.SENDERADDRESS);
    put(SenderName, g.SENDERNAME);
    put(SMTPUserName, g.SMTPUserName);
    put(SMTPPassword, g.SMTPPassword);
    put(OsAlarmsOnly, g.OsAlarmsOnly);
    put(DefaultSoundFile, g.DefaultSoundFile);
    put(AdvancedMode, g.AdvancedMode);
    put(TwentyFourHourClock, g.TwentyFourHourClock);
    put(UseEmailMethod, g.EmailMethod);
    put(SkipMissedAlarms, g.SkipMissedAlarms);
    put(MaxDaysInLog, g.MaxDaysInLog);
    put(PurgeZozodDays, g.PurgeZozodDays);
    put(CalendarType, g.CALENDARTYPE);
}

// Overwrites each global listed here, even if its key is absent from the map: a number then
// becomes 0 and a text empty. Pass a complete map, such as one LoadPreferences made.
void toGlobals(const PreferenceValues& v, SettingsGlobals& g) {
    g.FgMinimiseOnStartup = numberIn<int>(v, FgMinimiseOnStartup);
    g.FgDoNotLogAlarms = numberIn<int>(v, FgDoNotLogAlarms);
    g.PopUpNoteColor = textIn(v, PopUpNoteBackgroundColour);
    g.GreenBarColour = textIn(v, GreenBarColour);
    g.FgTurnOffUseGreenBar = numberIn<int>(v, FgTurnOffUseGreenBar);
    g.SMTPSERVER = textIn(v, SmtpServer);
    g.SMTPPORT = numberIn<std::uint32_t>(v, SmtpPort);
    g.SENDERADDRESS = textIn(v, SenderAddress);
    g.SENDERNAME = textIn(v, SenderName);
    g.SMTPUserName = textIn(v, SMTPUserName);
    g.SMTPPassword = textIn(v, SMTPPassword);
    g.OsAlarmsOnly = numberIn<int>(v, OsAlarmsOnly);
    g.DefaultSoundFile = textIn(v, DefaultSoundFile);
    g.AdvancedMode = numberIn<int>(v, AdvancedMode);
    g.TwentyFourHourClock = numberIn<int>(v, TwentyFourHourClock);
    g.EmailMethod = numberIn<int>(v, UseEmailMethod);
    g.SkipMissedAlarms = numberIn<int>(v, SkipMissedAlarms);
    g.MaxDaysInLog = numberIn<std::int32_t>(v, MaxDaysInLog);
    g.PurgeZozodDays = numberIn<std::int32_t>(v, PurgeZozodDays);
    g.CALENDARTYPE = numberIn<int>(v, CalendarType);
}

} // namespace

// The size is fixed by hand. With fewer entries than 40 the array would still compile and end in
// keys without a name, so change the number here and in the header together with the list.
const std::array<SettingKey, 40> kPreferenceKeys{
    FgMinimiseOnStartup,     FgDoNotLogAlarms,
    PopUpNoteBackgroundColour, GreenBarColour,
    FgTurnOffUseGreenBar,    SmtpServer,
    SmtpPort,                SenderAddress,
    SenderName,              SMTPUserName,
    SMTPPassword,            OsAlarmsOnly,
    DefaultSoundFile,        AdvancedMode,
    TwentyFourHourClock,     UseEmailMethod,
    SkipMissedAlarms,        MaxDaysInLog,
    PurgeZozodDays,          DefaultSoundDirectory,
    AnimatePopUpNote,        TurnOffTooltipOnMainScreen,
    DefaultWallpaper,        DefaultWallpaperFolder,
    DelayOnStarting,         FgNeedPasswordForAccess,
    AccessPassword,          FgTurnOffConfirmationOnExit,
    DefaultSnoozePeriod,     ServiceUserAccountType,
    ServiceUserName,         ServicePassword,
    TextColour,              TextTypeFace,
    TextSize,                TextCharSet,
    TextSyle,                PopUpWindowNotOnTop,
    PopUpNoteSetFocus,       CalendarType,
};

PreferenceValues LoadPreferences(const SettingsFile& file, SettingsGlobals& globals) {
    // Both fallbacks must come before fromGlobals, which copies the globals as they then are into
    // the map.
    if (globals.PopUpNoteColor.empty())
        globals.PopUpNoteColor = kDefaultPopUpColour;
    if (globals.SMTPPORT == 0)
        globals.SMTPPORT = kDefaultSmtpPort;
    PreferenceValues values;
    fromGlobals(globals, values);
    // Twenty of the forty keys are in the map by now; the other twenty are read from the file,
    // where read() trims them and opens sealed passwords.
    for (const SettingKey& key : kPreferenceKeys)
        if (!values.contains(key.name))
            values[std::string(key.name)] = file.read(key);
    // Not among kPreferenceKeys, so it is loaded by itself and SavePreferences does not write it.
    values[std::string(TestEmailAddress.name)] = file.read(TestEmailAddress);
    return values;
}

bool SavePreferences(const PreferenceValues& values, const SettingsFile& file, SettingsGlobals& globals) {
    // The globals take the new values first and keep them even if a write to the file fails.
    toGlobals(values, globals);
    bool written = true;
    // The write stands to the left of && so that it still runs after an earlier one has failed;
    // the other way round, the first failure would skip the remaining keys.
    for (const SettingKey& key : kPreferenceKeys)
        written = file.write(key, textIn(values, key)) && written;
    return written;
}
