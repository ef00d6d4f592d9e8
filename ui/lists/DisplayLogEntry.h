// The read-only view of one log entry: the entry in the calling thread's ZozodLog buffer. While it is open
// its timer also runs the sound-repeat check and the due check every 15 seconds.
#pragma once

#include <cstdint>

void DisplayLogEntry();

// A size threshold in kilobytes as the view shows it: whole gigabytes, megabytes and kilobytes.
struct SizeInUnits {
    std::int64_t GB = 0;
    std::int64_t MB = 0;
    std::int64_t KB = 0;
    friend bool operator==(const SizeInUnits&, const SizeInUnits&) = default;
};
SizeInUnits SplitWatchFileSize(std::int64_t kilobytes);
