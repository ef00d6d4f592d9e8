/*
 * Builds and runs the window that brings the alarms, and on request the preferences, of an earlier
 * installation into this one. OK hands the window to ChooseOldImport, which asks, checks and opens
 * the old alarms; what comes back is then run under the progress window. The old files are opened
 * before anything is copied, so a refused folder or version changes nothing here.
 */
#include "exchange/earlier/ImportOldSettings.h"

#include "exchange/earlier/ImportProgress.h"
#include "exchange/earlier/OldAlarmsImport.h"
#include "exchange/earlier/OldImportMessages.h"
#include "exchange/earlier/OldSettingsCopy.h"
#include "platform/framework/WindowManager.h"
#include "settings/Globals.h"
#include "settings/SettingsFile.h"


namespace {

// The use names given here are the ones takeAccepted and importWhenReady look up as plain strings,
// so a rename has to be made in both places.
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
        const bool outstandingOnly = window().checked("?OUTSTANDINGALARMSONLY");
        const OldImportChosen chosen = ChooseOldImport(
            window(), {&OldVersionFiles::alarms, "ALARMS.TPS", "OR the old version is still running"},
            [&](int version, const OldVersionFiles& files) {
                return OpenOldAlarmsImport(version, files, outstandingOnly);
            });
        // Null means a check stopped the import; the window stays open for another try.
        if (!chosen.import)
            return;
        // Settings go in before the alarms, so a Cancel in the progress window does not take them
        // back.
        if (window().checked("?IMPORTPREFERENCES")) {
            const std::filesystem::path dataFolder = lockGlobals()->DataFolder; // the copy takes the lock
            CopyOldSettings(chosen.files.settings, chosen.version, SettingsFile(dataFolder));
        }
        // For version 3 the procedure name is ImportV3AlarmsDoIt.
        RunImportWithProgress("ImportV" + std::to_string(chosen.version) + "AlarmsDoIt", *chosen.import);
        window().requestClose();
    }

    rt::WindowSpec spec_;
};

} // namespace

void ImportOldSettings() {
    ImportOldSettingsWindow().run();
}
