/*
 * Lets the user set up a quick one-time alarm: a note, its look and when it should go off. The
 * alarm is primed from the settings before the window runs, the colour and font buttons change
 * that primed alarm, and OK schedules and stores a copy of it.
 */
#include "ui/main/CreateQuickZozod.h"

#include "platform/core/Clock.h"
#include "platform/framework/WindowManager.h"
#include "platform/runtime/Dialogs.h"
#include "platform/store/DataFolder.h"
#include "settings/Globals.h"
#include "ui/main/AddOneTimeAlarm.h"
#include "ui/main/NoteLook.h"
#include "ui/main/SnoozeCopies.h"
#include "ui/main/SnoozeFields.h"

namespace {

rt::WindowSpec quickSpec() {
    std::vector<rt::ControlSpec> controls = SnoozeControls("Next Zozod Setting Method");
    // The new controls go in front of the last one SnoozeControls returned, so that list must not
    // be empty. The insert makes this iterator invalid, and it is not used afterwards.
    const auto method = controls.end() - 1;
    controls.insert(method,
                    {rt::prompt("?ALM:NOTE:Prompt", "&Note:"), rt::text("?ALM:NOTE").multiLine(),
                     rt::button("?BACKGROUNDCOLOURBUTTON", "Background Colour"),
                     rt::button("?TEXTFONTBUTTON", "Text Font && Colour"), rt::button("?OKBUTTON", "&OK")});
    controls.push_back(rt::button("?CLOSE", "&Close"));
    return {.procedure = "CreateQuickZozod", .caption = "Quick Zozod", .controls = std::move(controls)};
}

class QuickZozod final : public fw::WindowManager {
public:
    QuickZozod() { addItem(fields_); }

    void open() {
        const std::string popUpNoteColor = lockGlobals()->settings.PopUpNoteColor; // not held over the reads
        // Must come before run(), because init() fills the window from this alarm.
        alarm_ = PrimeQuickZozod(SettingsFile(store::dataFolder()), popUpNoteColor);
        run();
    }

private:
    const rt::WindowSpec& spec() const override { return spec_; }

    void init() override {
        WindowManager::init();
        window().setValue("?ALM:NOTE", alarm_.Note.str());
        showLook();
    }

    // Draws the note field from the alarm itself, at the start and after each choice, so the field
    // and the alarm to be stored agree. A colour text that cannot be read falls back to the
    // control's own colour.
    void showLook() {
        window().setFont("?ALM:NOTE", NoteFontOf(alarm_));
        window().setColours("?ALM:NOTE",
                            {.background = ColourFromText(alarm_.BackgroundColour).value_or(rt::kOwnColour)});
    }

    void takeAccepted(const rt::Event& event) override {
        if (event.useName == "?CLOSE") {
            window().requestClose();
        } else if (event.useName == "?OKBUTTON") {
            add();
        } else if (event.useName == "?BACKGROUNDCOLOURBUTTON") {
            // Cancelling yields no colour and changes nothing; the same holds for the font below.
            if (const auto colour = rt::chooseColour(
                    {.title = "Select A Color",
                     .colour = ColourFromText(alarm_.BackgroundColour).value_or(rt::kOwnColour)})) {
                // The colour is stored as a decimal number in text, the form that showLook() reads
                // back.
                alarm_.BackgroundColour = std::to_string(*colour);
                showLook();
            }
        } else if (event.useName == "?TEXTFONTBUTTON") {
            if (const auto font = rt::chooseFont({.title = "Select Text Font", .font = NoteFontOf(alarm_)})) {
                TakeNoteFont(alarm_, *font);
                showLook();
            }
        }
    }

    // Each early return leaves the window open with what the user entered.
    void add() {
        const SnoozeAnswer answer = fields_.answer();
        if (answer.kind != SnoozeAnswer::Kind::At)
            return;
        const std::string note = window().value("?ALM:NOTE");
        // The note is tested by the field's own rule before it is assigned, and an empty refusal
        // means it is acceptable.
        if (const std::string refusal = decltype(Alarms::Note)::refusal(note); !refusal.empty()) {
            rt::message(refusal);
            window().select("?ALM:NOTE");
            return;
        }
        // Working on a copy keeps the primed alarm unscheduled by this attempt, so a failed one
        // can be repeated with a new time.
        Alarms alarm = alarm_;
        alarm.Note = note;
        ScheduleOnce(alarm, fields_.method(), answer.at, core::today());
        // Only a stored alarm closes the window.
        if (AddOneTimeAlarm(alarm))
            window().requestClose();
    }

    const rt::WindowSpec spec_ = quickSpec();
    SnoozeFields fields_{{.counts = {"0", "0", "5"}, .moment = {core::today(), 0}}};
    Alarms alarm_;
};

} // namespace

// The background colour comes from the caller and the text's look from the settings file.
Alarms PrimeQuickZozod(const SettingsFile& settings, const std::string& popUpNoteColor) {
    Alarms alarm;
    alarm.BackgroundColour = popUpNoteColor;
    alarm.TextColour = settings.read(AdminPreferences::TextColour);
    alarm.TextTypeFace = settings.read(AdminPreferences::TextTypeFace);
    alarm.TextSize = static_cast<std::int32_t>(settings.readNumber(AdminPreferences::TextSize));
    alarm.TextCharSet = static_cast<std::int32_t>(settings.readNumber(AdminPreferences::TextCharSet));
    alarm.TextSyle = static_cast<std::int32_t>(settings.readNumber(AdminPreferences::TextSyle));
    alarm.Note = "Quick alarm";
    alarm.SkipMissedAlarms = 1;
    alarm.FgPopUpNote = 1;
    // Schedules with an empty moment to begin with; add() schedules its copy again from the user's
    // answer.
    ScheduleOnce(alarm, SnoozeMethod::InMinutes, {}, 0);
    return alarm;
}

void CreateQuickZozod() {
    // Goes through open() rather than run(), as only open() primes the alarm.
    QuickZozod().open();
}
