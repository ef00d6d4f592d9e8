/*
 * Adds, changes, copies, shows and deletes one alarm. UpdateAlarms loads the alarm into the
 * thread's shared Alarms buffer, runs the form or the deletion, and puts the buffer back in order
 * for its caller. The form has a simple and an advanced page whose paired controls show the same
 * field of that buffer; input passes through takeAccepted into the record and then to the layout
 * step that depends on it. The time, the watched file's size and the web page are held in members
 * of the form. A new or copied alarm is stored as soon as the form opens, so cancelling has to
 * delete it again.
 */
#include "ui/alarms/AlarmForm.h"

#include "data/Backup.h"
#include "data/ThreadFileObjects.h"
#include "data/ZozodRTF.h"
#include "engine/GetNextZozod.h"
#include "engine/SoundPlayer.h"
#include "platform/core/Clock.h"
#include "platform/framework/ConfirmDelete.h"
#include "platform/runtime/Dialogs.h"
#include "settings/AlarmsChanged.h"
#include "settings/Globals.h"
#include "settings/SettingsFile.h"
#include "settings/UserEvents.h"
#include "ui/alarms/ChoiceBinding.h"
#include "ui/alarms/UpdateAlarmsWindow.h"

#include <charconv>

namespace {

// twinOf and takeTime cut off exactly two characters, so a suffix of another length needs a change
// in both.
constexpr const char* kSimpleSuffix = ":2";

// A weekday tick of either page: element `day` of the seven flags.
fw::FieldBinding<Alarms> bindWeekday(std::string useName, int day) {
    // Any stored value but 0 shows as ticked. Coming back, only "1" and "0" are taken; anything
    // else returns a message and leaves the flag as it was.
    return {std::move(useName),
            [day](const Alarms& alarm, const core::Picture&) {
                return std::string(alarm.DaysOfWeek[day] != 0 ? "1" : "0");
            },
            [day](Alarms& alarm, std::string_view shown, const core::Picture&) -> std::string {
                if (shown != "1" && shown != "0")
                    return fw::notAValueMessage(shown);
                alarm.DaysOfWeek[day] = shown == "1" ? 1 : 0;
                return {};
            }};
}

// Every control that shows a field of the alarm, on both pages.
std::vector<fw::FieldBinding<Alarms>> alarmBindings() {
    std::vector<fw::FieldBinding<Alarms>> b;
    // Binds one field under two control names, the plain one and the one with the suffix.
    // showField depends on both being listed to keep the two controls alike.
    const auto both = [&b](const std::string& name, auto make) {
        b.push_back(make(name));
        b.push_back(make(name + kSimpleSuffix));
    };
    both("?ALM:NEXTALARMDATE", [](std::string n) { return fw::bind(std::move(n), &Alarms::NextZozodDate); });
    both("?ALM:NOTE", [](std::string n) { return fw::bind(std::move(n), &Alarms::Note); });
    both("?ALM:RECURVALUE", [](std::string n) { return fw::bind(std::move(n), &Alarms::RecurValue); });
    both("?REC:RECDESC", [](std::string n) { return bindChoice(std::move(n), &Alarms::RecurType); });
    both("?ALM:FGPLAYSOUND", [](std::string n) { return bindChoice(std::move(n), &Alarms::FgPlaySound); });
    both("?ALM:SKIPMISSEDALARMS",
         [](std::string n) { return bindChoice(std::move(n), &Alarms::SkipMissedAlarms); });
    both("?ALM:SOUNDFILE", [](std::string n) { return fw::bind(std::move(n), &Alarms::SoundFile); });
    both("?ALM:VOLUME", [](std::string n) { return fw::bind(std::move(n), &Alarms::volume); });
    both("?ALM:ACTION", [](std::string n) { return bindChoice(std::move(n), &Alarms::Action); });
    both("?ALM:WORKDIRECTORY", [](std::string n) { return fw::bind(std::move(n), &Alarms::WorkDirectory); });
    static const char* const kWeekdays[] = {"?ALM:DAYSOFWEEK_1", "?ALM:DAYSOFWEEK_2", "?ALM:DAYSOFWEEK_3",
                                            "?ALM:DAYSOFWEEK_4", "?ALM:DAYSOFWEEK_5", "?ALM:DAYSOFWEEK_6",
                                            "?ALM:DAYSOFWEEK_7"};
    // The order of the names is the order of the flags: the control ending in _1 belongs to
    // element 0.
    for (int day = 0; day < 7; ++day)
        both(kWeekdays[day], [day](std::string n) { return bindWeekday(n, day); });
    // The fields from here on are bound under a single name, so showField finds no second control
    // for them.
    b.push_back(bindChoice("?ALM:FGPOPUPNOTE", &Alarms::FgPopUpNote));
    b.push_back(bindChoice("?ALM:FGRUNMINIMISED", &Alarms::FgRunMinimised));
    b.push_back(fw::bind("?ALM:AUTOSNOOZE", &Alarms::AutoSnooze));
    b.push_back(fw::bind("?ALM:AUTOSNOOZEPERIOD", &Alarms::AutoSnoozePeriod));
    b.push_back(fw::bind("?ALM:FTPPROFILECODE", &Alarms::FTPProfileCode));
    b.push_back(fw::bind("?ALM:FTPDESTINATIONDIRECTORY", &Alarms::FTPDestinationDirectory));
    b.push_back(fw::bind("?ALM:FTPFILESPEC", &Alarms::FTPFileSpec));
    b.push_back(bindChoice("?ALM:FTPFGOVERWRITEEXISTING", &Alarms::FTPFgOverwriteExisting));
    b.push_back(fw::bind("?ALM:FTPTRANSFERLESSTHANDAYSOLD", &Alarms::FTPTransferLessThanDaysOld));
    b.push_back(fw::bind("?ALM:FTPTRANSFERFILESLESSTHANHOURSOLD", &Alarms::FTPTransferFilesLessThanHoursOld));
    b.push_back(fw::bind("?ALM:FTPTRANSFERFILESLESSTHANMINSOLD", &Alarms::FTPTransferFilesLessThanMinsOld));
    b.push_back(bindChoice("?ALM:FTPFGUPLOAD", &Alarms::FTPFgUpload));
    b.push_back(bindChoice("?ALM:FTPFGSOURCEACTIONAFTERTRANSFER", &Alarms::FTPFgSourceActionAfterTransfer));
    b.push_back(fw::bind("?ALM:FTPAPPENDTOSOURCEAFTERTRANSFER", &Alarms::FTPAppendToSourceAfterTransfer));
    b.push_back(bindChoice("?ALM:BACKUPTYPE", &Alarms::BackupType));
    b.push_back(fw::bind("?ALM:PARAMETERS", &Alarms::Parameters));
    b.push_back(fw::bind("?ALM:FROMDATE", &Alarms::FromDate));
    b.push_back(fw::bind("?ALM:TODATE", &Alarms::ToDate));
    b.push_back(fw::bind("?ALM:ONORAFTERDAYNUMBER", &Alarms::OnOrAfterDayNumber));
    b.push_back(bindChoice("?ALM:WATCHFILECONDITION", &Alarms::WatchFileCondition));
    b.push_back(fw::bind("?ALM:WATCHFILE", &Alarms::WatchFile));
    b.push_back(bindChoice("?ALM:FGCONDITIONAL", &Alarms::FgConditional));
    b.push_back(fw::bind("?ALM:FROMTIME", &Alarms::FromTime));
    b.push_back(fw::bind("?ALM:TOTIME", &Alarms::ToTime));
    b.push_back(fw::bind("?ALM:REPEATSOUND", &Alarms::RepeatSound));
    b.push_back(fw::bind("?ALM:COMMANDLINE", &Alarms::CommandLine));
    b.push_back(fw::bind("?ALM:WALLPAPERSKIN", &Alarms::WallpaperSkin));
    b.push_back(bindChoice("?ALM:WALLPAPERPROPERTY", &Alarms::WallpaperProperty));
    b.push_back(bindChoice("?ALM:FGUSERTFNOTE", &Alarms::FgUseRTFNote));
    return b;
}

// The list shows the description but hands over the type's code, which is what the binding of the
// same control stores in RecurType.
fw::FileDrop<RecTypes>::Setup recurrenceList(std::string useName) {
    return {.useName = std::move(useName),
            .key = RecTypes::KeyRecType,
            .text = [](const RecTypes& r) { return r.RECDESC.str(); },
            .value = [](const RecTypes& r) { return std::to_string(r.RECTYPECODE); }};
}

// The same field on the other page: "?ALM:NOTE" and "?ALM:NOTE:2".
std::string twinOf(const std::string& useName) {
    return useName.ends_with(kSimpleSuffix) ? useName.substr(0, useName.size() - 2) : useName + kSimpleSuffix;
}

// Gives 0 for text that does not start with a number, a leading blank included, and for a number
// too large for an int. Whatever follows the digits is ignored, so "7x" gives 7.
int numberIn(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

AlarmFormSettings readSettings() {
    AlarmFormSettings s;
    {
        // The lock lasts only for this block. The settings file is read after it is released, so
        // other threads do not wait for the disk.
        auto globals = lockGlobals();
        s.twentyFourHour = globals->settings.TwentyFourHourClock == 1;
        s.advancedMode = globals->settings.AdvancedMode == 1;
        s.defaultSoundFile = globals->settings.DefaultSoundFile;
        s.skipMissedAlarms = globals->settings.SkipMissedAlarms;
        s.smtpServer = globals->settings.SMTPSERVER;
        s.smtpPort = globals->settings.SMTPPORT;
        s.senderAddress = globals->settings.SENDERADDRESS;
        s.emailMethod = globals->settings.EmailMethod;
        s.dataFolder = globals->DataFolder;
        s.mainThread = globals->MainThread;
    }
    const SettingsFile file(s.dataFolder);
    s.defaultSoundFolder = file.read(AdminPreferences::DefaultSoundDirectory);
    s.defaultPictureFolder = file.read(AdminPreferences::DefaultWallpaperFolder);
    s.defaultPicture = file.read(AdminPreferences::DefaultWallpaper);
    return s;
}

} // namespace

// Text made up only of spaces comes back empty, so callers can test for "nothing entered" with
// empty().
std::string trimmedText(std::string_view text) {
    const auto start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string()
                                           : std::string(store::withoutTrailingBlanks(text.substr(start)));
}

// Takes the leading decimal digits. Blank text, text that is no number and a number out of range
// all give kOwnColour.
rt::Colour colourNumber(std::string_view text) {
    const std::string trimmed = trimmedText(text);
    rt::Colour colour = rt::kOwnColour;
    if (trimmed.empty() ||
        std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), colour).ec != std::errc())
        return rt::kOwnColour;
    return colour;
}

