/*
 * Describes the alarm form's window as data: its groups, fields, lists and buttons with their
 * places, input pictures and limits. The helpers return control specs, which simplePage and
 * advancedPage nest into two tabs, and UpdateAlarmsWindow puts both tabs into one shared window
 * spec. Many values appear on both pages through separate controls with different names. Several
 * groups on the advanced page cover one another, so the code that uses the spec has to show only
 * those that belong together.
 */
#include "ui/alarms/UpdateAlarmsWindow.h"

namespace {

// Placed by hand in dialog units. Simple mode shows 195 by 295 of the window, advanced mode 415 by 320; the
// groups that only some actions show share the lower right of the advanced page, which the action decides.
// A prompt stands 2 units below the top of the field beside it, so their texts line up.

std::vector<rt::ControlSpec> weekdayChecks(const std::string& suffix, const std::string& tip, int x, int y,
                                           int pitch) {
    // Counted from 0 here but from 1 in the control names, hence the day - 1: "?ALM:DAYSOFWEEK_1"
    // is Mo and "?ALM:DAYSOFWEEK_7" is Su.
    static const char* const kDays[] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
    std::vector<rt::ControlSpec> checks;
    for (int day = 1; day <= 7; ++day) {
        // The suffix keeps the names on the two pages apart. A box is one unit narrower than the
        // pitch, so neighbours never touch. On the simple page, with x 8 and pitch 26, Monday
        // covers 8 to 33 and Sunday starts at 8 + 6 * 26 = 164 and ends at 189, inside the group's
        // right edge at 191. A wider pitch has to be checked against that edge.
        auto check = rt::check("?ALM:DAYSOFWEEK_" + std::to_string(day) + suffix, kDays[day - 1])
                         .at(x + (day - 1) * pitch, y, pitch - 1);
        // The simple page passes an empty tip, and its boxes then get none.
        if (!tip.empty())
            check.tip(tip);
        checks.push_back(std::move(check));
    }
    return checks;
}

// The simple page's drop list, in the order of the values. The radios in actionOption carry the
// same thirteen values under partly different wording and in another order, so an action added or
// renumbered here has to be changed there too, or the two pages would disagree about the same
// alarm.
const std::vector<rt::Choice> kActions = {
    {"Pop Up Message", "0"}, {"Run Program", "1"},   {"Play Sound", "2"}, {"Send Email", "3"},
    {"Backup", "4"},         {"Speak Message", "5"}, {"Speak Time", "6"}, {"FTP", "7"},
    {"Shutdown", "8"},       {"Restart", "9"},       {"Log Off", "10"},   {"Open Document", "11"},
    {"Open Web Page", "12"},
};

// Offered on the advanced page only. The text of value 5 speaks of a size, which the watch file
// group takes in as separate GB, MB and KB spins.
const std::vector<rt::Choice> kWatchConditions = {
    {"File Exists", "0"},         {"Date/Time stamp changed", "1"},     {"Date stamp changed", "2"},
    {"Time Stamp changed", "3"},  {"File Size changed", "4"},           {"File size greater than X k", "5"},
    {"File does NOT exist", "6"}, {"Date/Time stamp NOT changed", "7"}, {"Folder Has Changed", "8"},
};

// Positions count from the page's corner, not from the enclosing group: the note group starts at y
// 48 and its text at 59. The groups form one column from x 4 to 191 with 2 units between them. The
// date group starts at 2 and is 44 high, so it ends at 46 and the note group starts at 48. Making
// one group higher therefore means moving everything below it, down to the buttons at 276, within
// the 295 units that simple mode shows.
rt::ControlSpec simplePage() {
    // The wallpaper image and the note text have the same rectangle, and the image starts hidden,
    // so a change to one place must be made to both. The hour spin takes 0 to 12 and the half of
    // the day is a separate option, "0" for AM and "1" for PM, so whoever reads the time has to
    // combine three controls. The names end in ":2" to differ from the advanced page's, but that
    // ending doesn't mark the page: "?ALM:WORKDIRECTORY:2" and "?RECURRENCEGROUPBOX:2" are on the
    // advanced one.
    return rt::tab(
        "?TAB1", "Tab 1",
        {rt::group("?ALARMDATEGROUP:2", "Next Zozod Date",
                   {rt::prompt("?ALM:NEXTALARMDATE:2:PROMPT", "Zozod Date:").at(10, 14, 46),
                    rt::spin("?ALM:NEXTALARMDATE:2", "@D17").at(58, 12, 64),
                    rt::button("?G_CALBUTTON:2", "").icon("CAL4.ICO").at(124, 12, 14, 12),
                    rt::prompt("?THEHOUR:2:PROMPT", "Zozod Time:").at(10, 28, 46),
                    rt::spin("?THEHOUR:2", "@N02", 0, 12).at(58, 26, 26),
                    rt::spin("?THEMIN:2", "@N02", 0, 59).at(86, 26, 26),
                    rt::option("?AMORPM:2", "Am Or Pm",
                               {rt::radio("?AMORPM:2:RADIO1", "AM", "0").at(146, 21, 38),
                                rt::radio("?AMORPM:2:RADIO2", "PM", "1").at(146, 32, 38)})
                        .at(141, 12, 46, 32)})
             .at(4, 2, 187, 44),
         rt::group("?NOTEGROUP:2", "Note / Message",
                   {rt::image("?WALLPAPERIMAGE:2").hidden().at(10, 59, 175, 62),
                    rt::text("?ALM:NOTE:2")
                        .multiLine()
                        .tip("Enter a note describing the alarm, or the\nmessage that you want to be "
                             "reminded about.")
                        .at(10, 59, 175, 62)})
             .at(4, 48, 187, 78),
         rt::group("?RECURRENCEGROUPBOX", "Recurrence",
                   {rt::prompt("?RECURVALUEPROMPT", "Every").at(10, 141, 22),
                    rt::spin("?ALM:RECURVALUE:2", "@n-7", 0, 9999999).at(34, 139, 40),
                    rt::dropList("?REC:RECDESC:2").tip("Select the alarm recurrence").at(78, 139, 107)})
             .at(4, 128, 187, 28),
         rt::group("?DAYSOFWEEKGROUP", "Days Of Week", weekdayChecks(":2", {}, 8, 170, 26))
             .at(4, 158, 187, 26),
         rt::group("?OPTIONSGROUP:2", "Option",
                   {rt::check("?ALM:FGPLAYSOUND:2", "Play Sound").at(10, 198, 78),
                    rt::check("?ALM:SKIPMISSEDALARMS:2", "Skip Missed Alarms").at(90, 198, 95)})
             .at(4, 186, 187, 26),
         rt::group("?GROUP10", "Sound File",
                   {rt::entry("?ALM:SOUNDFILE:2", "@s199").at(10, 226, 86),
                    rt::button("?LOOKUPFILE:2", "...").at(98, 226, 14),
                    rt::prompt("?ALM:VOLUME:2:PROMPT", "Volume:").at(116, 228, 32),
                    rt::spin("?ALM:VOLUME:2", "@n3", 0, 100).at(150, 226, 35)})
             .at(4, 214, 187, 28),
         rt::group("?ACTIONGROUPBOX", "Action", {rt::dropList("?ALM:ACTION:2", kActions).at(10, 256, 175)})
             .at(4, 244, 187, 28),
         rt::button("?POSTSIMPLEBUTTON", "&Post").asDefault().at(7, 276, 58),
         rt::button("?CANCELSIMPLEBUTTON", "&Cancel").at(69, 276, 58),
         rt::button("?ADVBUTTON", "&Advanced").at(131, 276, 60)});
}

// Five radios to a column, in the order of the declaration.
rt::ControlSpec actionOption() {
    // One row for each action. The value does two jobs: it is what the option holds when the radio
    // is chosen, and it ends the control's name, so "12" makes "?ALM:ACTION:RADIO12". Changing a
    // value renames the control as well.
    struct Radio {
        const char* text;
        const char* value;
        const char* tip;
    };
    // The order of the rows decides only the place on the screen. Open Web Page with value 12
    // stands eleventh, ahead of Open File with 11, and FTP with 7 comes last. Moving a row moves
    // its radio and leaves its meaning alone; the values have to stay those of kActions.
    static const Radio kRadios[] = {
        {"Pop Up Note", "0", "Pop up a note"},
        {"Run Program", "1", "Run a program."},
        {"Sound Zozod", "2", "Play a sound. \nYou must select a wav file to be played."},
        {"Email", "3",
         "Send an email.\nMust enter email server details in \npreferences section before using this option"},
        {"Backup", "4", "Back up any folder to another directory"},
        {"Say Message", "5", "Read the message note out loud"},
        {"Say Time", "6", "Say the time out loud"},
        {"Shutdown", "8", "Shutdown the computer"},
        {"Restart", "9", "Shutdown and restart the computer"},
        {"Log Off", "10", "Log off the computer"},
        {"Open Web Page", "12", "Open a web page using the default internet browser"},
        {"Open File", "11", "Open a file using the \nwindows associated program"},
        {"FTP", "7", "FTP files from (or to) a remote server"},
    };
    // Three columns of five have room for 15 radios, and 13 are used. A sixteenth would get column
    // 15 / 5 = 3 and read past the end of both arrays, so it needs a new entry in each. The last
    // column ends at 332 + 73 = 405, inside the option's right edge at 411.
    static constexpr int kColumnX[] = {206, 268, 332};
    static constexpr int kColumnWidth[] = {60, 62, 73};
    // Five radios from y 12 end at 62, above the option's lower edge at 66.
    static constexpr int kRadioPitch = 10; // as high as each radio stands, so none covers the next
    std::vector<rt::ControlSpec> radios;
    int place = 0;
    for (const Radio& r : kRadios) {
        // Counting from 0, a column is filled before the next begins. Shutdown has place 7, which
        // gives column 1 and row 7 % 5 = 2, so it stands at x 268 and y 12 + 2 * 10 = 32.
        const int column = place / 5;
        radios.push_back(
            rt::radio(std::string("?ALM:ACTION:RADIO") + r.value, r.text, r.value)
                .tip(r.tip)
                .at(kColumnX[column], 12 + place % 5 * kRadioPitch, kColumnWidth[column], kRadioPitch));
        ++place;
    }
    return rt::option("?ALM:ACTION", "&Action", std::move(radios)).at(200, 2, 211, 64);
}

// The FTP group fills the whole of the actions' share of the page.
rt::ControlSpec ftpGroup() {
    // Covers y 128 to 294, so it can't be shown together with the program, backup, web page, note
    // properties, auto snooze or sound groups, which lie in the same area. The rows from the
    // profile to the string to append are 16 units apart, with fields at y 138, 154 and so on to
    // 218. Rows end at x 405: a plain field is 111 wide from 294, while one with a lookup button
    // is 95 wide and leaves 2 units before the button at 391. The file age is split over three
    // entries, days, hours and minutes, which have to be read together.
    return rt::group(
               "?FTPGROUPBOX", "FTP",
               {rt::prompt("?ALM:FTPPROFILECODE:PROMPT", "FTP Profile:").at(206, 140, 86),
                rt::entry("?ALM:FTPPROFILECODE", "@n6").at(294, 138, 30),
                rt::button("?BUTTON26", "...").tip("Select FTP profile").at(326, 138, 14),
                rt::entry("?PRO:DESC", "@s20").readOnly().at(342, 138, 63),
                rt::button("?FTPPROFILEMAINTBUTTON", "Maintain Profiles").at(206, 272, 80),
                rt::prompt("?ALM:FTPDESTINATIONDIRECTORY:PROMPT", "Destination Directory:").at(206, 156, 86),
                rt::entry("?ALM:FTPDESTINATIONDIRECTORY", "@s200").at(294, 154, 95),
                rt::button("?FTPLOOKUPDESTDIRECTORY", "...").at(391, 154, 14),
                rt::prompt("?ALM:FTPFILESPEC:PROMPT", "Source File").at(206, 172, 86),
                rt::entry("?ALM:FTPFILESPEC", "@s200").at(294, 170, 95),
                rt::button("?FTPLOOKUPFILE", "...").at(391, 170, 14),
                rt::prompt("?ALM:FTPFGOVERWRITEEXISTING:PROMPT", "Overwrite Existing:").at(206, 188, 86),
                rt::dropList(
                    "?ALM:FTPFGOVERWRITEEXISTING",
                    {{"Never Overwrite", "0"}, {"Always Overwrite", "1"}, {"Overwrite Only If Newer", "2"}})
                    .at(294, 186, 111),
                rt::group(
                    "?FTPTRFFILESGROUP", "Transfer Files Modified Less Than",
                    {rt::prompt("?ALM:FTPTRANSFERLESSTHANDAYSOLD:PROMPT", "Days").at(210, 250, 18),
                     rt::entry("?ALM:FTPTRANSFERLESSTHANDAYSOLD", "@n6").at(228, 248, 22),
                     rt::prompt("?ALM:FTPTRANSFERFILESLESSTHANHOURSOLD:PROMPT", "Hours").at(253, 250, 22),
                     rt::entry("?ALM:FTPTRANSFERFILESLESSTHANHOURSOLD", "@n6").at(275, 248, 22),
                     rt::prompt("?ALM:FTPTRANSFERFILESLESSTHANMINSOLD:PROMPT", "Mins").at(300, 250, 18),
                     rt::entry("?ALM:FTPTRANSFERFILESLESSTHANMINSOLD", "@n6").at(318, 248, 22)})
                    .at(206, 236, 138, 30),
                rt::option("?ALM:FTPFGUPLOAD", "Transfer",
                           {rt::radio("?ALM:FTPFGUPLOAD:RADIO1", "Upload", "0").at(352, 245, 50, 10),
                            rt::radio("?ALM:FTPFGUPLOAD:RADIO2", "Download", "1").at(352, 255, 50, 10)})
                    .at(348, 234, 57, 34),
                rt::prompt("?ALM:FTPFGSOURCEACTIONAFTERTRANSFER:PROMPT", "On Source After Trf:")
                    .at(206, 204, 86),
                rt::dropList("?ALM:FTPFGSOURCEACTIONAFTERTRANSFER",
                             {{"Nothing", "0"},
                              {"Delete", "1"},
                              {"Append DateTime To File Extension", "2"},
                              {"Append String To File Extension", "3"},
                              {"Move It To Another Folder", "4"}})
                    .at(294, 202, 111),
                rt::prompt("?ALM:FTPAPPENDTOSOURCEAFTERTRANSFER:PROMPT", "String To Append:")
                    .at(206, 220, 86),
                rt::entry("?ALM:FTPAPPENDTOSOURCEAFTERTRANSFER", "@s80").at(294, 218, 111)})
        .at(200, 128, 211, 166);
}

// Two columns. The left one runs from x 4 to 196, its groups again 2 units apart, from the date
// group at y 2 to the note group, which ends at 298 above the buttons at 302. The right one runs
// from 200 to 411 with the actions down to 66, the watch file group from 68 to 126, and the groups
// that depend on the action from 128. The controls aren't listed in screen order, so go by the
// coordinates when looking for free room. "?ALM:RECURVALUE" belongs to the date group, though at y
// 60 it stands inside the recurrence group's frame.
rt::ControlSpec advancedPage() {
    // The program, working directory and command line groups meet at y 144 and 160, so they can
    // show together as three rows. "?LOOKUPDIRECTORY" and "?CONTACTLOOKUPBUTTON" share one place,
    // as do "?LOOKUPATTACHMENTFILE" and "?LOOKUPSOUNDFILE", so only one of each pair should be
    // visible. The watch size's MB and KB spins stop at 1023, because 1024 of either makes one of
    // the next unit. The web page field's name begins with "?ALW:", unlike its neighbours', and
    // has to be spelled that way. In a button's text a single & marks the shortcut letter and &&
    // prints one &.
    return rt::tab(
        "?TAB2", "Tab 2",
        {rt::group(
             "?ALARMDATEGROUP", "Next Zozod Date",
             {rt::prompt("?ALM:NEXTALARMDATE:PROMPT", "Zozod Date:").at(10, 14, 46),
              rt::spin("?ALM:NEXTALARMDATE", "@D17").at(58, 12, 64),
              rt::button("?G_CALBUTTON", "").icon("CAL4.ICO").at(124, 12, 14, 12),
              rt::prompt("?THEHOUR:PROMPT", "Zozod Time:").at(10, 28, 46),
              rt::spin("?THEHOUR", "@N02", 0, 12).at(58, 26, 26),
              rt::spin("?THEMIN", "@N02", 0, 59).at(86, 26, 26),
              rt::option("?AMORPM", "Am Or Pm",
                         {rt::radio("?AMORPM:RADIO1", "AM", "0").at(150, 21, 38),
                          rt::radio("?AMORPM:RADIO2", "PM", "1").at(150, 32, 38)})
                  .at(145, 12, 46, 32),
              // Shown beside the recurrence it counts.
              rt::spin("?ALM:RECURVALUE", "@n-7", 0, 9999999)
                  .tip("Select how often you want the alarm to repeat.\neg, every day, every 2nd day etc")
                  .at(10, 60, 40)})
             .at(4, 2, 192, 44),
         rt::group("?RECURRENCEGROUPBOX:2", "Recurrence Every",
                   {rt::dropList("?REC:RECDESC").tip("Select the recurrence type").at(54, 60, 106),
                    rt::spin("?ALM:ONORAFTERDAYNUMBER", "@N2B", 0, 31)
                        .tip("Enter the day number.\nEg The first business day on or after the 25th")
                        .at(162, 60, 28)})
             .at(4, 48, 192, 28),
         rt::group("?NOTEGROUP", "Short Note / Message",
                   {rt::image("?WALLPAPERIMAGE").hidden().at(10, 218, 180, 74),
                    rt::text("?ALM:NOTE").multiLine().at(10, 218, 180, 74)})
             .at(4, 206, 192, 92),
         actionOption(),
         rt::group("?OPTIONSGROUP", "Option",
                   {rt::check("?ALM:FGPLAYSOUND", "Play Sound").at(10, 178, 86),
                    rt::check("?ALM:FGPOPUPNOTE", "Pop Up Note")
                        .tip("Tick to execute the required action AND pop up a note")
                        .at(98, 178, 92),
                    rt::check("?ALM:FGRUNMINIMISED", "Run Minimised").at(10, 190, 86),
                    rt::check("?ALM:SKIPMISSEDALARMS", "Skip Missed Alarms").at(98, 190, 92)})
             .at(4, 166, 192, 38),
         rt::group("?AUTOSNOOZEGROUP", "Auto Snooze Pop Up Note",
                   {rt::prompt("?ALM:AUTOSNOOZE:PROMPT", "After").at(206, 220, 22),
                    rt::entry("?ALM:AUTOSNOOZE", "@n3").at(230, 218, 28),
                    rt::prompt("?ALM:AUTOSNOOZE:MINS", "mins").at(260, 220, 20),
                    rt::prompt("?ALM:AUTOSNOOZEPERIOD:PROMPT", "For").at(290, 220, 16),
                    rt::entry("?ALM:AUTOSNOOZEPERIOD", "@n3").at(308, 218, 28),
                    rt::prompt("?ALM:AUTOSNOOZEPERIOD:MINS", "mins").at(338, 220, 20)})
             .at(200, 206, 211, 28),
         ftpGroup(),
         rt::group("?BACKUPGROUPBOX", "Backup Preferences",
                   {rt::prompt("?ALM:BACKUPTYPE:PROMPT", "Compression Type:").at(206, 142, 86),
                    rt::dropList("?ALM:BACKUPTYPE", {{"No Compress", "0"},
                                                     {"Compress First Tree Level", "1"},
                                                     {"Compress Second Tree Level", "2"},
                                                     {"Compress Each Folder", "3"}})
                        .at(294, 140, 111),
                    rt::prompt("?ALM:WORKDIRECTORY:2:PROMPT", "Destination Directory:").at(206, 158, 86),
                    rt::entry("?ALM:WORKDIRECTORY:2", "@s255").at(294, 156, 95),
                    rt::button("?LOOKUPDESTINATIONDIRECTORY", "...").at(391, 156, 14),
                    rt::prompt("?BACKUPLOGFILE:PROMPT", "Backup Log File:").at(206, 174, 86),
                    rt::entry("?BACKUPLOGFILE", "@s100").readOnly().at(294, 172, 111),
                    rt::button("?BACKUPBUTTON", "Include/Exclude Files").at(294, 188, 111)})
             .at(200, 128, 211, 78),
         rt::group("?PROGRAMGROUP", "",
                   {rt::prompt("?ALM:PARAMETERS:PROMPT", "Program:").at(206, 132, 72),
                    rt::entry("?ALM:PARAMETERS", "@s255").at(280, 130, 109),
                    rt::button("?LOOKUPFILE", "...").at(391, 130, 14)})
             .at(200, 128, 211, 16),
         rt::group("?VALIDDATESGROUP", "Valid Dates",
                   {rt::prompt("?ALM:FROMDATE:PROMPT", "From").at(10, 120, 18),
                    rt::spin("?ALM:FROMDATE", "@D17").at(29, 118, 58),
                    rt::button("?G_CALBUTTON:3", "").icon("CAL4.ICO").at(88, 118, 13, 12),
                    rt::prompt("?ALM:TODATE:PROMPT", "To").at(105, 120, 10),
                    rt::spin("?ALM:TODATE", "@D17").at(116, 118, 58),
                    rt::button("?G_CALBUTTON:4", "").icon("CAL4.ICO").at(175, 118, 13, 12)})
             .at(4, 106, 192, 28),
         rt::group("?DAYSOFWEEK", "Valid Days Of Week",
                   weekdayChecks("",
                                 "Select which days for the alarm. \nIf all blank then all days are valid.",
                                 10, 90, 26))
             .at(4, 78, 192, 26),
         rt::group("?WATCHFILEGROUP", "Execute Zozod If (Watch File Condition)",
                   {rt::prompt("?ALM:WATCHFILECONDITION:PROMPT", "Condition").at(272, 80, 36),
                    rt::dropList("?ALM:WATCHFILECONDITION", kWatchConditions).at(310, 78, 95),
                    rt::prompt("?ALM:WATCHFILE:PROMPT", "File:").at(206, 96, 20),
                    rt::entry("?ALM:WATCHFILE", "@s100").at(228, 94, 161),
                    rt::button("?WATCHFILELOOKUPFILE", "...").at(391, 94, 14),
                    rt::prompt("?WATCHFILEMAXSIZE:PROMPT", "Max Size").at(206, 112, 34),
                    rt::spin("?WATCHFILEENTEREDSIZEGB", "@N6B", 0, 999999).at(242, 110, 38),
                    rt::prompt("?WATCHFILEENTEREDSIZEGB:PROMPT", "GB").at(282, 112, 12),
                    rt::spin("?WATCHFILEENTEREDSIZEMB", "@N6B", 0, 1023).at(296, 110, 34),
                    rt::prompt("?WATCHFILEENTEREDSIZEMB:PROMPT", "MB").at(332, 112, 14),
                    rt::spin("?WATCHFILEENTEREDSIZEKB", "@N6B", 0, 1023).at(348, 110, 34),
                    rt::prompt("?WATCHFILEENTEREDSIZEKB:PROMPT", "KB").at(384, 112, 14),
                    rt::check("?ALM:FGCONDITIONAL", "Use Watch File")
                        .tip("Only execute the alarm if the entered watch\nfile conditions are true.")
                        .at(206, 80, 64)})
             .at(200, 68, 211, 58),
         rt::group("?VALIDTIMESGROUP", "Valid Times",
                   {rt::prompt("?ALM:FROMTIME:PROMPT", "Between").at(10, 150, 32),
                    rt::combo("?ALM:FROMTIME", "@T7B").at(44, 148, 62),
                    rt::prompt("?ALM:TOTIME:PROMPT", "and").at(110, 150, 16),
                    rt::combo("?ALM:TOTIME", "@T7B").at(128, 148, 62)})
             .at(4, 136, 192, 28),
         rt::group("?WORKINGDIRECTORYGROUP", "",
                   {rt::prompt("?ALM:WORKDIRECTORY:PROMPT", "Working Directory:").at(206, 148, 72),
                    rt::entry("?ALM:WORKDIRECTORY", "@s255").at(280, 146, 109),
                    rt::button("?LOOKUPDIRECTORY", "...").at(391, 146, 14),
                    rt::button("?CONTACTLOOKUPBUTTON", "...").at(391, 146, 14)})
             .at(200, 144, 211, 16),
         rt::group("?SOUNDFILEGROUP", "",
                   {rt::prompt("?ALM:SOUNDFILE:PROMPT", "Sound File:").at(206, 244, 72),
                    rt::entry("?ALM:SOUNDFILE", "@s199").at(280, 242, 109),
                    rt::button("?LOOKUPATTACHMENTFILE", "...").at(391, 242, 14),
                    rt::button("?LOOKUPSOUNDFILE", "...").at(391, 242, 14),
                    rt::prompt("?ALM:REPEATSOUND:PROMPT", "Times To Repeat:").at(206, 260, 72),
                    rt::entry("?ALM:REPEATSOUND", "@n3").at(280, 258, 26),
                    rt::button("?STOPSOUNDBUTTON", "Stop").at(341, 258, 31),
                    rt::button("?PLAYSOUNDBUTTON", "Play").at(374, 258, 31),
                    rt::prompt("?ALM:VOLUME:PROMPT", "Volume:").at(206, 276, 72),
                    rt::spin("?ALM:VOLUME", "@n3", 0, 100).at(280, 274, 36)})
             .at(200, 238, 211, 54),
         rt::button("?DELETEBUTTON", "Delete").at(4, 302, 50),
         rt::group("?COMMANDLINEGROUP", "",
                   {rt::prompt("?ALM:COMMANDLINE:PROMPT", "Command Line:").at(206, 164, 72),
                    rt::entry("?ALM:COMMANDLINE", "@s255").at(280, 162, 125)})
             .at(200, 160, 211, 16),
         rt::group("?WEBPAGEGROUP", "Web Page Address",
                   {rt::text("?ALW:WEBPAGEADDRESS").multiLine().at(206, 140, 199, 62)})
             .at(200, 128, 211, 80),
         rt::group(
             "?NOTEGROUPBOX", "Note Properties",
             {rt::prompt("?ALM:WALLPAPERSKIN:PROMPT", "Wallpaper").at(206, 142, 36),
              rt::entry("?ALM:WALLPAPERSKIN", "@s200").at(244, 140, 110),
              rt::button("?LOOKUPWALLPAPERFILE", "...").at(356, 140, 14),
              rt::dropList("?ALM:WALLPAPERPROPERTY", {{"Stretched", "0"}, {"Tiled", "1"}, {"Centered", "2"}})
                  .at(206, 156, 64),
              rt::check("?ALM:FGUSERTFNOTE", "Use Rich Character Text").at(274, 158, 131),
              rt::button("?CLEARWALLPAPERBUTTON", "Clear").at(372, 140, 33),
              rt::button("?SETBACKGROUNDCOLOURBUTTON", "Background Colour").at(206, 172, 98),
              rt::button("?SETTEXTCOLOURBUTTON", "Text Font && Colour").at(307, 172, 98),
              rt::button("?RTFBUTTON", "  Edit RTF Note").at(206, 188, 98)})
             .at(200, 128, 211, 76),
         rt::button("?OK", "&Post").asDefault().at(238, 302, 55),
         rt::button("?CANCEL", "&Cancel").at(296, 302, 55),
         rt::button("?SIMPLEBUTTON", "&Simple").at(354, 302, 55)});
}

} // namespace

// The window and the sheet both take the advanced size, which is the larger in width and height,
// so either page fits; showing less of the window in simple mode is left to the code that opens
// it. The sheet has no tab headers to click, so that code also has to switch the pages, for which
// each page has a button.
const rt::WindowSpec& UpdateAlarmsWindow() {
    // Built on the first call and kept until the program ends, so the reference stays valid and
    // all forms share one unchanging spec. If two threads call at once, C++ lets one build it
    // while the other waits. The build copies kActions and kWatchConditions, which are set up at
    // program start, so don't call this from the initialiser of a global in another source file:
    // the lists might still be empty, and the spec would stay that way.
    static const rt::WindowSpec kWindow{
        .procedure = "UpdateAlarms",
        .caption = "Update the Alarms File",
        .position = {0, 0, kAdvancedSize.width, kAdvancedSize.height},
        .timer = 100,
        .statusZones = {-1},
        .controls = {rt::sheet("?SHEET1", {simplePage(), advancedPage()})
                         .withoutTabHeaders()
                         .at(0, 0, kAdvancedSize.width, kAdvancedSize.height)}};
    return kWindow;
}
