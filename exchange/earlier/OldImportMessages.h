// What the two import windows of an earlier version share: the choice of version and folder, and what they
// say when the folder or the version will not do.
#pragma once

#include "exchange/earlier/OldAlarmsImport.h"
#include "platform/runtime/Control.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Window.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kOldVersionPath = "c:\\program files\\dalmo alarm";
inline constexpr std::string_view kLookupTitle = "Select Folder For Previous Version Of Dalmo Zozod";

// The option group of versions (?OLDVERSIONNUMBER), the folder entry (?OLDPATH) and its "..." button.
std::vector<rt::ControlSpec> OldVersionControls();
// The version chosen in ?OLDVERSIONNUMBER; 0 when none.
int OldVersionChosen(std::string_view value);

// "Are you sure you want to import data from" the folder; true on Yes.
bool ConfirmOldImport(std::string_view folder);
// The folder picker of "...": the folder chosen, empty when cancelled.
std::string PickOldVersionFolder(std::string_view current);
void ShowOldFileMissing(std::string_view upperCaseName);
void ShowReselectVersion();
// The old file would not open under the chosen version; `whatElse` is the second line.
void ShowIncorrectVersion(std::string_view whatElse);

// What OK of each window checks before it imports: the file that must be there, and the second line of
// "Incorrect version" when the opening is refused.
struct OldImportChecks {
    std::filesystem::path OldVersionFiles::*mustExist;
    std::string_view shownName; // "ALARMS.TPS"
    std::string_view whenRefused;
};

struct OldImportChosen {
    int version = 0;
    OldVersionFiles files;
    std::unique_ptr<ImportSteps> import; // null when a check stopped it, after its message
};

// OK's steps in order: the question, the file, the version, the opening by `open`.
OldImportChosen ChooseOldImport(const rt::Window& window, const OldImportChecks& checks,
                                const std::function<OldFilesOpened(int, const OldVersionFiles&)>& open);
