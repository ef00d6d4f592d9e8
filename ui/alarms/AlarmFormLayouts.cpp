/*
 * Fits the alarm form to the alarm record it edits: page and window size, visible groups,
 * captions, note colours and wallpaper. Handlers change the record first and then call the
 * matching apply method, which reads the record back and sets the controls. Several of these
 * methods also write to the record, clearing or forcing fields that the chosen action or
 * recurrence does not allow, so calling one is not just a repaint. The action path runs from
 * applyActionLayout through applyActionRows, which ends in applySoundLayout, and then to
 * applyActionTexts. shownAction_ remembers which action the rows were last laid out for.
 */
#include "ui/alarms/AlarmForm.h"

#include "data/FTPProfiles.h"
#include "data/ThreadFileObjects.h"
#include "engine/BusinessDays.h"
#include "engine/DateRoutines.h"
#include "engine/HolidayOrWeekend.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/View.h"
#include "settings/Globals.h"
#include "ui/alarms/UpdateAlarmsWindow.h"

#include <algorithm>
#include <cctype>

namespace {

// The groups and buttons that only some actions show.
constexpr const char* kActionGroups[] = {
    "?NOTEGROUPBOX", "?WEBPAGEGROUP",          "?AUTOSNOOZEGROUP",  "?BACKUPGROUPBOX",
    "?PROGRAMGROUP", "?WORKINGDIRECTORYGROUP", "?COMMANDLINEGROUP", "?SOUNDFILEGROUP",
    "?FTPGROUPBOX",  "?LOOKUPATTACHMENTFILE",  "?LOOKUPSOUNDFILE",  "?CONTACTLOOKUPBUTTON"};

// What the e-mail action hides of the sound group, for every other action to show again.
constexpr const char* kSoundOnlyControls[] = {"?ALM:REPEATSOUND:PROMPT", "?ALM:REPEATSOUND",
                                              "?PLAYSOUNDBUTTON",        "?STOPSOUNDBUTTON",
                                              "?ALM:VOLUME:PROMPT",      "?ALM:VOLUME"};

// Lines of the window's font the frame's title bar and the status bar take beyond the client area.
constexpr int kFrameLines = 3;

} // namespace

// The page is selected before previewNote runs, because previewNote asks onSimplePage() which of
// the two note controls to paint.
void AlarmForm::showSimple() {
    window().setSelection("?SHEET1", 1);
    sizeWindow(kSimpleSize);
    previewNote();
}

// Besides changing page this runs applyRecurrenceLayout, so for recurrence types 13 to 15 merely
// opening the page can move the alarm's next date.
void AlarmForm::showAdvanced() {
    window().setSelection("?SHEET1", 2);
    sizeWindow(kAdvancedSize);
    previewNote();
    applyRecurrenceLayout();
}

// A window not shown yet keeps no place, so the desktop centres it; one already shown keeps its corner unless
// the larger size would leave the screen, and then moves back onto it.
void AlarmForm::sizeWindow(const rt::Rect& size) {
    // Starting from the present position carries x and y over unchanged when the clamping below is
    // skipped.
    rt::Rect placed = window().position();
    placed.width = size.width;
    placed.height = size.height;
    const rt::ScreenSize screen = rt::screenSize();
    if ((placed.x != 0 || placed.y != 0) && screen.width > 0) {
        // Room for the frame's title bar and the status bar below the client area.
        rt::WindowState framed = window().state();
        // 3 lines of 8 units add 24 units to the height. They count for the screen check alone;
        // the height set at the end is without them.
        framed.position = {placed.x, placed.y, placed.width, placed.height + kFrameLines * 8};
        rt::PixelRect pixels = rt::pixelsOf(framed);
        // On a screen 1920 pixels wide, a window of 800 pixels at x 1500 is moved to 1120. For a
        // window wider than the screen the inner max gives 0, which keeps the left edge visible
        // and keeps clamp's upper bound from falling below its lower one.
        pixels.x = std::clamp(pixels.x, 0, std::max(0, screen.width - pixels.width));
        pixels.y = std::clamp(pixels.y, 0, std::max(0, screen.height - pixels.height));
        // Only the corner is taken from the converted rectangle, so rounding between pixels and
        // units cannot change the requested size.
        const rt::Rect back = rt::unitsOf(pixels, window().state());
        placed.x = back.x;
        placed.y = back.y;
    }
    window().setPosition(placed);
    window().setPosition("?SHEET1", {0, 0, size.width, size.height}); // no page reaches past the window
}

