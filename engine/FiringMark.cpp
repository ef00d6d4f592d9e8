#include "engine/FiringMark.h"

#include "data/Alarms.h"
#include "data/Dictionary.h"
#include "data/ZozodLog.h"
#include "engine/CalcNextZozodDate.h"
#include "engine/ReadZozod.h"
#include "engine/TakenOccurrences.h"
#include "engine/ZozodLogWriter.h"
#include "platform/core/ProgramLog.h"
#include "platform/store/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>

namespace {

constexpr std::string_view kFileName = "belltide.firing";
// Always this long, written in place: a sync then writes the block and no file-system journal.
constexpr std::size_t kRecordSize = 64;
using Record = std::array<char, kRecordSize>;

std::filesystem::path markFile() {
    return store::dataFolder() / kFileName;
}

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
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    struct stat before {};
    const bool created = ::fstat(descriptor, &before) == 0 && before.st_size == 0;
    bool written =
        ::pwrite(descriptor, record.data(), record.size(), 0) == static_cast<ssize_t>(record.size());
    if (written && sync)
        written = ::fdatasync(descriptor) == 0 && (!created || syncFolder(file.parent_path()));
    ::close(descriptor);
    return written;
}

} // namespace

bool MarkFiring(const FiringMark& mark) {
    Record record;
    record.fill(' ');
    const int length = std::snprintf(record.data(), record.size(), "%d %d %d %d %d", mark.zozodNo,
                                     mark.due.date, mark.due.time, mark.logged.date, mark.logged.time);
    if (length <= 0 || static_cast<std::size_t>(length) >= record.size())
        return false;
    record[static_cast<std::size_t>(length)] = ' ';
    record.back() = '\n';
    return writeRecord(record, true);
}

void ClearFiringMark() {
    Record blank;
    blank.fill(' ');
    blank.back() = '\n';
    (void)writeRecord(blank, false);
}

std::optional<FiringMark> ReadFiringMark() {
    std::FILE* in = std::fopen(markFile().c_str(), "re");
    if (!in)
        return std::nullopt;
    FiringMark mark;
    const int read = std::fscanf(in, "%d %d %d %d %d", &mark.zozodNo, &mark.due.date, &mark.due.time,
                                 &mark.logged.date, &mark.logged.time);
    std::fclose(in);
    return read == 5 ? std::optional(mark) : std::nullopt;
}

void TakeMarkedFiring() {
    const std::optional<FiringMark> mark = ReadFiringMark();
    if (!mark)
        return;
    auto& alarms = Access<Alarms>();
    if (ReadZozod(mark->zozodNo) && alarms.record().FgDone == 0 &&
        alarms.record().NextZozodDate == mark->due.date && alarms.record().AtTime == mark->due.time) {
        TakenOccurrence taken{alarms.position(), alarms.version(), alarms.record(), {}};
        taken.moved.FgDone = 1;
        (void)MoveToNextOccurrence(taken.moved);
        if (const std::string_view text = ActionLogText(taken.moved.Action, false);
            LoggingZozods() && !text.empty()) {
            ZozodLog entry = ZozodLogEntry(taken.moved, text);
            entry.LogDate = mark->logged.date;
            entry.LogTime = mark->logged.time;
            taken.entries.push_back(entry);
        }
        core::writeLog(
            "Alarm " + std::to_string(mark->zozodNo) +
            " had fired when the program stopped before writing it; it is moved on and logged now");
        if (TakeOccurrence(taken).outcome == TakeOutcome::Held)
            return; // the mark stays until the files take it
    }
    ClearFiringMark();
}
