// A day the business-day recurrences step over besides weekends (file "Holidays", disk name HOLIDAYS).
#pragma once

#include "platform/store/FieldTypes.h"

#include <cstdint>

struct Holidays {
    static const store::RecordLayout<Holidays>& layout();
    static constexpr const char* KeyDate = "HOL:KeyDate";
    static constexpr const char* KeyDesc = "HOL:KeyDesc";

    std::int32_t HolidayDate = 0; // DATE: a day number in memory, a calendar date on disk
    store::String<30> Desc;
};