// Borrows the thread's one ZozodRTF buffer for the search and puts its former content back, so a
// note that the caller has there is not lost.
bool hasRichTextNote(std::int32_t alarm) {
    auto& notes = Access<ZozodRTF>();
    const ZozodRTF kept = notes.record();
    notes.record().ZozodNo = alarm;
    const bool found = notes.fetch(ZozodRTF::KEYZozodNo) == store::Status::Ok;
    notes.record() = kept;
    return found;
}

fw::Response UpdateAlarms(fw::Request request, Alarms& alarm, AlarmCopy copy) {
    auto& files = Access<Alarms>();
    // Kept for every way out that does not complete: both the caller's alarm and the buffer then
    // return to these values.
    const Alarms callerHad = alarm;
    files.record() = alarm;
    fw::Response response = fw::Response::Cancelled;
    // An insert has nothing stored to look up. The buffer keeps what the caller passed, which for
    // a copy is the alarm to be copied.
    if (request != fw::Request::Insert) {
        files.record().ZozodNo = alarm.ZozodNo;
        if (files.fetch(Alarms::KeyZozodNo) != store::Status::Ok) {
            files.record() = callerHad;
            return fw::Response::Cancelled;
        }
    }
    if (request == fw::Request::Delete) {
        // The question comes first, and a refusal or a failed deletion leaves the response at
        // Cancelled.
        if (fw::confirmDelete() && Relate<Alarms>().deleteRecord() == store::Status::Ok) {
            TellAlarmsChanged();
            response = fw::Response::Completed;
        }
    } else {
        response = AlarmForm(request, copy).run();
    }
    // After a completed insert or change the alarm is read again under the number left in the
    // buffer, so the caller receives what was stored, including a new alarm's number. If that read
    // fails, the caller keeps what it had.
    Alarms result = callerHad;
    if (response == fw::Response::Completed && request != fw::Request::Delete &&
        files.fetch(Alarms::KeyZozodNo) == store::Status::Ok) // not when its Delete button took it away
        result = files.record();
    GetNextZozod(); // reads through the thread's Alarms buffer, which is put back below
    files.record() = result;
    (void)files.fetch(Alarms::KeyZozodNo); // back at the alarm, when it is stored
    // The read above serves only to place the file at the alarm, and it may have overwritten the
    // buffer, so the result is put in once more. After a cancelled change that result is the
    // caller's copy, which need not equal the stored record.
    files.record() = result;
    alarm = result;
    return response;
}

