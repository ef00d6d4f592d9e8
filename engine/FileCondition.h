// The file condition of a conditional alarm: at each occurrence the alarm acts only when its watched file or
// folder shows what the condition asks, measured against the baseline taken at the occurrence before.
#pragma once

#include "data/Alarms.h"
#include "engine/FileStamp.h"

#include <filesystem>
#include <optional>

enum class WatchFileCondition {
    FileExists = 0,
    DateOrTimeChanged = 1,
    DateChanged = 2,
    TimeChanged = 3,
    SizeChanged = 4,
    LargerThanSize = 5, // WatchFileEnteredSize, in kilobytes
    FileMissing = 6,
    DateAndTimeUnchanged = 7,
    FolderChanged = 8,
};

// What the alarm's condition looks at now: the folder for "Folder Has Changed", else the watched file.
std::optional<FileStamp> currentStamp(const Alarms& alarm, const std::filesystem::path& dataFolder);

// Whether the occurrence acts, given what currentStamp found.
bool FileConditionHolds(const Alarms& alarm, const std::optional<FileStamp>& stamp);

// Keeps the stamp as the baseline of the next occurrence; all 0 when nothing was found.
void takeBaseline(Alarms& alarm, const std::optional<FileStamp>& stamp);
