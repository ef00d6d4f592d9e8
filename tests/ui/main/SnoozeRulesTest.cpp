// The rules behind the notes and the snooze windows, without windows: where a note goes, when it snoozes by
// itself, what a snooze copies, and which counts and moments the snooze windows accept.
#include "engine/DescriptionTexts.h"
#include "platform/core/Picture.h"
#include "tests/support/ScopedDateTimeFormats.h"
#include "ui/main/DisplayZozod.h"
#include "ui/main/PopUpNotes.h"
#include "ui/main/ShowCalendar.h"
#include "ui/main/SnoozeCopies.h"
#include "ui/main/SnoozeMoment.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace {

using core::makeDate;
using core::makeTime;

// A first note keeps its restored place, and a further one goes 40 right and down from the last.
// Each axis is corrected alone: after (1000, 400) the new right edge would be 1040 + 250 = 1290,
// past 1280, so x becomes 0 while y still moves on to 440. A place left of or above the screen is
// pulled to 0 on that axis.
TEST(PopUpPlacement, CascadesFromTheLastNoteAndStaysOnTheScreen) {
    struct Case {
        const char* name;
        rt::PixelRect restored;
        std::optional<PopUpPoint> last;
        PopUpPoint expected;
    };
    const rt::ScreenSize screen{1280, 1024};
    const Case cases[] = {
        {"the first note where the last one closed", {300, 200, 250, 180}, std::nullopt, {300, 200}},
        {"a further note 40 right and down", {300, 200, 250, 180}, PopUpPoint{500, 400}, {540, 440}},
        {"past the right edge: the left edge", {300, 200, 250, 180}, PopUpPoint{1000, 400}, {0, 440}},
        {"past the bottom: the top", {300, 200, 250, 180}, PopUpPoint{500, 820}, {540, 0}},
        {"left of the screen", {-90, 200, 250, 180}, std::nullopt, {0, 200}},
        {"above the screen", {300, -60, 250, 180}, std::nullopt, {300, 0}},
        {"wider than the screen", {300, 200, 1400, 180}, std::nullopt, {0, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CascadePopUpNote(c.restored, c.last, screen), c.expected);
    }
    // Both coordinates would be corrected on a 1280 by 1024 screen, so a correction still made
    // with an empty size would show here.
    EXPECT_EQ(CascadePopUpNote({-90, 5000, 250, 180}, std::nullopt, {}), (PopUpPoint{-90, 5000}))
        << "with no screen known (service mode) nothing is moved";
}

// Choosing a place and recording it as the last one must be one step. If two threads could read
// the same last place before either recorded its own, both would get the same answer and the set
// below would come out smaller than twelve.
TEST(PopUpPlacement, ManyNotesOpeningTogetherEachTakeAPlaceOfTheirOwnOnTheScreen) {
    constexpr int kNotes = 12;
    const rt::ScreenSize screen{1280, 1024};
    // Sized before the threads start, so each writes only its own element and no lock is needed.
    // Growing the vector from the threads would be a data race.
    std::vector<PopUpPoint> places(kNotes);
    std::vector<std::thread> openers;
    // The counter is captured by value because it changes while the threads run; the references
    // stay valid because all threads are joined in this scope.
    for (int i = 0; i < kNotes; ++i)
        openers.emplace_back([&, i] { places[i] = OpenPopUpNote({100, 100, 300, 200}, screen, 1000 + i); });
    for (auto& opener : openers)
        opener.join();
    // Eleven steps of 40 from (100, 100) end at (540, 540), where a 300 by 200 note still fits, so
    // nothing has to wrap and twelve different places are possible.
    std::set<std::pair<int, int>> distinct;
    for (const PopUpPoint& place : places) {
        distinct.insert({place.x, place.y});
        EXPECT_GE(place.x, 0);
        EXPECT_GE(place.y, 0);
        // The 300 and 200 repeat the size passed to OpenPopUpNote and must change with it.
        EXPECT_LE(place.x + 300, screen.width);
        EXPECT_LE(place.y + 200, screen.height);
    }
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kNotes));
    // The open notes are state shared by the whole process, so this count holds only if earlier
    // tests closed theirs.
    EXPECT_EQ(OpenPopUpNoteThreads().size(), static_cast<std::size_t>(kNotes));
    for (int i = 0; i < kNotes; ++i)
        ClosePopUpNote(1000 + i);
    ClosePopUpNote(1000); // closing twice never counts below none
    EXPECT_TRUE(OpenPopUpNoteThreads().empty());
    // Once the list is empty the last place must be forgotten too, or this note would cascade from
    // it instead of taking its restored place.
    EXPECT_EQ(OpenPopUpNote({100, 100, 300, 200}, screen, 7), (PopUpPoint{100, 100}))
        << "none open: no cascade";
    // Leaves no open note behind that would shift placements in a later test.
    ClosePopUpNote(7);
}