AlarmForm::AlarmForm(fw::Request request, AlarmCopy copy)
    : WindowManager(request), copy_(copy),
      simpleRecurrences_(Access<RecTypes>(), recurrenceList("?REC:RECDESC:2")),
      advancedRecurrences_(Access<RecTypes>(), recurrenceList("?REC:RECDESC")) {}

const rt::WindowSpec& AlarmForm::spec() const {
    return UpdateAlarmsWindow();
}

Alarms& AlarmForm::record() {
    return Access<Alarms>().record();
}

void AlarmForm::init() {
    WindowManager::init();
    // Must come before prime, which takes the clock format and the defaults of a new alarm from
    // these settings.
    settings_ = readSettings();
    bindings_ = alarmBindings();
    window().setCaption(request() == fw::Request::Insert   ? "Add New Zozod"
                        : request() == fw::Request::Change ? "Modify Zozod"
                                                           : "View Record");
    simpleRecurrences_.init(window());
    advancedRecurrences_.init(window());
    showTimeLists();
    // Without a stored record there is nothing to edit, so the form closes before any of the steps
    // below touches the buffer.
    if (request() == fw::Request::Insert && !prime()) {
        setResponse(fw::Response::Cancelled);
        window().requestClose();
        return;
    }
    // With the 24-hour clock there is no AM or PM to choose. The hour may then be given as 0 to
    // 24, and takeTime passes it through wrapHour.
    if (settings_.twentyFourHour) {
        for (const char* name : {"?AMORPM", "?AMORPM:2"})
            window().hide(name);
        for (const char* name : {"?THEHOUR", "?THEHOUR:2"})
            window().setRange(name, 0, 24);
    }
    // Inserts and copies are left out because prime has already filled web_ for them, and for a
    // copy under the new alarm's number.
    if (record().Action == 12 && copy_ == AlarmCopy::No && request() != fw::Request::Insert)
        readWebRecord(record().ZozodNo);
    // For an insert, prime has already set the time.
    if (request() != fw::Request::Insert) {
        time_ = ::showTime(record().AtTime, settings_.twentyFourHour);
        watchFileAtOpen_ = trimmedText(record().WatchFile.str());
    }
    // The stored size counts kilobytes, split here into the three entry fields. For 2100000: 2 GB
    // take 2097152 and leave 2848, of which 2 MB take 2048, leaving 800 KB.
    const std::int64_t size = record().WatchFileEnteredSize;
    sizeGB_ = size / 1048576;
    sizeMB_ = (size - sizeGB_ * 1048576) / 1024;
    sizeKB_ = size - sizeGB_ * 1048576 - sizeMB_ * 1024;
    showAll();
    applyRecurrenceLayout();
    applyActionLayout();
    applyWatchFileTick();
    applyTransferLayout();
    applyProfileEntry();
    if (record().FgUseRTFNote == 1) // unticked it would only lay the action out again
        applyRichTextTick();
    applySoundLayout();
    applyPicture();
    // Only bound controls are locked here. Input from the others, such as the time and the sizes,
    // is turned away in takeAccepted.
    if (request() == fw::Request::View) {
        for (const auto& binding : bindings_)
            window().setReadOnly(binding.useName, true);
    }
    // A change opens on the advanced page whatever the setting. Other requests open on the simple
    // page unless advanced mode is on, and a copy shown there must also be laid out for the action
    // it brought along.
    if (request() == fw::Request::Change || settings_.advancedMode) {
        showAdvanced();
    } else {
        showSimple();
        if (copy_ == AlarmCopy::OfRecord)
            pageOneActionChosen();
    }
    window().select(onSimplePage() ? "?ALM:NOTE:2" : "?ALM:NOTE"); // what most alarms are about
}

