// Writing a job file for the utility program. A job may hold a password, so it is readable by its owner
// only; a job left behind (the utility program deletes each job it reads) is deleted first, so the new one
// is made private whatever the old one's mode was, and it appears whole or not at all.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Empty when written; otherwise why not.
std::string WriteJobFile(const std::filesystem::path& target, std::string_view content);
