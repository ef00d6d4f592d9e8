/*
 * Gives several windows the same controls for choosing a moment and keeps them in step with the
 * chosen method. init() stores the window and fills the entries; takeEvent(), method() and
 * answer() work on that stored window, so init() must run before them. The controls themselves
 * hold the state: the method is read back from the option each time, and answer() reads the
 * entries and leaves the checking to SnoozeMoment().
 */
#include "ui/main/SnoozeFields.h"

#include "platform/core/Clock.h"
#include "platform/core/Picture.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Window.h"
#include "reports/DateFieldCalendar.h"

namespace {

constexpr std::string_view kCountFields[] = {"?REMINDINDAYS", "?REMINDINHOURS", "?REMINDINMINUTES"};
constexpr std::string_view kMomentFields[] = {"?NEXTALARMDATE", "?ATTIME"};
// The same picture serves the entry, its first value and the reading back, so answer() can read
// what init() wrote.
constexpr std::string_view kDatePicture = "@D17";
constexpr std::string_view kTimePicture = "@t3";

// "?ATTIME" gives "?ATTIME:Prompt". SnoozeControls() names the prompts this way and showMethod()
// finds them by it.
std::string promptOf(std::string_view field) {
    return std::string(field) + ":Prompt";
}

// A text that the picture cannot read counts as 0. As a date that lies before today and is
// refused; as a time it is taken as midnight.
double valueIn(const rt::Window& window, std::string_view field, std::string_view picture) {
    return core::Picture(picture).deformat(window.value(field)).value_or(0);
}

} // namespace

// The method option has to stay last, because the snooze-all window inserts its own buttons just
// before the last control.
std::vector<rt::ControlSpec> SnoozeControls(std::string methodCaption) {
    return {
        rt::prompt(promptOf("?REMINDINDAYS"), "Days:"),
        rt::entry("?REMINDINDAYS", "@n7"),
        rt::prompt(promptOf("?REMINDINHOURS"), "Hours:"),
        rt::entry("?REMINDINHOURS", "@n7"),
        rt::prompt(promptOf("?REMINDINMINUTES"), "Minutes:"),
        rt::entry("?REMINDINMINUTES", "@n7"),
        rt::prompt(promptOf("?NEXTALARMDATE"), "Next Zozod Date:"),
        rt::entry("?NEXTALARMDATE", std::string(kDatePicture)),
        rt::button("?G_CALBUTTON", "...").tip("Select a date from the calendar"),
        rt::prompt(promptOf("?ATTIME"), "&At Time:"),
        rt::entry("?ATTIME", std::string(kTimePicture)),
        rt::option("?SNOOZEMETHOD", std::move(methodCaption),
                   {rt::radio("?SNOOZEMETHOD:Radio1", "In X Minutes", "1"),
                    rt::radio("?SNOOZEMETHOD:Radio2", "Specific Time", "0")}),
    };
}

void SnoozeFields::init(rt::Window& window) {
    window_ = &window;
    window.setValue("?REMINDINDAYS", start_.counts.days);
    window.setValue("?REMINDINHOURS", start_.counts.hours);
    window.setValue("?REMINDINMINUTES", start_.counts.minutes);
    window.setValue("?NEXTALARMDATE",
                    core::Picture(kDatePicture).format(static_cast<double>(start_.moment.date)));
    window.setValue("?ATTIME", core::Picture(kTimePicture).format(static_cast<double>(start_.moment.time)));
    // Set before showMethod() is called, since that reads the method back from this option.
    window.setValue("?SNOOZEMETHOD", start_.method == SnoozeMethod::InMinutes ? "1" : "0");
    showMethod();
}

bool SnoozeFields::takeEvent(const rt::Event& event) {
    // Both events lead to the same refresh, which depends only on the option's present value, so
    // it does not matter if one change brings both.
    if (event.is(rt::event::Accepted, "?SNOOZEMETHOD") ||
        event.is(rt::event::NewSelection, "?SNOOZEMETHOD")) {
        showMethod();
        return true;
    }
    if (event.is(rt::event::Accepted, "?G_CALBUTTON")) {
        pickDateForField(*window_, "?G_CALBUTTON", "?NEXTALARMDATE");
        return true;
    }
    return false;
}

SnoozeMethod SnoozeFields::method() const {
    // Only "0" means a specific time; any other value counts as in minutes.
    return window_->value("?SNOOZEMETHOD") == "0" ? SnoozeMethod::SpecificTime : SnoozeMethod::InMinutes;
}

SnoozeAnswer SnoozeFields::answer() const {
    // The counts are passed on as text, so that SnoozeMoment() can still tell 1.5 or an unreadable
    // entry from a whole number and refuse it.
    const SnoozeCounts counts{window_->value("?REMINDINDAYS"), window_->value("?REMINDINHOURS"),
                              window_->value("?REMINDINMINUTES")};
    // Read whichever method is chosen; SnoozeMoment() ignores these two when it goes by the
    // counts.
    const core::DateTime entered{
        static_cast<core::DayNumber>(valueIn(*window_, "?NEXTALARMDATE", kDatePicture)),
        static_cast<core::TimeValue>(valueIn(*window_, "?ATTIME", kTimePicture))};
    SnoozeAnswer answer = SnoozeMoment(method(), counts, entered, core::now());
    // Kind::Nothing goes back without a message, so a caller has to test for At and not merely for
    // the absence of a refusal.
    if (answer.kind == SnoozeAnswer::Kind::Refused)
        rt::message(answer.message, answer.caption, rt::Icon::Exclamation, rt::Button::Ok);
    return answer;
}

// Fields and calendar button of the other method are disabled as well as hidden; prompts are only
// hidden.
void SnoozeFields::showMethod() {
    const bool inMinutes = method() == SnoozeMethod::InMinutes;
    for (std::string_view field : kCountFields) {
        window_->setHidden(field, !inMinutes);
        window_->setEnabled(field, inMinutes);
        window_->setHidden(promptOf(field), !inMinutes);
    }
    for (std::string_view field : kMomentFields) {
        window_->setHidden(field, inMinutes);
        window_->setEnabled(field, !inMinutes);
        window_->setHidden(promptOf(field), inMinutes);
    }
    window_->setHidden("?G_CALBUTTON", inMinutes);
    window_->setEnabled("?G_CALBUTTON", !inMinutes);
    // Comes last, when the field to select has been shown and enabled.
    window_->select(inMinutes ? "?REMINDINMINUTES" : "?NEXTALARMDATE");
}
