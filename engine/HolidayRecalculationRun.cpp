#include "engine/HolidayRecalculationRun.h"

#include "data/Alarms.h"
#include "data/Dictionary.h"
#include "engine/BusinessDayRecalculation.h"
#include "engine/GetNextZozod.h"
#include "settings/Globals.h"

#include <algorithm>
#include <optional>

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
    // The batch's writes are one commit: a commit for each alarm would make a large pass crawl. The
    // transaction is begun only when some alarm is to be written.
    std::optional<store::Transaction> writes;
    for (int i = 0; i < count; ++i) {
        if (alarms.next() != store::Status::Ok) {
            ended_ = true;
            break;
        }
        ++read_;
        currentNumber_ = alarms.record().ZozodNo;
        Alarms copy = alarms.record();
        if (!RecalculateBusinessDayAlarm(copy, isOff_).write)
            continue;
        if (!writes)
            writes.emplace(alarms.transaction());
        recalculate();
    }
    if (writes && writes->began())
        (void)writes->commit();
    return !ended_;
}

void HolidayRecalculationRun::recalculate() {
    auto& alarms = Access<Alarms>();
    if (alarms.fetchPosition(alarms.position()) != store::Status::Ok)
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
