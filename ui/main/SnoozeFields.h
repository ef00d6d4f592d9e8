// The fields the snooze window, the quick alarm and the snooze-all share: days, hours and minutes from now,
// or a date (with its calendar button) and a time, chosen by the option "?SNOOZEMETHOD". The item shows the
// fields of the chosen method, hides the others and reads what the user asked for.
#pragma once

#include "platform/framework/WindowManager.h"
#include "platform/runtime/WindowSpec.h"
#include "ui/main/SnoozeMoment.h"

#include <string>
#include <vector>

// The shared controls, in their order, around the window's own OK button.
std::vector<rt::ControlSpec> SnoozeControls(std::string methodCaption);

class SnoozeFields final : public fw::WindowItem {
public:
    // What the fields show when the window opens.
    struct Start {
        SnoozeCounts counts{"0", "0", "0"};
        core::DateTime moment{}; // the date and time entries
        SnoozeMethod method = SnoozeMethod::InMinutes;
    };
    explicit SnoozeFields(Start start) : start_(std::move(start)) {}

    void init(rt::Window& window) override;
    bool takeEvent(const rt::Event& event) override;

    SnoozeMethod method() const;
    // What OK asks for, by the method shown; a refusal is shown to the user here.
    SnoozeAnswer answer() const;

private:
    void showMethod();

    Start start_;
    rt::Window* window_ = nullptr;
};
