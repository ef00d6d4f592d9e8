/*
 * Reads the entry's current date, offers it to the picker and writes the choice back, returning
 * false when a control is missing or nothing is picked.
 */
#include "reports/DateFieldCalendar.h"

#include "platform/core/Picture.h"
#include "platform/runtime/Dialogs.h"

namespace {

constexpr const char* kCaption = "DZ - Select Date";

} // namespace

bool pickDateForField(rt::Window& window, std::string_view button, std::string_view dateField) {
    const rt::Control* buttonControl = window.control(button);
    const rt::Control* field = window.control(dateField);
    if (buttonControl == nullptr || field == nullptr)
        return false;
    // The entry's own picture is used both ways, so the new text keeps the format the entry
    // already shows.
    const core::Picture picture(field->picture);
    const auto current = picture.deformat(field->value);
    const auto picked = rt::pickDate({.caption = kCaption,
                                      .date = current ? static_cast<core::DayNumber>(*current) : 0,
                                      .beside = std::string(button)});
    if (!picked)
        return false;
    window.setValue(dateField, picture.format(static_cast<double>(*picked)));
    return true;
}
