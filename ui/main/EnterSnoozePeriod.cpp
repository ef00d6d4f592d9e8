/*
 * Asks how long a note should stay away and adds a one-time copy of its alarm for the moment
 * chosen. The alarm and its rich text are read when the window opens and kept, the shared snooze
 * fields turn the user's entries into a moment, and OK makes the copy from these. The window
 * closes after OK only when the copy was added, so a refused answer can be corrected.
 */
#include "ui/main/EnterSnoozePeriod.h"

#include "data/Dictionary.h"
#include "engine/ReadZozod.h"
#include "platform/core/Clock.h"
#include "platform/framework/WindowManager.h"
#include "platform/runtime/Dialogs.h"
#include "platform/store/DataFolder.h"
#include "settings/Globals.h"
#include "settings/SettingsFile.h"
#include "ui/main/AddOneTimeAlarm.h"
#include "ui/main/SnoozeCopies.h"
#include "ui/main/SnoozeFields.h"

#include <charconv>
#include <optional>

namespace {

constexpr std::string_view kNotFound = "Unable to find the alarm";
constexpr std::string_view kDeletedMeanwhile =
    "The alarm was deleted while this window was open, so it cannot be snoozed.";

rt::WindowSpec snoozeSpec() {
    std::vector<rt::ControlSpec> controls = SnoozeControls("Snooze Method");
    // OK goes in before the last of the shared controls and Close after it, which needs
    // SnoozeControls to return at least one control.
    controls.insert(controls.end() - 1, rt::button("?OKBUTTON", "&OK"));
    controls.push_back(rt::button("?CLOSE", "&Close"));
    return {.procedure = "EnterSnoozePeriod",
            .caption = "Snooze Zozod",
            .helpTopic = "Pop Up Note",
            .controls = std::move(controls)};
}

class SnoozeWindow final : public fw::WindowManager {
public:
    explicit SnoozeWindow(std::int32_t zozodNo) : zozodNo_(zozodNo) {}

    void open() {
        found_ = ReadZozod(zozodNo_);
        if (!found_)
            rt::message(std::string(kNotFound), {}, rt::Icon::None, rt::Button::Ok);
        fired_ = Access<Alarms>().record();
        if (fired_.FgUseRTFNote == 1)
            richText_ = RichTextOf(zozodNo_);
        const std::string minutes =
            SettingsFile(store::dataFolder()).read(AdminPreferences::DefaultSnoozePeriod);
        SnoozeFields fields(
            {.counts = {"0", "0", minutes.empty() ? "0" : minutes}, .moment = {core::today(), 0}});
        // Points to a local of open(), so it is valid only while run() is on the stack, which is
        // when the button events arrive.
        fields_ = &fields;
        addItem(fields);
        run();
    }

private:
    const rt::WindowSpec& spec() const override { return spec_; }

    void takeAccepted(const rt::Event& event) override {
        if (event.useName == "?CLOSE")
            window().requestClose();
        else if (event.useName == "?OKBUTTON")
            snooze();
    }

    void snooze() {
        const SnoozeAnswer answer = fields_->answer();
        if (answer.kind != SnoozeAnswer::Kind::At)
            return;
        // Looks again, because the alarm may have been deleted since the window opened. An alarm
        // that was already missing at the opening was reported then and is not checked here.
        if (found_ && !ReadZozod(zozodNo_)) {
            rt::message(std::string(kDeletedMeanwhile), "Snooze Zozod", rt::Icon::Exclamation,
                        rt::Button::Ok);
            return;
        }
        const Alarms copy = SnoozedCopy(fired_, fields_->method(), answer.at, core::today());
        if (AddOneTimeAlarm(copy, fired_.FgUseRTFNote == 1 ? std::optional(richText_) : std::nullopt))
            window().requestClose();
    }

    const std::int32_t zozodNo_;
    const rt::WindowSpec spec_ = snoozeSpec();
    SnoozeFields* fields_ = nullptr;
    Alarms fired_;
    bool found_ = false;
    std::string richText_;
};

} // namespace

void EnterSnoozePeriod(const std::string& zozodNo, const std::string&) {
    SnoozeWindow(ZozodNoParameter(zozodNo)).open();
}

// Leading digits are enough: "42x" gives 42. A text without a number at its start, or with one too
// large for 32 bits, leaves the 0.
std::int32_t ZozodNoParameter(const std::string& text) {
    std::int32_t number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}
