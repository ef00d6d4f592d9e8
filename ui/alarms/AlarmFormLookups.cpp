/*
 * Answers the alarm form's buttons and puts what the user picks into the alarm record. takeButton
 * sends each press to its handler; plain file and folder choices share one table and lookUpFile,
 * while attachments, contacts, dates, colours, fonts and profiles have handlers of their own. A
 * handler either sets a control and has takeInput accept it, or writes the record and then
 * refreshes the control. Contact and profile lists hand over their choice in a shared record
 * buffer, which is read only after the list answers Completed. Sounds are requested by messages
 * posted to the main thread.
 */
#include "ui/alarms/AlarmForm.h"

#include "data/Contacts.h"
#include "data/FTPProfiles.h"
#include "data/ThreadFileObjects.h"
#include "engine/SoundPlayer.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Threads.h"
#include "settings/UserEvents.h"
#include "ui/alarms/BrowseBackupParameters.h"
#include "ui/alarms/BrowseFTPProfiles.h"
#include "ui/alarms/ModifyRTF.h"
#include "ui/alarms/SelectFTPProfiles.h"
#include "ui/lists/BrowseContacts.h"

#include <map>

namespace {

// Describes one button that opens a single dialog and puts the answer into one control.
struct Lookup {
    const char* field; // the control it fills
    rt::FileDialogKind kind;
    const char* title;
    std::vector<rt::FileFilter> filters;
    int startFolder; // 0 none, 1 the default sound folder, 2 the default picture folder
};

// The table is keyed by button name, and takeButton asks it directly, so a new plain lookup needs
// just a new row. It is built on the first call and kept until the program ends, so references
// into it stay valid.
const std::map<std::string, Lookup>& lookups() {
    static const std::vector<rt::FileFilter> kAll{{"All Files", "*.*"}};
    static const std::map<std::string, Lookup> kLookups{
        {"?LOOKUPFILE:2",
         {"?ALM:SOUNDFILE:2",
          rt::FileDialogKind::Open,
          "Select sound file",
          {{"Sound Files", "*.wav;*.mp3;*.mid;*.wma"}},
          1}},
        {"?LOOKUPSOUNDFILE",
         {"?ALM:SOUNDFILE",
          rt::FileDialogKind::Open,
          "Select Sound File",
          {{"All Sound Files", "*.wav;*.mp3;*.wma;*.mid"}, {"All Files", "*.*"}},
          1}},
        {"?LOOKUPFILE", {"?ALM:PARAMETERS", rt::FileDialogKind::Open, "Select A File", kAll, 0}},
        {"?LOOKUPDIRECTORY",
         {"?ALM:WORKDIRECTORY", rt::FileDialogKind::Folder, "Selete Working Directory", kAll, 0}},
        {"?LOOKUPDESTINATIONDIRECTORY",
         {"?ALM:WORKDIRECTORY:2", rt::FileDialogKind::Folder, "Backup Destination Directory", kAll, 0}},
        {"?FTPLOOKUPDESTDIRECTORY",
         {"?ALM:FTPDESTINATIONDIRECTORY", rt::FileDialogKind::Folder, "Select A File", kAll, 0}},
        {"?FTPLOOKUPFILE", {"?ALM:FTPFILESPEC", rt::FileDialogKind::Open, "Select A File", kAll, 0}},
        {"?WATCHFILELOOKUPFILE",
         {"?ALM:WATCHFILE", rt::FileDialogKind::Open, "Select File To Watch", kAll, 0}},
        {"?LOOKUPWALLPAPERFILE",
         {"?ALM:WALLPAPERSKIN",
          rt::FileDialogKind::Open,
          "Select Wallpaper Image",
          {{"Image Files", "*.jpg;*.bmp;*.gif;*.wmf;*.pcx;*.ico"}},
          2}},
    };
    return kLookups;
}

} // namespace

