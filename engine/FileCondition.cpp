/*
 * Decides whether a conditional alarm acts by comparing what is on disk now with the date, time
 * and size kept in the alarm. The calls belong in the order currentStamp, FileConditionHolds,
 * takeBaseline, with one stamp passed to the last two: a baseline taken first would hide the
 * change being looked for.
 */
#include "engine/FileCondition.h"

std::optional<FileStamp> currentStamp(const Alarms& alarm, const std::filesystem::path& dataFolder) {
    if (alarm.WatchFileCondition == static_cast<int>(WatchFileCondition::FolderChanged))
        return folderStamp(alarm.WatchFile, dataFolder);
    return watchedFileStamp(alarm.WatchFile, dataFolder);
}

bool FileConditionHolds(const Alarms& alarm, const std::optional<FileStamp>& stamp) {
    const auto condition = static_cast<WatchFileCondition>(alarm.WatchFileCondition);
    const bool dateChanged = stamp.value_or(FileStamp{}).date != alarm.WatchFileLastDateStamp;
    const bool timeChanged = stamp.value_or(FileStamp{}).time != alarm.WatchFileLastTimeStamp;
    // Comes before the test for a missing stamp, so that a folder's disappearance counts as a
    // change from its old non-zero stamp.
    if (condition == WatchFileCondition::FolderChanged)
        return dateChanged || timeChanged; // a missing folder reads as 0 and 0
    if (!stamp)
        return condition == WatchFileCondition::FileMissing;
    switch (condition) {
    case WatchFileCondition::FileExists:
        return true;
    case WatchFileCondition::DateOrTimeChanged:
        return dateChanged || timeChanged;
    case WatchFileCondition::DateChanged:
        return dateChanged;
    case WatchFileCondition::TimeChanged:
        return timeChanged;
    case WatchFileCondition::SizeChanged:
        return stamp->size != alarm.WatchFileLastSize;
    case WatchFileCondition::LargerThanSize:
        // Divided as a floating-point number to keep part kilobytes: with a limit of 1, a file of
        // 1025 bytes is larger and one of 1024 is not.
        return static_cast<double>(stamp->size) / 1024.0 > static_cast<double>(alarm.WatchFileEnteredSize);
    case WatchFileCondition::DateAndTimeUnchanged:
        return !dateChanged && !timeChanged;
    default:
        return false;
    }
}

void takeBaseline(Alarms& alarm, const std::optional<FileStamp>& stamp) {
    const FileStamp found = stamp.value_or(FileStamp{});
    alarm.WatchFileLastDateStamp = found.date;
    alarm.WatchFileLastTimeStamp = found.time;
    alarm.WatchFileLastSize = found.size;
}
