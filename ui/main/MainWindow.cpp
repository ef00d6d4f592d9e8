/*
 * Builds the frame's declaration as plain data and opens nothing itself. MainWindowSpec fills in
 * the caption, size, timer, status zones and flags, and takes its controls from one table that is
 * built on the first call and shared by later ones. The table holds three groups in order: the
 * menu bar, the toolbar, and hidden buttons that give program-raised work a control to press. No
 * action is attached here; a control is known by its use name, the text starting with a question
 * mark, so code that refers to a control has to match that name exactly.
 */
#include "ui/main/MainWindow.h"

#include "platform/framework/HelpFile.h"
#include "ui/main/Main.h"

namespace {

using rt::button;
using rt::item;
using rt::menu;
using rt::separator;

// A toolbar button shows its picture; its text is its tip.
rt::ControlSpec toolButton(std::string useName, std::string text, std::string picture) {
    // Passes text without moving it, because the tip on the next line needs it again; a move here
    // could leave that tip with a string of unspecified content.
    rt::ControlSpec spec = button(std::move(useName), text);
    // The chain's result is dropped, so this relies on tip and icon changing spec in place. It is
    // the last use of text and picture, so both can be moved.
    spec.tip(std::move(text)).icon(std::move(picture));
    return spec;
}

const std::vector<rt::ControlSpec>& controls() {
    // A local static is initialised once, even when several threads make the first call together,
    // and const keeps it unchanged afterwards. Ampersands mark access keys, which should stay
    // distinct within a menu: in the first one Copy marks its o and Close its c.
    static const std::vector<rt::ControlSpec> all{
        rt::menuBar({
            menu("?ZOZODMENU", "&Zozod",
                 {item("?ADD", "&Add"), item("?MODIFY", "&Modify"), item("?COPY", "C&opy"),
                  item("?DELETE", "&Delete"), item("?TEST", "&Test"), item("?ALARMFIND", "&Find"),
                  separator(), item("?EXIT", "&Close")}),
            menu("?TOOLSMENU", "&Tools",
                 {menu("?TOOLSIMPORT", "Import",
                       {item("?TOOLSIMPORTHOLIDAYS", "Import Holidays"),
                        item("?TOOLSIMPORTIMPORTCONTACTS", "Import Contacts"),
                        item("?TOOLSIMPORTSETTINGSFROMOLDVERSION", "Import Settings From Old Version"),
                        item("?TOOLSIMPORTALARMLOGFROMOLDVERSION", "Import Zozod Log From Old Version")}),
                  menu("?TOOLSEXPORT", "Export",
                       {menu("?TOOLSEXPORTFIXEDFORMAT", "Fixed Format",
                             {item("?TOOLSEXPORTFIXEDFORMATALARMLOG", "Zozod Log")}),
                        menu("?TOOLSEXPORTOWNFORMAT", "Design Your Own Format To Csv",
                             {item("?TOOLSEXPORTOWNALARMS", "Alarms"),
                              item("?TOOLSEXPORTOWNLOG", "Zozod Log "),
                              item("?TOOLSEXPORTOWNRTF", "Zozod Rich Text"),
                              item("?TOOLSEXPORTOWNBACKUP", "Backup"),
                              item("?TOOLSEXPORTOWNFTPDATA", "FTP Data"),
                              item("?TOOLSEXPORTOWNFTPPROFILES", "FTP Profiles"),
                              item("?TOOLSEXPORTOWNTODO", "To Do List")})}),
                  item("?TOOLSFTPPROFILES", "&Maintain FTP Profiles"),
                  item("?TOOLSMAINTAINHOLIDAYS", "Maintain &Holidays"), item("?LOG", "&Browse Zozod Log"),
                  separator(), item("?PREFERENCES", "&Preferences"),
                  item("?TOOLSSETFONT", "Change Font Settings"),
                  item("?TOOLSCHANGEFONTTODEFAULT", "Toggle Font On/Off")}),
            menu("?REPORTSMENU", "&Reports",
                 {item("?REPORTSALARMLOG", "Zozod Log"),
                  item("?REPORTSOUTSTANDINGALARMS", "Outstanding Alarms"),
                  item("?REPORTSTODOLIST", "Print To Do List")}),
            menu("?TODOMENU", "To &Do",
                 {item("?TODOCREATENEWTODOITEM", "Create New To Do Item"),
                  item("?TODOCATEGORIES", "Categories"), item("?TODOBROWSETODOLIST", "Browse To Do LIst"),
                  item("?TODOPRINTTODOLIST", "Print To Do List")}),
            menu("?HELPMENU", "&Help",
                 {item("?HELP", "&Contents"), item("?HELPSEARCHFORHELPON", "&Search For Help On"),
                  item("?HELPHOWTOUSEHELP", "&How To Use Help"), separator(),
                  item("?HELPEMAILAUTHOR", "&Email Author"), item("?HELPWEBSITE", "&Web Site"),
                  item("?HELPSUPPORTFORUM", "Support Forum"),
                  item("?HELPINTRODUCTIONSCREEN", "&Introduction Screen"), separator(),
                  item("?ABOUT", "&About Dalmo Zozod")}),
        }),
        rt::toolbar({
            toolButton("?BUTTON1", "Add alarm", "ToolAddAlarm.ico"),
            toolButton("?BUTTON2", "Modify alarm", "ToolModifyAlarm.ico"),
            toolButton("?BUTTON4", "Copy alarm", "ToolCopyAlarm.ico"),
            toolButton("?BUTTON3", "Delete alarm", "ToolDeleteAlarm.ico"),
            toolButton("?TESTBUTTON", "Test alarm", "ToolTestAlarm.ico"),
            toolButton("?SEARCHBUTTON", "Find alarm", "ToolFindAlarm.ico"),
            toolButton("?PRINTALARMSBUTTON", "Print alarms", "ToolPrintAlarms.ico"),
            toolButton("?BROWSETODOLISTBUTTON", "To Do List", "ToolToDoList.ico"),
            toolButton("?NEWTODOBUTTON", "ToDo", "ToolNewToDo.ico"),
            toolButton("?BROWSECONTACTSBUTTON", "Contacts", "ToolContacts.ico"),
            toolButton("?SHOWCALENDAR", "Show calendar", "ToolCalendar.ico"),
            toolButton("?QUICKALARMBUTTON", "Create quick alarm", "ToolQuickAlarm.ico"),
            toolButton("?SNOOZEALARMSBUTTON", "Snooze alarms", "ToolSnoozeAlarms.ico"),
            toolButton("?STOPPLAYINGSOUNDBUTTON", "Stop playing sound", "ToolStopSound.ico"),
            toolButton("?PREFBUTTON", "Preferences", "ToolPreferences.ico"),
            toolButton("?LOGINBUTTON", "Login", "ToolLogin.ico"),
            toolButton("?LOGOUTBUTTON", "Logout", "ToolLogout.ico"),
            toolButton("?HELPBUTTON", "Help", "ToolHelp.ico"),
            toolButton("?MINIMISEBUTTON", "Minimise Dalmo Zozod to task tray", "ToolMinimise.ico"),
            toolButton("?EXITBUTTON", "Exit", "ToolExit.ico"),
        }),
        // Pressed only by the program: by the user events and the opening steps.
        button("?BROWSEALARMS", "BrowseAlarms").hidden(),
        button("?LOADHOTKEYSBUTTON", "HotKeys").hidden(),
        button("?EXECUTEALARMBUTTON", "ExecuteZozod").hidden(),
        button("?SETSOUNDVOLUMEBUTTON", "SetVolume").hidden(),
        button("?PLAYSOUNDBUTTON", "Play").hidden(),
        button("?DISMISSALLPOPUPSBUTTON", "Dismiss all pop ups").hidden(),
    };
    return all;
}

} // namespace

rt::WindowSpec MainWindowSpec(bool startHidden) {
    // Designated initialisers must keep the order in which WindowSpec declares its fields, or the
    // code does not compile; a field left out takes its default. Only flags.hidden depends on the
    // argument, so a frame that starts hidden has the same controls as one that starts visible.
    return {.procedure = "Main",
            .caption = kMainWindowTitle,
            .position = {.width = 480, .height = 240},
            .icon = "dalmoalarmicon.ico",
            .timer = 100,
            .statusZones = {-1, 60, 110, 45},
            .flags = {.resizable = true, .hidden = startHidden, .frame = true},
            .helpTopic = fw::kHelpContents,
            .controls = controls()};
}
