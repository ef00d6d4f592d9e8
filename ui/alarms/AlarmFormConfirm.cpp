/*
 * Handles Post on the alarm form, from the last typed text to the stored alarm. confirm() takes in
 * pending input, runs two rounds of checks and clears what the chosen action and recurrence do not
 * use; the alarm is then stored, followed by its web page and log entry. The checks also write
 * derived values into the shared record, so a refused Post can leave those behind. Order matters:
 * the next date is moved to its weekday or month end before it is compared with the clock and the
 * valid range. The first failing check ends the Post with the form still open.
 */
#include "ui/alarms/AlarmForm.h"

#include "data/ThreadFileObjects.h"
#include "engine/DateRoutines.h"
#include "engine/DescriptionTexts.h"
#include "engine/FileCondition.h"
#include "engine/ZozodLogWriter.h"
#include "platform/core/Clock.h"
#include "platform/core/Picture.h"
#include "platform/os/FolderExists.h"
#include "platform/runtime/Dialogs.h"
#include "settings/AlarmsChanged.h"
#include "settings/Globals.h"

namespace {

constexpr const char* kMustBeFuture = "Invalid Next Zozod Date/Time - Must Be Future";
constexpr const char* kFutureClosing =
    " Please input a future date/time in the Next Zozod Date box in the top left corner";

// Only spaces and the empty string count as blank; a tab does not.
bool blank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

int tickedDays(const Alarms& alarm) {
    int ticked = 0;
    for (const auto day : alarm.DaysOfWeek)
        ticked += day != 0 ? 1 : 0;
    return ticked;
}

// The types whose ticks are kept on saving: 1, 2 and 4 take any number of ticked days, while 7 and
// 9 to 12 need exactly one.
bool usesWeekdays(int type) {
    return type == 1 || type == 2 || type == 4 || type == 7 || (type >= 9 && type <= 12);
}

} // namespace

void AlarmForm::confirm() {
    if (request() == fw::Request::View) {
        setResponse(fw::Response::Completed);
        window().requestClose();
        return;
    }
    for (const auto& binding : bindings_) { // what was typed without being left yet
        const rt::Control* control = window().control(binding.useName);
        // Hidden controls are skipped, so their text cannot overwrite the record. The comparison
        // uses the record's value formatted with the control's own picture, so a field that was
        // not edited is not taken again.
        if (control && window().state().shownInEffect(*control) &&
            control->value != binding.show(record(), core::Picture(control->picture)) &&
            !takeInput(binding.useName))
            return;
    }
    if (!checkBeforeSaving() || !checkFieldsInOrder())
        return;
    // Runs only after every check has passed, so a refused Post does not wipe the fields of the
    // other actions.
    cleanForSaving();
    TellAlarmsChanged();
    const bool adding = request() == fw::Request::Insert;
    const store::Status written =
        adding ? Access<Alarms>().insert() : Relate<Alarms>().change(store::ConflictNotice::ShowsNewValues);
    // Any failure keeps the form open and skips the web page and the log entry. If another user
    // changed the alarm first, the fields are redrawn from the record.
    if (written != store::Status::Ok) {
        if (written == store::Status::ChangedByOther)
            showAll();
        return;
    }
    primedHere_ = false;
    // Only once the alarm itself is stored: a web page or log entry never stands for an alarm that is not.
    if (record().Action == 12)
        writeWebRecord();
    WriteZozodLog(adding ? "Add New Zozod" : "Modify Zozod");
    setResponse(fw::Response::Completed);
    window().requestClose();
}

// Shows the message, moves the focus and returns false, so a check can end with "return
// refuse(...)". An empty focus leaves the cursor where it is.
bool AlarmForm::refuse(const std::string& message, const std::string& focus, const std::string& caption) {
    rt::message(message, caption);
    if (!focus.empty()) {
        // A field may have a counterpart on the simple page. If the name comes back unchanged
        // while that page is up, the form must switch pages before the field can be selected.
        // Cancel is exempt because the simple page has its own Cancel button.
        const std::string target = shownTwin(focus);
        if (target == focus && onSimplePage() && focus != "?CANCEL")
            showAdvanced(); // the field is on the advanced page only
        window().select(target == "?CANCEL" && onSimplePage() ? "?CANCELSIMPLEBUTTON" : target);
    }
    return false;
}

