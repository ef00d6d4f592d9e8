// The last-write date and time (local time) and size of a watched file or folder, as the file conditions of
// alarms see them. Taking the baseline and checking the condition both go through here, so they always look
// at the same file in the same way.
#pragma once

#include "platform/core/DayNumber.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

struct FileStamp {
    core::DayNumber date = 0;
    core::TimeValue time = 0;
    std::int64_t size = 0; // bytes; 0 for a folder
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The folder's own stamp; nothing when there is no such folder. A relative name is taken from `dataFolder`.
std::optional<FileStamp> folderStamp(std::string_view name, const std::filesystem::path& dataFolder);

// An ordinary file of the named folder whose name matches the last part of `name`, which may hold the
// wildcards "*" and "?". When several match, the one written last counts (the first by name among equals),
// so a new or changed file among them shows as a change. Nothing when no file matches.
std::optional<FileStamp> watchedFileStamp(std::string_view name, const std::filesystem::path& dataFolder);
