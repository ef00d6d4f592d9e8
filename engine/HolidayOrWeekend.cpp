#include "engine/HolidayOrWeekend.h"

#include "data/Dictionary.h"
#include "data/Holidays.h"
#include "engine/DateRoutines.h"

namespace {
constexpr int kSunday = 1;
constexpr int kSaturday = 7;
} // namespace

bool IsHolidayOrWeekend(core::DayNumber date) {
    const int weekday = DayOfWeekNumber(date);
    if (weekday == kSunday || weekday == kSaturday)
        return true;
    auto& holidays = Access<Holidays>();
    holidays.record().HolidayDate = date;
    return holidays.setPosition(Holidays::KeyDate) == store::Status::Ok &&
           holidays.next() == store::Status::Ok && holidays.record().HolidayDate == date;
}
