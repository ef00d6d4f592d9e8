#include "exchange/earlier/ImportOldSettings.h"

#include "exchange/earlier/ImportProgress.h"
#include "exchange/earlier/OldAlarmsImport.h"
#include "exchange/earlier/OldImportMessages.h"
#include "exchange/earlier/OldSettingsCopy.h"
#include "platform/framework/WindowManager.h"
#include "settings/Globals.h"
#include "settings/SettingsFile.h"


namespace {

rt::WindowSpec windowSpec() {
    std::vector<rt::ControlSpec> group = OldVersionControls();
    group.push_back(rt::check("?OUTSTANDINGALARMSONLY", "Import Outstanding Alarms Only").values("1", "0").value("1"));
    group.push_back(
        rt::check("?IMPORTPREFERENCES", "Import Preferences And Email Settings").values("1", "0").value("1"));
    group.push_back(
        rt::label("?NotRunningNotice", "Please Ensure The Old Version Is NOT Running During The Import"));
    return {.procedure = "ImportOldSettings",
            .caption = "Import Settings From A Previous Version Of Dalmo Zozod",
            .controls = {rt::group("?ImportGroup", "Import Settings", std::move(group)),
                         rt::button("?OKBUTTON", "&OK"),
                         rt::button("?CLOSE", "&Close")}};
}

class ImportOldSettingsWindow final : public fw::WindowManager {
public:
    ImportOldSettingsWindow() : spec_(windowSpec()) {}

private:
    const rt::WindowSpec& spec() const override { return spec_; }

    void takeAccepted(const rt::Event& event) override {
        if (event.useName == "?LOOKUPFILE")
            window().setValue("?OLDPATH", PickOldVersionFolder(window().value("?OLDPATH")));
        else if (event.useName == "?OKBUTTON")
            importWhenReady();
        else if (event.useName == "?CLOSE")
            window().requestClose();
    }

    void importWhenReady() {
        const int version = OldVersionChosen(window().value("?OLDVERSIONNUMBER"));
        const std::string folder = window().value("?OLDPATH");
        const OldVersionFiles files = OldVersionFilesIn(folder);
        if (!ConfirmOldImport(folder))
            return;
        std::error_code error;
        if (!std::filesystem::is_regular_file(files.alarms, error)) {
            ShowOldFileMissing("ALARMS.TPS");
            return;
        }
        if (!IsOldVersion(version)) {
            ShowReselectVersion();
            return;
        }
        OldFilesOpened opened = OpenOldAlarmsImport(version, files, window().checked("?OUTSTANDINGALARMSONLY"));
        if (!opened.import) {
            ShowIncorrectVersion("OR the old version is still running");
            return;
        }
        if (window().checked("?IMPORTPREFERENCES"))
            CopyOldSettings(files.settings, version, SettingsFile(lockGlobals()->DataFolder));
        RunImportWithProgress("ImportV" + std::to_string(version) + "AlarmsDoIt", *opened.import);
        window().requestClose();
    }

    rt::WindowSpec spec_;
};

} // namespace

void ImportOldSettings() {
    ImportOldSettingsWindow().run();
}