// Gives the 48 half hours of a day. Entry 17, for example, is hour 17 / 2 = 8 and minute 17 % 2 *
// 30 = 30. The shown text follows the picture passed in, while the value behind it has the same
// form in both lists.
std::vector<rt::Choice> AlarmForm::timeChoices(const std::string& shownPicture) {
    const core::Picture shown(shownPicture);
    const core::Picture stored("@T7B");
    std::vector<rt::Choice> choices;
    for (int halfHour = 0; halfHour < 48; ++halfHour) {
        const core::TimeValue time = core::makeTime(halfHour / 2, halfHour % 2 * 30);
        choices.push_back({shown.format(time), stored.format(time)});
    }
    return choices;
}

// Built again whenever either list gets the focus, so they follow the desktop's time format; a list that
// came out the same is left alone, so nothing typed meanwhile is disturbed.
void AlarmForm::showTimeLists() {
    for (const auto& [useName, shownPicture] :
         {std::pair{"?ALM:FROMTIME", "@T7"}, std::pair{"?ALM:TOTIME", "@T1"}}) {
        std::vector<rt::Choice> built = timeChoices(shownPicture);
        const rt::Control* list = window().control(useName);
        if (!list || list->choices != built)
            window().setChoices(useName, std::move(built));
    }
}