// Minutes past midnight carry into the date: 23:55 plus 10 gives 0:05 on the next day, and 1500
// minutes are one day and 60 minutes, so April 30 12:00 becomes May 1 13:00. An interval of 0
// gives an empty moment, not the opening time.
TEST(AutoSnooze, TheNoteSnoozesItsMinutesLaterAcrossMidnightMonthAndYearEnds) {
    struct Case {
        const char* name;
        core::DateTime opened;
        int autoSnooze;
        core::DateTime expected;
    };
    const Case cases[] = {
        {"across midnight",
         {makeDate(6, 14, 2026), makeTime(23, 55)},
         10,
         {makeDate(6, 15, 2026), makeTime(0, 5)}},
        {"across a month end",
         {makeDate(1, 31, 2027), makeTime(23, 58)},
         5,
         {makeDate(2, 1, 2027), makeTime(0, 3)}},
        {"across February of a leap year",
         {makeDate(2, 28, 2028), makeTime(23, 30)},
         60,
         {makeDate(2, 29, 2028), makeTime(0, 30)}},
        {"across a year end",
         {makeDate(12, 31, 2026), makeTime(23, 59)},
         1,
         {makeDate(1, 1, 2027), makeTime(0, 0)}},
        {"a whole day and more",
         {makeDate(4, 30, 2027), makeTime(12, 0)},
         1500,
         {makeDate(5, 1, 2027), makeTime(13, 0)}},
        {"never when 0", {makeDate(4, 30, 2027), makeTime(12, 0)}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Alarms alarm;
        alarm.AutoSnooze = c.autoSnooze;
        EXPECT_EQ(AutoSnoozeMoment(alarm, c.opened), c.expected);
    }
}

// Every field the copies are expected to clear starts out nonzero or filled here, so a 0 in a copy
// proves a reset. Keep that so when changing values.
Alarms firedAlarm() {
    Alarms fired;
    fired.ZozodNo = 12;
    fired.Note = "Call the garage";
    fired.Action = 1;
    fired.Parameters = "/usr/bin/true";
    fired.RecurType = 3;
    fired.RecurValue = 2;
    fired.SoundFile = "ring.wav";
    fired.FgPlaySound = 1;
    fired.RepeatSound = 3;
    fired.volume = 35;
    fired.AutoSnooze = 10;
    // Differs from AutoSnooze on purpose of the checks: a copy timed by the wrong one of the two
    // would be due at another minute.
    fired.AutoSnoozePeriod = 5;
    fired.BackgroundColour = "65535";
    fired.TextTypeFace = "DejaVu Serif";
    fired.TextSize = 14;
    fired.WallpaperSkin = "paper.png";
    fired.WallpaperProperty = 1;
    fired.LastWindowHeight = 150;
    fired.LastWindowWidth = 170;
    fired.SnoozedCount = 2;
    fired.FgConditional = 1;
    fired.WatchFile = "/tmp/flag";
    fired.FgDone = 1;
    fired.FgUseRTFNote = 1;
    return fired;
}

// What the note shows and plays is taken over, while the number, done flag, file condition, action
// and recurrence go back to 0, so the copy neither repeats nor waits for a file. The snooze count
// goes up by one from the source.
TEST(SnoozeCopies, ASnoozedCopyKeepsTheAlarmButFiresOnceAtItsTimeWhateverItsFileCondition) {
    const Alarms fired = firedAlarm();
    // The due date is a day after the date passed as today, so the date checks below can tell
    // which of the two was used.
    const core::DateTime at{makeDate(6, 15, 2026), makeTime(0, 30)};
    const Alarms copy = SnoozedCopy(fired, SnoozeMethod::InMinutes, at, makeDate(6, 14, 2026));
    EXPECT_EQ(copy.ZozodNo, 0) << "numbered by the file when added";
    EXPECT_EQ(copy.Note, "Call the garage");
    EXPECT_EQ(copy.SoundFile, "ring.wav");
    EXPECT_EQ(copy.volume, 35);
    EXPECT_EQ(copy.BackgroundColour, "65535");
    EXPECT_EQ(copy.WallpaperSkin, "paper.png");
    EXPECT_EQ(copy.AutoSnooze, 10);
    EXPECT_EQ(copy.FgUseRTFNote, 1);
    EXPECT_EQ(copy.SnoozedCount, 3u);
    EXPECT_EQ(copy.FgDone, 0);
    EXPECT_EQ(copy.FgConditional, 0);
    EXPECT_EQ(copy.Action, 0);
    EXPECT_EQ(copy.RecurType, 0);
    // The descriptions must be made again from the cleared codes; ones taken over from the source
    // would still describe its action 1 and recurrence 3.
    EXPECT_EQ(copy.ActionDesc, ActionDescription(0, 0));
    EXPECT_EQ(copy.RecurrenceDesc, RecurrenceDescription(0, copy.RecurValue, {}, 0));
    // A snooze by minutes is valid from today, June 14, up to a far end date, although it is due
    // only on June 15 at 0:30.
    EXPECT_EQ(copy.FromDate, makeDate(6, 14, 2026));
    EXPECT_EQ(copy.NextZozodDate, at.date);
    EXPECT_EQ(copy.AtTime, at.time);
    EXPECT_EQ(copy.ToDate, makeDate(12, 31, 2700));
    EXPECT_EQ(fired.SnoozedCount, 2u);

    // With a specific time the copy is valid on its due day alone, so both ends of the range are
    // that date.
    const Alarms atATime = SnoozedCopy(fired, SnoozeMethod::SpecificTime, at, makeDate(6, 14, 2026));
    EXPECT_EQ(atATime.FromDate, at.date);
    EXPECT_EQ(atATime.ToDate, at.date);
}

// The due time is now plus AutoSnoozePeriod, not AutoSnooze: 0:05 plus 5 gives 0:10, where the
// other field would give 0:15.
TEST(SnoozeCopies, AnAutoSnoozedCopyCarriesWhatTheNoteShowsAndPlaysAndIsDueItsPeriodLater) {
    const Alarms fired = firedAlarm();
    const core::DateTime now{makeDate(6, 15, 2026), makeTime(0, 5)};
    const Alarms copy = AutoSnoozedCopy(fired, now);
    EXPECT_EQ(copy.NextZozodDate, makeDate(6, 15, 2026));
    EXPECT_EQ(copy.AtTime, makeTime(0, 10));
    EXPECT_EQ(copy.Note, "Call the garage");
    EXPECT_EQ(copy.volume, 35);
    EXPECT_EQ(copy.RepeatSound, 3);
    EXPECT_EQ(copy.TextTypeFace, "DejaVu Serif");
    EXPECT_EQ(copy.WallpaperProperty, 1);
    EXPECT_EQ(copy.LastWindowHeight, 150);
    EXPECT_EQ(copy.SnoozedCount, 3u);
    // firedAlarm does not set this field, so the 1 is not a value taken from there.
    EXPECT_EQ(copy.SkipMissedAlarms, 1);
    EXPECT_EQ(copy.FgUseRTFNote, 1);
    EXPECT_TRUE(copy.Parameters.empty()) << "what the note does not carry stays cleared";
    EXPECT_EQ(copy.FgConditional, 0);
    EXPECT_EQ(copy.ActionDesc, ActionDescription(0, 0));
}

// The method decides which input counts: the three counts for InMinutes, the entered moment for
// SpecificTime. The clock time matters only when the entered date is today, so tomorrow at 1:00 is
// accepted at 22:00.
TEST(SnoozeMoment, CountsAndMomentsAreCheckedBeforeAnythingIsAdded) {
    const ScopedDateTimeFormats formats{core::DateTimeFormats{}};
    // The 30 seconds show two rules. Counted snoozes keep them, so 2 hours 30 minutes lead to
    // 0:30:30, while an entered time is compared by the minute, so 22:00:00 still passes.
    const core::DateTime now{makeDate(6, 14, 2026), makeTime(22, 0, 30)};
    using Kind = SnoozeAnswer::Kind;
    struct Case {
        const char* name;
        SnoozeMethod method;
        SnoozeCounts counts;
        core::DateTime entered;
        Kind kind;
        core::DateTime at;
        // Holds the expected caption of a refusal, or the start of its message when it begins with
        // "The "; the loop below tells them apart by that prefix.
        std::string_view captionOrText;
    };
    const std::string mustBeFuture = "Invalid Next Zozod Date/Time - Must Be Future";
    // Counts arrive as text, and 999999999999 does not fit in 32 bits, so a conversion that
    // wrapped round could turn a refusal into an accepted moment.
    const Case cases[] = {
        {"all counts 0", SnoozeMethod::InMinutes, {"0", "0", "0"}, {}, Kind::Nothing, {}, ""},
        {"2 hours 30 minutes at 22:00",
         SnoozeMethod::InMinutes,
         {"0", "2", "30"},
         {},
         Kind::At,
         {makeDate(6, 15, 2026), makeTime(0, 30, 30)},
         ""},
        {"a day and 5 minutes",
         SnoozeMethod::InMinutes,
         {"1", "0", "5"},
         {},
         Kind::At,
         {makeDate(6, 15, 2026), makeTime(22, 5, 30)},
         ""},
        {"a negative count",
         SnoozeMethod::InMinutes,
         {"0", "0", "-5"},
         {},
         Kind::Refused,
         {},
         "Invalid Snooze Period"},
        {"days past the last day",
         SnoozeMethod::InMinutes,
         {"9999999", "0", "0"},
         {},
         Kind::Refused,
         {},
         "Invalid Snooze Period"},
        {"minutes past the last day",
         SnoozeMethod::InMinutes,
         {"0", "0", "999999999999"},
         {},
         Kind::Refused,
         {},
         "Invalid Snooze Period"},
        {"the current minute",
         SnoozeMethod::SpecificTime,
         {},
         {now.date, makeTime(22, 0)},
         Kind::At,
         {now.date, makeTime(22, 0)},
         ""},
        {"a minute ago",
         SnoozeMethod::SpecificTime,
         {},
         {now.date, makeTime(21, 59)},
         Kind::Refused,
         {},
         "The current system time is "},
        {"yesterday",
         SnoozeMethod::SpecificTime,
         {},
         {now.date - 1, makeTime(23, 0)},
         Kind::Refused,
         {},
         "The current system date is "},
        {"tomorrow at any time",
         SnoozeMethod::SpecificTime,
         {"0", "0", "0"},
         {now.date + 1, makeTime(1, 0)},
         Kind::At,
         {now.date + 1, makeTime(1, 0)},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SnoozeAnswer answer = SnoozeMoment(c.method, c.counts, c.entered, now);
        EXPECT_EQ(answer.kind, c.kind);
        if (c.kind == Kind::At) {
            EXPECT_EQ(answer.at, c.at);
        } else if (c.kind == Kind::Refused && c.captionOrText.starts_with("The ")) {
            // Only the start is compared, since the rest of the message is not part of the table.
            EXPECT_TRUE(answer.message.starts_with(c.captionOrText)) << answer.message;
            EXPECT_EQ(answer.caption, mustBeFuture);
        } else if (c.kind == Kind::Refused) {
            EXPECT_EQ(answer.caption, c.captionOrText);
        }
    }
}

// Paging carries into the year both ways. Blank cells stand before the 1st, and they decide the
// number of rows: January 2027 has 5 blanks and 31 days, 36 cells, so it needs a sixth week, while
// February 2026 starts on a Sunday and fills exactly four.
TEST(CalendarViewer, MonthsPageAcrossYearsAndShowTheirWeeksFromSunday) {
    struct Case {
        CalendarMonth month;
        std::string title;
        std::size_t weeks;
        std::vector<std::string> firstWeek;
    };
    const Case cases[] = {
        {CalendarMonth{2026, 12}.plusMonths(1), "January 2027", 6, {"", "", "", "", "", "1", "2"}},
        {CalendarMonth{2027, 1}.plusMonths(-1), "December 2026", 5, {"", "", "1", "2", "3", "4", "5"}},
        {CalendarMonth{2026, 2}, "February 2026", 4, {"1", "2", "3", "4", "5", "6", "7"}},
        {CalendarMonth{2028, 3}.plusMonths(-1), "February 2028", 5, {"", "", "1", "2", "3", "4", "5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(MonthTitle(c.month), c.title);
        const auto weeks = MonthWeeks(c.month);
        // Must stop the test on a mismatch, because front() on an empty list is undefined.
        ASSERT_EQ(weeks.size(), c.weeks);
        std::vector<std::string> first;
        for (const rt::Cell& cell : weeks.front().cells)
            first.push_back(cell.text);
        EXPECT_EQ(first, c.firstWeek);
    }
    // Two blanks and 29 days make 31 cells, so the fifth row holds the 27th to the 29th and the
    // last day sits at index 2, counted from Sunday.
    const auto leap = MonthWeeks({2028, 2});
    EXPECT_EQ(leap.back().cells[2].text, "29") << "29 February 2028 is a Tuesday";
}

} // namespace
