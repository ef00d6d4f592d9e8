/*
 * Runs the window that starts, changes or ends a snooze of all alarms. The end in force is read
 * once, when the window is built, and decides both what the shared fields show and which controls
 * are enabled. OK turns the fields into a moment for SnoozeAllUntil(), Stop Snoozing calls
 * StopSnoozingAll(), and either then asks the window to close.
 */
#include "ui/main/SnoozeAllAlarms.h"

#include "engine/SnoozeAll.h"
#include "platform/core/Clock.h"
#include "platform/framework/WindowManager.h"
#include "settings/Globals.h"
#include "ui/main/SnoozeFields.h"

namespace {

rt::WindowSpec snoozeAllSpec() {
    std::vector<rt::ControlSpec> controls = SnoozeControls("Snooze Method");
    // Goes in before the last shared control, the method option, which gives the order: fields,
    // OK, Stop Snoozing, method, Close.
    controls.insert(controls.end() - 1, {rt::button("?OKBUTTON", "&OK"),
                                         rt::button("?STOPSNOOZINGBUTTON", "Stop Snoozing").disabled()});
    controls.push_back(rt::button("?CLOSE", "&Close"));
    return {.procedure = "SnoozeAllAlarms", .caption = "Snooze All Alarms", .controls = std::move(controls)};
}

class SnoozeAllWindow final : public fw::WindowManager {
public:
    SnoozeAllWindow() : end_(snoozeAllEnd()), fields_(startOf(end_)) { addItem(fields_); }

private:
    const rt::WindowSpec& spec() const override { return spec_; }

    void init() override {
        WindowManager::init();
        // A date of 0 means that no snooze-all is in force. While one is, the count method is
        // disabled, and startOf() has already chosen the specific time.
        const bool inForce = end_.date != 0;
        window().setEnabled("?SNOOZEMETHOD:Radio1", !inForce);
        window().setEnabled("?STOPSNOOZINGBUTTON", inForce);
    }

    void takeAccepted(const rt::Event& event) override {
        if (event.useName == "?CLOSE") {
            window().requestClose();
        } else if (event.useName == "?OKBUTTON") {
            const SnoozeAnswer answer = fields_.answer();
            // Nothing and Refused both leave the window open; answer() has already shown the
            // message of a refusal.
            if (answer.kind != SnoozeAnswer::Kind::At)
                return;
            SnoozeAllUntil(answer.at);
            window().requestClose();
        } else if (event.useName == "?STOPSNOOZINGBUTTON") {
            StopSnoozingAll();
            window().requestClose();
        }
    }

    static core::DateTime snoozeAllEnd() {
        // Held until the return, so that the date and the time are read under the same lock.
        const auto globals = lockGlobals();
        return {globals->SnoozeAllUntilDate, globals->SnoozeAllUntilTime};
    }

    // A snooze-all in force is shown as its end, at a specific time.
    static SnoozeFields::Start startOf(core::DateTime end) {
        if (end.date != 0)
            return {.moment = end, .method = SnoozeMethod::SpecificTime};
        // The method is left at its default, in minutes; today's date is ready in case the user
        // switches to a specific time.
        return {.moment = {core::today(), end.time}};
    }

    const rt::WindowSpec spec_ = snoozeAllSpec();
    // Must stay declared before fields_: members are initialised in this order, and startOf()
    // reads end_ to fill fields_.
    const core::DateTime end_;
    SnoozeFields fields_;
};

} // namespace

void SnoozeAllAlarms() {
    SnoozeAllWindow().run();
}