bool AlarmForm::prime() {
    auto& files = Access<Alarms>();
    if (copy_ == AlarmCopy::OfRecord) {
        // Taken before priming, because the buffer then becomes the new alarm and the source's
        // number would be lost.
        const Alarms source = files.record();
        // Stored with no next date until saved, so the engine never fires the copy while it is edited.
        files.record().NextZozodDate = 0;
        // primeCopy reads the time and the action from the buffer afterwards, so priming must
        // leave the copied fields there.
        if (files.primeRecord(false) != store::Status::Ok)
            return false;
        // Set only once the record is stored; from now on cancel has something to delete.
        primedHere_ = true;
        // Goes back into the buffer only. The stored record keeps 0 until the form is saved.
        record().NextZozodDate = source.NextZozodDate;
        record().FTPFgUpload = source.FTPFgUpload; // a copied download stays a download
        primeCopy(source.ZozodNo);
    } else {
        if (files.primeRecord() != store::Status::Ok)
            return false;
        primedHere_ = true;
        primeNew();
    }
    return true;
}

void AlarmForm::primeNew() {
    Alarms& alarm = record();
    const core::DateTime now = core::now();
    // The proposed time may fall on the next day, in which case the first date moves on by one day
    // as well. The time itself goes to time_ and not into the record.
    const PrimedTime primed = nextWholeHour(now.time, settings_.twentyFourHour);
    alarm.FromDate = now.date;
    alarm.ToDate = core::makeDate(12, 31, 2099);
    alarm.RecurValue = 1;
    alarm.NextZozodDate = now.date + (primed.tomorrow ? 1 : 0);
    alarm.SoundFile = settings_.defaultSoundFile;
    for (auto& day : alarm.DaysOfWeek)
        day = 1;
    alarm.volume = 100;
    alarm.WallpaperSkin = settings_.defaultPicture;
    web_.WEBPAGEADDRESS = "http://";
    // These text settings are read straight from the file, as readSettings does not carry them,
    // and only a new alarm needs them; a copy keeps its source's.
    const SettingsFile file(settings_.dataFolder);
    alarm.TextColour = file.read(AdminPreferences::TextColour);
    alarm.TextTypeFace = file.read(AdminPreferences::TextTypeFace);
    alarm.TextSize = static_cast<std::int32_t>(file.readNumber(AdminPreferences::TextSize));
    alarm.TextCharSet = static_cast<std::int32_t>(file.readNumber(AdminPreferences::TextCharSet));
    alarm.TextSyle = static_cast<std::int32_t>(file.readNumber(AdminPreferences::TextSyle));
    alarm.SkipMissedAlarms = static_cast<std::uint8_t>(settings_.skipMissedAlarms);
    time_ = primed.shown;
}

void AlarmForm::primeCopy(std::int32_t source) {
    time_ = ::showTime(record().AtTime, settings_.twentyFourHour);
    // The lines to include and exclude are separate Backup records under the source's number, so
    // they do not come along with the alarm. They are copied only on a Yes.
    if (record().Action == 4 &&
        rt::message("Do you want me to copy the files to include/exclude from the original alarm?",
                    "Copy Zozod", rt::Icon::Question, rt::Button::Yes | rt::Button::No,
                    rt::Button::Yes) == rt::Button::Yes)
        copyBackupLines(source);
    if (record().Action == 12) {
        readWebRecord(source);
        // With the new number, saving writes a record for the copy and leaves the source's web
        // page alone.
        web_.ALARMNO = record().ZozodNo; // written when the copy is saved
    }
}

