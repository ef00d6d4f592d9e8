#include "engine/TakenOccurrences.h"

#include "data/Dictionary.h"
#include "platform/core/ProgramLog.h"
#include "platform/store/DataFolder.h"
#include "platform/store/ErrorSink.h"
#include "platform/store/Sqlite.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>

namespace {

struct Held {
    std::mutex mutex;
    std::filesystem::path folder; // the data folder whose files they belong to
    std::map<std::int32_t, TakenOccurrence> moves; // by alarm; each without entries
    std::vector<ZozodLog> entries;                   // oldest first
    std::atomic<bool> any = false;
    bool couldNotWrite = false; // some were held because the files could not take them
    std::map<std::int32_t, core::DateTime> firingEntries;
};

void keepAny(Held& state) {
    state.any = !state.moves.empty() || !state.entries.empty();
}

// The held occurrences of the current data folder, the lock taken: those of a folder the program left are
// forgotten (with a line in the program log), never written into another folder's files.
class Current {
public:
    Current() : lock_(state().mutex) {
        Held& held = state();
        const std::filesystem::path folder = store::dataFolder();
        if (held.folder == folder)
            return;
        if (held.any)
            core::writeLog("Left unwritten with the data folder " + held.folder.string() + ": " +
                           std::to_string(held.moves.size()) + " alarm moves, " +
                           std::to_string(held.entries.size()) + " log entries");
        held.folder = folder;
        held.moves.clear();
        held.entries.clear();
        held.firingEntries.clear();
        held.couldNotWrite = false;
        keepAny(held);
    }
    Held* operator->() const { return &state(); }
    Held& operator*() const { return state(); }

    static Held& state() {
        static Held held;
        return held;
    }

private:
    std::lock_guard<std::mutex> lock_;
};

// Never waits for another program, and never tells the user: the caller holds what was not written.
class QuietWrite {
public:
    QuietWrite() {
        Access<Alarms>().setBusyWait(0);
        Access<ZozodLog>().setBusyWait(0);
    }
    ~QuietWrite() {
        Access<Alarms>().setBusyWait(store::kBusyTimeoutMilliseconds);
        Access<ZozodLog>().setBusyWait(store::kBusyTimeoutMilliseconds);
    }
    QuietWrite(const QuietWrite&) = delete;
    QuietWrite& operator=(const QuietWrite&) = delete;

    // What kept the write from being made, in the file layer's words.
    std::string reason() const {
        const auto& kept = messages_.kept();
        std::string text = kept.empty() ? Access<Alarms>().errorText() : kept.back().text;
        std::replace(text.begin(), text.end(), '|', ' ');
        return text;
    }

private:
    store::QuietFileMessages messages_;
};

// SQLite's words for a file that another connection holds.
bool busy(const std::string& reason) {
    return reason.find("database is locked") != std::string::npos;
}

// Moves the alarms and adds the entries in one commit of both files (of the alarms file alone when there is
// no entry). Superseded, with the alarms changed or deleted since they were read in `superseded`, writes
// nothing. A log that refuses every write (damaged, or open for reading only) does not keep the alarms from
// being moved: the entries are then left out (`entriesWritten` false) and stay held, or an alarm that fired
// would fire again after the program's next start.
TakeResult writeTogether(const std::vector<const TakenOccurrence*>& moves, const std::vector<ZozodLog>& entries,
                         std::vector<std::int32_t>& superseded, bool& entriesWritten) {
    auto& alarms = Access<Alarms>();
    auto& log = Access<ZozodLog>();
    QuietWrite quiet;
    const auto heldBack = [&quiet] {
        TakeResult result{.outcome = TakeOutcome::Held, .reason = quiet.reason()};
        result.busy = busy(result.reason);
        return result;
    };
    entriesWritten = !entries.empty() && !log.refusesWrites();
    if (!entriesWritten && moves.empty())
        return {.outcome = TakeOutcome::Held, .reason = log.errorText()};
    store::Transaction transaction = entriesWritten ? alarms.transaction(log) : alarms.transaction();
    if (!transaction.began())
        return heldBack();
    for (const TakenOccurrence* move : moves) {
        const store::Status read = alarms.fetchPosition(move->position);
        if (read == store::Status::NotFound || (read == store::Status::Ok && alarms.version() != move->version)) {
            superseded.push_back(move->moved.ZozodNo);
            continue;
        }
        if (read != store::Status::Ok)
            return heldBack();
        if (!superseded.empty())
            continue; // nothing is written; the rest are only looked at
        alarms.record() = move->moved;
        if (alarms.change() != store::Status::Ok)
            return heldBack();
    }
    if (!superseded.empty())
        return {.outcome = TakeOutcome::Superseded};
    for (const ZozodLog& entry : entriesWritten ? entries : std::vector<ZozodLog>{}) {
        log.record() = entry;
        if (log.insertWithin(transaction) != store::Status::Ok)
            return heldBack();
    }
    if (transaction.commit() != store::Status::Ok)
        return heldBack();
    return {.outcome = TakeOutcome::Written};
}

void hold(Held& state, const TakenOccurrence& taken) {
    auto [place, added] = state.moves.try_emplace(taken.moved.ZozodNo, taken);
    if (!added)
        place->second.moved = taken.moved; // the version stays the one the first held take read
    place->second.entries.clear();
    state.entries.insert(state.entries.end(), taken.entries.begin(), taken.entries.end());
    keepAny(state);
}

} // namespace

