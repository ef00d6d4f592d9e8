#include "ui/alarms/UpdateAlarmsWindow.h"

namespace {

std::vector<rt::ControlSpec> weekdayChecks(const std::string& suffix, const std::string& tip) {
    static const char* const kDays[] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
    std::vector<rt::ControlSpec> checks;
    for (int day = 1; day <= 7; ++day) {
        auto check = rt::check("?ALM:DAYSOFWEEK_" + std::to_string(day) + suffix, kDays[day - 1]);
        if (!tip.empty())
            check.tip(tip);
        checks.push_back(std::move(check));
    }
    return checks;
}

const std::vector<rt::Choice> kActions = {
    {"Pop Up Message", "0"}, {"Run Program", "1"},   {"Play Sound", "2"}, {"Send Email", "3"},
    {"Backup", "4"},         {"Speak Message", "5"}, {"Speak Time", "6"}, {"FTP", "7"},
    {"Shutdown", "8"},       {"Restart", "9"},       {"Log Off", "10"},   {"Open Document", "11"},
    {"Open Web Page", "12"},
};

const std::vector<rt::Choice> kWatchConditions = {
    {"File Exists", "0"},         {"Date/Time stamp changed", "1"},     {"Date stamp changed", "2"},
    {"Time Stamp changed", "3"},  {"File Size changed", "4"},           {"File size greater than X k", "5"},
    {"File does NOT exist", "6"}, {"Date/Time stamp NOT changed", "7"}, {"Folder Has Changed", "8"},
};

rt::ControlSpec simplePage() {
    std::vector<rt::ControlSpec> days = weekdayChecks(":2", {});
    return rt::tab(
        "?TAB1", "Tab 1",
        {rt::group("?ALARMDATEGROUP:2", "Next Zozod Date",
                   {rt::prompt("?ALM:NEXTALARMDATE:2:PROMPT", "Zozod Date:"),
                    rt::spin("?ALM:NEXTALARMDATE:2", "@D17"),
                    rt::button("?G_CALBUTTON:2", "").icon("CAL4.ICO"),
                    rt::prompt("?THEHOUR:2:PROMPT", "Zozod Time:"), rt::spin("?THEHOUR:2", "@N02", 0, 12),
                    rt::spin("?THEMIN:2", "@N02", 0, 59),
                    rt::option("?AMORPM:2", "Am Or Pm",
                               {rt::radio("?AMORPM:2:RADIO1", "AM", "0"),
                                rt::radio("?AMORPM:2:RADIO2", "PM", "1")})}),
         rt::group("?NOTEGROUP:2", "Note / Message",
                   {rt::image("?WALLPAPERIMAGE:2").hidden(),
                    rt::text("?ALM:NOTE:2")
                        .multiLine()
                        .tip("Enter a note describing the alarm, or the\nmessage that you want to be "
                             "reminded about.")}),
         rt::group("?RECURRENCEGROUPBOX", "Recurrence",
                   {rt::prompt("?RECURVALUEPROMPT", "Every"),
                    rt::spin("?ALM:RECURVALUE:2", "@n-7", 0, 9999999),
                    rt::dropList("?REC:RECDESC:2").tip("Select the alarm recurrence")}),
         rt::group("?DAYSOFWEEKGROUP", "Days Of Week", std::move(days)),
         rt::group("?OPTIONSGROUP:2", "Option",
                   {rt::check("?ALM:FGPLAYSOUND:2", "Play Sound"),
                    rt::check("?ALM:SKIPMISSEDALARMS:2", "Skip Missed Alarms")}),
         rt::group("?GROUP10", "Sound File",
                   {rt::entry("?ALM:SOUNDFILE:2", "@s199"), rt::button("?LOOKUPFILE:2", "..."),
                    rt::prompt("?ALM:VOLUME:2:PROMPT", "Volume:"), rt::spin("?ALM:VOLUME:2", "@n3", 0, 100)}),
         rt::group("?ACTIONGROUPBOX", "Action", {rt::dropList("?ALM:ACTION:2", kActions)}),
         rt::button("?POSTSIMPLEBUTTON", "&Post").asDefault(), rt::button("?CANCELSIMPLEBUTTON", "&Cancel"),
         rt::button("?ADVBUTTON", "&Advanced")});
}

rt::ControlSpec actionOption() {
    struct Radio {
        const char* text;
        const char* value;
        const char* tip;
    };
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
    std::vector<rt::ControlSpec> radios;
    for (const Radio& r : kRadios)
        radios.push_back(rt::radio(std::string("?ALM:ACTION:RADIO") + r.value, r.text, r.value).tip(r.tip));
    return rt::option("?ALM:ACTION", "&Action", std::move(radios));
}

rt::ControlSpec advancedPage() {
    return rt::tab(
        "?TAB2", "Tab 2",
        {rt::group(
             "?ALARMDATEGROUP", "Next Zozod Date",
             {rt::prompt("?ALM:NEXTALARMDATE:PROMPT", "Zozod Date:"), rt::spin("?ALM:NEXTALARMDATE", "@D17"),
              rt::button("?G_CALBUTTON", "").icon("CAL4.ICO"), rt::prompt("?THEHOUR:PROMPT", "Zozod Time:"),
              rt::spin("?THEHOUR", "@N02", 0, 12), rt::spin("?THEMIN", "@N02", 0, 59),
              rt::option("?AMORPM", "Am Or Pm",
                         {rt::radio("?AMORPM:RADIO1", "AM", "0"), rt::radio("?AMORPM:RADIO2", "PM", "1")}),
              rt::spin("?ALM:RECURVALUE", "@n-7", 0, 9999999)
                  .tip("Select how often you want the alarm to repeat.\neg, every day, every 2nd day etc")}),
         rt::group("?NOTEGROUP", "Short Note / Message",
                   {rt::image("?WALLPAPERIMAGE").hidden(), rt::text("?ALM:NOTE").multiLine()}),
         actionOption(),
         rt::group("?OPTIONSGROUP", "Option",
                   {rt::check("?ALM:FGPLAYSOUND", "Play Sound"),
                    rt::check("?ALM:FGPOPUPNOTE", "Pop Up Note")
                        .tip("Tick to execute the required action AND pop up a note"),
                    rt::check("?ALM:FGRUNMINIMISED", "Run Minimised"),
                    rt::check("?ALM:SKIPMISSEDALARMS", "Skip Missed Alarms")}),
         rt::group(
             "?AUTOSNOOZEGROUP", "Auto Snooze Pop Up Note",
             {rt::prompt("?ALM:AUTOSNOOZE:PROMPT", "After"), rt::entry("?ALM:AUTOSNOOZE", "@n3"),
              rt::prompt("?ALM:AUTOSNOOZE:MINS", "mins"), rt::prompt("?ALM:AUTOSNOOZEPERIOD:PROMPT", "For"),
              rt::entry("?ALM:AUTOSNOOZEPERIOD", "@n3"), rt::prompt("?ALM:AUTOSNOOZEPERIOD:MINS", "mins")}),
         rt::group(
             "?FTPGROUPBOX", "FTP",
             {rt::prompt("?ALM:FTPPROFILECODE:PROMPT", "FTP Profile:"),
              rt::entry("?ALM:FTPPROFILECODE", "@n6"),
              rt::button("?BUTTON26", "...").tip("Select FTP profile"),
              rt::entry("?PRO:DESC", "@s20").readOnly(),
              rt::button("?FTPPROFILEMAINTBUTTON", "Maintain Profiles"),
              rt::prompt("?ALM:FTPDESTINATIONDIRECTORY:PROMPT", "Destination Directory:"),
              rt::entry("?ALM:FTPDESTINATIONDIRECTORY", "@s200"),
              rt::button("?FTPLOOKUPDESTDIRECTORY", "..."),
              rt::prompt("?ALM:FTPFILESPEC:PROMPT", "Source File"), rt::entry("?ALM:FTPFILESPEC", "@s200"),
              rt::button("?FTPLOOKUPFILE", "..."),
              rt::prompt("?ALM:FTPFGOVERWRITEEXISTING:PROMPT", "Overwrite Existing:"),
              rt::dropList(
                  "?ALM:FTPFGOVERWRITEEXISTING",
                  {{"Never Overwrite", "0"}, {"Always Overwrite", "1"}, {"Overwrite Only If Newer", "2"}}),
              rt::group("?FTPTRFFILESGROUP", "Transfer Files Modified Less Than",
                        {rt::prompt("?ALM:FTPTRANSFERLESSTHANDAYSOLD:PROMPT", "Days"),
                         rt::entry("?ALM:FTPTRANSFERLESSTHANDAYSOLD", "@n6"),
                         rt::prompt("?ALM:FTPTRANSFERFILESLESSTHANHOURSOLD:PROMPT", "Hours"),
                         rt::entry("?ALM:FTPTRANSFERFILESLESSTHANHOURSOLD", "@n6"),
                         rt::prompt("?ALM:FTPTRANSFERFILESLESSTHANMINSOLD:PROMPT", "Mins"),
                         rt::entry("?ALM:FTPTRANSFERFILESLESSTHANMINSOLD", "@n6")}),
              rt::option("?ALM:FTPFGUPLOAD", "Transfer",
                         {rt::radio("?ALM:FTPFGUPLOAD:RADIO1", "Upload", "0"),
                          rt::radio("?ALM:FTPFGUPLOAD:RADIO2", "Download", "1")}),
              rt::prompt("?ALM:FTPFGSOURCEACTIONAFTERTRANSFER:PROMPT", "On Source After Trf:"),
              rt::dropList("?ALM:FTPFGSOURCEACTIONAFTERTRANSFER", {{"Nothing", "0"},
                                                                   {"Delete", "1"},
                                                                   {"Append DateTime To File Extension", "2"},
                                                                   {"Append String To File Extension", "3"},
                                                                   {"Move It To Another Folder", "4"}}),
              rt::prompt("?ALM:FTPAPPENDTOSOURCEAFTERTRANSFER:PROMPT", "String To Append:"),
              rt::entry("?ALM:FTPAPPENDTOSOURCEAFTERTRANSFER", "@s80")}),
         rt::group("?BACKUPGROUPBOX", "Backup Preferences",
                   {rt::prompt("?ALM:BACKUPTYPE:PROMPT", "Compression Type:"),
                    rt::dropList("?ALM:BACKUPTYPE", {{"No Compress", "0"},
                                                     {"Compress First Tree Level", "1"},
                                                     {"Compress Second Tree Level", "2"},
                                                     {"Compress Each Folder", "3"}}),
                    rt::prompt("?ALM:WORKDIRECTORY:2:PROMPT", "Destination Directory:"),
                    rt::entry("?ALM:WORKDIRECTORY:2", "@s255"),
                    rt::button("?LOOKUPDESTINATIONDIRECTORY", "..."),
                    rt::prompt("?BACKUPLOGFILE:PROMPT", "Backup Log File:"),
                    rt::entry("?BACKUPLOGFILE", "@s100").readOnly(),
                    rt::button("?BACKUPBUTTON", "Include/Exclude Files")}),
         rt::group("?PROGRAMGROUP", "",
                   {rt::prompt("?ALM:PARAMETERS:PROMPT", "Program:"), rt::entry("?ALM:PARAMETERS", "@s255"),
                    rt::button("?LOOKUPFILE", "...")}),
         rt::group("?VALIDDATESGROUP", "Valid Dates",
                   {rt::prompt("?ALM:FROMDATE:PROMPT", "From"), rt::spin("?ALM:FROMDATE", "@D17"),
                    rt::button("?G_CALBUTTON:3", "").icon("CAL4.ICO"), rt::prompt("?ALM:TODATE:PROMPT", "To"),
                    rt::spin("?ALM:TODATE", "@D17"), rt::button("?G_CALBUTTON:4", "").icon("CAL4.ICO")}),
         rt::group("?RECURRENCEGROUPBOX:2", "Recurrence Every",
                   {rt::dropList("?REC:RECDESC").tip("Select the recurrence type"),
                    rt::spin("?ALM:ONORAFTERDAYNUMBER", "@N2B", 0, 31)
                        .tip("Enter the day number.\nEg The first business day on or after the 25th")}),
         rt::group(
             "?DAYSOFWEEK", "Valid Days Of Week",
             weekdayChecks("", "Select which days for the alarm. \nIf all blank then all days are valid.")),
         rt::group("?WATCHFILEGROUP", "Execute Zozod If (Watch File Condition)",
                   {rt::prompt("?ALM:WATCHFILECONDITION:PROMPT", "Condition"),
                    rt::dropList("?ALM:WATCHFILECONDITION", kWatchConditions),
                    rt::prompt("?ALM:WATCHFILE:PROMPT", "File:"), rt::entry("?ALM:WATCHFILE", "@s100"),
                    rt::button("?WATCHFILELOOKUPFILE", "..."),
                    rt::prompt("?WATCHFILEMAXSIZE:PROMPT", "Max Size"),
                    rt::spin("?WATCHFILEENTEREDSIZEGB", "@N6B", 0, 999999),
                    rt::prompt("?WATCHFILEENTEREDSIZEGB:PROMPT", "GB"),
                    rt::spin("?WATCHFILEENTEREDSIZEMB", "@N6B", 0, 1023),
                    rt::prompt("?WATCHFILEENTEREDSIZEMB:PROMPT", "MB"),
                    rt::spin("?WATCHFILEENTEREDSIZEKB", "@N6B", 0, 1023),
                    rt::prompt("?WATCHFILEENTEREDSIZEKB:PROMPT", "KB"),
                    rt::check("?ALM:FGCONDITIONAL", "Use Watch File")
                        .tip("Only execute the alarm if the entered watch\nfile conditions are true.")}),
         rt::group("?VALIDTIMESGROUP", "Valid Times",
                   {rt::prompt("?ALM:FROMTIME:PROMPT", "Between"), rt::combo("?ALM:FROMTIME", "@T7B"),
                    rt::prompt("?ALM:TOTIME:PROMPT", "and"), rt::combo("?ALM:TOTIME", "@T7B")}),
         rt::group("?WORKINGDIRECTORYGROUP", "",
                   {rt::prompt("?ALM:WORKDIRECTORY:PROMPT", "Working Directory:"),
                    rt::entry("?ALM:WORKDIRECTORY", "@s255"), rt::button("?LOOKUPDIRECTORY", "..."),
                    rt::button("?CONTACTLOOKUPBUTTON", "...")}),
         rt::group("?SOUNDFILEGROUP", "",
                   {rt::prompt("?ALM:SOUNDFILE:PROMPT", "Sound File:"), rt::entry("?ALM:SOUNDFILE", "@s199"),
                    rt::button("?LOOKUPATTACHMENTFILE", "..."), rt::button("?LOOKUPSOUNDFILE", "..."),
                    rt::prompt("?ALM:REPEATSOUND:PROMPT", "Times To Repeat:"),
                    rt::entry("?ALM:REPEATSOUND", "@n3"), rt::button("?STOPSOUNDBUTTON", "Stop"),
                    rt::button("?PLAYSOUNDBUTTON", "Play"), rt::prompt("?ALM:VOLUME:PROMPT", "Volume:"),
                    rt::spin("?ALM:VOLUME", "@n3", 0, 100)}),
         rt::button("?DELETEBUTTON", "Delete"),
         rt::group("?COMMANDLINEGROUP", "",
                   {rt::prompt("?ALM:COMMANDLINE:PROMPT", "Command Line:"),
                    rt::entry("?ALM:COMMANDLINE", "@s255")}),
         rt::group("?WEBPAGEGROUP", "Web Page Address", {rt::text("?ALW:WEBPAGEADDRESS").multiLine()}),
         rt::group(
             "?NOTEGROUPBOX", "Note Properties",
             {rt::prompt("?ALM:WALLPAPERSKIN:PROMPT", "Wallpaper"), rt::entry("?ALM:WALLPAPERSKIN", "@s200"),
              rt::button("?LOOKUPWALLPAPERFILE", "..."),
              rt::dropList("?ALM:WALLPAPERPROPERTY", {{"Stretched", "0"}, {"Tiled", "1"}, {"Centered", "2"}}),
              rt::check("?ALM:FGUSERTFNOTE", "Use Rich Character Text"),
              rt::button("?CLEARWALLPAPERBUTTON", "Clear"),
              rt::button("?SETBACKGROUNDCOLOURBUTTON", "Background Colour"),
              rt::button("?SETTEXTCOLOURBUTTON", "Text Font && Colour"),
              rt::button("?RTFBUTTON", "  Edit RTF Note")}),
         rt::button("?OK", "&Post").asDefault(),
         rt::button("?CANCEL", "&Cancel"),
         rt::button("?SIMPLEBUTTON", "&Simple")});
}

} // namespace

const rt::WindowSpec& UpdateAlarmsWindow() {
    static const rt::WindowSpec kWindow{.procedure = "UpdateAlarms",
                                        .caption = "Update the Alarms File",
                                        .timer = 100,
                                        .statusZones = {-1},
                                        .controls = {rt::sheet("?SHEET1", {simplePage(), advancedPage()})}};
    return kWindow;
}