void AlarmForm::copyBackupLines(std::int32_t source) {
    auto& lines = Access<Backup>();
    // All lines are collected before the first is inserted, because reading and inserting share
    // one buffer and one position, and inserting during the loop would disturb next().
    std::vector<Backup> copies;
    lines.record() = Backup{};
    lines.record().ZozodNo = source;
    // Starting from an otherwise blank record places the file at the first line of this alarm. The
    // key keeps an alarm's lines together, so the first line with another number ends the loop.
    if (lines.setPosition(Backup::KEYZozodNoSource) == store::Status::Ok) {
        while (lines.next() == store::Status::Ok && lines.record().ZozodNo == source)
            copies.push_back(lines.record());
    }
    for (Backup copy : copies) {
        copy.ZozodNo = record().ZozodNo;
        lines.record() = copy;
        if (lines.insert() != store::Status::Ok)
            break;
    }
}

void AlarmForm::readWebRecord(std::int32_t alarm) {
    auto& pages = Access<ZozodWeb>();
    pages.record() = ZozodWeb{};
    pages.record().ALARMNO = alarm;
    // webFound_ remembers whether the record exists. When it does not, web_ is blank but already
    // carries the alarm's number.
    webFound_ = pages.fetch(ZozodWeb::KEYZozodNo) == store::Status::Ok;
    web_ = webFound_ ? pages.record() : ZozodWeb{};
    if (!webFound_)
        web_.ALARMNO = alarm;
}

void AlarmForm::showTime() {
    // Both pages are set every time, so changing page never shows an old time.
    for (const char* suffix : {"", ":2"}) {
        const std::string s(suffix);
        window().setValue("?THEHOUR" + s, core::Picture("@N02").format(time_.hour));
        window().setValue("?THEMIN" + s, core::Picture("@N02").format(time_.minute));
        window().setValue("?AMORPM" + s, std::to_string(time_.pm));
    }
}

void AlarmForm::showSizes() {
    const core::Picture picture("@N6B");
    window().setValue("?WATCHFILEENTEREDSIZEGB", picture.format(static_cast<double>(sizeGB_)));
    window().setValue("?WATCHFILEENTEREDSIZEMB", picture.format(static_cast<double>(sizeMB_)));
    window().setValue("?WATCHFILEENTEREDSIZEKB", picture.format(static_cast<double>(sizeKB_)));
}

void AlarmForm::showField(const std::string& useName) {
    for (const auto& binding : bindings_) {
        // Matches the control and its counterpart, so input on one page appears on the other as
        // well. Each is formatted with its own picture, which may differ between the pages.
        if (binding.useName == useName || binding.useName == twinOf(useName)) {
            const rt::Control* control = window().control(binding.useName);
            window().setValue(binding.useName,
                              binding.show(record(), core::Picture(control ? control->picture : "")));
        }
    }
}

void AlarmForm::showAll() {
    for (const auto& binding : bindings_) {
        const rt::Control* control = window().control(binding.useName);
        window().setValue(binding.useName,
                          binding.show(record(), core::Picture(control ? control->picture : "")));
    }
    // These two are not fields of the alarm and so have no binding; they must be shown separately.
    window().setValue("?ALW:WEBPAGEADDRESS", web_.WEBPAGEADDRESS.str());
    window().setValue("?BACKUPLOGFILE", backupLogFile_);
    showTime();
    showSizes();
}

// Takes what the user gave the control into the alarm; false (the control keeps the focus, the alarm stays
// as it was) when the field cannot hold it.
bool AlarmForm::takeInput(const std::string& useName) {
    const std::string given = window().value(useName);
    for (const auto& binding : bindings_) {
        if (binding.useName != useName)
            continue;
        const rt::Control* control = window().control(useName);
        // The binding returns an empty text when it has stored the value, and otherwise the reason
        // why it did not.
        if (const std::string refusal =
                binding.take(record(), given, core::Picture(control ? control->picture : ""));
            !refusal.empty()) {
            rt::message(refusal);
            window().select(useName);
            // Replaces the refused entry with the value the alarm still holds.
            showField(useName);
            return false;
        }
        showField(useName);
        return true;
    }
    // A control without a binding is no failure: the caller goes on to the step that belongs to
    // it.
    return true;
}

