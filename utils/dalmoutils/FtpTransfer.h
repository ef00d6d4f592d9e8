// The FTP job: the files of the file spec (wildcards allowed) sent to or fetched from the destination folder,
// under the overwrite rule and the age limits, each source file then left, deleted, renamed or moved, but
// only once its copy has been found whole (of the source's size) where it went.
#pragma once

#include "utils/dalmoutils/FtpClient.h"

#include <ctime>
#include <string>

namespace dalmo {

enum class FtpDirection { Upload = 0, Download = 1 };
enum class Overwrite { Never = 0, Always = 1, IfNewer = 2 };
enum class SourceAction { Leave = 0, Delete = 1, AppendDateTime = 2, AppendText = 3, MoveToFolder = 4 };

struct FtpJob {
    FtpServer server;
    FtpDirection direction = FtpDirection::Upload;
    std::string fileSpec;    // local on upload, on the server on download
    std::string destination; // on the server on upload, local on download
    Overwrite overwrite = Overwrite::Never;
    SourceAction sourceAction = SourceAction::Leave;
    std::string appendText; // the suffix for actions 2 and 3, the folder for 4
    long maxAgeMinutes = 0; // each 0 = no limit; a file must be within every limit given
    long maxAgeHours = 0;
    long maxAgeDays = 0;
};

struct FtpResult {
    std::size_t transferred = 0;
    std::size_t skipped = 0;
};

// Throws JobError at the first failure, saying how many files were done before it.
FtpResult runFtp(const FtpJob& job, std::time_t now);

// Where the source file goes after its transfer: "a.txt" + suffix, or the folder + "/a.txt".
std::string sourceAfterTransfer(const std::string& path, SourceAction action, const std::string& text);

} // namespace dalmo
