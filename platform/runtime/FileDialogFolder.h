// Where a file dialog opens when its caller names no folder: at the folder of the file last chosen in any of
// the program's file dialogs, else at the folder the program gave as the start (its data folder). Never at
// whatever folder the process happens to stand in.
#pragma once

#include "platform/runtime/Dialogs.h"

#include <filesystem>
#include <string>

namespace rt {

// The start for dialogs before any file was chosen; it also forgets the file last chosen. Empty: none.
void setFileDialogHome(const std::filesystem::path& folder);

// Fills in the request's folder when it names none.
void placeFileDialog(FileRequest& request);
// Takes note of what the user chose in a file dialog of that kind (a folder dialog's answer is the folder).
void noteChosenFiles(FileDialogKind kind, const FileAnswer& answer);

} // namespace rt