void AlarmForm::takeTime(const std::string& useName) {
    const bool simple = useName.ends_with(kSimpleSuffix);
    const std::string base = simple ? useName.substr(0, useName.size() - 2) : useName;
    const int value = numberIn(window().value(useName));
    // The entry is brought into range before it is kept, and showTime then writes the corrected
    // value to both pages. For AM or PM, any value other than 1 counts as AM.
    if (base == "?THEHOUR")
        time_.hour = wrapHour(value, settings_.twentyFourHour);
    else if (base == "?THEMIN")
        time_.minute = wrapMinute(value);
    else
        time_.pm = value == 1 ? 1 : 0;
    showTime();
}

void AlarmForm::takeSizes() {
    const core::Picture picture("@N6B");
    const auto read = [&](const char* name) {
        // An empty or unreadable entry counts as 0. All three fields are read whichever of them
        // changed.
        return static_cast<std::int64_t>(picture.deformat(window().value(name)).value_or(0));
    };
    sizeGB_ = read("?WATCHFILEENTEREDSIZEGB");
    sizeMB_ = read("?WATCHFILEENTEREDSIZEMB");
    sizeKB_ = read("?WATCHFILEENTEREDSIZEKB");
}

// Falls back to the plain name for controls that exist on the advanced page only, even while the
// simple page is showing.
std::string AlarmForm::shownTwin(const std::string& useName) const {
    const std::string simple = useName + kSimpleSuffix;
    return onSimplePage() && window().has(simple) ? simple : useName;
}

bool AlarmForm::onSimplePage() const {
    return window().selection("?SHEET1") == 1;
}

// The option itself or one of its radios.
bool AlarmForm::isWithin(int control, std::string_view option) const {
    const rt::Control* found = window().state().find(control);
    const int number = window().number(option);
    return found && (found->number == number || found->parent == number);
}

void AlarmForm::takeEvent(const rt::Event& event) {
    if (event.is(rt::event::Timer)) {
        // The timer serves only the repeating of a sound, and with no player open there is nothing
        // to repeat.
        if (soundPlayer().isOpen())
            soundPlayer().RepeatSoundCheck();
        return;
    }
    // Handled completely here and not passed to the base class, so the same choice is not dealt
    // with twice.
    if (event.control != 0 && event.is(rt::event::NewSelection) && event.value) {
        takeAccepted(event); // a spin stepped or a list chosen counts as given
        return;
    }
    // Getting the focus only refreshes the layout or the time lists; the event still goes on to
    // the base class below.
    if (event.control != 0 && event.is(rt::event::Selected)) {
        if (isWithin(event.control, "?ALM:ACTION"))
            applyActionLayout();
        else if (isWithin(event.control, "?ALM:FTPFGUPLOAD"))
            applyTransferLayout();
        else if (event.control == window().number("?ALM:FROMTIME") ||
                 event.control == window().number("?ALM:TOTIME"))
            showTimeLists();
    }
    WindowManager::takeEvent(event);
}

