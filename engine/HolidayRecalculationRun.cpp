/*
 * Runs in two phases: the first processBatch tries the recalculation on each alarm in memory and
 * keeps the positions that need a write, then each batch takes the next stretch of that list. The
 * count moved_ carries the progress between calls, and finish acts only if a date was seen to
 * move.
 */
#include "engine/HolidayRecalculationRun.h"

#include "data/Alarms.h"
#include "data/Dictionary.h"
#include "engine/BusinessDayRecalculation.h"
#include "engine/GetNextZozod.h"
#include "settings/AlarmsChanged.h"
#include "settings/Globals.h"

#include <algorithm>

HolidayRecalculationRun::HolidayRecalculationRun(HolidayOrWeekendTest isOff) : isOff_(std::move(isOff)) {}

int HolidayRecalculationRun::percent() const {
    if (ended_)
        return 100;
    if (toMove_.empty())
        return 0;
    // Rounded down: 10000 of 15000 gives 66.
    return static_cast<int>(moved_ * 100 / toMove_.size());
}

bool HolidayRecalculationRun::processBatch(int count) {
    if (!started_) {
        started_ = true;
        ended_ = !findAlarmsToMove();
    }
    if (ended_)
        return false;
    // A batch is one commit: a commit for each alarm would make a large pass crawl.
    const std::size_t end = std::min(toMove_.size(), moved_ + static_cast<std::size_t>(std::max(count, 1)));
    if (moved_ < end) {
        auto writes = Access<Alarms>().transaction();
        for (; moved_ < end; ++moved_)
            recalculate(toMove_[moved_]);
        if (writes.began())
            (void)writes.commit();
    }
    // Also ends the run at once when no alarm needs moving, since both sides are then 0.
    ended_ = moved_ == toMove_.size();
    return !ended_;
}

bool HolidayRecalculationRun::findAlarmsToMove() {
    auto& alarms = Access<Alarms>();
    store::FieldRead request;
    request.fields = {"ALM:ZozodNo", "ALM:NextZozodDate", "ALM:RecurType", "ALM:OnOrAfterDayNumber"};
    std::vector<int> fields;
    for (const std::string& name : request.fields)
        fields.push_back(alarms.recordLayout().findField(name));
    // A scratch alarm: the trial recalculation changes this one, not the file's buffer.
    Alarms tried;
    const store::Status status =
        alarms.readFieldValues(request, [&](std::int64_t position, const std::vector<store::Value>& values) {
            ++read_;
            alarms.recordLayout().fromValues(values, fields, tried);
            if (RecalculateBusinessDayAlarm(tried, isOff_).write)
                toMove_.push_back(position);
        });
    return status == store::Status::Ok;
}

void HolidayRecalculationRun::recalculate(std::int64_t position) {
    auto& alarms = Access<Alarms>();
    if (alarms.fetchPosition(position) != store::Status::Ok)
        return; // deleted meanwhile
    // Kept first because the recalculation changes the buffer in place. A write that alters only
    // the day number leaves alarmsChanged_ as it was.
    const core::DayNumber before = alarms.record().NextZozodDate;
    const BusinessDayRecalculation result = RecalculateBusinessDayAlarm(alarms.record(), isOff_);
    if (result.write &&
        alarms.changeFields({"ALM:NextZozodDate", "ALM:OnOrAfterDayNumber"}) == store::Status::Ok &&
        alarms.record().NextZozodDate != before)
        alarmsChanged_ = true;
}

void HolidayRecalculationRun::finish() {
    if (!alarmsChanged_)
        return;
    (void)GetNextZozod();
    TellAlarmsChanged();
}