// Steps that come before the fields are read as the alarm's: set-up checks and the derived values.
bool AlarmForm::checkBeforeSaving() {
    Alarms& alarm = record();
    // Email method 1 needs no server settings. Any other method needs both, so a server name with
    // port 0 still counts as not set up.
    const bool noSmtp =
        (blank(settings_.smtpServer) || settings_.smtpPort == 0) && settings_.emailMethod != 1;
    if (alarm.Action == 3 && noSmtp)
        return refuse(kEmailSetUp, "?CANCEL");
    // This Post ends here whatever is done in the editor; the user has to press Post again, and
    // the note is then looked for anew.
    if (alarm.Action == 0 && alarm.FgUseRTFNote == 1 && !hasRichTextNote(alarm.ZozodNo)) {
        rt::message("Please enter the rich text note", "Rich Text Note");
        editRichText();
        return false;
    }
    if (alarm.FgConditional == 1 && blank(alarm.WatchFile.str()))
        return refuse("Please enter the watch file", "?CANCEL");
    // One field serves both source actions: for 3 it is the text to append, for 4 the destination
    // folder.
    if (alarm.Action == 7 && blank(alarm.FTPAppendToSourceAfterTransfer.str())) {
        if (alarm.FTPFgSourceActionAfterTransfer == 3)
            return refuse("Please enter the string to append to the source file extention",
                          "?ALM:FTPAPPENDTOSOURCEAFTERTRANSFER");
        if (alarm.FTPFgSourceActionAfterTransfer == 4)
            return refuse("Please enter the destination folder to move the source file to",
                          "?ALM:FTPAPPENDTOSOURCEAFTERTRANSFER");
    }
    takeWatchBaseline();
    alarm.ActionDesc = ActionDescription(alarm.Action, alarm.FTPFgUpload);
    std::array<std::int32_t, 7> days{};
    for (int i = 0; i < 7; ++i)
        days[i] = alarm.DaysOfWeek[i];
    alarm.RecurrenceDesc =
        RecurrenceDescription(alarm.RecurType, alarm.RecurValue, days, alarm.OnOrAfterDayNumber);
    // The size is kept in KB: 1 GB, 2 MB and 3 KB give 1048576 + 2048 + 3 = 1050627.
    alarm.WatchFileEnteredSize = sizeGB_ * 1048576 + sizeMB_ * 1024 + sizeKB_;
    return true;
}

// A renamed watch file (or a new alarm) starts from the file as it is now; an unchanged one keeps the
// baseline the engine took at the last occurrence.
void AlarmForm::takeWatchBaseline() {
    Alarms& alarm = record();
    // The name is compared without its outer blanks, so adding a trailing space does not count as
    // a new file.
    if (alarm.FgConditional != 1 || trimmedText(alarm.WatchFile.str()) == watchFileAtOpen_)
        return;
    // The former file's stamps are cleared before the new file is read, so they cannot pass for
    // its baseline.
    alarm.WatchFileLastDateStamp = 0;
    alarm.WatchFileLastTimeStamp = 0;
    alarm.WatchFileLastSize = 0;
    takeBaseline(alarm, currentStamp(alarm, settings_.dataFolder));
}