void AlarmForm::takeAccepted(const rt::Event& event) {
    const std::string& use = event.useName;
    // While viewing, only the buttons that close the form or change the page get through. This
    // also stops input from controls that init did not lock.
    if (request() == fw::Request::View && use != "?OK" && use != "?POSTSIMPLEBUTTON" && use != "?CANCEL" &&
        use != "?CANCELSIMPLEBUTTON" && use != "?ADVBUTTON" && use != "?SIMPLEBUTTON")
        return;
    if (takeButton(use))
        return;
    // The prefixes catch the controls of both pages. These names have no binding, so takeInput
    // would accept them without storing anything.
    if (use.starts_with("?THEHOUR") || use.starts_with("?THEMIN") || use.starts_with("?AMORPM")) {
        takeTime(use);
        return;
    }
    if (use == "?WATCHFILEENTEREDSIZEGB" || use == "?WATCHFILEENTEREDSIZEMB" ||
        use == "?WATCHFILEENTEREDSIZEKB") {
        takeSizes();
        return;
    }
    if (use == "?ALW:WEBPAGEADDRESS") {
        const std::string given = window().value(use);
        // Checked before it is assigned, so a refused address leaves the former one in web_.
        if (const std::string refusal = decltype(web_.WEBPAGEADDRESS)::refusal(given); !refusal.empty()) {
            rt::message(refusal);
            window().select(use);
        } else {
            web_.WEBPAGEADDRESS = given;
        }
        return;
    }
    // A snooze period has no use while the number of snoozes is 0, so whatever was entered goes
    // back to 0.
    if (use == "?ALM:AUTOSNOOZEPERIOD" && record().AutoSnooze == 0) {
        record().AutoSnoozePeriod = 0;
        showField(use);
        return;
    }
    if (!takeInput(use))
        return;
    static const std::pair<const char*, const char*> kCheckedFields[] = {
        {"?ALM:AUTOSNOOZE", "ALM:AutoSnooze"},
        {"?ALM:AUTOSNOOZEPERIOD", "ALM:AutoSnoozePeriod"},
        {"?ALM:VOLUME:2", "ALM:volume"},
        {"?ALM:VOLUME", "ALM:volume"},
        {"?ALM:ONORAFTERDAYNUMBER", "ALM:OnOrAfterDayNumber"},
    };
    // Runs after takeInput, so the value is already in the record when the file's own rule is
    // applied. A refusal sends the focus back and skips the layout step below. The control and the
    // file's field have different names, hence the pairs.
    for (const auto& [control, field] : kCheckedFields) {
        if (use == control && Access<Alarms>().checkField(field) != store::Status::Ok) {
            window().select(use);
            return;
        }
    }
    // Names compared in full concern one page only: the action and the recurrence have a separate
    // step for the simple page. Names compared by their start serve both pages. For recurrence
    // types 13 to 15 a new date also calls for a new layout.
    if (use == "?ALM:VOLUME")
        setSoundVolume();
    else if (use == "?ALM:ACTION")
        applyActionLayout();
    else if (use == "?ALM:ACTION:2")
        pageOneActionChosen();
    else if (use == "?REC:RECDESC")
        applyRecurrenceLayout();
    else if (use == "?REC:RECDESC:2")
        pageOneRecurrenceChosen();
    else if (use == "?ALM:ONORAFTERDAYNUMBER")
        applyRecurrenceLayout();
    else if (use.starts_with("?ALM:NEXTALARMDATE") && record().RecurType >= 13 && record().RecurType <= 15)
        applyRecurrenceLayout();
    else if (use == "?ALM:FGCONDITIONAL")
        applyWatchFileTick();
    else if (use == "?ALM:WATCHFILECONDITION")
        applyWatchCondition();
    else if (use == "?ALM:FTPFGUPLOAD")
        applyTransferLayout();
    else if (use == "?ALM:FTPFGSOURCEACTIONAFTERTRANSFER")
        applySourceActionLayout();
    else if (use == "?ALM:FTPPROFILECODE")
        applyProfileEntry();
    else if (use == "?ALM:FGUSERTFNOTE")
        applyRichTextTick();
    else if (use.starts_with("?ALM:FGPLAYSOUND"))
        applySoundLayout();
    else if (use == "?ALM:WALLPAPERSKIN")
        applyPicture();
    else if (use == "?ALM:WALLPAPERPROPERTY")
        reloadPicture();
}

void AlarmForm::takeCloseEvent(const rt::Event&) {
    // Closing the window by its own means leaves no response and counts as cancelling. After
    // finish a response is already set, so nothing is cancelled here.
    if (response() == fw::Response::None)
        cancel();
}

// Its own trial sound ends with the form; an alarm ringing meanwhile plays on.
void AlarmForm::kill() {
    WindowManager::kill();
    if (playedTrial_)
        rt::post(UserEvent::StopSoundEvent, 0, settings_.mainThread, TrialSoundOf{window().id()});
}

void AlarmForm::finish(fw::Response response) {
    // cancel sets the response itself, after removing a primed alarm.
    if (response == fw::Response::Cancelled)
        cancel();
    else
        setResponse(response);
    window().requestClose();
}

// Whatever the priming stored under the new number (the alarm, copied source lines, a note) goes in one
// transaction, so no part of a cancelled alarm is left behind.
void AlarmForm::cancel() {
    // False for a change or a view, so cancelling those never deletes the stored alarm. Clearing
    // the flag keeps a second call from deleting again.
    if (primedHere_) {
        (void)Relate<Alarms>().deleteRecord();
        primedHere_ = false;
    }
    setResponse(fw::Response::Cancelled);
}

void AlarmForm::deleteShownAlarm() {
    // A declined question or a failed deletion leaves the form open with everything as it was.
    if (!fw::confirmDelete() || Relate<Alarms>().deleteRecord() != store::Status::Ok)
        return;
    // The record is already gone, so a later cancel must not try to delete it.
    primedHere_ = false;
    TellAlarmsChanged();
    // UpdateAlarms then fails to find the alarm again and hands its caller the values it came
    // with.
    setResponse(fw::Response::Completed);
    window().requestClose();
}
