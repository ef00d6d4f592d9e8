/*
 * Finds the executable's folder through the /proc/self/exe link; if that fails, the folder is
 * empty and besideProgram gives just the name.
 */
#include "platform/os/ProgramFolder.h"

namespace os {

std::filesystem::path programFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable.parent_path();
}

std::filesystem::path besideProgram(std::string_view name) {
    return programFolder() / name;
}

} // namespace os