// Answers true when the button was handled here and false for a name it does not know, so that the
// caller can tell the two apart.
bool AlarmForm::takeButton(const std::string& use) {
    if (use == "?OK") {
        confirm();
    } else if (use == "?POSTSIMPLEBUTTON") {
        // Runs before confirming so that types 13 to 15 are stored with their proper business day,
        // even if the date was changed after the type.
        applyRecurrenceLayout();
        confirm();
    } else if (use == "?CANCEL" || use == "?CANCELSIMPLEBUTTON") {
        finish(fw::Response::Cancelled);
    } else if (use == "?ADVBUTTON") {
        showAdvanced();
    } else if (use == "?SIMPLEBUTTON") {
        showSimple();
    } else if (lookups().contains(use)) {
        lookUpFile(use);
    } else if (use == "?LOOKUPATTACHMENTFILE") {
        attachFiles();
    } else if (use == "?CONTACTLOOKUPBUTTON") {
        addContactRecipient();
    } else if (use.starts_with("?G_CALBUTTON")) {
        // Calendar buttons are matched by their common beginning; pickDate tells them apart by the
        // number at the end.
        pickDate(use);
    } else if (use == "?CLEARWALLPAPERBUTTON") {
        record().WallpaperSkin = "";
        showField("?ALM:WALLPAPERSKIN");
        applyPicture();
    } else if (use == "?SETBACKGROUNDCOLOURBUTTON") {
        chooseBackgroundColour();
    } else if (use == "?SETTEXTCOLOURBUTTON") {
        chooseTextFont();
    } else if (use == "?PLAYSOUNDBUTTON") {
        playSound();
    } else if (use == "?STOPSOUNDBUTTON") {
        stopSound();
    } else if (use == "?BUTTON26") {
        selectProfile();
    } else if (use == "?FTPPROFILEMAINTBUTTON") {
        rt::start(BrowseFTPProfiles, 25000);
    } else if (use == "?BACKUPBUTTON") {
        BrowseBackupParameters(std::to_string(record().ZozodNo)); // the form's alarm buffer is left alone
    } else if (use == "?RTFBUTTON") {
        editRichText();
    } else if (use == "?DELETEBUTTON") {
        deleteShownAlarm();
    } else {
        return false;
    }
    return true;
}

// A cancelled dialog answers an empty text, and the field is emptied.
void AlarmForm::lookUpFile(const std::string& button) {
    // The button must be in the table, as at() throws for an unknown name; takeButton checks this
    // before calling.
    const Lookup& lookup = lookups().at(button);
    rt::FileRequest ask{.kind = lookup.kind, .title = lookup.title, .filters = lookup.filters};
    if (lookup.startFolder == 1)
        ask.startFolder = settings_.defaultSoundFolder;
    else if (lookup.startFolder == 2)
        ask.startFolder = settings_.defaultPictureFolder;
    // With condition 8 a folder is chosen instead of a file. The change is made to this request,
    // not to the shared table.
    if (button == "?WATCHFILELOOKUPFILE" && record().WatchFileCondition == 8)
        ask.kind = rt::FileDialogKind::Folder;
    const auto chosen = ask.kind == rt::FileDialogKind::Folder ? rt::chooseFolder(ask) : rt::openFile(ask);
    window().setValue(lookup.field, chosen.value_or(""));
    // A value that takeInput turns down ends the lookup here, before the wallpaper is redrawn from
    // the record.
    if (!takeInput(lookup.field))
        return;
    if (button == "?LOOKUPWALLPAPERFILE")
        applyPicture();
}

// Each file is added whole or not at all: one that would not fit is named in a message and left out.
void AlarmForm::attachFiles() {
    const auto files = rt::openFiles({.kind = rt::FileDialogKind::OpenMany,
                                      .title = "Select Files To Attach",
                                      .filters = {{"All Files", "*.*"}}});
    for (const std::string& file : files) {
        // The list is read from the record again for each file, so a file that was turned down
        // leaves nothing behind. Starting from a.txt, adding b.txt gives a.txt;b.txt.
        std::string list = trimmedText(record().SoundFile.str());
        const std::string name = trimmedText(file);
        if (!list.empty())
            list += ";";
        list += name;
        if (!decltype(Alarms::SoundFile)::fits(list)) {
            rt::message(
                name +
                " could NOT be attached. The attachment string can only be a maximum of 200 characters");
            // The loop goes on after a file that does not fit, because a later one with a shorter
            // name still may.
            continue;
        }
        record().SoundFile = list;
    }
    showField("?ALM:SOUNDFILE");
}

// Only a contact chosen is added: after Cancel the buffer holds whatever contact it held before. An address
// that would not fit whole is named in a message and left out.
void AlarmForm::addContactRecipient() {
    if (BrowseContacts(fw::Request::Select) != fw::Response::Completed)
        return;
    // The list leaves the chosen contact in the shared Contacts buffer, so it is read straight
    // after the choice. A contact without an address adds nothing and gives no message.
    const std::string address = trimmedText(Access<Contacts>().record().EmailAddress.str());
    if (address.empty())
        return;
    std::string list = trimmedText(record().WorkDirectory.str());
    if (!list.empty())
        list += ";";
    list += address;
    // The length is checked on the whole joined list before the record is touched, so the stored
    // addresses are never cut in the middle.
    if (!decltype(Alarms::WorkDirectory)::fits(list)) {
        rt::message(address + " could NOT be added. The recipient list can only be a maximum of 255 characters");
        return;
    }
    record().WorkDirectory = list;
    showField("?ALM:WORKDIRECTORY");
}

