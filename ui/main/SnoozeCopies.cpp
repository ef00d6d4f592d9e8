/*
 * Builds the alarm records for a snooze in memory and leaves adding them to the caller.
 * SnoozedCopy() starts from the whole fired alarm and AutoSnoozedCopy() from a new record; both
 * then pass through ScheduleOnce(), which overwrites dates, time, recurrence type and action. The
 * fired alarm is only read.
 */
#include "ui/main/SnoozeCopies.h"

#include "engine/DescriptionTexts.h"
#include "engine/ZozodActions.h"

#include <algorithm>

void ScheduleOnce(Alarms& alarm, SnoozeMethod method, core::DateTime at, core::DayNumber today) {
    const bool inMinutes = method == SnoozeMethod::InMinutes;
    // The two dates can differ: 20 minutes asked for at 23:50 gives a FromDate of today and a
    // NextZozodDate of tomorrow.
    alarm.FromDate = inMinutes ? today : at.date;
    alarm.NextZozodDate = at.date;
    alarm.ToDate = inMinutes ? LastSnoozeDay() : at.date;
    alarm.AtTime = at.time;
    alarm.RecurType = 0;
    alarm.Action = static_cast<std::uint8_t>(ZozodAction::PopUpNote);
    alarm.FgDone = 0;
    // Both descriptions are worked out from the record's own fields, so they come after Action and
    // RecurType are set.
    alarm.ActionDesc = ActionDescription(alarm.Action, alarm.FTPFgUpload);
    std::array<std::int32_t, 7> days{};
    for (std::size_t i = 0; i < days.size(); ++i)
        days[i] = alarm.DaysOfWeek[i];
    alarm.RecurrenceDesc =
        RecurrenceDescription(alarm.RecurType, alarm.RecurValue, days, alarm.OnOrAfterDayNumber);
}

Alarms SnoozedCopy(const Alarms& fired, SnoozeMethod method, core::DateTime at, core::DayNumber today) {
    Alarms copy = fired;
    copy.ZozodNo = 0;
    copy.SnoozedCount = fired.SnoozedCount + 1;
    copy.FgConditional = 0;
    ScheduleOnce(copy, method, at, today);
    return copy;
}

// A field not named here keeps the value of a new record, so a new field that a note shows or
// plays has to be added to this list as well.
Alarms AutoSnoozedCopy(const Alarms& fired, core::DateTime now) {
    Alarms copy;
    copy.Note = fired.Note;
    copy.SkipMissedAlarms = 1;
    copy.SoundFile = fired.SoundFile;
    copy.FgPlaySound = fired.FgPlaySound;
    copy.RepeatSound = fired.RepeatSound;
    copy.AutoSnooze = fired.AutoSnooze;
    copy.AutoSnoozePeriod = fired.AutoSnoozePeriod;
    copy.BackgroundColour = fired.BackgroundColour;
    copy.TextColour = fired.TextColour;
    copy.TextTypeFace = fired.TextTypeFace;
    copy.TextSize = fired.TextSize;
    copy.TextCharSet = fired.TextCharSet;
    copy.TextSyle = fired.TextSyle;
    copy.WallpaperSkin = fired.WallpaperSkin;
    copy.WallpaperProperty = fired.WallpaperProperty;
    copy.SnoozedCount = fired.SnoozedCount + 1;
    copy.Transparency = fired.Transparency;
    copy.FlashPopUp = fired.FlashPopUp;
    copy.LastWindowHeight = fired.LastWindowHeight;
    copy.LastWindowWidth = fired.LastWindowWidth;
    copy.volume = fired.volume;
    copy.FgUseRTFNote = fired.FgUseRTFNote;
    // A negative period counts as 0, which makes the copy due at once. The period is widened to 64
    // bits before it is multiplied, so a large one cannot overflow an int; 10 minutes add 60000
    // hundredths.
    const core::DateTime at = core::addHundredths(
        now, static_cast<std::int64_t>(std::max(fired.AutoSnoozePeriod, 0)) * core::kHundredthsPerMinute);
    ScheduleOnce(copy, SnoozeMethod::InMinutes, at, now.date);
    return copy;
}
