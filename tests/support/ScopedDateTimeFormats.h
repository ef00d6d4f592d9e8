// Installs date and time formats for the life of a test and puts the previous ones back.
#pragma once

#include "platform/core/DateTimeFormats.h"

#include <memory>

class ScopedDateTimeFormats {
public:
    explicit ScopedDateTimeFormats(core::DateTimeFormats formats)
        : previous_(core::installDateTimeFormats(
              std::make_shared<const core::DateTimeFormats>(std::move(formats)))) {}
    ~ScopedDateTimeFormats() { core::installDateTimeFormats(previous_); }
    ScopedDateTimeFormats(const ScopedDateTimeFormats&) = delete;
    ScopedDateTimeFormats& operator=(const ScopedDateTimeFormats&) = delete;

private:
    std::shared_ptr<const core::DateTimeFormats> previous_;
};

// Day-first dates with a four-digit year and 24-hour times: "10/06/2023", "08:00".
inline core::DateTimeFormats dayMonthYearFormats() {
    core::DateTimeFormats formats;
    formats.shortDate = "%d/%m/%Y";
    formats.shortTime = "%H:%M";
    return formats;
}