TakeResult TakeOccurrence(const TakenOccurrence& taken) {
    Current current;
    Held& state = *current;
    // An alarm held already is only moved on in memory: its file still has the version that holding began
    // with, and the held occurrences are written in their order.
    if (state.moves.contains(taken.moved.ZozodNo)) {
        hold(state, taken);
        return {.outcome = TakeOutcome::Held};
    }
    std::vector<std::int32_t> superseded;
    bool entriesWritten = false;
    const TakeResult result = writeTogether({&taken}, taken.entries, superseded, entriesWritten);
    if (result.outcome == TakeOutcome::Held) {
        hold(state, taken);
        state.couldNotWrite = true;
    } else if (result.outcome == TakeOutcome::Written && !entriesWritten) {
        state.entries.insert(state.entries.end(), taken.entries.begin(), taken.entries.end());
        state.couldNotWrite = true;
        keepAny(state);
    }
    return result;
}

void HoldForAction(const TakenOccurrence& taken) {
    Current current;
    hold(*current, taken);
}

TakeResult WriteHeldOccurrences() {
    Current current;
    Held& state = *current;
    if (!state.any)
        return {};
    std::vector<const TakenOccurrence*> moves;
    for (const auto& [zozodNo, move] : state.moves)
        moves.push_back(&move);
    std::vector<std::int32_t> superseded;
    bool entriesWritten = false;
    TakeResult result = writeTogether(moves, state.entries, superseded, entriesWritten);
    if (result.outcome == TakeOutcome::Superseded) {
        for (const std::int32_t zozodNo : superseded) {
            core::writeLog("Alarm " + std::to_string(zozodNo) +
                           " was saved or deleted while its move was held; what was saved stands");
            state.moves.erase(zozodNo);
        }
        moves.clear();
        for (const auto& [zozodNo, move] : state.moves)
            moves.push_back(&move);
        superseded.clear();
        result = writeTogether(moves, state.entries, superseded, entriesWritten);
    }
    if (result.outcome != TakeOutcome::Written) {
        state.couldNotWrite = true;
        return result;
    }
    if (state.couldNotWrite)
        core::writeLog("The alarms held in memory were written: " + std::to_string(state.moves.size()) +
                       " moved on, " + std::to_string(entriesWritten ? state.entries.size() : 0) +
                       " log entries");
    state.couldNotWrite = !entriesWritten && !state.entries.empty();
    state.moves.clear();
    if (entriesWritten)
        state.entries.clear();
    keepAny(state);
    if (state.any)
        return {.outcome = TakeOutcome::Held, .reason = Access<ZozodLog>().errorText()};
    return {};
}

bool AnyOccurrenceHeld() {
    return Current::state().any && Current()->any;
}

std::vector<TakenOccurrence> HeldMoves() {
    Current current;
    std::vector<TakenOccurrence> moves;
    for (const auto& [zozodNo, move] : current->moves)
        moves.push_back(move);
    return moves;
}

bool ChangeHeldMove(std::int32_t zozodNo, const std::function<void(Alarms&)>& change) {
    Current current;
    const auto found = current->moves.find(zozodNo);
    if (found == current->moves.end())
        return false;
    change(found->second.moved);
    return true;
}

std::optional<core::DateTime> TakeFiringEntry(std::int32_t zozodNo) {
    Current current;
    Held& state = *current;
    const auto found = state.firingEntries.find(zozodNo);
    if (found == state.firingEntries.end())
        return std::nullopt;
    const core::DateTime logged = found->second;
    state.firingEntries.erase(found);
    return logged;
}

void NoteFiringEntry(std::int32_t zozodNo, core::DateTime logged) {
    Current()->firingEntries[zozodNo] = logged;
}

void RelabelFiringEntry(std::int32_t zozodNo, core::DateTime logged, std::string_view text) {
    const auto isIt = [&](const ZozodLog& entry) {
        return entry.ZozodNo == zozodNo && entry.LogDate == logged.date && entry.LogTime == logged.time;
    };
    {
        Current current;
        Held& state = *current;
        const auto found = std::find_if(state.entries.rbegin(), state.entries.rend(), isIt);
        if (found != state.entries.rend()) {
            found->LogDesc = text;
            return;
        }
    }
    // The entry keeps its firing text when the log cannot take the change now; the action's failure was told.
    const store::QuietFileMessages quiet;
    auto& log = Access<ZozodLog>();
    log.record().ZozodNo = zozodNo;
    log.record().LogDate = logged.date;
    log.record().LogTime = logged.time;
    if (log.fetch(ZozodLog::KEYTaskNoLogDateLogTime) != store::Status::Ok)
        return;
    log.record().LogDesc = text;
    (void)log.change();
}
