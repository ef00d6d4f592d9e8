// What every window and file of the program stands on, set up once by the program body (and by each test
// and benchmark the same way): the data folder (where file dialogs start), the folder of the window-state
// file, file-layer messages shown as message boxes, and the thread's own file objects on every runtime thread
// and on the thread that sets it up. Everything is put back when it goes.
//
//     const fw::ProgramEnvironment environment({.data = folder, .windowState = folder}, kThreadFileObjects);
#pragma once

#include "platform/framework/ErrorManager.h"
#include "platform/runtime/Threads.h"
#include "platform/store/ThreadFiles.h"

#include <filesystem>

namespace fw {

struct ProgramFolders {
    std::filesystem::path data;        // made absolute, so no file is ever found through the current folder
    std::filesystem::path windowState; // where "dalmowin.ini" lies
};

class ProgramEnvironment {
public:
    ProgramEnvironment(const ProgramFolders& folders, store::ThreadFiles files);
    ~ProgramEnvironment();
    ProgramEnvironment(const ProgramEnvironment&) = delete;
    ProgramEnvironment& operator=(const ProgramEnvironment&) = delete;

private:
    store::ThreadFiles files_;
    ScopedErrorManager errors_;
    rt::ScopedThreadHooks threadFiles_;
};

} // namespace fw
