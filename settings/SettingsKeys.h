// Every key of the settings file "dalmoalarm.ini", by section, with its type. A missing key reads as empty
// (a number as 0); each reader applies its own fallback.
#pragma once

#include <array>
#include <string_view>

enum class SettingKind {
    Flag,     // 0 or 1
    Number,   // decimal, no leading zeros
    Text,     // cut to its width when read
    Colour,   // a colour number as decimal text: blue in bits 16-23, green 8-15, red 0-7
    Password, // stored sealed (settings/PasswordCipher.h), read and written in the clear
};

struct SettingKey {
    std::string_view section;
    std::string_view name;
    SettingKind kind;
    int width = 0; // characters, for texts
};

namespace AdminPreferences {
inline constexpr std::string_view kSection = "AdminPreferences";
constexpr SettingKey flag(std::string_view name) {
    return {kSection, name, SettingKind::Flag};
}
constexpr SettingKey number(std::string_view name) {
    return {kSection, name, SettingKind::Number};
}
constexpr SettingKey text(std::string_view name, int width, SettingKind kind = SettingKind::Text) {
    return {kSection, name, kind, width};
}

// In the order the Preferences window writes them.
inline constexpr SettingKey FgMinimiseOnStartup = flag("FgMinimiseOnStartup");
inline constexpr SettingKey FgDoNotLogAlarms = flag("FgDoNotLogAlarms");
inline constexpr SettingKey PopUpNoteBackgroundColour =
    text("PopUpNoteBackgroundColour", 20, SettingKind::Colour);
inline constexpr SettingKey GreenBarColour = text("GreenBarColour", 20, SettingKind::Colour);
inline constexpr SettingKey FgTurnOffUseGreenBar = flag("FgTurnOffUseGreenBar");
inline constexpr SettingKey SmtpServer = text("SmtpServer", 80);
inline constexpr SettingKey SmtpPort = number("SmtpPort"); // 0 stands for 25
inline constexpr SettingKey SenderAddress = text("SenderAddress", 80);
inline constexpr SettingKey SenderName = text("SenderName", 80);
inline constexpr SettingKey SMTPUserName = text("SMTPUserName", 100);
inline constexpr SettingKey SMTPPassword = text("SMTPPassword", 50, SettingKind::Password);
inline constexpr SettingKey OsAlarmsOnly = flag("OsAlarmsOnly");
inline constexpr SettingKey DefaultSoundFile = text("DefaultSoundFile", 200);
inline constexpr SettingKey AdvancedMode = flag("AdvancedMode");
inline constexpr SettingKey TwentyFourHourClock = flag("24HourClock");
inline constexpr SettingKey UseEmailMethod = number("UseEmailMethod"); // 0 SMTP, 1 MAPI, 2 Gmail
inline constexpr SettingKey SkipMissedAlarms = flag("SkipMissedAlarms");
inline constexpr SettingKey MaxDaysInLog = number("MaxDaysInLog");     // 0 = keep every entry
inline constexpr SettingKey PurgeZozodDays = number("PurgeZozodDays"); // 0 = keep done alarms
inline constexpr SettingKey DefaultSoundDirectory = text("DefaultSoundDirectory", 255);
inline constexpr SettingKey AnimatePopUpNote = flag("AnimatePopUpNote");
inline constexpr SettingKey TurnOffTooltipOnMainScreen = flag("TurnOffTooltipOnMainScreen");
inline constexpr SettingKey DefaultWallpaper = text("DefaultWallpaper", 200);
inline constexpr SettingKey DefaultWallpaperFolder = text("DefaultWallpaperFolder", 200);
inline constexpr SettingKey DelayOnStarting = number("DelayOnStarting"); // seconds
inline constexpr SettingKey FgNeedPasswordForAccess = flag("FgNeedPasswordForAccess");
inline constexpr SettingKey AccessPassword = text("AccessPassword", 20, SettingKind::Password);
inline constexpr SettingKey FgTurnOffConfirmationOnExit = flag("FgTurnOffConfirmationOnExit");
inline constexpr SettingKey DefaultSnoozePeriod = number("DefaultSnoozePeriod"); // minutes
inline constexpr SettingKey ServiceUserAccountType = number("ServiceUserAccountType");
inline constexpr SettingKey ServiceUserName = text("ServiceUserName", 50);
inline constexpr SettingKey ServicePassword = text("ServicePassword", 50, SettingKind::Password);
inline constexpr SettingKey TextColour = text("TextColour", 20, SettingKind::Colour);
inline constexpr SettingKey TextTypeFace = text("TextTypeFace", 20);
inline constexpr SettingKey TextSize = number("TextSize");
inline constexpr SettingKey TextCharSet = number("TextCharSet");
inline constexpr SettingKey TextSyle = number("TextSyle"); // spelled so in every settings file
inline constexpr SettingKey PopUpWindowNotOnTop = flag("PopUpWindowNotOnTop");
inline constexpr SettingKey PopUpNoteSetFocus =
    number("PopUpNoteSetFocus");                                   // 0 none, 1 Edit, 2 Snooze, 3 Dismiss
inline constexpr SettingKey CalendarType = number("CalendarType"); // 1 to 8
inline constexpr SettingKey TestEmailAddress = text("TestEmailAddress", 100);
} // namespace AdminPreferences

namespace HotKeys {
// Keys "1" to "7": add alarm, contacts, calendar, new to-do item, to-do list, stop the sound, quick alarm.
inline constexpr std::array<SettingKey, 7> kKeys{{{"HotKeys", "1", SettingKind::Text, 5},
                                                  {"HotKeys", "2", SettingKind::Text, 5},
                                                  {"HotKeys", "3", SettingKind::Text, 5},
                                                  {"HotKeys", "4", SettingKind::Text, 5},
                                                  {"HotKeys", "5", SettingKind::Text, 5},
                                                  {"HotKeys", "6", SettingKind::Text, 5},
                                                  {"HotKeys", "7", SettingKind::Text, 5}}};
} // namespace HotKeys

// Section IntroScreen (the window IntroScreen shares the name).
namespace IntroScreenSection {
inline constexpr SettingKey Shown{"IntroScreen", "Shown", SettingKind::Flag};
}
namespace AskToImport {
inline constexpr SettingKey Shown{"AskToImport", "Shown", SettingKind::Flag};
}
namespace ExportZozodLog {
inline constexpr SettingKey LastFileNameUsed{"ExportZozodLog", "LastFileNameUsed", SettingKind::Text, 200};
}
namespace ToDoList {
inline constexpr SettingKey FilterComplete{"ToDoList", "FilterComplete", SettingKind::Text, 20};
inline constexpr SettingKey FilterCat{"ToDoList", "FilterCat", SettingKind::Text, 20};
} // namespace ToDoList
