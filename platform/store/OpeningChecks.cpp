/*
 * Decides whether a data file being opened is damaged, and remembers each finding for the life of
 * the process in one record guarded by a mutex. An opening is answered from that record where
 * possible, is noted for later while checks are put off, and otherwise runs the check on the
 * caller's own connection. The noted files are worked through afterwards on read-only connections,
 * by the same check function, so both routes fill the same record. The mutex is free while SQLite
 * reads a file, so other openings can go on meanwhile.
 */
#include "platform/store/OpeningChecks.h"

#include "platform/core/ProgramLog.h"
#include "platform/store/ErrorSink.h"
#include "platform/store/FileMessages.h"
#include "platform/store/Sqlite.h"

#include <map>
#include <mutex>
#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

namespace store {
namespace {

struct FileVersion {
    std::int64_t size = -1;
    std::int64_t modifiedNanoseconds = -1;
    friend bool operator==(const FileVersion&, const FileVersion&) = default;
};

// A file that stat cannot reach keeps the -1 defaults, which no existing file can match, as its
// size is never negative.
FileVersion versionOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {};
    // Seconds are widened to 64 bits before scaling: 12 s and 5 ns become 12000000005.
    return {info.st_size, std::int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec};
}

struct CheckedFiles {
    std::mutex mutex;
    // A path counts as sound only for the version stored with it; a new size or time calls for a
    // new check. Damage is kept without a version and is never taken back.
    std::map<std::filesystem::path, FileVersion> sound;
    std::map<std::filesystem::path, std::string> damaged;
    bool puttingOff = false;
    std::map<std::filesystem::path, std::string>
        putOff; // path -> the file's name for the user; until checked
};

CheckedFiles& checkedFiles() {
    static CheckedFiles files;
    return files;
}

// Checks the file and keeps what was found: SQLITE_CORRUPT when it is damaged, SQLITE_BUSY when it is to be
// checked again later.
int check(Connection& connection, const std::filesystem::path& path, const std::string& fileName,
          std::string& problems, bool givesWay) {
    CheckedFiles& files = checkedFiles();
    // Taken before the check, so a write that lands during it leaves an outdated version on record
    // and the next opening checks again.
    const FileVersion version = versionOf(path);
    const int result = connection.quickCheck(kOpeningCheckMilliseconds, problems, givesWay);
    std::lock_guard lock(files.mutex);
    // A file that is no database at all is refused as another program's file when its layout is read.
    if (result == SQLITE_CORRUPT) {
        const bool first = files.damaged.emplace(path, problems).second;
        if (first) {
            core::writeLog("Damaged: " + path.string() + " (" + problems + "); opened for reading only");
            showFileMessage(messages::damagedFile(fileName, path.string(), problems));
        }
        return result;
    }
    // A check cut off by its time limit is recorded like a finished one; otherwise a large file
    // would cost the full limit at each opening.
    if (result == SQLITE_OK || result == SQLITE_INTERRUPT)
        files.sound[path] = version;
    if (result == SQLITE_INTERRUPT)
        core::writeLog("Checked " + path.string() +
                       " in part only: it is too large to check whole at opening");
    return result == SQLITE_OK || result == SQLITE_INTERRUPT ? SQLITE_OK : SQLITE_BUSY;
}

// A check beside the running program gives way to its writes and starts again a moment later.
void checkBeside(const std::filesystem::path& path, const std::string& fileName,
                 const std::function<bool()>& stop) {
    constexpr auto kAgainAfter = std::chrono::milliseconds(200);
    // With 200 ms between them, 150 attempts give a busy file about 30 seconds of pauses, plus the
    // time of the checks themselves.
    constexpr int kAttempts = 150;
    for (int attempt = 0; attempt < kAttempts && !(stop && stop()); ++attempt) {
        Connection connection(path, SQLITE_OPEN_READONLY);
        std::string problems;
        if (connection.openResult() != SQLITE_OK ||
            check(connection, path, fileName, problems, true) != SQLITE_BUSY)
            return;
        std::this_thread::sleep_for(kAgainAfter);
    }
    core::writeLog("Not checked yet: " + path.string() + "; its next opening checks it");
}

} // namespace

bool openingCheckFindsDamage(Connection& connection, const std::filesystem::path& path,
                             const std::string& fileName, std::string& problems) {
    CheckedFiles& files = checkedFiles();
    {
        std::lock_guard lock(files.mutex);
        if (const auto known = files.sound.find(path);
            known != files.sound.end() && known->second == versionOf(path))
            return false;
        if (const auto known = files.damaged.find(path); known != files.damaged.end()) {
            problems = known->second;
            return true;
        }
        // One put off is checked beside the program already, or will be.
        if (files.putOff.contains(path))
            return false;
        if (files.puttingOff) {
            // The caller is told "no damage" for now and may go on with the file.
            files.putOff.emplace(path, fileName);
            return false;
        }
    }
    return check(connection, path, fileName, problems, false) == SQLITE_CORRUPT;
}

bool isKnownDamaged(const std::filesystem::path& path) {
    CheckedFiles& files = checkedFiles();
    std::lock_guard lock(files.mutex);
    return files.damaged.contains(path);
}

void putOffOpeningChecks() {
    CheckedFiles& files = checkedFiles();
    std::lock_guard lock(files.mutex);
    files.puttingOff = true;
}

void runPutOffOpeningChecks(const std::function<bool()>& stop) {
    CheckedFiles& files = checkedFiles();
    std::map<std::filesystem::path, std::string> noted;
    {
        std::lock_guard lock(files.mutex);
        files.puttingOff = false;
        // Copied so that the loop runs without the mutex. Each entry stays in putOff until its
        // turn is over, which keeps an opening in the meantime from starting a second check.
        noted = files.putOff;
    }
    for (const auto& [path, fileName] : noted) {
        checkBeside(path, fileName, stop);
        std::lock_guard lock(files.mutex);
        files.putOff.erase(path);
    }
}

} // namespace store