// Paints the note on the page now showing and leaves the other page's note as it was, which is why
// both page switches call it again.
void AlarmForm::previewNote() {
    Alarms& alarm = record();
    // The default is written into the record, not just shown, so applyPicture later finds a colour
    // to restore when a picture is cleared.
    if (alarm.BackgroundColour.empty())
        alarm.BackgroundColour = lockGlobals()->settings.PopUpNoteColor;
    const char* note = onSimplePage() ? "?ALM:NOTE:2" : "?ALM:NOTE";
    window().setColours(note, {.background = alarm.WallpaperSkin.empty()
                                                 ? colourNumber(alarm.BackgroundColour.str())
                                                 : rt::kTransparent});
    window().setFont(note, {.face = alarm.TextTypeFace.str(),
                            .size = alarm.TextSize,
                            .colour = colourNumber(alarm.TextColour.str()),
                            .style = alarm.TextSyle,
                            .charset = alarm.TextCharSet});
}

// The rows are laid out only when the action differs from the one last shown, because
// applyActionRows overwrites record fields such as FgPlaySound and would undo choices made since.
// The texts are applied on each call, together with the e-mail checks at their end.
void AlarmForm::applyActionLayout() {
    const int action = record().Action;
    if (action != shownAction_) {
        applyActionRows(action);
        shownAction_ = action;
    }
    applyActionTexts(action);
}

