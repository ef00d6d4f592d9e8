/*
 * Points the store, window state and file dialogs at absolute folders and makes the calling
 * thread's file objects, then hooks the same make and free calls into the runtime's threads.
 */
#include "platform/framework/ProgramEnvironment.h"

#include "platform/framework/WindowState.h"
#include "platform/runtime/FileDialogFolder.h"
#include "platform/store/DataFolder.h"

#include <cassert>

namespace fw {
namespace {

// Runs before the members, so that no thread can start with the folders unset.
store::ThreadFiles pointAt(const ProgramFolders& folders, store::ThreadFiles files) {
    // Called outside the assert, so the folder is set even where asserts are compiled out.
    [[maybe_unused]] const bool accepted = store::setDataFolder(std::filesystem::absolute(folders.data));
    assert(accepted);
    setWindowStateFolder(std::filesystem::absolute(folders.windowState));
    rt::setFileDialogHome(std::filesystem::absolute(folders.data));
    files.make();
    return files;
}

} // namespace

ProgramEnvironment::ProgramEnvironment(const ProgramFolders& folders, store::ThreadFiles files)
    : files_(pointAt(folders, files)),
      threadFiles_([make = files.make](rt::ThreadNumber) { make(); },
                   [free = files.free](rt::ThreadNumber) { free(); }) {}

ProgramEnvironment::~ProgramEnvironment() {
    // This body runs before the members are destroyed, so the error manager still stands while the
    // files are freed.
    files_.free();
    rt::setFileDialogHome({});
}

} // namespace fw
