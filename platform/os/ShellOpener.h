// Opening a document or an address the way the desktop would on a double click: a file that is itself a
// program is started with the parameters; any other file, and a web or mail address, goes to the desktop's
// default application for it (xdg-open).
#pragma once

#include "platform/os/ProcessStarter.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace os {

struct ShellOpenRequest {
    std::string target;                  // an absolute file name or an address ("https://...", "mailto:...")
    std::string parameters;              // for a program only, split by shell quoting (ShellWords.h)
    std::filesystem::path workingFolder; // empty: this process's current folder
    bool startsPrograms = true;          // false: a program file too goes to the desktop's opener, as a document
    friend bool operator==(const ShellOpenRequest&, const ShellOpenRequest&) = default;
};

class ShellOpener {
public:
    virtual ~ShellOpener() = default;
    // Started means the program started, or the desktop's opener did not say within a moment that it could
    // not open the target (no application for it, no such file).
    virtual StartResult open(const ShellOpenRequest& request) = 0;
};

// True for "scheme:rest" with a scheme of two or more letters, so "C:\x" or a file name never counts.
bool isAddress(std::string_view target);

// Starts programs and the desktop's opener through `processes`, which must outlive it.
std::unique_ptr<ShellOpener> makeDesktopShellOpener(ProcessStarter& processes);

} // namespace os
