/*
 * Keeps a single record on disk that tells the next start which occurrence was about to fire or
 * had fired. ArmFiring writes it ahead of time and waits for the disk; MarkFiring then turns it
 * into a fired mark, and DisarmFiring or ClearFiringMark blanks it. The armed occurrence is also
 * held in memory under a mutex, together with the file's path, so a mark made in another data
 * folder does not count. After a stop, TakeMarkedFiring reads the record and moves the alarm on if
 * it still stands at that occurrence.
 */
#include "engine/FiringMark.h"

#include "data/Alarms.h"
#include "data/Dictionary.h"
#include "data/ZozodLog.h"
#include "engine/CalcNextZozodDate.h"
#include "engine/ReadZozod.h"
#include "engine/TakenOccurrences.h"
#include "engine/ZozodLogWriter.h"
#include "platform/core/ProgramLog.h"
#include "platform/os/BootId.h"
#include "platform/store/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>

namespace {

constexpr std::string_view kFileName = "belltide.firing";
// Always this long, written in place: a sync then writes the block and no file-system journal.
constexpr std::size_t kRecordSize = 64;
using Record = std::array<char, kRecordSize>;
// Enough of the boot id to tell two boots apart.
constexpr std::size_t kBootTagLength = 8;

std::filesystem::path markFile() {
    return store::dataFolder() / kFileName;
}

std::string bootTag() {
    return os::bootId().substr(0, kBootTagLength);
}

// The occurrence this program armed and has not fired, with the file that holds its mark.
struct Armed {
    std::mutex mutex;
    std::optional<FiringMark> mark;
    std::filesystem::path file;
};
Armed& armed() {
    static Armed state;
    return state;
}

// Forgets the armed occurrence (the file is about to hold another mark); true when it was `mark`'s.
bool forgetArmed(const FiringMark* mark) {
    Armed& state = armed();
    std::lock_guard lock(state.mutex);
    // Alarm, due time and file must all agree. With a null mark the answer is false, but the armed
    // occurrence is forgotten all the same.
    const bool was = state.mark && mark && state.file == markFile() && state.mark->zozodNo == mark->zozodNo &&
                     state.mark->due == mark->due;
    state.mark.reset();
    return was;
}

// A new file's name is stored in its folder, which syncing the file alone need not bring to disk.
bool syncFolder(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

bool writeRecord(const Record& record, bool sync) {
    const std::filesystem::path file = markFile();
    // Opened without truncation, so the old record keeps its place and length until the new one
    // overwrites it.
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    struct stat before {};
    // An empty file counts as new, including one left by an earlier attempt that wrote nothing.
    const bool created = ::fstat(descriptor, &before) == 0 && before.st_size == 0;
    bool written =
        ::pwrite(descriptor, record.data(), record.size(), 0) == static_cast<ssize_t>(record.size());
    if (written && sync)
        written = ::fdatasync(descriptor) == 0 && (!created || syncFolder(file.parent_path()));
    ::close(descriptor);
    return written;
}

// Blanking replaces deletion: the file keeps its length, and readStored finds no number in it and
// reports no mark.
Record blankRecord() {
    Record blank;
    blank.fill(' ');
    blank.back() = '\n';
    return blank;
}

std::optional<Record> recordOf(const FiringMark& mark) {
    Record record = blankRecord();
    // The text looks like "12 80000 3000 80000 3000 A 1a2b3c4d", followed by blanks up to the
    // closing newline.
    const int length = std::snprintf(record.data(), record.size(), "%d %d %d %d %d %c %s", mark.zozodNo,
                                     mark.due.date, mark.due.time, mark.logged.date, mark.logged.time,
                                     mark.armed ? 'A' : 'F', bootTag().c_str());
    // snprintf returns the length it needed, so this refuses a mark that would have been cut
    // short.
    if (length <= 0 || static_cast<std::size_t>(length) >= record.size())
        return std::nullopt;
    // Replaces the zero byte snprintf put at the end, so the whole record stays plain text.
    record[static_cast<std::size_t>(length)] = ' ';
    return record;
}

struct StoredMark {
    FiringMark mark;
    std::string boot; // empty in a mark written before marks were armed: a fired one
};

std::optional<StoredMark> readStored() {
    std::FILE* in = std::fopen(markFile().c_str(), "re");
    if (!in)
        return std::nullopt;
    StoredMark stored;
    FiringMark& mark = stored.mark;
    const int read = std::fscanf(in, "%d %d %d %d %d", &mark.zozodNo, &mark.due.date, &mark.due.time,
                                 &mark.logged.date, &mark.logged.time);
    char state = 'F';
    std::array<char, 16> boot{};
    // The five numbers alone make a valid mark, which then counts as fired. The limit of 15 leaves
    // room for the terminating zero in the 16 characters.
    if (read == 5 && std::fscanf(in, " %c %15s", &state, boot.data()) == 2)
        stored.boot = boot.data();
    std::fclose(in);
    mark.armed = state == 'A';
    return read == 5 ? std::optional(stored) : std::nullopt;
}

} // namespace

bool ArmFiring(std::int32_t zozodNo, core::DateTime due) {
    const FiringMark mark{zozodNo, due, due, true};
    // The due time also stands in as the log time, to be used if the machine stops before the real
    // firing time is known.
    const std::optional<Record> record = recordOf(mark);
    (void)forgetArmed(nullptr);
    // The old armed state is already forgotten here, so a failed write leaves nothing armed. The
    // new one is set only once the record is on disk.
    if (bootTag().size() != kBootTagLength || !record || !writeRecord(*record, true))
        return false;
    Armed& state = armed();
    std::lock_guard lock(state.mutex);
    state.mark = mark;
    state.file = markFile();
    return true;
}

bool FiringArmed(core::DateTime due) {
    Armed& state = armed();
    std::lock_guard lock(state.mutex);
    // Compares the due time and the file but not the alarm number.
    return state.mark && state.mark->due == due && state.file == markFile();
}

bool MarkFiring(const FiringMark& mark) {
    const std::optional<Record> record = recordOf({mark.zozodNo, mark.due, mark.logged, false});
    const bool armedAhead = forgetArmed(&mark);
    // An occurrence armed ahead needs no wait for the disk. If only the program stops, the system
    // still holds this record; if the machine stops and the armed record survives instead, its old
    // boot tag makes TakeMarkedFiring treat it as fired too.
    return record && writeRecord(*record, !armedAhead);
}

void DisarmFiring() {
    Armed& state = armed();
    {
        std::lock_guard lock(state.mutex);
        // With nothing armed the file is left alone, as it may hold a fired mark that is still
        // needed.
        if (!state.mark || state.file != markFile())
            return;
        // Forgotten inside the inner block, so the mutex is free again before the slow synced
        // write. That write is synced because an armed mark surviving a machine stop would be
        // taken as a firing.
        state.mark.reset();
    }
    (void)writeRecord(blankRecord(), true);
}

void ClearFiringMark() {
    (void)forgetArmed(nullptr);
    (void)writeRecord(blankRecord(), false);
}

std::optional<FiringMark> ReadFiringMark() {
    const std::optional<StoredMark> stored = readStored();
    return stored ? std::optional(stored->mark) : std::nullopt;
}

void TakeMarkedFiring() {
    const std::optional<StoredMark> stored = readStored();
    if (!stored)
        return;
    const FiringMark& mark = stored->mark;
    // The boot tag tells a stopped program from a stopped machine. After a new boot the fired mark
    // may have been lost unsynced, so an armed one is taken as fired rather than risk firing
    // twice.
    if (mark.armed && stored->boot == bootTag()) {
        // The program stopped before the armed occurrence fired, the machine did not: it fires as missed.
        ClearFiringMark();
        return;
    }
    auto& alarms = Access<Alarms>();
    // An alarm that is gone, done or no longer set for the marked time has nothing to catch up;
    // only the mark is cleared.
    if (ReadZozod(mark.zozodNo) && alarms.record().FgDone == 0 &&
        alarms.record().NextZozodDate == mark.due.date && alarms.record().AtTime == mark.due.time) {
        // The move and its log entry are gathered in one TakenOccurrence, so they are handed over
        // together.
        TakenOccurrence taken{alarms.position(), alarms.version(), alarms.record(), {}};
        taken.moved.FgDone = 1;
        (void)MoveToNextOccurrence(taken.moved);
        if (const std::string_view text = ActionLogText(taken.moved.Action, false);
            LoggingZozods() && !text.empty()) {
            ZozodLog entry = ZozodLogEntry(taken.moved, text);
            // The entry shows the time kept in the mark, not the time of this start.
            entry.LogDate = mark.logged.date;
            entry.LogTime = mark.logged.time;
            taken.entries.push_back(entry);
        }
        core::writeLog("Alarm " + std::to_string(mark.zozodNo) +
                       (mark.armed ? " was about to fire when the machine stopped; it is taken as fired"
                                   : " had fired when the program stopped before writing it") +
                       ", moved on and logged now");
        // Only Held keeps the mark, for another try; with any other outcome it is cleared below.
        if (TakeOccurrence(taken).outcome == TakeOutcome::Held)
            return; // the mark stays until the files take it
    }
    ClearFiringMark();
}
