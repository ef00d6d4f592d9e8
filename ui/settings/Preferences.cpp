/*
 * Shows the settings on a tabbed window, lets the user edit them and writes them back on Save.
 * LoadPreferences fills the map values_, init copies it into the controls, takeAll copies the
 * controls back, and save hands the map to SavePreferences and posts events to the running
 * threads. Colours and the note font have no entry of their own and wait in values_ for Save. Hot
 * keys bypass the map and pass between their rows and the settings file. The test email address,
 * the application font and the service buttons act at once, so Cancel does not undo them.
 */
#include "ui/settings/Preferences.h"

#include "platform/core/FixedWidthText.h"
#include "platform/core/Picture.h"
#include "platform/framework/WindowManager.h"
#include "platform/framework/WindowState.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Threads.h"
#include "reports/DateFieldCalendar.h"
#include "settings/AlarmsChanged.h"
#include "settings/HotKeyCode.h"
#include "settings/PreferenceValues.h"
#include "settings/UserEvents.h"
#include "ui/settings/ApplicationFont.h"
#include "ui/settings/ServiceStatusWindow.h"
#include "ui/settings/TestEmail.h"

#include <charconv>

namespace {

using namespace AdminPreferences;

constexpr std::string_view kSave = "?SaveButton";
constexpr std::string_view kCancel = "?CancelButton";
constexpr std::string_view kTestNote = "?TestNote";
constexpr std::string_view kTestDate = "?TestDate";
constexpr std::string_view kTestCalendar = "?TestCalendar";
constexpr std::string_view kGreenBar = "?GreenBarColour";
constexpr std::string_view kAccountDetails = "?AccountDetails";
constexpr std::string_view kServiceCaption = "Dalmo Zozod Service";
constexpr std::string_view kUserUnitTip =
    "The service runs under your own account as a service of your session: no other account or password "
    "applies";

// Derives a control's name from its setting: a key named Abc gives "?Abc". The window layout,
// show, take and the event handlers all use it, so a control and its setting cannot drift apart in
// spelling.
std::string controlOf(const SettingKey& key) {
    return "?" + std::string(key.name);
}

// The keys shown in controls of their own, with the picture of an entry (empty for a check or an option).
struct BoundKey {
    // Held by reference, so the key must live as long as the static table in boundKeys that refers
    // to it.
    const SettingKey& key;
    std::string_view picture;
};

// This table drives both show and takeAll. A new setting needs a control in windowSpec and a row
// here; without the row its control is neither filled at the start nor read on Save. The picture
// should be the one the entry has in windowSpec, because show formats and take parses with this
// copy.
const std::vector<BoundKey>& boundKeys() {
    static const std::vector<BoundKey> keys{
        {FgMinimiseOnStartup, {}},      {OsAlarmsOnly, {}},
        {TwentyFourHourClock, {}},      {FgDoNotLogAlarms, {}},
        {TurnOffTooltipOnMainScreen, {}}, {FgNeedPasswordForAccess, {}},
        {FgTurnOffConfirmationOnExit, {}}, {FgTurnOffUseGreenBar, {}},
        {DelayOnStarting, "@n7"},       {AccessPassword, "@s20"},
        {CalendarType, "@n3"},          {MaxDaysInLog, "@n-14"},
        {PurgeZozodDays, "@n6"},        {SmtpServer, "@s80"},
        {SMTPUserName, "@s99"},         {SMTPPassword, "@s49"},
        {SmtpPort, "@n6"},              {SenderName, "@s80"},
        {SenderAddress, "@s80"},        {UseEmailMethod, {}},
        {TestEmailAddress, "@s100"},    {AnimatePopUpNote, {}},
        {DefaultSnoozePeriod, "@n-14"}, {PopUpWindowNotOnTop, {}},
        {PopUpNoteSetFocus, {}},        {AdvancedMode, {}},
        {SkipMissedAlarms, {}},         {DefaultSoundFile, "@s199"},
        {DefaultSoundDirectory, "@s255"}, {DefaultWallpaper, "@s200"},
        {DefaultWallpaperFolder, "@s200"}, {ServiceUserAccountType, {}},
        {ServiceUserName, "@s49"},      {ServicePassword, "@s49"},
    };
    return keys;
}

// The character after the "@" decides: "@n-14" is a number and "@s20" is text. The size test comes
// first, so the empty picture of a check or an option returns false without being indexed.
bool isNumberPicture(std::string_view picture) {
    return picture.size() > 1 && (picture[1] == 'n' || picture[1] == 'N');
}

// Checked and unchecked stand for "1" and "0", the same texts that values_ holds, so show and take
// need no conversion for a check.
rt::ControlSpec checkFor(const SettingKey& key, std::string text) {
    return rt::check(controlOf(key), std::move(text)).values("1", "0");
}

rt::ControlSpec entryFor(const SettingKey& key, std::string_view picture) {
    return rt::entry(controlOf(key), std::string(picture));
}

rt::ControlSpec promptFor(const SettingKey& key, std::string text) {
    return rt::prompt(controlOf(key) + ":Prompt", std::move(text));
}

// The names count from 1 but the values from 0: the third email method is "…:Radio3" with the
// value "2". The stored setting is thus the position in the list, and reordering or inserting
// choices changes the meaning of settings already saved.
rt::ControlSpec radios(const SettingKey& key, std::string text, const std::vector<std::string>& choices) {
    std::vector<rt::ControlSpec> options;
    for (std::size_t i = 0; i < choices.size(); ++i)
        options.push_back(rt::radio(controlOf(key) + ":Radio" + std::to_string(i + 1), choices[i],
                                    std::to_string(i)));
    return rt::option(controlOf(key), std::move(text), std::move(options));
}

// One line per hot key, in columns under the headings, so the seven fit the tab.
void addHotKeyRow(std::vector<rt::ControlSpec>& controls, int number, std::string task) {
    // The blank first choice has the value "0", so a row whose virtualKey is 0 shows as no key,
    // and picking the blank reads back as 0.
    std::vector<rt::Choice> keys{{"", "0"}};
    for (const HotKeyChoice& key : HotKeyKeyList())
        keys.push_back({key.name, std::to_string(key.virtualKey)});
    const std::string n = std::to_string(number);
    // Rows are 16 units apart and start at 40, just under the headings, which end at 26 + 10 = 36.
    // Row 1 lies at 40 and row 7 at 40 + 16 * 6 = 136.
    const int y = 40 + 16 * (number - 1);
    controls.push_back(rt::label("?HotKeyTask" + n, std::move(task)).at(8, y + 2, 80, 10));
    controls.push_back(rt::check("?HotKeyCtrl" + n, "").at(92, y, 20, 12));
    controls.push_back(rt::check("?HotKeyAlt" + n, "").at(120, y, 20, 12));
    controls.push_back(rt::check("?HotKeyShift" + n, "").at(148, y, 20, 12));
    controls.push_back(rt::dropList("?HotKeyKey" + n, std::move(keys)).at(176, y, 44, 12));
    controls.push_back(rt::check("?HotKeyActive" + n, "").at(228, y, 20, 12));
}

// The position decides where a row is stored: the task at index i is row i + 1, which init and
// save pair with HotKeys::kKeys[i]. Keep both lists in the same order and of the same length.
const std::vector<std::string> kHotKeyTasks{"New Zozod",    "Contacts",           "Calendar",   "New To Do",
                                            "Browse To Do", "Stop Playing Sound", "Quick Zozod"};

// Builds the headings first and then one row for each task. The headings have fixed places that
// line up with the columns of addHotKeyRow, so a column that moves there must move here too.
std::vector<rt::ControlSpec> hotKeyControls() {
    std::vector<rt::ControlSpec> controls{
        rt::label("?HotKeyTaskHeading", "Task").at(8, 26, 80, 10),
        rt::label("?HotKeyCtrlHeading", "Ctrl").at(90, 26, 26, 10),
        rt::label("?HotKeyAltHeading", "Alt").at(118, 26, 26, 10),
        rt::label("?HotKeyShiftHeading", "Shift").at(146, 26, 28, 10),
        rt::label("?HotKeyKeyHeading", "Key").at(176, 26, 44, 10),
        rt::label("?HotKeyActiveHeading", "Active").at(224, 26, 30, 10),
    };
    for (std::size_t i = 0; i < kHotKeyTasks.size(); ++i)
        addHotKeyRow(controls, static_cast<int>(i + 1), kHotKeyTasks[i]);
    return controls;
}

// Built at run time because many control names come from setting keys. Controls that stand for a
// setting get their names through controlOf; the buttons have literal names, which takeAccepted
// compares, so renaming a button here also means changing the comparison there.
rt::WindowSpec windowSpec() {
    return {
        .procedure = "Preferences",
        .caption = "Preferences",
        // Sized to the largest tab; the window would otherwise take the height of every tab's controls.
        .position = {.width = 580, .height = 300},
        .helpTopic = "Setting Your Preferences",
        .controls = {
            rt::sheet(
                "?Sheet",
                {
                    rt::tab("?GeneralTab", "General",
                            {checkFor(FgMinimiseOnStartup, " Minimize On Startup"),
                             checkFor(OsAlarmsOnly, " Display Outstanding Alarms Only"),
                             checkFor(TwentyFourHourClock, "Use 24 Hour Clock"),
                             checkFor(FgDoNotLogAlarms, " Do Not Log Alarms"),
                             checkFor(TurnOffTooltipOnMainScreen, "Turn Off Tooltip On Main Screen"),
                             checkFor(FgNeedPasswordForAccess, "Password Protection"),
                             checkFor(FgTurnOffConfirmationOnExit, "Turn Off Confirmation On Exit"),
                             checkFor(FgTurnOffUseGreenBar, "Turn Off Green Bar Colour On Browses"),
                             promptFor(DelayOnStarting, "Delay On Starting Dalmo Zozod To Establish Network "
                                                        "Connections Etc (Seconds):"),
                             entryFor(DelayOnStarting, "@n7"),
                             promptFor(AccessPassword, "Access Password:"),
                             entryFor(AccessPassword, "@s20").password(),
                             promptFor(CalendarType, "Calendar Type:"),
                             entryFor(CalendarType, "@n3"),
                             rt::entry(std::string(kTestDate), "@d17"),
                             rt::button(std::string(kTestCalendar), "Test Calendar"),
                             rt::button(std::string(kGreenBar), "Green Bar Colour On Browse (Click to change)"),
                             promptFor(MaxDaysInLog, "Maximum Number Of Days In Log File (0=Infinite)"),
                             entryFor(MaxDaysInLog, "@n-14"),
                             promptFor(PurgeZozodDays,
                                       "Automatically Delete Completed Alarms After Days (0=Do No Purge):"),
                             entryFor(PurgeZozodDays, "@n6")}),
                    rt::tab("?EmailTab", "Email Parameters",
                            {promptFor(SmtpServer, "Outgoing SMTP Server"), entryFor(SmtpServer, "@s80"),
                             promptFor(SMTPUserName, "Account Name"), entryFor(SMTPUserName, "@s99"),
                             promptFor(SMTPPassword, "Password:"), entryFor(SMTPPassword, "@s49").password(),
                             rt::label("?PasswordExplanation",
                                       "The password is ONLY required if your email server requires "
                                       "authentication or you are using Gmail. Otherwise leave it blank."),
                             promptFor(SmtpPort, "SMTP Port (Normally 25 or 80)"), entryFor(SmtpPort, "@n6"),
                             promptFor(SenderName, "Sender Name"), entryFor(SenderName, "@s80"),
                             promptFor(SenderAddress, "Sender Address"), entryFor(SenderAddress, "@s80"),
                             radios(UseEmailMethod, "Method Used To Send Emails",
                                    {"Dalmo Zozod Internal Email (Preferred)",
                                     "Your Email Program (eg the desktop's mail program)", "Gmail (Requires Gmail Account)"}),
                             promptFor(TestEmailAddress, "Test Email Address:"),
                             entryFor(TestEmailAddress, "@s100"),
                             rt::button("?SendTestEmail", "Send Test Email")}),
                    rt::tab("?PopUpTab", "Pop Up Note",
                            {checkFor(AnimatePopUpNote, "Animate Pop Up Note"),
                             promptFor(DefaultSnoozePeriod, "Default Snooze Period:"),
                             entryFor(DefaultSnoozePeriod, "@n-14"),
                             checkFor(PopUpWindowNotOnTop, "Pop Up Window To NOT Stay On Top"),
                             radios(PopUpNoteSetFocus, "Set Focus To",
                                    {"None", "Edit Button", "Snooze Button", "Dismiss Button"})}),
                    rt::tab("?NewAlarmsTab", "New Alarms",
                            {rt::prompt("?TestNote:Prompt", "&Test Note:"),
                             rt::text(std::string(kTestNote)).readOnly(),
                             checkFor(AdvancedMode, "Use Advanced Mode"),
                             checkFor(SkipMissedAlarms, "Skip Missed Alarms"),
                             promptFor(DefaultSoundFile, "Sound File:"), entryFor(DefaultSoundFile, "@s199"),
                             rt::button("?LookupSoundFile", "..."),
                             promptFor(DefaultSoundDirectory, "Sound Directory:"),
                             entryFor(DefaultSoundDirectory, "@s255"), rt::button("?LookupSoundDirectory", "..."),
                             promptFor(DefaultWallpaper, "Default Wallpaper:"),
                             entryFor(DefaultWallpaper, "@s200"), rt::button("?LookupWallpaper", "..."),
                             promptFor(DefaultWallpaperFolder, "Default Wallpaper Folder:"),
                             entryFor(DefaultWallpaperFolder, "@s200"),
                             rt::button("?LookupWallpaperFolder", "..."),
                             rt::button("?TextFont", "Font, Colour, Size"),
                             rt::button("?NoteBackground", "Background")}),
                    rt::tab("?ServiceTab", "Run As Service",
                            {rt::label("?ServiceWarning", "WARNING - FOR EXPERTS ONLY"),
                             rt::button("?InstallAndStartService", "Install && &Start As Service"),
                             rt::label("?InstallAndStartExplanation",
                                       "Installs Dalmo Zozod Vanta as a Service, and Starts it in Service Mode"),
                             rt::button("?InstallService", "&Install As Service"),
                             rt::label("?InstallExplanation", "Installs Dalmo Zozod Vanta as a Service."),
                             rt::button("?RemoveService", "&Remove Service"),
                             rt::label("?RemoveExplanation",
                                       "Removes Dalmo Zozod Vanta from the service list, so that it won't run as a "
                                       "service in future. Note: After you remove service, you will need to exit "
                                       "Dalmo Zozod."),
                             rt::button("?ServiceManager", "systemd Service &Manager..."),
                             rt::label("?ServiceManagerExplanation",
                                       "Loads the systemd Service Manager window (user services only)."),
                             radios(ServiceUserAccountType, "Service User Account Type",
                                    {"Local system (Desktop access but no network access)",
                                     "Custom (Network access but no desktop access)"})
                                 .disabled()
                                 .tip(std::string(kUserUnitTip)),
                             rt::group(std::string(kAccountDetails), "Service User Account Details",
                                       {promptFor(ServiceUserName, "User Name:"),
                                        entryFor(ServiceUserName, "@s49").tip(std::string(kUserUnitTip)),
                                        promptFor(ServicePassword, "Password:"),
                                        entryFor(ServicePassword, "@s49").password().tip(std::string(kUserUnitTip))})
                                 .disabled()
                                 .tip(std::string(kUserUnitTip)),
                             rt::label("?RememberToSave", "Remember to click \"Save\" if you want to save the "
                                                          "Account Type and Details for later"),
                             rt::button("?ServiceClose", "Close")}),
                    rt::tab("?HotKeysTab", "Hot Keys", hotKeyControls()),
                    rt::tab("?FontTab", "Application Font",
                            {rt::button("?SetFont", "Set Font"), rt::button("?UseDefaultFont", "Use Default Font"),
                             rt::label("?FontNote", "You may need to restart Dalmo Zozod before the changes are "
                                                    "visible on the main screen.")}),
                }),
            rt::button(std::string(kSave), "&Save"),
            rt::button(std::string(kCancel), "&Cancel"),
        }};
}

// from_chars leaves the number untouched when it finds no digits or the value does not fit an int,
// so empty, non-numeric and too large texts all give 0. It stops at the first character that does
// not belong: "25 abc" gives 25, while " 25" gives 0 because leading blanks are not skipped.
int numberOf(const std::string& text) {
    int number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

// No is the preselected button, so a confirmation has to be chosen deliberately.
bool askYesNo(std::string text, std::string caption) {
    return rt::message(std::move(text), std::move(caption), rt::Icon::Exclamation,
                       rt::Button::Yes | rt::Button::No, rt::Button::No) == rt::Button::Yes;
}

class PreferencesWindow final : public fw::WindowManager {
public:
    explicit PreferencesWindow(const PreferencesServices& services) : services_(services), spec_(windowSpec()) {}

private:
    const rt::WindowSpec& spec() const override { return spec_; }

    // Makes a new object on the current data folder at each call. The globals are locked only
    // while the folder is read, not while the file is in use.
    SettingsFile settingsFile() const { return SettingsFile(lockGlobals()->DataFolder); }

    void init() override {
        WindowManager::init();
        // LoadPreferences works on a copy, so the globals are not locked while the settings file
        // is read.
        SettingsGlobals globals = lockGlobals()->settings;
        values_ = LoadPreferences(settingsFile(), globals);
        {
            // Only these two fields go back. Assigning the whole copy would undo whatever another
            // thread changed in the other settings during the load. The braces release the lock
            // before the controls are filled.
            auto locked = lockGlobals();
            locked->settings.PopUpNoteColor = globals.PopUpNoteColor;
            locked->settings.SMTPPORT = globals.SMTPPORT;
        }
        for (const BoundKey& bound : boundKeys())
            show(bound);
        const SettingsFile settings = settingsFile();
        // The code stored for a hot key is split into a key, three modifiers and an active flag.
        // Rows count from 1 and keys from 0, hence the i + 1, as in save.
        for (std::size_t i = 0; i < HotKeys::kKeys.size(); ++i)
            showHotKey(static_cast<int>(i + 1), HotKeyRowFromCode(settings.read(HotKeys::kKeys[i])));
        // Has to follow the loop over boundKeys, because it reads the state of the password check
        // that the loop has just set.
        enableAccessPassword();
        // The note needs some text, or the font and text colour that showNoteLook gives it could
        // not be seen.
        window().setValue(kTestNote, "Sample");
        showNoteLook();
        showGreenBar();
    }

    // Looking the key up with [] adds an empty value when the setting is absent. An absent check
    // or option is then shown as "0", an absent number is formatted as 0 and an absent text stays
    // blank.
    void show(const BoundKey& bound) {
        const std::string& value = values_[std::string(bound.key.name)];
        if (bound.picture.empty())
            window().setValue(controlOf(bound.key), value.empty() ? "0" : value);
        else if (isNumberPicture(bound.picture))
            window().setValue(controlOf(bound.key), core::Picture(bound.picture).format(numberOf(value)));
        else
            window().setValue(controlOf(bound.key), value);
    }

    // The reverse of show. Numbers are parsed with the picture that formatted them, lose any
    // fraction in the cast and become "0" when the text cannot be parsed. Checks and options have
    // an empty picture, so they take the text branch and keep their "1", "0" or option position.
    void take(const BoundKey& bound) {
        const std::string shown = window().value(controlOf(bound.key));
        std::string& value = values_[std::string(bound.key.name)];
        if (isNumberPicture(bound.picture)) {
            const auto number = core::Picture(bound.picture).deformat(shown);
            value = std::to_string(number ? static_cast<long long>(*number) : 0);
        } else {
            value = std::string(core::trimRight(shown));
        }
    }

    // Replaces only the settings listed in boundKeys; the colours and the note font chosen through
    // dialogs stay in values_ as they are. sendTestEmail calls it too, which updates the map but
    // saves nothing.
    void takeAll() {
        for (const BoundKey& bound : boundKeys())
            take(bound);
    }

    void showHotKey(int number, const HotKeyRow& row) {
        const std::string n = std::to_string(number);
        // The drop list's choices carry the same decimal text of the virtual key, so this value
        // selects the matching one.
        window().setValue("?HotKeyKey" + n, std::to_string(row.virtualKey));
        window().setChecked("?HotKeyCtrl" + n, row.ctrl);
        window().setChecked("?HotKeyAlt" + n, row.alt);
        window().setChecked("?HotKeyShift" + n, row.shift);
        window().setChecked("?HotKeyActive" + n, row.active);
    }

    // The reverse of showHotKey, used when saving. A list without a selected value reads as
    // virtualKey 0, since numberOf turns empty text into 0.
    HotKeyRow hotKey(int number) const {
        const std::string n = std::to_string(number);
        return {.virtualKey = numberOf(window().value("?HotKeyKey" + n)),
                .ctrl = window().checked("?HotKeyCtrl" + n),
                .alt = window().checked("?HotKeyAlt" + n),
                .shift = window().checked("?HotKeyShift" + n),
                .active = window().checked("?HotKeyActive" + n)};
    }

    // The password entry can be used only while password protection is checked. Called once the
    // controls are filled and again when the check changes, so the two stay in step.
    void enableAccessPassword() {
        window().setEnabled(controlOf(AccessPassword), window().checked(controlOf(FgNeedPasswordForAccess)));
    }

    // Tells "no colour chosen" from colour 0: an absent or empty setting gives kOwnColour, while a
    // stored "0" is passed on as the number 0. It uses find because [] could not be used in a
    // const method and would add an entry.
    rt::Colour colourOf(const SettingKey& key) const {
        const auto found = values_.find(key.name);
        return found == values_.end() || found->second.empty() ? rt::kOwnColour : numberOf(found->second);
    }

    // Paints the sample note from values_ and not from the saved settings, so a choice is visible
    // before Save. The text colour is passed twice, as the control's colour and as part of the
    // font, and both must come from the same setting to agree.
    void showNoteLook() {
        window().setColours(kTestNote, {.text = colourOf(TextColour), .background = colourOf(PopUpNoteBackgroundColour)});
        window().setFont(kTestNote, {.face = values_[std::string(TextTypeFace.name)],
                                     .size = numberOf(values_[std::string(TextSize.name)]),
                                     .colour = colourOf(TextColour),
                                     .style = numberOf(values_[std::string(TextSyle.name)]),
                                     .charset = numberOf(values_[std::string(TextCharSet.name)])});
    }

    void showGreenBar() { window().setColours(kGreenBar, {.background = colourOf(GreenBarColour)}); }

    // Keeps the password entry in step on field events too, then passes the event to the base
    // class, whose own handling would otherwise be lost.
    void takeFieldEvent(const rt::Event& event) override {
        if (event.useName == controlOf(FgNeedPasswordForAccess))
            enableAccessPassword();
        WindowManager::takeFieldEvent(event);
    }

    void takeAccepted(const rt::Event& event) override {
        const std::string_view control = event.useName;
        // Chooses the action by control name. The test email address is written to the settings
        // file as soon as it is accepted, without waiting for Save. The wallpaper lookup starts in
        // the folder now shown in its entry, even if that folder has not been saved yet.
        if (control == kSave)
            save();
        else if (control == kCancel || control == "?ServiceClose")
            window().requestClose();
        else if (control == controlOf(FgNeedPasswordForAccess))
            enableAccessPassword();
        else if (control == kTestCalendar)
            pickDateForField(window(), kTestCalendar, kTestDate);
        else if (control == controlOf(TestEmailAddress))
            settingsFile().write(TestEmailAddress, core::trimRight(window().value(control)));
        else if (control == "?SendTestEmail")
            sendTestEmail();
        else if (control == kGreenBar)
            chooseColour(GreenBarColour);
        else if (control == "?NoteBackground")
            chooseColour(PopUpNoteBackgroundColour);
        else if (control == "?TextFont")
            chooseNoteFont();
        else if (control == "?LookupSoundFile")
            lookupFile(DefaultSoundFile, "Select Sound File", {"Sound Files", "*.wav;*.mp3;*.wma;*.mid"}, {});
        else if (control == "?LookupSoundDirectory")
            lookupFolder(DefaultSoundDirectory, "Default Sound Directory");
        else if (control == "?LookupWallpaper")
            lookupFile(DefaultWallpaper, "", {"Image Files", "*.bmp;*.jpg;*.gif"},
                       window().value(controlOf(DefaultWallpaperFolder)));
        else if (control == "?LookupWallpaperFolder")
            lookupFolder(DefaultWallpaperFolder, "");
        else if (control == "?InstallAndStartService")
            installService(true);
        else if (control == "?InstallService")
            installService(false);
        else if (control == "?RemoveService")
            removeService();
        else if (control == "?ServiceManager")
            showServiceStatus();
        else if (control == "?SetFont")
            setApplicationFont();
        else if (control == "?UseDefaultFont")
            useDefaultFont();
    }

    void save() {
        // Must come before the password test, which looks at values_ and not at the entry.
        takeAll();
        // Protection without a password is refused before anything is written, and the window
        // stays open for the correction. A password of blanks alone counts as empty too, because
        // take has trimmed it.
        if (window().checked(controlOf(FgNeedPasswordForAccess)) &&
            values_[std::string(AccessPassword.name)].empty()) {
            rt::message("Please enter the password", "Password Required");
            return;
        }
        const SettingsFile settings = settingsFile();
        // SavePreferences gets a copy to update, so the globals stay unlocked while it works with
        // the settings file; the next statement publishes the result.
        SettingsGlobals globals = lockGlobals()->settings;
        SavePreferences(values_, settings, globals);
        lockGlobals()->settings = globals;
        // The codes must be in the file before ReloadHotKeysEvent is posted below, or a handler
        // that reads them could still find the old ones.
        for (std::size_t i = 0; i < HotKeys::kKeys.size(); ++i)
            settings.write(HotKeys::kKeys[i], HotKeyCodeFromRow(hotKey(static_cast<int>(i + 1))));
        const rt::ThreadNumber main = lockGlobals()->MainThread;
        rt::post(UserEvent::ReloadHotKeysEvent, 0, main);
        TellAlarmsChanged();
        // Login posts the same event. The save may have switched password protection on or off, so
        // Main is told here as well.
        rt::post(UserEvent::LoginStateEvent, 0, main);
        // The globals take effect at once: the open lists show their rows again in the new colours.
        for (const rt::ThreadNumber thread : rt::runningThreads())
            if (thread != window().thread())
                rt::post(UserEvent::SettingsChangedEvent, 0, thread);
        // Comes last, once the settings are stored and the events posted; the loop above leaves
        // out this window's own thread, which has no more use for the news.
        window().requestClose();
    }

    // The dialog opens on the colour now in values_. A cancelled dialog changes nothing; a chosen
    // colour goes into the map and waits there for Save. Both samples are repainted, so the method
    // need not know which of them the key belongs to.
    void chooseColour(const SettingKey& key) {
        if (const auto chosen = rt::chooseColour({.title = "Select A Color", .colour = colourOf(key)})) {
            values_[std::string(key.name)] = std::to_string(*chosen);
            showNoteLook();
            showGreenBar();
        }
    }

    void chooseNoteFont() {
        // Starts from the map, so opening the dialog a second time offers the font chosen the
        // first time, even before Save.
        const rt::Font current{.face = values_[std::string(TextTypeFace.name)],
                               .size = numberOf(values_[std::string(TextSize.name)]),
                               .colour = colourOf(TextColour),
                               .style = numberOf(values_[std::string(TextSyle.name)]),
                               .charset = numberOf(values_[std::string(TextCharSet.name)])};
        const auto chosen = rt::chooseFont({.title = "Select Text Font", .font = current});
        if (!chosen)
            return;
        // The five parts are replaced together, so the map never mixes an old font with a new one.
        // The colour goes to TextColour, which showNoteLook uses for the note's text as well.
        values_[std::string(TextTypeFace.name)] = chosen->face;
        values_[std::string(TextSize.name)] = std::to_string(chosen->size);
        values_[std::string(TextColour.name)] = std::to_string(chosen->colour);
        values_[std::string(TextSyle.name)] = std::to_string(chosen->style);
        values_[std::string(TextCharSet.name)] = std::to_string(chosen->charset);
        showNoteLook();
    }

    // Puts the chosen path into the control only; takeAll moves it to values_ later. The key
    // therefore needs a row in boundKeys, or the choice would be lost on Save. After a cancel the
    // old path stays.
    void lookupFile(const SettingKey& key, std::string title, rt::FileFilter filter, std::string startFolder) {
        if (const auto chosen = rt::openFile({.kind = rt::FileDialogKind::Open,
                                              .title = std::move(title),
                                              .filters = {std::move(filter)},
                                              .startFolder = std::move(startFolder)}))
            window().setValue(controlOf(key), *chosen);
    }

    // Works like lookupFile, but the dialog starts in the folder the entry shows at that moment,
    // whether typed, looked up or loaded.
    void lookupFolder(const SettingKey& key, std::string title) {
        if (const auto chosen = rt::chooseFolder({.kind = rt::FileDialogKind::Folder,
                                                  .title = std::move(title),
                                                  .startFolder = window().value(controlOf(key))}))
            window().setValue(controlOf(key), *chosen);
    }

    void sendTestEmail() {
        // Brings the typed values into the map first, so the test uses what is on the screen and
        // the user can try server settings before saving them.
        takeAll();
        // The method is the option's position: 0 for the internal email, 1 for the user's own
        // email program and 2 for Gmail.
        const TestEmail email{.method = numberOf(values_[std::string(UseEmailMethod.name)]),
                              .server = values_[std::string(SmtpServer.name)],
                              .port = values_[std::string(SmtpPort.name)],
                              .userName = values_[std::string(SMTPUserName.name)],
                              .password = values_[std::string(SMTPPassword.name)],
                              .senderAddress = values_[std::string(SenderAddress.name)],
                              .senderName = values_[std::string(SenderName.name)],
                              .sendTo = values_[std::string(TestEmailAddress.name)]};
        // A refusal holds the text to show the user; nothing is sent then, and the "Sending"
        // message does not appear either.
        if (const auto refusal = TestEmailRefusal(email)) {
            rt::message(*refusal);
            return;
        }
        rt::message("Sending test email to " + email.sendTo);
        // Not held while it runs: a failure it shows would keep every other thread from the globals.
        const std::filesystem::path dataFolder = lockGlobals()->DataFolder;
        SendTestEmail(email, dataFolder, services_.utilityProgram, services_.runner);
    }

    // A user unit runs under the user's own account, so the account type and details never come into it.
    void installService(bool startNow) {
        // The flag chooses only the wording here; the same flag is passed to install below, which
        // is how the two buttons share one method.
        const bool confirmed =
            startNow ? askYesNo("Are you sure you want to install AND START Dalmo Zozod as a service?",
                                "Install And Start Dalmo Zozod Service")
                     : askYesNo("Are you sure you want to install Dalmo Zozod as a service?",
                                "Start Dalmo Zozod Service");
        if (!confirmed)
            return;
        // The service pointer can be null, so it is tested before use, and the user is told why
        // nothing happens.
        if (!services_.service) {
            rt::message("The service cannot be installed from here", std::string(kServiceCaption));
            return;
        }
        // Success is silent; only a failed result shows its report.
        if (const os::ServiceResult result = services_.service->install(startNow); !result.succeeded)
            rt::message(result.report, std::string(kServiceCaption));
    }

    void removeService() {
        if (!askYesNo("Are you sure you want to REMOVE Dalmo Zozod as a service?", "Remove Dalmo Zozod Service"))
            return;
        // A null service is skipped, and the report is shown only when the removal fails.
        if (services_.service)
            if (const os::ServiceResult result = services_.service->remove(); !result.succeeded)
                rt::message(result.report, std::string(kServiceCaption));
        rt::message("Please remember to shut down Dalmo Zozod before installing it as a service again",
                    "Reminder - Dalmo Zozod Service Removed");
    }

    void showServiceStatus() {
        // Without a service object a fixed sentence takes the place of the report, so the status
        // window has a text to show in either case.
        ServiceStatusWindow(services_.service ? services_.service->status().report
                                              : std::string("The service cannot be reached from here"));
    }

    void setApplicationFont() {
        fw::AnyFont kept = fw::readAnyFont();
        // Clears the flag that useDefaultFont sets, since asking for a font of one's own ends the
        // use of the default one.
        kept.Disable = 0;
        const auto chosen =
            rt::chooseFont({.title = "Select Font", .font = FontToOffer(kept, window().state().font)});
        // Even a cancelled dialog writes the record back: the kept font stays as it was, but the
        // cleared Disable flag is stored.
        if (!chosen) {
            fw::writeAnyFont(kept);
            return;
        }
        // This window changes at once. What is stored is built from the choice together with the
        // record read before, so FontToKeep sees both.
        window().setWindowFont(*chosen);
        fw::writeAnyFont(FontToKeep(*chosen, kept));
    }

    // Sets only the Disable flag. The font itself stays in the record, so setApplicationFont can
    // still hand it to FontToOffer later. The flag is written before the question, so answering No
    // keeps it too; Yes closes the window without going through save.
    void useDefaultFont() {
        fw::AnyFont kept = fw::readAnyFont();
        kept.Disable = 1;
        fw::writeAnyFont(kept);
        if (rt::message("The fonts have been returned to the default size.\r\nWould you like me to exit the "
                        "screen for the changes to take effect?",
                        "Application Default Font", rt::Icon::Exclamation, rt::Button::Yes | rt::Button::No,
                        rt::Button::Yes) == rt::Button::Yes)
            window().requestClose();
    }

    // Borrowed from the caller of Preferences. That is enough because the window is a temporary
    // that is gone before Preferences returns.
    const PreferencesServices& services_;
    // Kept as a member because spec() returns a reference to it, which must stay valid for as long
    // as the window exists.
    rt::WindowSpec spec_;
    // The working copy of the settings, as text under each key's name. For settings with controls
    // it may lag behind the screen until takeAll runs; for the colours and the note font it is the
    // only place that holds an unsaved choice.
    PreferenceValues values_;
};

} // namespace

void Preferences(const PreferencesServices& services) {
    PreferencesWindow(services).run();
}
