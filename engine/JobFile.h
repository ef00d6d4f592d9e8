// Writing a job file for the utility program. A job may hold a password, so it is readable by its owner
// only; a job left behind (the utility program deletes each job it reads) is deleted first, so the new one
// is made private whatever the old one's mode was, and it appears whole or not at all. A password goes into
// a job sealed, as the settings keep it, and the utility program opens it with the key in the data folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Empty when written; otherwise why not.
std::string WriteJobFile(const std::filesystem::path& target, std::string_view content);

// The password as a job carries it: sealed under the data folder's key. Empty stays empty; nothing when it
// cannot be sealed (the reason is logged).
std::optional<std::string> JobPassword(const std::filesystem::path& dataFolder, std::string_view password);
