/*
 * Turns an alarm's numeric action and recurrence codes into short English texts. Action names come
 * from a table indexed by the code, except the FTP name, which also depends on the direction; the
 * list of possible names is gathered through that same lookup, so the two cannot drift apart.
 * Recurrence texts are put together in one switch, with helpers for wording that several monthly
 * types share, and are cut to a fixed width at the end.
 */
#include "engine/DescriptionTexts.h"

#include "engine/RecurrenceTypes.h"

#include <algorithm>

namespace {

// The position in the table is the action code, so an entry put in the middle would rename the
// actions after it.
constexpr std::array<std::string_view, 13> kActionTexts{
    "Pop Up",   "Program",  "Sound",   "Email",   "Backup",    "Say Message",  "Say Time",
    "" /*FTP*/, "Shutdown", "Restart", "Log Off", "Open File", "Open Web Page"};
constexpr int kFtpAction = 7;

constexpr std::array<std::string_view, 7> kWeekdayWords{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::size_t kDescriptionWidth = 60;

std::string everyMonths(std::int32_t count) {
    return "Every " + std::to_string(count) + " Mths";
}

// "Last Mon Fri Every 2 Mths": the prefix, each ticked weekday from Monday on, then the count.
std::string selectedDays(std::string_view prefix, std::int32_t count,
                         const std::array<std::int32_t, 7>& daysOfWeek) {
    std::string text(prefix);
    for (std::size_t day = 0; day < daysOfWeek.size(); ++day) {
        // Any non-zero flag counts as ticked; with none ticked the text is just "Last Every 2
        // Mths".
        if (daysOfWeek[day] != 0)
            text.append(" ").append(kWeekdayWords[day]);
    }
    return text + " " + everyMonths(count);
}

} // namespace

std::string_view ActionDescription(int action, int ftpUpload) {
    if (action == kFtpAction)
        return ftpUpload == 1 ? "FTP Download" : ftpUpload == 0 ? "FTP Upload" : "";
    // Must come before the cast: -1 would turn into a huge index, and 13 is already one past the
    // end.
    if (action < 0 || action >= static_cast<int>(kActionTexts.size()))
        return {};
    return kActionTexts[static_cast<std::size_t>(action)];
}

std::vector<std::string> EveryActionDescription() {
    std::vector<std::string> texts;
    for (int action = 0; action < static_cast<int>(kActionTexts.size()); ++action) {
        // Only FTP gives two texts here. The other codes give the same text twice and the search
        // drops the repeat, which leaves 12 + 2 = 14 names.
        for (const int ftpUpload : {0, 1}) {
            const std::string text(ActionDescription(action, ftpUpload));
            if (std::find(texts.begin(), texts.end(), text) == texts.end())
                texts.push_back(text);
        }
    }
    return texts;
}

std::string RecurrenceDescription(int recurType, std::int32_t count,
                                  const std::array<std::int32_t, 7>& daysOfWeek, std::int32_t onOrAfterDay) {
    const std::string n = std::to_string(count);
    std::string text;
    switch (static_cast<RecurrenceType>(recurType)) {
    case RecurrenceType::Never:
        text = "Never";
        break;
    case RecurrenceType::Minutes:
        text = n + " Minutes";
        break;
    case RecurrenceType::Hours:
        text = n + " Hours";
        break;
    case RecurrenceType::Days:
        text = n + " Days";
        break;
    case RecurrenceType::Weeks:
        text = n + " Weeks";
        break;
    case RecurrenceType::Months:
        text = n + " Months";
        break;
    case RecurrenceType::Years:
        text = n + " Years";
        break;
    case RecurrenceType::MonthsOnLastSelectedDay:
        text = selectedDays("Last", count, daysOfWeek);
        break;
    case RecurrenceType::MonthsAtEndOfMonth:
        text = "End Of " + everyMonths(count);
        break;
    case RecurrenceType::MonthsOn1stSelectedDay:
        text = selectedDays("1st", count, daysOfWeek);
        break;
    case RecurrenceType::MonthsOn2ndSelectedDay:
        text = selectedDays("2nd", count, daysOfWeek);
        break;
    case RecurrenceType::MonthsOn3rdSelectedDay:
        text = selectedDays("3rd", count, daysOfWeek);
        break;
    case RecurrenceType::MonthsOn4thSelectedDay:
        text = selectedDays("4th", count, daysOfWeek);
        break;
    case RecurrenceType::MonthsOn1stBusinessDayOnOrAfterDay:
        text = everyMonths(count) + " on 1st Business Day on or after day " + std::to_string(onOrAfterDay);
        break;
    case RecurrenceType::MonthsOnFirstBusinessDay:
        text = everyMonths(count) + " on First Business Day";
        break;
    case RecurrenceType::MonthsOnLastBusinessDay:
        text = everyMonths(count) + " on Last Business Day";
        break;
    }
    // Without the min, resize would pad a short text with zero characters. Type 13 is the one that
    // can be cut: its fixed words take 48 characters, so 13 or more digits in count and day
    // together go over 60.
    text.resize(std::min(text.size(), kDescriptionWidth));
    return text;
}
