/*
 * Shows the log record held in the thread's ZozodLog buffer and keeps the alarms running
 * meanwhile. init copies the buffer into the controls once, so the caller must have loaded the
 * record first; nothing is written back to it. After that the window acts on its Close button and
 * on its timer, whose tick looks after a repeating sound and posts due alarms to the main thread.
 * SplitWatchFileSize stands apart from the window class and turns the watch-file threshold into
 * the three size fields.
 */
#include "ui/lists/DisplayLogEntry.h"

#include "data/Dictionary.h"
#include "data/WatchFileConditions.h"
#include "data/ZozodLog.h"
#include "engine/CheckAlarms.h"
#include "engine/SoundPlayer.h"
#include "platform/core/Picture.h"
#include "platform/framework/WindowManager.h"
#include "platform/runtime/Threads.h"
#include "settings/Globals.h"
#include "settings/UserEvents.h"

#include <array>

namespace {

// Sizes are counted in kilobytes, so a gigabyte is 1024 * 1024 = 1048576 of them.
constexpr std::int64_t kKilobytesPerGigabyte = 1048576;
constexpr std::int64_t kKilobytesPerMegabyte = 1024;
// The timer counts in hundredths of a second: 1500 / 100 = 15 seconds.
constexpr int kEveryFifteenSeconds = 1500;
// The value of a log entry's Action for which showEntry changes the prompts of the details group.
constexpr std::uint8_t kSendEmail = 3;
// A date of 0 is no date: blank, not the first day of the calendar.
constexpr const char* kDate = "@D17B";

using rt::check;
using rt::group;
using rt::prompt;

// An entry the user can read but not type in. Check boxes and the drop list on this form are
// disabled instead.
rt::ControlSpec shown(std::string useName, std::string picture) {
    return rt::entry(std::move(useName), std::move(picture)).readOnly();
}

// A unit after its field: "Size: [ ] GB [ ] MB [ ] KB" reads as one row.
rt::ControlSpec unit(std::string useName, std::string text) {
    return rt::prompt(std::move(useName), std::move(text)).besidePrevious();
}

// Each text is paired with its index as the value, 0 for the first and 1 for the second, and
// showEntry selects by that number. The order of kWatchFileConditionTexts must therefore agree
// with the numbers stored in the log.
std::vector<rt::Choice> conditionChoices() {
    std::vector<rt::Choice> choices;
    for (std::size_t i = 0; i < kWatchFileConditionTexts.size(); ++i)
        choices.push_back({kWatchFileConditionTexts[i], std::to_string(i)});
    return choices;
}

// In the order of the entry's DaysOfWeek, Monday at index 0 to Sunday at 6, because showEntry uses
// one index for both. The control names count from 1, so index 0 is ?ALOG:DAYSOFWEEK_1.
constexpr std::array<const char*, 7> kDayChecks{
    "?ALOG:DAYSOFWEEK_1", "?ALOG:DAYSOFWEEK_2", "?ALOG:DAYSOFWEEK_3", "?ALOG:DAYSOFWEEK_4",
    "?ALOG:DAYSOFWEEK_5", "?ALOG:DAYSOFWEEK_6", "?ALOG:DAYSOFWEEK_7"};

const rt::WindowSpec kWindow{
    .procedure = "DisplayLogEntry",
    .caption = "Display Log Entry",
    .timer = kEveryFifteenSeconds,
    // Resizable, so the user can make room for a long note or path; it opens whole on the screen.
    .flags = {.resizable = true},
    .controls = {
        group("?LOGGROUP", "Log",
              {prompt("?ALOG:LOGDATE:PROMPT", "Date:"), shown("?ALOG:LOGDATE", kDate),
               prompt("?ALOG:LOGTIME:PROMPT", "Time"), shown("?ALOG:LOGTIME", "@T7"),
               prompt("?ALOG:LOGDESC:PROMPT", "Description"), shown("?ALOG:LOGDESC", "@s50")}),
        group("?VALIDDATESGROUP", "Valid Dates",
              {prompt("?ALOG:FROMDATE:PROMPT", "From"), shown("?ALOG:FROMDATE", kDate),
               prompt("?ALOG:TODATE:PROMPT", "To"), shown("?ALOG:TODATE", kDate)}),
        group("?ZOZODGROUP", "Zozod",
              {prompt("?ALOG:ZOZODNO:PROMPT", "Number"), shown("?ALOG:ZOZODNO", "@n14"),
               prompt("?ALOG:NEXTZOZODDATE:PROMPT", "Date:"), shown("?ALOG:NEXTZOZODDATE", kDate),
               prompt("?ALOG:ATTIME:PROMPT", "Time:"), shown("?ALOG:ATTIME", "@t3")}),
        group("?VALIDDAYSGROUP", "Valid Days",
              {check(kDayChecks[0], "Mo").disabled(), check(kDayChecks[1], "Tu").disabled(),
               check(kDayChecks[2], "We").disabled(), check(kDayChecks[3], "Th").disabled(),
               check(kDayChecks[4], "Fr").disabled(), check(kDayChecks[5], "Sa").disabled(),
               check(kDayChecks[6], "Su").disabled()}),
        group("?RECURRENCEGROUP", "Recurrence Every",
              {shown("?ALOG:RECURVALUE", "@n-7"), shown("?ALOG:RECURRENCEDESC", "@s60"),
               shown("?ALOG:ONORAFTERDAYNUMBER", "@N2B")}),
        group("?ACTIONGROUP", "Action", {shown("?ALOG:ACTIONDESC", "@s50")}),
        group("?DETAILSGROUP", "Program / Email / Sound File Details",
              {prompt("?ALOG:PARAMETERS:PROMPT", "Program"), shown("?ALOG:PARAMETERS", "@s255"),
               prompt("?ALOG:WORKDIRECTORY:PROMPT", "Directory:"), shown("?ALOG:WORKDIRECTORY", "@s255"),
               prompt("?ALOG:SOUNDFILE:PROMPT", "Sound File:"), shown("?ALOG:SOUNDFILE", "@s255")}),
        group("?WATCHFILEGROUP", "Watch File",
              {prompt("?ALOG:WATCHFILECONDITION:PROMPT", "Condition:"),
               rt::dropList("?ALOG:WATCHFILECONDITION", conditionChoices()).disabled(),
               prompt("?ALOG:WATCHFILE:PROMPT", "Watch File:"), shown("?ALOG:WATCHFILE", "@s100"),
               prompt("?SIZE:PROMPT", "Size:"), shown("?GB", "@N6B"), unit("?GB:PROMPT", "GB"),
               shown("?MB", "@N6B").besidePrevious(), unit("?MB:PROMPT", "MB"),
               shown("?KB", "@N6B").besidePrevious(), unit("?KB:PROMPT", "KB")}),
        group("?VALIDTIMESGROUP", "Valid Times",
              {prompt("?ALOG:FROMTIME:PROMPT", "From"), shown("?ALOG:FROMTIME", "@T7"),
               prompt("?ALOG:TOTIME:PROMPT", "To"), shown("?ALOG:TOTIME", "@T7")}),
        group("?NOTEGROUP", "Note", {rt::text("?ALOG:NOTE").multiLine().readOnly()}),
        group("?OPTIONSGROUP", "Options",
              {check("?ALOG:FGPLAYSOUND", "Play Sound").disabled(),
               check("?ALOG:SKIPMISSEDALARMS", "Skip Missed Alarms").disabled(),
               check("?ALOG:FGRUNMINIMISED", "Run Minimised").disabled(),
               check("?ALOG:FGCONDITIONAL", "Use Watch File").disabled()}),
        rt::button("?CLOSE", "Close"),
    }};

class DisplayLogEntryWindow final : public fw::WindowManager {
private:
    const rt::WindowSpec& spec() const override { return kWindow; }

