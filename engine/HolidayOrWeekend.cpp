/*
 * Answers whether a day is off in two ways: one keyed read of the Holidays file for each date, or
 * a function over a copy of the dates taken once.
 */
#include "engine/HolidayOrWeekend.h"

#include "data/Dictionary.h"
#include "data/Holidays.h"
#include "engine/DateRoutines.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {
constexpr int kSunday = 1;
constexpr int kSaturday = 7;

bool isWeekend(core::DayNumber date) {
    const int weekday = DayOfWeekNumber(date);
    return weekday == kSunday || weekday == kSaturday;
}
} // namespace

bool IsHolidayOrWeekend(core::DayNumber date) {
    if (isWeekend(date))
        return true;
    auto& holidays = Access<Holidays>();
    holidays.record().HolidayDate = date;
    // The read may land on a later holiday, hence the comparison with the date asked for.
    return holidays.setPosition(Holidays::KeyDate) == store::Status::Ok &&
           holidays.next() == store::Status::Ok && holidays.record().HolidayDate == date;
}

std::optional<HolidayOrWeekendTest> HolidayOrWeekendAsStoredNow() {
    auto& holidays = Access<Holidays>();
    if (holidays.setOrder(Holidays::KeyDate) != store::Status::Ok)
        return std::nullopt;
    auto dates = std::make_shared<std::vector<core::DayNumber>>();
    store::Status status;
    while ((status = holidays.next()) == store::Status::Ok)
        dates->push_back(holidays.record().HolidayDate);
    if (status != store::Status::NotFound)
        return std::nullopt;
    // The function shares ownership of the dates, so it and its copies outlive this call. The
    // search needs them sorted, which reading in KeyDate order gives.
    return [dates](core::DayNumber date) {
        return isWeekend(date) || std::binary_search(dates->begin(), dates->end(), date);
    };
}
