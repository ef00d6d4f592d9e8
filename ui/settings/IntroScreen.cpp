/*
 * Shows a welcome window of fixed texts and, as it closes, offers to import the settings of an
 * earlier version. The offer hangs on the close event and not on the Close button, so other ways
 * of closing the window lead to it as well, except when the program is closing down. The mark that
 * the question was asked is kept in the settings file and so outlasts the run.
 */
#include "ui/settings/IntroScreen.h"

#include "exchange/earlier/ImportOldSettings.h"
#include "platform/framework/WindowManager.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Threads.h"
#include "settings/Globals.h"
#include "settings/SettingsFile.h"

namespace {

// The stack size handed to rt::start for ImportOldSettings, not for this window.
constexpr std::size_t kWindowStack = 25000;

const rt::WindowSpec kWindow{
    .procedure = "IntroScreen",
    .caption = "Introduction To Dalmo Zozod Vanta",
    .controls = {
        rt::label("?Thanks", "Thank you for downloading and installing Dalmo Zozod Vanta."),
        rt::label("?NewFeatures", "Here are just some of the exciting new features in Dalmo Zozod Vanta"),
        rt::label("?Feature1", "Use your pictures as background to resizeable pop up notes"),
        rt::label("?Feature2", "Import alarms and settings from previous version(s) of Dalmo Zozod"),
        rt::label("?Feature3", "Play most sound formats including MP3 and WMA."),
        rt::label("?Feature4", "Backup folders / files etc with option to create zip files or straight copy."),
        rt::label("?Feature5", "Send emails to multiple receipients and support to attach files using wildcards."),
        rt::label("?Feature6", "Facility to create a categorized 'To Do' list"),
        rt::label("?Feature7", "New options to export data to csv files"),
        rt::label("?Feature8", "New reports of alarms, alarms logs, to do list"),
        rt::label("?Feature9", "Upload/Download files via FTP (wildcards supported)"),
        rt::label("?Feature10", "Improved email functions"),
        rt::label("?Feature11", "Plus LOADS more!! (see the revision list in the help menu for a complete list)"),
        rt::label("?TrayTip", "Tip: Dalmo Zozod runs as a small blue icon with 'DZ' in the bottom right cormer of "
                              "your screen near the system clock. Double click on it to restore the main screen."),
        rt::label("?NoteColours", "Set the background and font colours of the alarm note."),
        rt::image("?TrayPicture", "tray icon near system clock.jpg"),
        rt::button("?Close", "&Close").icon("WACancel.ico"),
    }};

class IntroWindow final : public fw::WindowManager {
    const rt::WindowSpec& spec() const override { return kWindow; }

    // Only requests the close; the question follows in takeCloseEvent().
    void takeAccepted(const rt::Event& event) override {
        if (event.useName == "?Close")
            window().requestClose();
    }

    void takeCloseEvent(const rt::Event& event) override {
        // A close-down can show in the event itself or in its reason, so both are tested. Leaving
        // before the mark is written keeps the offer for a later showing and does not hold up the
        // close-down with a question.
        if (event.is(rt::event::CloseDown) || event.closeReason == rt::CloseReason::CloseDown)
            return;
        // The globals are locked only for this statement, so the lock is not held while the
        // message box below waits for the user.
        const SettingsFile settings(lockGlobals()->DataFolder);
        if (settings.readNumber(AskToImport::Shown) == 1)
            return;
        // Asked once per settings file, whatever the answer.
        settings.write(AskToImport::Shown, 1);
        // The mark is already written when the box opens, so the question does not come again even
        // if the program ends before it is answered. Only Yes starts the import; any other result
        // leaves it to the Tools menu.
        if (rt::message("Would you like to import the alarm and email settings from a previous version of Dalmo "
                        "Zozod? \r\nNote: You can import alarms later if you want by selecting the Import Alarms "
                        "option in the Tools Menu.",
                        "Import Old Alarms?", rt::Icon::Exclamation, rt::Button::Yes | rt::Button::No,
                        rt::Button::Yes) == rt::Button::Yes)
            rt::start(ImportOldSettings, kWindowStack);
    }
};

} // namespace

// The window object lives for this call only. An import started from it runs through rt::start and
// does not depend on the window, so it may still be at work when this returns.
void IntroScreen() {
    IntroWindow().run();
}
