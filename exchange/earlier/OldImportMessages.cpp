/*
 * Holds the controls, questions and messages that both import windows use, and ChooseOldImport,
 * which ties them together when OK is pressed. The version and folder come out of the window as
 * text, are turned into a number and a set of file paths, and end in an opened import, or in a
 * null one after a No or a message.
 */
#include "exchange/earlier/OldImportMessages.h"

#include "platform/core/FixedWidthText.h"

#include <charconv>

// The radio values 2, 3 and 4 are the version numbers the openers switch on; 2.1 is chosen at the
// start.
std::vector<rt::ControlSpec> OldVersionControls() {
    return {rt::option("?OLDVERSIONNUMBER", "Select Previous Version Of Dalmo Zozod",
                       {rt::radio("?OLDVERSIONNUMBER:Radio1", "2.1", "2"),
                        rt::radio("?OLDVERSIONNUMBER:Radio2", "3.0", "3"),
                        rt::radio("?OLDVERSIONNUMBER:Radio3", "4.0", "4")})
                .value("2"),
            rt::prompt("?OLDPATH:Prompt", "Path To Previous Version:"),
            rt::entry("?OLDPATH", "@s200").value(std::string(kOldVersionPath)),
            rt::button("?LOOKUPFILE", "...")};
}

int OldVersionChosen(std::string_view value) {
    // from_chars leaves version untouched when the text does not start with a number, so such a
    // value gives 0, while "3" gives 3.
    int version = 0;
    std::from_chars(value.data(), value.data() + value.size(), version);
    return version;
}

bool ConfirmOldImport(std::string_view folder) {
    return rt::message("Are you sure you want to import data from \n" + std::string(core::trimRight(folder)),
                       "Import Data From Previous Version", rt::Icon::Exclamation,
                       rt::Button::Yes | rt::Button::No, rt::Button::Yes) == rt::Button::Yes;
}

std::string PickOldVersionFolder(std::string_view current) {
    return rt::chooseFolder({.kind = rt::FileDialogKind::Folder,
                             .title = std::string(kLookupTitle),
                             .filters = {{"All Files", "*"}},
                             .startFolder = std::string(core::trimRight(current))})
        .value_or(std::string());
}

void ShowOldFileMissing(std::string_view upperCaseName) {
    rt::message("Unable to find " + std::string(upperCaseName) + " file using the entered path. Please recheck",
                "Invalid Path");
}

void ShowReselectVersion() {
    rt::message("Please reselect the version", "Invalid Version");
}

void ShowIncorrectVersion(std::string_view whatElse) {
    rt::message("The entered path is for a different version that the one selected \r\n" + std::string(whatElse),
                "Incorrect version");
}

OldImportChosen ChooseOldImport(const rt::Window& window, const OldImportChecks& checks,
                                const std::function<OldFilesOpened(int, const OldVersionFiles&)>& open) {
    OldImportChosen chosen{.version = OldVersionChosen(window.value("?OLDVERSIONNUMBER")),
                           .files = OldVersionFilesIn(window.value("?OLDPATH"))};
    if (!ConfirmOldImport(window.value("?OLDPATH")))
        return chosen;
    std::error_code error;
    // mustExist points to a member of OldVersionFiles, so each window names its own file. With the
    // error argument a path that cannot be examined counts as missing instead of throwing.
    if (!std::filesystem::is_regular_file(chosen.files.*checks.mustExist, error)) {
        ShowOldFileMissing(checks.shownName);
        return chosen;
    }
    if (!IsOldVersion(chosen.version)) {
        ShowReselectVersion();
        return chosen;
    }
    // The status is dropped here: whatever made the opening fail, the user sees the same message.
    chosen.import = open(chosen.version, chosen.files).import;
    if (!chosen.import)
        ShowIncorrectVersion(checks.whenRefused);
    return chosen;
}