// Sets a common baseline first, with the action groups hidden and the shared tick boxes enabled,
// and then lets the action open what it needs. A control changed for one action must be covered by
// the baseline or be set again by the other actions, or it stays as the previous action left it.
void AlarmForm::applyActionRows(int action) {
    rt::Window& w = window();
    Alarms& alarm = record();
    for (const char* name : kActionGroups) {
        w.hide(name);
        w.disable(name);
    }
    // Undoes the hiding done by case 3. Without it the repeat, volume and play controls would stay
    // hidden after a change from e-mail to another action.
    for (const char* name : kSoundOnlyControls)
        w.unhide(name);
    for (const char* name : {"?ALM:FGUSERTFNOTE", "?RTFBUTTON", "?ALM:FGRUNMINIMISED"})
        w.disable(name);
    for (const char* name :
         {"?ALM:SKIPMISSEDALARMS", "?ALM:SKIPMISSEDALARMS:2", "?ALM:FGPLAYSOUND", "?ALM:FGPLAYSOUND:2"})
        w.enable(name);
    const auto show = [&w](std::initializer_list<const char*> names) {
        for (const char* name : names) {
            w.unhide(name);
            w.enable(name);
        }
    };
    const auto disablePlaySound = [&w] {
        w.disable("?ALM:FGPLAYSOUND");
        w.disable("?ALM:FGPLAYSOUND:2");
    };
    // Only action 0 keeps a wallpaper. Leaving it empties the field, so coming back to action 0
    // does not bring the picture back.
    if (action != 0) {
        alarm.WallpaperSkin = "";
        showField("?ALM:WALLPAPERSKIN");
        applyPicture();
    }
    switch (action) {
    case 0:
        show({"?NOTEGROUPBOX", "?AUTOSNOOZEGROUP", "?ALM:FGUSERTFNOTE", "?RTFBUTTON"});
        alarm.FgRunMinimised = 0;
        // A rich text note excludes playing a sound, so the flag is cleared and both tick boxes
        // are locked; applyRichTextTick enforces the same rule when the box is ticked.
        if (alarm.FgUseRTFNote == 1) {
            alarm.FgPlaySound = 0;
            disablePlaySound();
        }
        break;
    case 1:
        // The two lookup buttons are named besides their groups because case 3 hides them one by
        // one and the baseline does not bring them back.
        show({"?PROGRAMGROUP", "?WORKINGDIRECTORYGROUP", "?LOOKUPFILE", "?LOOKUPDIRECTORY",
              "?COMMANDLINEGROUP", "?ALM:FGRUNMINIMISED"});
        alarm.FgPlaySound = 0;
        disablePlaySound();
        break;
    case 2:
        // Here the sound is the action itself, so the flag is forced on and its tick boxes are
        // locked. applySoundLayout then opens the sound group because of the flag.
        alarm.FgPlaySound = 1;
        disablePlaySound();
        break;
    case 3:
        // E-mail borrows the program, working directory and sound groups for subject, addresses
        // and attachments; applyActionTexts changes their captions to match. The file and folder
        // lookups have no use for those values and are hidden.
        show({"?PROGRAMGROUP", "?WORKINGDIRECTORYGROUP", "?CONTACTLOOKUPBUTTON", "?SOUNDFILEGROUP",
              "?LOOKUPATTACHMENTFILE"});
        alarm.FgPlaySound = 0;
        alarm.FgRunMinimised = 0;
        for (const char* name : {"?LOOKUPFILE", "?LOOKUPDIRECTORY"})
            w.hide(name);
        for (const char* name : kSoundOnlyControls)
            w.hide(name);
        disablePlaySound();
        break;
    case 4:
        show({"?BACKUPGROUPBOX"});
        alarm.FgPlaySound = 0;
        alarm.FgRunMinimised = 0;
        // Alarm number 42 gives dalmo42.txt in the data folder. The path is kept in backupLogFile_
        // as well as shown in the control.
        backupLogFile_ = (settings_.dataFolder / ("dalmo" + std::to_string(alarm.ZozodNo) + ".txt")).string();
        w.setValue("?BACKUPLOGFILE", backupLogFile_);
        disablePlaySound();
        break;
    case 5:
    case 6:
        alarm.FgPlaySound = 0;
        alarm.FgRunMinimised = 0;
        disablePlaySound();
        break;
    case 7:
        show({"?FTPGROUPBOX"});
        alarm.FgPlaySound = 0;
        alarm.FgRunMinimised = 0;
        disablePlaySound();
        applySourceActionLayout();
        break;
    case 8:
    case 9:
    case 10:
        // These actions force missed alarms to be skipped and lock both tick boxes so that the
        // choice cannot be undone. FgPlaySound is left as it was.
        alarm.SkipMissedAlarms = 1;
        alarm.FgRunMinimised = 0;
        w.disable("?ALM:SKIPMISSEDALARMS");
        w.disable("?ALM:SKIPMISSEDALARMS:2");
        break;
    default:
        break;
    }
    // The switch wrote to the record alone, so the controls have to be refreshed from it here.
    for (const char* name : {"?ALM:FGPLAYSOUND", "?ALM:FGRUNMINIMISED", "?ALM:SKIPMISSEDALARMS"})
        showField(name);
    // Must follow the switch, since it decides from the FgPlaySound value that the switch may just
    // have changed.
    applySoundLayout();
    // Actions 11 and 12 fall to the default case above, so they keep the alarm's own sound and
    // skip settings.
    if (action == 11) {
        show({"?PROGRAMGROUP", "?WORKINGDIRECTORYGROUP", "?LOOKUPFILE", "?LOOKUPDIRECTORY",
              "?COMMANDLINEGROUP"});
        w.enable("?ALM:FGPLAYSOUND");
        w.enable("?ALM:FGPLAYSOUND:2");
    } else if (action == 12) {
        show({"?WEBPAGEGROUP"});
    }
}

