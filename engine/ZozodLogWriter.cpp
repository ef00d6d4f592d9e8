#include "engine/ZozodLogWriter.h"

#include "data/Alarms.h"
#include "data/Dictionary.h"
#include "data/ZozodLog.h"
#include "platform/core/Clock.h"
#include "platform/store/FieldsByName.h"
#include "settings/Globals.h"

#include <array>

namespace {

constexpr int kPurgePortion = 101;

struct LogTexts {
    std::string_view firing;
    std::string_view test;
};

constexpr std::array<LogTexts, 13> kLogTexts{{
    {"Display Note", "Test Display Note"},
    {"Ran Program", "Test Run Program"},
    {"Play Sound", "Test Play Sound"},
    {"Send Email", "Test Send Email"},
    {"Backup", "Test Backup"},
    {"Speak", "Test Speak"},
    {"Say Time", "Test Say Time"},
    {"FTP", "Test FTP"},
    {"Shutdown computer", "Test shutdown"},
    {"Restart computer", "Test restart"},
    {"Log Off computer", "Test log off"},
    {"Open File", "Test Open File"},
    {"Open Web Page", "Test Open Web Page"},
}};

} // namespace

std::string_view ActionLogText(int action, bool testing) {
    if (action < 0 || action >= static_cast<int>(kLogTexts.size()))
        return {};
    return testing ? kLogTexts[action].test : kLogTexts[action].firing;
}

bool LoggingZozods() {
    return lockGlobals()->settings.FgDoNotLogAlarms != 1;
}

ZozodLog ZozodLogEntry(const Alarms& alarm, std::string_view text) {
    auto& log = Access<ZozodLog>();
    (void)log.primeRecord(); // the log numbers nothing: priming only fills the buffer
    store::copyFieldsByName(alarm, log.record());
    // The entry records what was done, not how the alarm shows: these two are the log's own and stay 0,
    // whatever fields of the same name the alarm has.
    log.record().FgPopUpNote = 0;
    log.record().ImportedZozodLogRecID = 0;
    const core::DateTime now = core::now();
    log.record().LogDate = now.date;
    log.record().LogTime = now.time;
    log.record().LogDesc = text;
    return log.record();
}

bool WriteZozodLog(std::string_view text) {
    bool written = true;
    if (LoggingZozods()) {
        auto& log = Access<ZozodLog>();
        log.record() = ZozodLogEntry(Access<Alarms>().record(), text);
        written = log.insert() == store::Status::Ok;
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
