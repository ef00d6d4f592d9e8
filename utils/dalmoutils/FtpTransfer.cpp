/*
 * Runs one FTP job from start to end, in either direction. runFtp checks the job's texts, opens
 * one FtpClient and hands both to upload or download. Those gather the file names, refuse line
 * breaks in them, and then take the files one by one: facts, age limit and overwrite rule,
 * transfer, size check, action on the source. That order matters, since a source may be deleted or
 * moved only after its copy has matched in size. The first JobError ends the run, with the
 * Counter's progress added to its text.
 */
#include "utils/dalmoutils/FtpTransfer.h"

#include "utils/dalmoutils/JobError.h"
#include "utils/dalmoutils/Wildcard.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>

namespace dalmo {
namespace fs = std::filesystem;
namespace {

constexpr long kMinute = 60;
constexpr long kHour = 60 * kMinute;
constexpr long kDay = 24 * kHour;

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string nameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string joined(const std::string& folder, const std::string& name) {
    // Without this case a slash would be put before the name, turning a path from the login folder
    // into one from the server's root.
    if (folder.empty())
        return name;
    return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

// The shortest of the limits above 0 wins, which is the same as being within each of them. With 90
// minutes, 1 hour and 0 days the candidates are 5400 and 3600 seconds, so the limit is 3600; with
// all at 0 there is none.
std::optional<long> ageLimitSeconds(const FtpJob& job) {
    std::optional<long> limit;
    for (const long seconds : {job.maxAgeMinutes * kMinute, job.maxAgeHours * kHour, job.maxAgeDays * kDay})
        if (seconds > 0)
            limit = limit ? std::min(*limit, seconds) : seconds;
    return limit;
}

// An unknown time (-1) passes only when no limit is set. A time later than now gives a negative
// age and so counts as young.
bool youngEnough(const FtpJob& job, std::time_t modified, std::time_t now) {
    const auto limit = ageLimitSeconds(job);
    return !limit || (modified >= 0 && now - modified <= *limit);
}

// Whether a file already at the destination lets the transfer go ahead.
bool mayReplace(Overwrite rule, std::optional<std::time_t> existingModified, std::time_t sourceModified) {
    if (!existingModified)
        return true;
    switch (rule) {
    case Overwrite::Always:
        return true;
    case Overwrite::IfNewer:
        return sourceModified > *existingModified;
    case Overwrite::Never:
        break;
    }
    return false;
}

// The file clock may count from another epoch than time_t, so the time goes through the system
// clock before it is compared with the server's times or with now.
std::time_t localModified(const fs::path& file) {
    const auto written = fs::last_write_time(file);
    return std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(fs::file_time_type::clock::to_sys(written)));
}

bool needsText(SourceAction action) {
    return action == SourceAction::AppendDateTime || action == SourceAction::AppendText ||
           action == SourceAction::MoveToFolder;
}

// Every text of the job the server is to get is checked before anything is sent, so a job is never stopped
// half-way over one (a file fetched, and then its source not renamed).
void checkJob(const FtpJob& job) {
    if (job.fileSpec.empty())
        throw JobError("the FTP job names no files");
    if (job.destination.empty())
        throw JobError("the FTP job has no destination folder");
    if (needsText(job.sourceAction) && job.appendText.empty())
        throw JobError(job.sourceAction == SourceAction::MoveToFolder
                           ? "the FTP job has no folder to move the sent files to"
                           : "the FTP job has no text to add to the sent files' names");
    refuseLineBreak(job.server.host, "the FTP host name \"" + job.server.host + "\"");
    refuseLineBreak(job.server.userName, "the FTP user name \"" + job.server.userName + "\"");
    // The password is left out of the message, because a JobError's text is shown in the log and
    // the notification.
    refuseLineBreak(job.server.password, "the FTP password");
    // On upload the file spec and the append text name local files and reach no FTP command; the
    // names found are checked in upload().
    if (job.direction == FtpDirection::Upload) {
        refuseLineBreak(job.destination, "the FTP folder \"" + job.destination + "\"");
        return;
    }
    refuseLineBreak(job.fileSpec, "the FTP path \"" + job.fileSpec + "\"");
    if (needsText(job.sourceAction))
        refuseLineBreak(job.appendText, job.sourceAction == SourceAction::MoveToFolder
                                            ? "the FTP folder \"" + job.appendText + "\""
                                            : "the text \"" + job.appendText + "\" to add to the names");
}

// Counts the files of one run. fail() throws the error anew with the progress added, for example
// "(2 of 5 files done before)"; skipped files are not in the first number.
class Counter {
public:
    explicit Counter(std::size_t total) : total_(total) {}
    FtpResult result;