bool AlarmForm::checkFieldsInOrder() {
    Alarms& alarm = record();
    const auto at = readShownTime(time_, settings_.twentyFourHour);
    if (!at)
        return refuse("Please enter a time of day", "?THEHOUR");
    alarm.AtTime = *at;
    const int type = alarm.RecurType;
    if (type == 7 || (type >= 9 && type <= 12)) {
        if (tickedDays(alarm) != 1)
            return refuse("Please select ONE day. eg Monday or Tuesday etc", "?ALM:DAYSOFWEEK_1");
        // DaysOfWeek starts at Monday, but this number starts at Sunday: Tuesday, index 1, becomes
        // 3, and Sunday, index 6, becomes 1.
        int weekday = 0; // 1 = Sunday ... 7 = Saturday
        for (int i = 0; i < 7; ++i)
            if (alarm.DaysOfWeek[i] != 0)
                weekday = i == 6 ? 1 : i + 2;
        moveToTheTickedWeekday(weekday);
    }
    if (type == 8)
        alarm.NextZozodDate = EndOfMonth(alarm.NextZozodDate, EndOfMonthMode::LastDay);
    // Date and time come from one reading of the clock, so they cannot straddle midnight. An alarm
    // for today at exactly the current time is accepted; only an earlier one is refused.
    const core::DateTime now = core::now();
    if (alarm.NextZozodDate == now.date && alarm.AtTime < now.time)
        return refuse("The current system time is " + trimmedText(core::Picture("@T7").format(now.time)) +
                          " and the time you entered for the next alarm is " +
                          trimmedText(core::Picture("@T7").format(alarm.AtTime)) + kFutureClosing,
                      "?THEHOUR", kMustBeFuture);
    if (alarm.NextZozodDate < now.date)
        return refuse("The current system date is " + trimmedText(core::Picture("@D17").format(now.date)) +
                          " and the date you entered for the next alarm is " +
                          trimmedText(core::Picture("@D17").format(alarm.NextZozodDate)) + kFutureClosing,
                      "?ALM:NEXTALARMDATE", kMustBeFuture);
    const int action = alarm.Action;
    // Actions 0, 3 and 5 cannot do without a note; the others need one only when the pop-up is
    // ticked.
    if ((action == 0 || action == 3 || action == 5) && blank(alarm.Note.str()))
        return refuse("Please enter a note", "?ALM:NOTE");
    if (action != 0 && action != 3 && action != 5 && alarm.FgPopUpNote == 1 && blank(alarm.Note.str()))
        return refuse("Please enter the note or untick the Pop Up Note Option", "?ALM:NOTE");
    if (action == 1 && blank(alarm.Parameters.str()))
        return refuse("Please enter the program to run", "?ALM:PARAMETERS");
    // Parameters holds the subject line for action 3 but the program for action 1. A missing
    // subject is only questioned, with No as the default; any answer but Yes returns to the field.
    if (action == 3 && blank(alarm.Parameters.str()) &&
        rt::message("You have not entered a subject line in the email. Is this ok?",
                    "Warning - No Subject Line", rt::Icon::Question, rt::Button::Yes | rt::Button::No,
                    rt::Button::No) != rt::Button::Yes) {
        window().select("?ALM:PARAMETERS");
        return false;
    }
    if (action == 3 && blank(alarm.WorkDirectory.str()))
        return refuse("Please enter the email address", "?ALM:WORKDIRECTORY");
    if (action == 7) {
        if (blank(alarm.FTPDestinationDirectory.str()))
            return refuse("Please enter the destination directory", "?ALM:FTPDESTINATIONDIRECTORY");
        if (blank(alarm.FTPFileSpec.str()))
            return refuse("Please enter the source directory/file spec", "?ALM:FTPFILESPEC");
        if (alarm.FTPProfileCode == 0)
            return refuse("Please enter the FTP Profile", "?ALM:FTPPROFILECODE");
    }
    // WorkDirectory is the backup's destination here, whereas for action 3 it holds the email
    // address. The folder must already exist when Post is pressed.
    if (action == 4) {
        if (blank(alarm.WorkDirectory.str()))
            return refuse("Please enter the destination directory", "?ALM:WORKDIRECTORY:2");
        if (os::ZUFOLDEREXISTS(trimmedText(alarm.WorkDirectory.str())) == 0)
            return refuse("The destination folder for the backup does not exist", "?ALM:WORKDIRECTORY:2");
    }
    if (action == 2 && blank(alarm.SoundFile.str()))
        return refuse("Please enter the sound file to play", "?ALM:SOUNDFILE");
    if (alarm.ToDate < alarm.FromDate)
        return refuse("Valid Date Range - Invalid from/to relationship", "?ALM:TODATE");
    // Tests the date as already moved for types 7 to 12, not necessarily the one typed. Both ends
    // of the range are allowed.
    if (alarm.NextZozodDate < alarm.FromDate || alarm.NextZozodDate > alarm.ToDate)
        return refuse("Zozod Date must be within the valid date range", "?ALM:NEXTALARMDATE");
    if (alarm.ToTime < alarm.FromTime)
        return refuse("Valid Time Range - Invalid from/to relationship", "?ALM:TOTIME");
    // From and to both zero mean no time limit. Once either is set, the alarm time must lie
    // between them, ends included.
    if ((type == 1 || type == 2) && (alarm.FromTime != 0 || alarm.ToTime != 0) &&
        (alarm.AtTime < alarm.FromTime || alarm.AtTime > alarm.ToTime))
        return refuse("Zozod Time must be within the valid time range", "?THEHOUR");
    if (type == 1 || type == 2 || type == 4) {
        // No ticks at all is taken as every day, so the test below then passes for any date.
        if (tickedDays(alarm) == 0)
            for (auto& day : alarm.DaysOfWeek)
                day = 1;
        // Converts to the index used by DaysOfWeek: Monday is 1 + 6 = 7, which leaves 0, and
        // Saturday is 6 + 6 = 12, which leaves 5.
        const int flag = (core::weekday(alarm.NextZozodDate) + 6) % 7; // Monday = 0
        if (alarm.DaysOfWeek[flag] == 0)
            return refuse("Next Zozod Date must be ticked as a valid day", "?ALM:DAYSOFWEEK_1");
    }
    return true;
}

