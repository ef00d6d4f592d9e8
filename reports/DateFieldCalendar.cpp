#include "reports/DateFieldCalendar.h"

#include "platform/core/Picture.h"
#include "platform/runtime/Dialogs.h"

namespace {

constexpr const char* kCaption = "DZ - Select Date";
constexpr int kBelowButton = 14;

} // namespace

bool pickDateForField(rt::Window& window, std::string_view button, std::string_view dateField) {
    const rt::Control* buttonControl = window.control(button);
    const rt::Control* field = window.control(dateField);
    if (buttonControl == nullptr || field == nullptr)
        return false;
    const core::Picture picture(field->picture);
    const auto current = picture.deformat(field->value);
    const rt::Rect at = buttonControl->position;
    const rt::Rect place = window.position();
    const auto picked = rt::pickDate({.caption = kCaption,
                                      .date = current ? static_cast<core::DayNumber>(*current) : 0,
                                      .x = at.x + place.x + at.width,
                                      .y = at.y + place.y + at.height + kBelowButton});
    if (!picked)
        return false;
    window.setValue(dateField, picture.format(static_cast<double>(*picked)));
    return true;
}