    [[noreturn]] void fail(const JobError& error) const {
        throw JobError(std::string(error.what()) + " (" + std::to_string(result.transferred) + " of " +
                       std::to_string(total_) + " files done before)");
    }

private:
    std::size_t total_;
};

void actOnLocalSource(const fs::path& source, const FtpJob& job) {
    if (job.sourceAction == SourceAction::Leave)
        return;
    std::error_code error;
    if (job.sourceAction == SourceAction::Delete) {
        if (!fs::remove(source, error))
            throw JobError("cannot delete " + source.string() + " after sending it: " + error.message());
        return;
    }
    const fs::path target = sourceAfterTransfer(source.string(), job.sourceAction, job.appendText);
    // symlink_status does not follow links, so a link that points nowhere also counts as existing.
    // Without this test, rename would replace a file of that name.
    if (fs::exists(fs::symlink_status(target, error)))
        throw JobError("cannot rename " + source.string() + " to " + target.string() + ": it exists");
    fs::rename(source, target, error);
    if (error)
        throw JobError("cannot rename " + source.string() + " to " + target.string() + ": " + error.message());
}

FtpResult upload(const FtpJob& job, FtpClient& server, std::time_t now) {
    const std::vector<fs::path> files = matchingFiles(job.fileSpec);
    // A wildcard that matches nothing is a finished job with zero counts; a plain name that
    // matches nothing is an error.
    if (files.empty() && !hasWildcard(nameOf(job.fileSpec)))
        throw JobError("the file " + job.fileSpec + " does not exist");
    for (const fs::path& file : files)
        refuseLineBreak(file.filename().string(), "the name of " + file.string());
    Counter counter(files.size());
    for (const fs::path& file : files) {
        try {
            const std::time_t modified = localModified(file);
            const std::string target = joined(job.destination, file.filename().string());
            const auto existing = server.facts(target);
            if (!youngEnough(job, modified, now) ||
                !mayReplace(job.overwrite, existing ? std::optional(existing->modified) : std::nullopt, modified)) {
                ++counter.result.skipped;
                continue;
            }
            server.upload(file, target);
            // The server is asked again after sending. A missing file, a different size or a size
            // it does not say (-1) all throw here, before the source is touched.
            const auto sent = server.facts(target);
            const auto size = static_cast<long long>(fs::file_size(file));
            if (!sent || sent->size != size)
                throw JobError("the server holds " + (sent ? std::to_string(sent->size) : std::string("no")) +
                               " bytes of " + target + " after sending " + std::to_string(size));
            actOnLocalSource(file, job);
            ++counter.result.transferred;
        } catch (const JobError& error) {
            counter.fail(error);
        }
    }
    return counter.result;
}

void actOnRemoteSource(const std::string& source, const FtpJob& job, FtpClient& server) {
    switch (job.sourceAction) {
    case SourceAction::Leave:
        return;
    case SourceAction::Delete:
        server.remove(source);
        return;
    default:
        break;
    }
    const std::string target = sourceAfterTransfer(source, job.sourceAction, job.appendText);
    if (server.facts(target))
        throw JobError("cannot rename " + source + " to " + target + " on the FTP server: it exists");
    server.rename(source, target);
}

// Fetched beside the target and put in its place only when whole.
void fetch(const std::string& source, const RemoteFile& facts, const fs::path& target, FtpClient& server) {
    core::ReplacingFile file;
    if (const std::error_code error = file.create(target))
        throw JobError("cannot write " + target.string() + ": " + error.message());
    const long long bytes = server.download(source, file);
    // Thrown before commit(), so a short download does not take the target's place. A size the
    // server did not give is -1 and cannot match, so it ends the job here too.
    if (bytes != facts.size)
        throw JobError("received " + std::to_string(bytes) + " of the " + std::to_string(facts.size) + " bytes of " +
                       source);
    if (const std::error_code error = file.commit())
        throw JobError("cannot write " + target.string() + ": " + error.message());
    // The copy takes the server's time, so a later run under IfNewer finds equal times for an
    // unchanged file and skips it. Failing to set the time is no error, as the content is already
    // whole and in place.
    std::error_code ignored;
    if (facts.modified >= 0)
        fs::last_write_time(
            target, fs::file_time_type::clock::from_sys(std::chrono::system_clock::from_time_t(facts.modified)),
            ignored);
}

FtpResult download(const FtpJob& job, FtpClient& server, std::time_t now) {
    const fs::path destination(job.destination);
    std::error_code error;
    if (!fs::is_directory(destination, error))
        throw JobError("the destination folder " + job.destination + " does not exist");
    const std::string folder = folderOf(job.fileSpec);
    const std::string pattern = nameOf(job.fileSpec);
    std::vector<std::string> names;
    if (hasWildcard(pattern)) {
        for (const std::string& name : server.list(folder.empty() ? "." : folder))
            if (matchesWildcard(name, pattern))
                names.push_back(name);
        std::sort(names.begin(), names.end());
    } else {
        names.push_back(pattern);
    }

    for (const std::string& name : names)
        refuseLineBreak(name, "the name of " + joined(folder, name) + " on the FTP server");
    Counter counter(names.size());
    for (const std::string& name : names) {
        try {
            const std::string source = joined(folder, name);
            const auto facts = server.facts(source);
            // With a wildcard, a name without facts is passed over and counted as neither skipped
            // nor transferred, though it stays in the Counter's total.
            if (!facts) {
                if (hasWildcard(pattern))
                    continue; // a folder whose name matched
                throw JobError("the file " + source + " does not exist on the FTP server");
            }
            const fs::path target = destination / name;
            std::optional<std::time_t> existing;
            if (fs::exists(fs::symlink_status(target, error)))
                existing = localModified(target);
            if (!youngEnough(job, facts->modified, now) || !mayReplace(job.overwrite, existing, facts->modified)) {
                ++counter.result.skipped;
                continue;
            }
            fetch(source, *facts, target, server);
            actOnRemoteSource(source, job, server);
            ++counter.result.transferred;
        } catch (const JobError& error) {
            counter.fail(error);
        }
    }
    return counter.result;
}

} // namespace

// AppendDateTime works like AppendText here, as the text arrives ready made: "/out/a.txt" with
// ".sent" becomes "/out/a.txt.sent". MoveToFolder keeps only the name, so "done" gives
// "done/a.txt". Leave and Delete have to be handled before the call, since they would get the
// suffix as well.
std::string sourceAfterTransfer(const std::string& path, SourceAction action, const std::string& text) {
    if (action == SourceAction::MoveToFolder)
        return joined(text, nameOf(path));
    return path + text;
}

// The one now serves all files, so a long run does not age the later ones past the limit.
FtpResult runFtp(const FtpJob& job, std::time_t now) {
    checkJob(job);
    FtpClient server(job.server);
    return job.direction == FtpDirection::Upload ? upload(job, server, now) : download(job, server, now);
}

} // namespace dalmo