// The occurrence of types 7 and 9 to 12 in the month of the next date: the last, or the first to fourth,
// of the ticked weekday; for the first to fourth, the first such date that is not past.
void AlarmForm::moveToTheTickedWeekday(int weekday) {
    Alarms& alarm = record();
    const core::CivilDate civil = core::civilFromDay(alarm.NextZozodDate);
    core::DayNumber first = core::makeDate(civil.month, 1, civil.year);
    // The last weekday is not moved on when it is already past; the caller's date check then
    // refuses it.
    if (alarm.RecurType == 7) {
        alarm.NextZozodDate = LastWeekdayOfMonth(first, weekday);
        return;
    }
    // Type 9 is the first such weekday and type 12 the fourth. For type 10 and Tuesday in a month
    // starting on a Friday, the first Tuesday is the 5th and the result the 12th; if today is the
    // 13th, the next month is tried. The fourth falls on the 28th at the latest, so the result
    // never leaves its month.
    const int weeks = alarm.RecurType - 9;
    const core::DayNumber today = core::today();
    // The limit is a hundred years of months. A date too old to reach today within it stays
    // unchanged, and the caller refuses it as past.
    for (int month = 0; month < 1200; ++month) {
        core::DayNumber day = first;
        while (DayOfWeekNumber(day) != weekday)
            ++day;
        day += 7 * weeks;
        if (day >= today) {
            alarm.NextZozodDate = day;
            return;
        }
        first = DateAdjust("M", 1, first);
    }
}

// Resets what the chosen action and recurrence do not use, so that values left from an earlier
// choice are not stored with the alarm.
void AlarmForm::cleanForSaving() {
    Alarms& alarm = record();
    alarm.FgDone = 0;
    if (!usesWeekdays(alarm.RecurType))
        for (auto& day : alarm.DaysOfWeek)
            day = 0;
    if (alarm.RecurType != 1 && alarm.RecurType != 2) {
        alarm.FromTime = 0;
        alarm.ToTime = 0;
    }
    // Only action 0 can use the rich text note, and it needs neither of these two texts. Other
    // actions keep them because their meaning depends on the action.
    if (alarm.Action == 0) {
        alarm.Parameters = "";
        alarm.WorkDirectory = "";
    } else {
        alarm.FgUseRTFNote = 0;
    }
    if (alarm.Action != 7) {
        alarm.FTPProfileCode = 0;
        alarm.FTPFgSourceActionAfterTransfer = 0;
        alarm.FTPFgOverwriteExisting = 0;
        alarm.FTPTransferLessThanDaysOld = 0;
        alarm.FTPTransferFilesLessThanHoursOld = 0;
        alarm.FTPTransferFilesLessThanMinsOld = 0;
        alarm.FTPFgUpload = 0;
        alarm.FTPDestinationDirectory = "";
        alarm.FTPAppendToSourceAfterTransfer = "";
        alarm.FTPFileSpec = "";
    }
    if (alarm.Action != 4) {
        alarm.RecurseSubDirectories = 0;
        alarm.MaxZipSize = 0;
        alarm.BackupType = 0;
    }
}

// Found by the alarm's number, so a changed alarm updates its own page and one that had none gets one.
void AlarmForm::writeWebRecord() {
    auto& pages = Access<ZozodWeb>();
    const std::string address = web_.WEBPAGEADDRESS.str();
    // The shared buffer is emptied and given only the alarm's number, which is the key for the
    // fetch. The address was copied from the form's own web_ beforehand, so the fetch cannot
    // replace it.
    pages.record() = ZozodWeb{};
    pages.record().ALARMNO = record().ZozodNo;
    if (pages.fetch(ZozodWeb::KEYZozodNo) == store::Status::Ok) {
        pages.record().WEBPAGEADDRESS = address;
        (void)pages.change();
    } else {
        // Starts from an empty record again, so nothing left by the failed fetch gets into the new
        // page.
        pages.record() = ZozodWeb{};
        pages.record().ALARMNO = record().ZozodNo;
        pages.record().WEBPAGEADDRESS = address;
        (void)pages.insert();
    }
}
