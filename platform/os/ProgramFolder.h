// Where the running program lies, so its companion programs are started by absolute path, never found by a
// search of PATH that another program of the same name could answer.
#pragma once

#include <filesystem>
#include <string_view>

namespace os {

// The folder of the running executable; empty when the system cannot say.
std::filesystem::path programFolder();

// `name` in the program's folder.
std::filesystem::path besideProgram(std::string_view name);

} // namespace os
