/*
 * Lets the user bring the alarm log of an earlier installation into this one, limited to a range
 * of dates. OK reads both dates, then ChooseOldImport confirms, checks the folder and version and
 * opens the old log with that range, and the progress window drives the reading. Old entries are
 * joined to alarms already taken over, so the alarms import has to come first.
 */
#include "exchange/earlier/ImportOldZozodLog.h"

#include "exchange/earlier/ImportProgress.h"
#include "exchange/earlier/OldImportMessages.h"
#include "exchange/earlier/OldLogImport.h"
#include "platform/core/DayNumber.h"
#include "platform/core/Picture.h"
#include "platform/framework/WindowManager.h"
#include "reports/DateFieldCalendar.h"


namespace {

// One picture both writes the starting dates and reads the fields back, so dateText and dateIn
// agree on the format.
constexpr const char* kDatePicture = "@d17";
constexpr std::string_view kFromDate = "?FROMDATE";
constexpr std::string_view kToDate = "?TODATE";
constexpr std::string_view kFromCalendar = "?G_CALBUTTON";
constexpr std::string_view kToCalendar = "?G_CALBUTTON:2";

// makeDate takes month, day, year, while the arguments here come as year, month, day.
std::string dateText(int year, int month, int day) {
    return core::Picture(kDatePicture).format(static_cast<double>(core::makeDate(month, day, year)));
}

rt::WindowSpec windowSpec() {
    std::vector<rt::ControlSpec> group{rt::label(
        "?OldAlarmsFirstWarning", "WARNING: The old alarms MUST HAVE BEEN imported BEFORE running this program "
                                  "or else nothing will be imported")};
    for (rt::ControlSpec& control : OldVersionControls())
        group.push_back(std::move(control));
    // The temporary vector lives until the loop ends, so its controls can be moved out. The two
    // entries start far apart, which leaves the range wide until the user narrows it.
    for (rt::ControlSpec& control : std::vector<rt::ControlSpec>{
             rt::prompt("?FROMDATE:Prompt", "From Date:"),
             rt::entry(std::string(kFromDate), kDatePicture).value(dateText(1901, 1, 1)),
             rt::button(std::string(kFromCalendar), "..."),
             rt::prompt("?TODATE:Prompt", "To Date:"),
             rt::entry(std::string(kToDate), kDatePicture).value(dateText(2700, 12, 31)),
             rt::button(std::string(kToCalendar), "...")})
        group.push_back(std::move(control));
    return {.procedure = "ImportOldZozodLog",
            .caption = "Import Zozod Log From A Previous Version Of Dalmo Zozod",
            .controls = {
                rt::group("?ImportGroup", "Import Zozod Log", std::move(group)),
                rt::button("?OKBUTTON", "&OK"),
                rt::button("?CLOSE", "&Close"),
            }};
}

class ImportOldZozodLogWindow final : public fw::WindowManager {
public:
    ImportOldZozodLogWindow() : spec_(windowSpec()) {}

private:
    const rt::WindowSpec& spec() const override { return spec_; }

    void takeAccepted(const rt::Event& event) override {
        if (event.useName == "?LOOKUPFILE")
            window().setValue("?OLDPATH", PickOldVersionFolder(window().value("?OLDPATH")));
        else if (event.useName == kFromCalendar)
            pickDateForField(window(), kFromCalendar, kFromDate);
        else if (event.useName == kToCalendar)
            pickDateForField(window(), kToCalendar, kToDate);
        else if (event.useName == "?OKBUTTON")
            importWhenReady();
        else if (event.useName == "?CLOSE")
            window().requestClose();
    }

    // Text the picture cannot read gives day 0. As From it lets the reading run back to the oldest
    // entry; as To, with a later From, it makes the range empty, and the import ends with 0
    // records.
    core::DayNumber dateIn(std::string_view field) const {
        const auto day = core::Picture(kDatePicture).deformat(window().value(field));
        return day ? static_cast<core::DayNumber>(*day) : 0;
    }

    void importWhenReady() {
        const core::DayNumber from = dateIn(kFromDate);
        const core::DayNumber to = dateIn(kToDate);
        const OldImportChosen chosen = ChooseOldImport(
            window(), {&OldVersionFiles::log, "ALARMLOG.TPS", "Please select the correct version"},
            [&](int version, const OldVersionFiles& files) { return OpenOldLogImport(version, files.log, from, to); });
        // After a No or a refusal the window stays open with its fields as entered.
        if (!chosen.import)
            return;
        RunImportWithProgress("ImportV" + std::to_string(chosen.version) + "ZozodLogDoIt", *chosen.import);
        window().requestClose();
    }

    rt::WindowSpec spec_;
};

} // namespace

void ImportOldZozodLog() {
    ImportOldZozodLogWindow().run();
}
