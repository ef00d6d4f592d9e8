/*
 * Takes over the entries of an earlier version's log that fall within a range of dates and belong
 * to alarms already taken over. open() first loads two lookups from the current files, old alarm
 * numbers to new ones and the old entry positions stored before, then places the reading on the
 * newest entry of the range. Each step() walks back in time inside one transaction, and finish()
 * closes the old log.
 */
#include "exchange/earlier/OldLogImport.h"

#include "data/Alarms.h"
#include "data/Dictionary.h"
#include "data/PreviousVersionLogs.h"
#include "data/ZozodLog.h"
#include "exchange/earlier/OldRecordMapping.h"
#include "platform/core/ProgramLog.h"
#include "platform/framework/Process.h"

#include <limits>
#include <unordered_map>
#include <unordered_set>

using store::Status;

namespace {

template <class OldEntry> class OldLogImportOf final : public ImportSteps {
public:
    OldLogImportOf(core::DayNumber fromDate, core::DayNumber toDate) : from_(fromDate), to_(toDate) {}

    Status open(const std::filesystem::path& oldLog) {
        auto& old = Access<OldEntry>();
        if (const Status status = old.open(oldLog); status != Status::Ok)
            return status;
        opened_ = true;
        readImportedAlarms();
        readImportedEntries();
        old.record() = OldEntry{};
        // The latest possible time takes in the whole of the To date. With From 100, To 110 and
        // entries on days 112, 108, 103 and 99, the reading starts at 108, which becomes newest_,
        // goes on to 103 and stops at 99. A From after To leaves pending_ false, and nothing is
        // taken over.
        old.record().LogDate = to_;
        old.record().LogTime = std::numeric_limits<std::int32_t>::max();
        pending_ = from_ <= to_ && old.setPosition(OldEntry::KEYLogDateLogTime) == Status::Ok && readNext();
        if (pending_)
            newest_ = old.record().LogDate;
        return Status::Ok;
    }

    bool step(int records) override {
        auto& log = Access<ZozodLog>();
        auto transaction = log.transaction();
        std::uint32_t stored = 0;
        for (int i = 0; i < records && pending_; ++i) {
            if (importOne())
                ++stored;
            pending_ = readNext();
        }
        // Counted only once committed: a step of 50 that skips 12 entries adds 38, and one whose
        // commit fails adds none.
        if (transaction.commit() == Status::Ok) {
            imported_ += stored;
        } else {
            // Nothing of the step was kept: its entries are free to be taken over again.
            taken_.clear();
            readImportedEntries();
        }
        return pending_;
    }

    // The reading runs from the newest entry in the range back to the from date.
    int percent() const override {
        return pending_ ? fw::stepPercentage(newest_, from_, Access<OldEntry>().record().LogDate) : 100;
    }
    std::uint32_t imported() const override { return imported_; }

    void finish() override {
        if (std::exchange(opened_, false))
            Access<OldEntry>().close();
    }

private:
    // Entries come newest first, so the first one before the From date ends the reading.
    bool readNext() {
        auto& old = Access<OldEntry>();
        return old.next() == Status::Ok && old.record().LogDate >= from_;
    }

    // Old alarm number -> the current alarm taken over from it, read once: the log holds many entries of
    // each alarm.
    void readImportedAlarms() {
        auto& alarms = Access<Alarms>();
        if (alarms.setOrder(Alarms::KeyImportedZozodNo) != Status::Ok)
            return;
        // Alarms with an ImportedZozodNo of 0 are passed over; if two carry the same old number,
        // the first one read is kept.
        while (alarms.next() == Status::Ok)
            if (alarms.record().ImportedZozodNo != 0)
                alarms_.try_emplace(alarms.record().ImportedZozodNo, alarms.record().ZozodNo);
    }

    void readImportedEntries() {
        auto& log = Access<ZozodLog>();
        log.record() = ZozodLog{};
        // Starting at 1 passes over the entries with 0, which hold no old position.
        log.record().ImportedZozodLogRecID = 1;
        if (log.setPosition(ZozodLog::KEYImportedRecId) != Status::Ok)
            return;
        while (log.next() == Status::Ok)
            taken_.insert(log.record().ImportedZozodLogRecID);
    }

    bool importOne() {
        auto& old = Access<OldEntry>();
        // If old alarm 12 now has number 57, its entries are stored under 57; entries of alarms
        // that were not taken over are skipped.
        const auto alarm = alarms_.find(old.record().ZozodNo);
        if (alarm == alarms_.end())
            return false;
        const std::int64_t position = old.position();
        if (position > std::numeric_limits<std::int32_t>::max()) {
            core::writeLog("An old log entry lies beyond the positions the log can note; it is left out");
            return false;
        }
        // The position in the old file is the entry's identity; kept with the new entry, it lets a
        // later import skip it.
        const auto recId = static_cast<std::int32_t>(position);
        if (taken_.contains(recId))
            return false;
        auto& log = Access<ZozodLog>();
        log.record() = ZozodLog{};
        if (log.primeRecord(false) != Status::Ok)
            return false;
        CopyOldLogEntry(old.record(), alarm->second, log.record());
        log.record().ImportedZozodLogRecID = recId;
        if (log.insert() != Status::Ok)
            return false;
        // Noted only after the insert, so an entry that failed is not taken for stored.
        taken_.insert(recId);
        return true;
    }

    core::DayNumber from_;
    core::DayNumber to_;
    core::DayNumber newest_ = 0;
    bool opened_ = false;
    bool pending_ = false;
    std::unordered_map<std::int32_t, std::int32_t> alarms_;
    std::unordered_set<std::int32_t> taken_;
    std::uint32_t imported_ = 0;
};

template <class OldEntry>
OldFilesOpened openFor(const std::filesystem::path& oldLog, core::DayNumber fromDate, core::DayNumber toDate) {
    auto import = std::make_unique<OldLogImportOf<OldEntry>>(fromDate, toDate);
    const Status status = import->open(oldLog);
    if (status != Status::Ok)
        return {nullptr, status};
    return {std::move(import), Status::Ok};
}

} // namespace

OldFilesOpened OpenOldLogImport(int version, const std::filesystem::path& oldLog, core::DayNumber fromDate,
                                core::DayNumber toDate) {
    // A version other than these three is refused before a file is opened.
    switch (version) {
    case 2:
        return openFor<v2ZozodLog>(oldLog, fromDate, toDate);
    case 3:
        return openFor<V3ZozodLog>(oldLog, fromDate, toDate);
    case 4:
        return openFor<V4ZozodLog>(oldLog, fromDate, toDate);
    default:
        return {nullptr, Status::Failed};
    }
}