// The ending :3 stands for the from date and :4 for the to date. The ending :2 and all others fill
// one of the two next date controls, which both start from the same record field.
void AlarmForm::pickDate(const std::string& button) {
    const char* field = button == "?G_CALBUTTON:3"   ? "?ALM:FROMDATE"
                        : button == "?G_CALBUTTON:4" ? "?ALM:TODATE"
                        : button == "?G_CALBUTTON:2" ? "?ALM:NEXTALARMDATE:2"
                                                     : "?ALM:NEXTALARMDATE";
    const core::DayNumber date = button == "?G_CALBUTTON:3"   ? record().FromDate
                                 : button == "?G_CALBUTTON:4" ? record().ToDate
                                                              : record().NextZozodDate;
    // Beside the button's lower right corner.
    const auto picked = rt::pickDate({.caption = "DZ - Select Date", .date = date, .beside = button});
    if (!picked)
        return;
    // The control takes text, so the day number is formatted before takeInput reads it.
    window().setValue(field, core::Picture("@D17").format(*picked));
    // For types 13 to 15 the picked day serves to choose the month: picking 20 June 2024 with type
    // 14 ends as 3 June, if that is no holiday. The from and to dates are kept as picked.
    if (takeInput(field) && std::string(field).starts_with("?ALM:NEXTALARMDATE") &&
        record().RecurType >= 13 && record().RecurType <= 15)
        applyRecurrenceLayout();
}

void AlarmForm::chooseBackgroundColour() {
    const auto chosen = rt::chooseColour(
        {.title = "Select A Color", .colour = colourNumber(record().BackgroundColour.str())});
    if (!chosen)
        return;
    // The colour is stored as decimal text, which colourNumber turns back into a number. While a
    // wallpaper is set, previewNote keeps the note transparent, so the new colour does not show
    // yet.
    record().BackgroundColour = std::to_string(*chosen);
    previewNote();
}

// The dialog starts from the alarm's present font, and a cancelled one changes nothing. Face,
// size, colour, style and character set are replaced together.
void AlarmForm::chooseTextFont() {
    Alarms& alarm = record();
    const auto chosen = rt::chooseFont({.title = "Select Text Font",
                                        .font = {.face = alarm.TextTypeFace.str(),
                                                 .size = alarm.TextSize,
                                                 .colour = colourNumber(alarm.TextColour.str()),
                                                 .style = alarm.TextSyle,
                                                 .charset = alarm.TextCharSet}});
    if (!chosen)
        return;
    alarm.TextTypeFace = chosen->face;
    alarm.TextSize = chosen->size;
    alarm.TextColour = std::to_string(chosen->colour);
    alarm.TextSyle = chosen->style;
    alarm.TextCharSet = chosen->charset;
    previewNote();
}

// Sounds are played by Main alone; the form asks for them.
void AlarmForm::playSound() {
    const std::string file = trimmedText(record().SoundFile.str());
    if (file.empty())
        return;
    // The volume message is posted ahead of the play request, which carries the volume as well.
    setSoundVolume();
    // playedTrial_ is set only when the request could be posted. The request carries this window's
    // id, which marks the sound as a trial of this form.
    if (rt::post(UserEvent::PlaySoundEvent, 0, settings_.mainThread,
                 SoundRequest{.file = file,
                              .volume = record().volume,
                              .repeatCount = record().RepeatSound,
                              .trialOf = window().id()}))
        playedTrial_ = true;
}

void AlarmForm::stopSound() {
    rt::post(UserEvent::StopSoundEvent, 0, settings_.mainThread);
}

void AlarmForm::setSoundVolume() {
    rt::post(UserEvent::SetSoundVolumeEvent, 0, settings_.mainThread, static_cast<int>(record().volume));
}

void AlarmForm::selectProfile() {
    if (SelectFTPProfiles(fw::Request::Select) != fw::Response::Completed)
        return;
    // The code is copied out at once, because applyProfileEntry clears this buffer before its own
    // lookup.
    const std::uint16_t chosen = Access<FTPProfiles>().record().ProfileCode;
    // Choosing the same profile again changes nothing, so a destination folder typed by hand
    // survives.
    if (chosen == record().FTPProfileCode)
        return;
    record().FTPProfileCode = chosen;
    // The old folder belonged to the previous profile. It has to be emptied because
    // applyProfileEntry fills in the new profile's default folder only where none is set.
    record().FTPDestinationDirectory = "";
    applyProfileEntry();
}

void AlarmForm::editRichText() {
    ModifyRTF(record().ZozodNo);
}
