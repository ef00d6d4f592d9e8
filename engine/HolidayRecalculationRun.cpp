#include "engine/HolidayRecalculationRun.h"

#include "data/Alarms.h"
#include "data/Dictionary.h"
#include "engine/BusinessDayRecalculation.h"
#include "engine/GetNextZozod.h"
#include "settings/Globals.h"

#include <algorithm>
#include <optional>
#include <vector>

HolidayRecalculationRun::HolidayRecalculationRun(HolidayOrWeekendTest isOff) : isOff_(std::move(isOff)) {}

int HolidayRecalculationRun::percent() const {
    if (ended_)
        return 100;
    if (lastNumber_ <= firstNumber_)
        return 0;
    const double share = double(currentNumber_ - firstNumber_) / double(lastNumber_ - firstNumber_);
    return std::clamp(static_cast<int>(share * 100), 0, 100);
}

bool HolidayRecalculationRun::processBatch(int count) {
    auto& alarms = Access<Alarms>();
    if (!started_) {
        started_ = true;
        if (alarms.setOrder(Alarms::KeyZozodNo) != store::Status::Ok) {
            ended_ = true;
            return false;
        }
        if (alarms.previous() == store::Status::Ok)
            lastNumber_ = alarms.record().ZozodNo;
        (void)alarms.setOrder(Alarms::KeyZozodNo);
        if (alarms.next() == store::Status::Ok)
            firstNumber_ = alarms.record().ZozodNo;
        (void)alarms.setOrder(Alarms::KeyZozodNo);
    }
    if (ended_)
        return false;
    // The alarms to move are noted while the batch is read and written after it, in one commit: a write in
    // the middle of the read would make the read start over, and a commit for each alarm would make a large
    // pass crawl.
    std::vector<std::int64_t> toWrite;
    for (int i = 0; i < count; ++i) {
        if (alarms.next() != store::Status::Ok) {
            ended_ = true;
            break;
        }
        ++read_;
        currentNumber_ = alarms.record().ZozodNo;
        Alarms copy = alarms.record();
        if (RecalculateBusinessDayAlarm(copy, isOff_).write)
            toWrite.push_back(alarms.position());
    }
    if (!toWrite.empty()) {
        const std::int32_t lastNumber = alarms.record().ZozodNo;
        auto writes = alarms.transaction();
        for (const std::int64_t position : toWrite)
            recalculate(position);
        if (writes.began())
            (void)writes.commit();
        // The next batch goes on after the last alarm read (alarm numbers are unique).
        alarms.record().ZozodNo = lastNumber + 1;
        if (!ended_ && alarms.setPosition(Alarms::KeyZozodNo) != store::Status::Ok)
            ended_ = true;
    }
    return !ended_;
}

void HolidayRecalculationRun::recalculate(std::int64_t position) {
    auto& alarms = Access<Alarms>();
    if (alarms.fetchPosition(position) != store::Status::Ok)
        return; // deleted meanwhile
    const core::DayNumber before = alarms.record().NextZozodDate;
    const BusinessDayRecalculation result = RecalculateBusinessDayAlarm(alarms.record(), isOff_);
    if (result.write && alarms.change() == store::Status::Ok && alarms.record().NextZozodDate != before)
        alarmsChanged_ = true;
}

void HolidayRecalculationRun::finish() {
    if (!alarmsChanged_)
        return;
    (void)GetNextZozod();
    lockGlobals()->AlarmsChanged = 1;
}
