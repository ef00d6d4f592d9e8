// The program's own files, which no export may overwrite: the data files in the data folder (with SQLite's
// companions), the settings file, the window-state file and the password key file.
#pragma once

#include <filesystem>
#include <string>

bool isProgramFile(const std::filesystem::path& target);

// What the user is told when an export is aimed at one of them.
std::string programFileRefusal(const std::string& fileName);
inline constexpr const char* kProgramFileCaption = "Export File";
