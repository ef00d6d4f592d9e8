// One run of the utility program: the job file taken (read, then deleted), its job done, and the outcome
// told: the exit status, one line in the program log and, for a failure, a desktop notification.
#pragma once

#include <filesystem>

namespace dalmo {

enum ExitStatus : int { kJobDone = 0, kJobFailed = 1, kJobFileUnusable = 2 };

ExitStatus runJobFile(const std::filesystem::path& jobFile);

} // namespace dalmo