    // No place is kept: the view lives inside one press of the list's button.
    void init() override { showEntry(Access<ZozodLog>().record()); }
    void kill() override {}

    void showEntry(const ZozodLog& entry) {
        // Numbers are shown as their pictures give them, without the blanks that align them in a column.
        const auto number = [this](const char* useName, double value) {
            // The picture is read back from the control, so a field's format is set in one place,
            // kWindow. A value that formats to blanks alone, such as a date of 0, makes the search
            // give npos, and the erase then leaves an empty text.
            std::string shown = core::Picture(window().control(useName)->picture).format(value);
            shown.erase(0, shown.find_first_not_of(' '));
            window().setValue(useName, shown);
        };
        const auto text = [this](const char* useName, const std::string& value) {
            window().setValue(useName, value);
        };
        // Only a stored 1 ticks the box; any other number shows it unticked.
        const auto flag = [this](const char* useName, int value) {
            window().setChecked(useName, value == 1);
        };
        number("?ALOG:LOGDATE", entry.LogDate);
        number("?ALOG:LOGTIME", entry.LogTime);
        text("?ALOG:LOGDESC", entry.LogDesc.str());
        number("?ALOG:FROMDATE", entry.FromDate);
        number("?ALOG:TODATE", entry.ToDate);
        number("?ALOG:ZOZODNO", entry.ZozodNo);
        number("?ALOG:NEXTZOZODDATE", entry.NextZozodDate);
        number("?ALOG:ATTIME", entry.AtTime);
        for (std::size_t day = 0; day < kDayChecks.size(); ++day)
            flag(kDayChecks[day], static_cast<int>(entry.DaysOfWeek[day]));
        number("?ALOG:RECURVALUE", entry.RecurValue);
        text("?ALOG:RECURRENCEDESC", entry.RecurrenceDesc.str());
        number("?ALOG:ONORAFTERDAYNUMBER", entry.OnOrAfterDayNumber);
        text("?ALOG:ACTIONDESC", entry.ActionDesc.str());
        // The same three fields serve different actions: in an email entry Parameters holds the
        // subject, WorkDirectory the recipient and SoundFile the attachment, so the prompts are
        // changed to match. For other actions the prompts given in kWindow stand.
        if (entry.Action == kSendEmail) {
            window().setText("?ALOG:PARAMETERS:PROMPT", "Subject:");
            window().setText("?ALOG:WORKDIRECTORY:PROMPT", "To Email Address:");
            window().setText("?ALOG:SOUNDFILE:PROMPT", "Attachment:");
        }
        text("?ALOG:PARAMETERS", entry.Parameters.str());
        text("?ALOG:WORKDIRECTORY", entry.WorkDirectory.str());
        text("?ALOG:SOUNDFILE", entry.SoundFile.str());
        // The drop list is set by the value that conditionChoices gave each choice, which is the
        // index written as text, and not by the words the user sees.
        window().setValue("?ALOG:WATCHFILECONDITION", std::to_string(entry.WatchFileCondition));
        text("?ALOG:WATCHFILE", entry.WatchFile.str());
        // A threshold of 1536 KB shows as 1 MB and 512 KB, with the GB field blank, since the B in
        // its picture blanks a zero.
        const SizeInUnits size = SplitWatchFileSize(static_cast<std::int64_t>(entry.WatchFileEnteredSize));
        number("?GB", static_cast<double>(size.GB));
        number("?MB", static_cast<double>(size.MB));
        number("?KB", static_cast<double>(size.KB));
        number("?ALOG:FROMTIME", entry.FromTime);
        number("?ALOG:TOTIME", entry.ToTime);
        text("?ALOG:NOTE", entry.Note.str());
        flag("?ALOG:FGPLAYSOUND", entry.FgPlaySound);
        flag("?ALOG:SKIPMISSEDALARMS", entry.SkipMissedAlarms);
        flag("?ALOG:FGRUNMINIMISED", entry.FgRunMinimised);
        flag("?ALOG:FGCONDITIONAL", entry.FgConditional);
        // The focus starts on Close, as no other control here takes input.
        window().select("?CLOSE");
    }

