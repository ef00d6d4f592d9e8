#include "engine/ZozodLogWriter.h"

#include "data/Alarms.h"
#include "data/Dictionary.h"
#include "data/ZozodLog.h"
#include "platform/core/Clock.h"
#include "platform/store/FieldsByName.h"
#include "settings/Globals.h"

namespace {

constexpr int kPurgePortion = 101;

} // namespace

bool WriteZozodLog(std::string_view text) {
    const bool logging = lockGlobals()->settings.FgDoNotLogAlarms != 1;
    bool written = true;
    if (logging) {
        auto& log = Access<ZozodLog>();
        written = log.primeRecord() == store::Status::Ok;
        if (written) {
            store::copyFieldsByName(Access<Alarms>().record(), log.record());
            const core::DateTime now = core::now();
            log.record().LogDate = now.date;
            log.record().LogTime = now.time;
            log.record().LogDesc = text;
            written = log.insert() == store::Status::Ok;
        }
    }
    PurgeZozodLog();
    return written;
}

void PurgeZozodLog() {
    const std::int32_t maxDays = lockGlobals()->settings.MaxDaysInLog;
    if (maxDays <= 0)
        return;
    auto& log = Access<ZozodLog>();
    const core::DayNumber today = core::today();
    if (log.setOrder(ZozodLog::KEYLogDateLogTime) != store::Status::Ok)
        return;
    // The key runs newest first, so reading backwards from its end gives the oldest entry first.
    for (int deleted = 0; deleted < kPurgePortion; ++deleted) {
        if (log.previous() != store::Status::Ok || std::int64_t{today} - log.record().LogDate <= maxDays)
            return;
        if (log.deleteRecord() != store::Status::Ok)
            return;
    }
}
