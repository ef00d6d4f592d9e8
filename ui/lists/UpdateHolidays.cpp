/*
 * Edits one holiday, its date and description, with a calendar button beside the date. The base
 * Form handles the record, while this form steps in before it at OK to refuse a holiday without a
 * date.
 */
#include "ui/lists/UpdateHolidays.h"

#include "data/Dictionary.h"
#include "data/Holidays.h"
#include "platform/framework/Form.h"
#include "platform/runtime/Dialogs.h"
#include "reports/DateFieldCalendar.h"

namespace {

constexpr const char* kDate = "?HOL:HOLIDAYDATE";
constexpr const char* kCalendar = "?G_CALBUTTON";

const rt::WindowSpec kWindow{
    .procedure = "UpdateHolidays",
    .caption = "Update Holiday",
    .controls = {
        rt::prompt("?HOL:HOLIDAYDATE:Prompt", "Holiday Date:"),
        rt::entry(kDate, "@d17B").tip("Enter the date of the holiday"),
        rt::button(kCalendar, "..."),
        rt::prompt("?HOL:DESC:Prompt", "Description:"),
        rt::entry("?HOL:DESC", "@s30").tip("Enter a brief description eg Christmas Day"),
        rt::button("?OK", "&OK").tip("Accept data and close the window"),
        rt::button("?CANCEL", "&Cancel").tip("Cancel operation"),
    }};

class UpdateHolidaysForm final : public fw::Form<Holidays> {
public:
    using Form::Form;

private:
    const rt::WindowSpec& spec() const override { return kWindow; }
    std::vector<fw::FieldBinding<Holidays>> fields() const override {
        return {fw::bind(kDate, &Holidays::HolidayDate), fw::bind("?HOL:DESC", &Holidays::Desc)};
    }

    void init() override {
        Form::init();
        // Without this the calendar could still change the date of a holiday that is only being
        // viewed.
        if (request() == fw::Request::View)
            window().setEnabled(kCalendar, false);
    }

    void takeAccepted(const rt::Event& event) override {
        // The calendar gets both names: the button pressed and the date field it is picking for.
        if (event.useName == kCalendar) {
            pickDateForField(window(), kCalendar, kDate);
        } else if (event.useName == fw::kOkButton && request() != fw::Request::View && !hasDate()) {
            // A holiday without a day would be stored as day 0 and listed in 1800.
            rt::message("Please enter the holiday date");
            // The base is not called on this path, so OK has no effect and the user is put back in
            // the date field.
            window().select(kDate);
        } else {
            Form::takeAccepted(event);
        }
    }

    // A date that does not read as one counts as given: its binding refuses it in its own words.
    bool hasDate() const {
        // Works on the text in the window, since the record may not hold the typed date yet.
        const std::string shown = window().value(kDate);
        if (shown.find_first_not_of(' ') == std::string::npos)
            return false;
        // A text that reads as 0 gives false. One that cannot be read becomes 1 and gives true, so
        // OK goes on to the base, where the binding can refuse it.
        return core::Picture(window().control(kDate)->picture).deformat(shown).value_or(1) != 0;
    }
};

} // namespace

fw::Response UpdateHolidays(fw::Request request) {
    return UpdateHolidaysForm(request, Relate<Holidays>()).run();
}