    void takeAccepted(const rt::Event& event) override {
        if (event.useName == "?CLOSE")
            window().requestClose(rt::CloseReason::Button);
    }

    // The base class gets each window event first; only a timer tick goes on to the two checks.
    void takeWindowEvent(const rt::Event& event) override {
        WindowManager::takeWindowEvent(event);
        if (!event.is(rt::event::Timer))
            return;
        // The repeat check is made only while the player is open, so a tick with no sound in hand
        // goes straight to the alarms.
        if (soundPlayer().isOpen())
            soundPlayer().RepeatSoundCheck();
        // The callback does not fire an alarm itself: it posts the request to the main thread, so
        // this window is not held up by the firing. What lockGlobals returns is a temporary, so it
        // lasts until the post has been made and no longer.
        CheckAlarms([](const FireZozodRequest& request) {
            rt::post(UserEvent::FireZozodEvent, 0, lockGlobals()->MainThread, request);
        });
    }
};

} // namespace

// Takes out the whole gigabytes, then the whole megabytes of the rest, and leaves the remainder as
// kilobytes. 2100000 gives 2 GB, which leaves 2848; that gives 2 MB and 800 KB. For a size of zero
// or more, MB and KB each stay below 1024.
SizeInUnits SplitWatchFileSize(std::int64_t kilobytes) {
    SizeInUnits size;
    size.GB = kilobytes / kKilobytesPerGigabyte;
    size.MB = (kilobytes - size.GB * kKilobytesPerGigabyte) / kKilobytesPerMegabyte;
    size.KB = kilobytes - size.GB * kKilobytesPerGigabyte - size.MB * kKilobytesPerMegabyte;
    return size;
}

void DisplayLogEntry() {
    DisplayLogEntryWindow().run();
}