// One set of controls serves three uses: e-mail for action 3, opening a document for action 11,
// and running a program for the rest. Captions, tips and status texts are set for every action, so
// nothing of the previous one lingers.
void AlarmForm::applyActionTexts(int action) {
    rt::Window& w = window();
    const bool email = action == 3;
    const bool document = action == 11;
    w.setText("?ALM:PARAMETERS:PROMPT", email ? "Subject:" : document ? "File:" : "Program:");
    w.setText("?ALM:WORKDIRECTORY:PROMPT", email ? "To Email Address:" : "Working Directory:");
    w.setText("?ALM:SOUNDFILE:PROMPT", email ? "Attachment:" : "Sound File:");
    w.setText("?ALM:COMMANDLINE:PROMPT", "Command Line:");
    w.setTip("?ALM:PARAMETERS", email ? "Enter the email subject"
                                : document
                                    ? "Enter the file to open. The file extension must have a valid file "
                                      "association and must exist."
                                    : "Enter the executable program. eg /usr/bin/gedit");
    w.setTip("?ALM:WORKDIRECTORY", email ? "Enter the email address. Multiple addresses can be entered by "
                                           "inserting a semi colon between each address"
                                         : "Enter the working directory. eg /home");
    w.setTip("?ALM:SOUNDFILE",
             email ? "Enter the attachement(s). Multiple attachments can be entered by inserting "
                     "a semi colon between each file. Wildcards ARE supported"
                   : "Enter sound file to play");
    const std::string program = email ? "Zozod Email" : "Zozod Program";
    for (const char* name : {"?ALM:PARAMETERS", "?ALM:WORKDIRECTORY", "?ALM:COMMANDLINE"})
        w.setStatus(name, program);
    w.setStatus("?ALM:SOUNDFILE", email ? "Zozod Email" : "Zozod Sound");
    if (!email)
        return;
    // Without a server, port or sender address the user is told to set up e-mail, unless
    // emailMethod is 1. The message changes nothing: the alarm keeps action 3 and the method goes
    // on.
    if ((trimmedText(settings_.smtpServer).empty() || settings_.smtpPort == 0 ||
         trimmedText(settings_.senderAddress).empty()) &&
        settings_.emailMethod != 1)
        rt::message(kEmailSetUp);
    std::string sound = trimmedText(record().SoundFile.str());
    std::string standard = trimmedText(settings_.defaultSoundFile);
    // Both paths are lowered so that Ding.WAV equals ding.wav. The cast to unsigned char is needed
    // because tolower is undefined for negative char values, which accented letters can give.
    for (auto* text : {&sound, &standard})
        for (char& c : *text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The sound file field holds the attachments for e-mail, so a default sound left over from
    // another action is removed rather than sent along.
    if (sound == standard) {
        record().SoundFile = "";
        showField("?ALM:SOUNDFILE");
    }
}

// The sound group serves both a sound to play and the e-mail attachments. For action 3 it opens
// whatever FgPlaySound says, with the attachment lookup in place of the sound lookup.
void AlarmForm::applySoundLayout() {
    rt::Window& w = window();
    const int action = record().Action;
    if (record().FgPlaySound == 1 || action == 3) {
        w.unhide("?SOUNDFILEGROUP");
        w.enable("?SOUNDFILEGROUP");
        w.setHidden("?LOOKUPATTACHMENTFILE", action != 3);
        w.setEnabled("?LOOKUPATTACHMENTFILE", action == 3);
        w.setHidden("?LOOKUPSOUNDFILE", action == 3);
        w.setEnabled("?LOOKUPSOUNDFILE", action != 3);
    } else {
        for (const char* name : {"?SOUNDFILEGROUP", "?LOOKUPATTACHMENTFILE", "?LOOKUPSOUNDFILE"})
            w.hide(name);
    }
}

void AlarmForm::applyRichTextTick() {
    if (record().FgUseRTFNote == 1) {
        window().disable("?ALM:FGPLAYSOUND");
        window().disable("?ALM:FGPLAYSOUND:2");
        record().FgPlaySound = 0;
        showField("?ALM:FGPLAYSOUND");
        // Called after the flag is cleared, so that the sound group closes with it.
        applySoundLayout();
        // The editor opens by itself only for an alarm that has no rich text yet; an existing note
        // is left for the button.
        if (!hasRichTextNote(record().ZozodNo))
            editRichText();
    } else {
        applyActionLayout();
    }
}

// Enables the fields that the recurrence type uses and, for types 13 to 15, moves the next date to
// the business day the type stands for. It therefore has to run after a change of type and also
// after a change of date.
void AlarmForm::applyRecurrenceLayout() {
    rt::Window& w = window();
    Alarms& alarm = record();
    const int type = alarm.RecurType;
    for (const char* name : {"?ALM:RECURVALUE", "?ALM:RECURVALUE:2", "?RECURVALUEPROMPT", "?VALIDDATESGROUP"})
        w.setEnabled(name, type != 0);
    w.setEnabled("?VALIDTIMESGROUP", type == 1 || type == 2);
    const bool weekdays = type == 1 || type == 2 || type == 4 || type == 7 || (type >= 9 && type <= 12) ||
                          (type >= 16 && type <= 23);
    w.setEnabled("?DAYSOFWEEK", weekdays);
    w.setEnabled("?DAYSOFWEEKGROUP", weekdays);
    w.enable("?ALARMDATEGROUP");
    w.enable("?ALARMDATEGROUP:2");
    if (type != 13) {
        w.disable("?ALM:ONORAFTERDAYNUMBER");
        w.hide("?ALM:ONORAFTERDAYNUMBER");
        // Any type but 13 loses its day number, so a later return to type 13 starts again from day
        // 1.
        alarm.OnOrAfterDayNumber = 0;
    } else {
        w.enable("?ALM:ONORAFTERDAYNUMBER");
        w.unhide("?ALM:ONORAFTERDAYNUMBER");
    }
    // The same business-day walk the engine takes, so the form never proposes a day the engine would skip.
    std::optional<core::DayNumber> moved;
    const CalendarMonth month = monthOf(alarm.NextZozodDate);
    if (type == 13) {
        if (alarm.OnOrAfterDayNumber == 0)
            alarm.OnOrAfterDayNumber = 1;
        moved = firstBusinessDayOnOrAfterDay(month, alarm.OnOrAfterDayNumber, IsHolidayOrWeekend);
    } else if (type == 14) {
        // The search starts at the first of the month, whatever day the alarm had. For 15 June
        // 2024 it starts on Saturday 1 June and, with no holiday in the way, gives Monday 3 June.
        moved = firstBusinessDayOnOrAfterDay(month, 1, IsHolidayOrWeekend);
    } else if (type == 15) {
        // Walks back from the last day of the month: for June 2024 from Sunday the 30th to Friday
        // the 28th, if that is no holiday.
        moved = lastBusinessDayUntil(EndOfMonth(alarm.NextZozodDate, EndOfMonthMode::LastDay),
                                     IsHolidayOrWeekend);
    }
    // A date of 0 means none is set, and it stays unset instead of being replaced by a computed
    // day.
    if (moved && alarm.NextZozodDate != 0)
        alarm.NextZozodDate = *moved;
    showField("?ALM:ONORAFTERDAYNUMBER");
    showField("?ALM:NEXTALARMDATE");
}

void AlarmForm::applyWatchFileTick() {
    const bool ticked = record().FgConditional == 1;
    for (const char* name :
         {"?ALM:WATCHFILE", "?ALM:WATCHFILECONDITION", "?WATCHFILELOOKUPFILE", "?ALM:WATCHFILE:PROMPT"})
        window().setEnabled(name, ticked);
    if (ticked)
        window().enable("?ALM:WATCHFILECONDITION:PROMPT");
    applyWatchCondition();
}

// Condition 5 is the one that takes a size, so the GB, MB and KB boxes and their prompts follow
// it.
void AlarmForm::applyWatchCondition() {
    const bool size = record().WatchFileCondition == 5;
    for (const char* name : {"?WATCHFILEENTEREDSIZEGB", "?WATCHFILEENTEREDSIZEMB", "?WATCHFILEENTEREDSIZEKB",
                             "?WATCHFILEMAXSIZE:PROMPT", "?WATCHFILEENTEREDSIZEGB:PROMPT",
                             "?WATCHFILEENTEREDSIZEMB:PROMPT", "?WATCHFILEENTEREDSIZEKB:PROMPT"})
        window().setEnabled(name, size);
}

// A value of 1 in FTPFgUpload is handled as a download, whatever the field's name suggests: the
// destination folder lookup is shown. Other values show the lookup for the file to send.
void AlarmForm::applyTransferLayout() {
    const bool download = record().FTPFgUpload == 1;
    window().setHidden("?FTPLOOKUPDESTDIRECTORY", !download);
    window().setHidden("?FTPLOOKUPFILE", download);
}

// One text field serves two choices: the string to append for 3 and the target folder for 4. For
// other values the last caption stays but is disabled with its field.
void AlarmForm::applySourceActionLayout() {
    const int after = record().FTPFgSourceActionAfterTransfer;
    if (after == 3)
        window().setText("?ALM:FTPAPPENDTOSOURCEAFTERTRANSFER:PROMPT", "String To Append");
    else if (after == 4)
        window().setText("?ALM:FTPAPPENDTOSOURCEAFTERTRANSFER:PROMPT", "Move To Folder");
    for (const char* name :
         {"?ALM:FTPAPPENDTOSOURCEAFTERTRANSFER:PROMPT", "?ALM:FTPAPPENDTOSOURCEAFTERTRANSFER"})
        window().setEnabled(name, after == 3 || after == 4);
}

// Looks up the profile whose code the alarm holds and shows its description, or an empty one if
// there is none. The lookup uses the shared profile buffer, so whatever a caller needs from that
// buffer must be copied out first.
void AlarmForm::applyProfileEntry() {
    auto& profiles = Access<FTPProfiles>();
    // The buffer is emptied before the key is set, so no field of an earlier profile remains in
    // it.
    profiles.record() = FTPProfiles{};
    profiles.record().ProfileCode = record().FTPProfileCode;
    const bool found =
        record().FTPProfileCode != 0 && profiles.fetch(FTPProfiles::KEYProfileCode) == store::Status::Ok;
    // The profile's default folder fills an empty destination only; a folder already entered is
    // kept.
    if (found && record().FTPDestinationDirectory.empty())
        record().FTPDestinationDirectory = profiles.record().DefaultFolder.str();
    window().setValue("?PRO:DESC", found ? profiles.record().Desc.str() : std::string());
    showField("?ALM:FTPPROFILECODE");
    showField("?ALM:FTPDESTINATIONDIRECTORY");
}

// A note over a picture shows the picture through it, as the pop-up note will.
void AlarmForm::applyPicture() {
    const bool shown = !record().WallpaperSkin.empty();
    for (const char* name : {"?WALLPAPERIMAGE", "?WALLPAPERIMAGE:2"})
        window().setHidden(name, !shown);
    const rt::Colour background = shown ? rt::kTransparent : colourNumber(record().BackgroundColour.str());
    // Both pages' notes are painted here, unlike in previewNote, because the picture controls of
    // both pages have just been shown or hidden.
    for (const char* name : {"?ALM:NOTE", "?ALM:NOTE:2"})
        window().setColours(name, {.background = background});
    if (shown)
        reloadPicture();
}

void AlarmForm::reloadPicture() {
    static constexpr rt::ImageLayout kLayouts[] = {rt::ImageLayout::Stretched, rt::ImageLayout::Tiled,
                                                   rt::ImageLayout::Centred};
    // A property above 2 falls back to 0, stretched, so the index does not run past the three
    // layouts.
    const int property = record().WallpaperProperty <= 2 ? record().WallpaperProperty : 0;
    for (const char* name : {"?WALLPAPERIMAGE", "?WALLPAPERIMAGE:2"}) {
        // The picture is taken out before the layout changes and set again afterwards, so it is
        // assigned afresh even when the file name is the same.
        window().setIcon(name, "");
        window().setImageLayout(name, kLayouts[property]);
        window().setIcon(name, trimmedText(record().WallpaperSkin.str()));
    }
}

void AlarmForm::pageOneActionChosen() {
    applyActionLayout();
    const int action = record().Action;
    // These are the actions for which applyActionRows opens the program, backup, FTP or web page
    // groups, so the form moves to the advanced page for them. The other actions stay on the
    // simple page.
    if (action == 1 || action == 3 || action == 4 || action == 7 || action == 11 || action == 12)
        showAdvanced();
}

void AlarmForm::pageOneRecurrenceChosen() {
    applyRecurrenceLayout();
    // Type 13 also needs a day number, so the form moves on to the advanced page.
    if (record().RecurType == 13)
        showAdvanced();
}
