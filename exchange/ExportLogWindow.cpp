/*
 * Lets the user pick one of four log exports and starts it, then closes. The radio value, "0" to
 * "3", ties everything together: it decides whether the file name controls are enabled, which
 * filter the file dialog gets and which export runs. Only the three fixed formats use the file
 * name, which is read from the settings when the window opens and written back before such an
 * export starts.
 */
#include "exchange/ExportLogWindow.h"

#include "exchange/FixedLogExports.h"
#include "exchange/OwnFormatExports.h"
#include "platform/core/FixedWidthText.h"
#include "platform/framework/WindowManager.h"
#include "platform/runtime/Dialogs.h"
#include "settings/Globals.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

namespace {

constexpr const char* kOption = "?EXPORTOPTION";
constexpr const char* kFileName = "?OUTPUTFILENAME";
constexpr const char* kFilePrompt = "?OUTPUTFILENAME:PROMPT";
constexpr const char* kLookup = "?LOOKUPFILE";
constexpr const char* kOk = "?OKBUTTON";
constexpr const char* kClose = "?CLOSE";

// The radio values serve as indexes into kFilters and as the cases in exportLog(), so a new or
// reordered option must be changed in all three places.
const rt::WindowSpec kWindow{.procedure = "ExportLogWindow",
                             .caption = "Export Zozod Log",
                             .icon = "dalmoalarmicon.ico",
                             .controls = {
                                 rt::option(kOption, "Export Option",
                                            {rt::radio("?EXPORTOPTION:RADIO1", "Own Format CSV", "0"),
                                             rt::radio("?EXPORTOPTION:RADIO2", "Fixed Format CSV", "1"),
                                             rt::radio("?EXPORTOPTION:RADIO3", "Fixed Format XLS", "2"),
                                             rt::radio("?EXPORTOPTION:RADIO4", "Fixed Format TXT", "3")})
                                     .value("0"),
                                 rt::prompt(kFilePrompt, "Output File:"),
                                 rt::entry(kFileName, "@s200"),
                                 rt::button(kLookup, "..."),
                                 rt::button(kOk, "&Ok"),
                                 rt::button(kClose, "&Close"),
                             }};

struct Filter {
    const char* description;
    const char* pattern;
};
// One entry per export option, in the order of the radio values. The own format takes no file name
// here, but its entry keeps the others at their indexes: option 2 finds "*.xls".
constexpr Filter kFilters[] = {{"CSV Files", "*.csv"}, {"CSV Files", "*.csv"}, {"XLS Files", "*.xls"},
                               {"TXT Files", "*.txt"}};

// Opens the settings in the current data folder anew for each use. What lockGlobals() returns
// lives until the end of the statement, so the folder is read while it is held.
SettingsFile settings() {
    return SettingsFile(lockGlobals()->DataFolder);
}

class ExportLogWindowManager final : public fw::WindowManager {
    const rt::WindowSpec& spec() const override { return kWindow; }

    // The option as a number from 0 to 3. Anything but a single digit in that range counts as 0,
    // so the result can index kFilters without a further check.
    int option() const {
        const std::string value = window().value(kOption);
        return value.size() == 1 && value[0] >= '0' && value[0] <= '3' ? value[0] - '0' : 0;
    }

    void init() override {
        WindowManager::init();
        window().setValue(kFileName, settings().read(ExportZozodLog::LastFileNameUsed));
        showOption();
    }

    // The own format asks for its file in its own window, so the name, its prompt and the lookup
    // button are enabled only for options 1 to 3.
    void showOption() {
        const bool named = option() != 0;
        for (const char* control : {kFilePrompt, kFileName, kLookup})
            window().setEnabled(control, named);
    }

    void takeFieldEvent(const rt::Event& event) override {
        if (event.useName == kOption && (event.is(rt::event::Selected) || event.is(rt::event::Accepted) ||
                                         event.is(rt::event::NewSelection)))
            showOption();
        // The base class gets the event in every case, as it may have work of its own to do for
        // it.
        WindowManager::takeFieldEvent(event);
    }

    void takeAccepted(const rt::Event& event) override {
        if (event.useName == kLookup)
            lookUp();
        else if (event.useName == kOk)
            exportLog();
        else if (event.useName == kClose)
            window().requestClose(rt::CloseReason::Button);
    }

    void lookUp() {
        const Filter& filter = kFilters[option()];
        const auto chosen = rt::saveFile({.kind = rt::FileDialogKind::Save,
                                          .title = "Save As",
                                          .filters = {{filter.description, filter.pattern}},
                                          .fileName = window().value(kFileName)});
        // When no file is chosen the box is emptied, and the name it held before is not kept.
        window().setValue(kFileName, chosen.value_or(std::string()));
    }

    void exportLog() {
        const int chosen = option();
        const std::string fileName(core::trimRight(window().value(kFileName)));
        // The name is saved before the export runs, so it is remembered even if the export fails.
        // The own format leaves the saved name alone, since it does not use the box.
        if (chosen != 0)
            settings().write(ExportZozodLog::LastFileNameUsed, fileName);
        switch (chosen) {
        case 0:
            ExportLogToCSVOwnFormat();
            break;
        case 1:
            ExportLogToCSVFixedFormat(fileName);
            break;
        case 2:
            ExportLogToXLSFixedFormat(fileName);
            break;
        case 3:
            ExportLogToTXTFixedFormat(fileName);
            break;
        }
        window().requestClose(rt::CloseReason::Button);
    }
};

} // namespace

void ExportLogWindow() {
    ExportLogWindowManager().run();
}
