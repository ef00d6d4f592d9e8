/*
 * Lets the user choose a CSV file, match its fields to the fields of a holiday or contact record,
 * and then imports it. The first line is checked and supplies the sources, the second one suggests
 * their pictures, and the window edits the list of assignments that links targets to sources. OK
 * passes copies of both to an ImportRun, which works in slices under a progress window. The
 * window, the reading of sources and the run share one CsvExchange, whose position in the file
 * matters, so each rewinds it where it needs a known start.
 */
#include "exchange/ImportWizard.h"

#include "exchange/DropAction.h"
#include "exchange/EnterPicture.h"
#include "exchange/ImportLineCheck.h"
#include "exchange/ImportRun.h"
#include "exchange/RuntimeCsvDialogs.h"
#include "platform/core/FixedWidthText.h"
#include "platform/framework/HelpFile.h"
#include "platform/framework/ProgressWindow.h"
#include "platform/framework/WindowManager.h"
#include "platform/runtime/Dialogs.h"

#include <chrono>

namespace {

// The same names create the controls and recognise their events, so both uses go through these
// constants.
constexpr const char* kSources = "?IMPORTFIELDSLIST";
constexpr const char* kTargets = "?TARGETFIELDSLIST";
constexpr const char* kNext = "?NEXTBUTTON";
constexpr const char* kRecordNumber = "?RECORDNUMBER";
constexpr const char* kPicture = "?PICTUREBUTTON";
constexpr const char* kAssign = "?ASSIGNBUTTON";
constexpr const char* kAuto = "?AUTOASSIGNBUTTON";
constexpr const char* kUnassign = "?UNASSIGNBUTTON";
constexpr const char* kStripHeader = "?STRIPHEADERRECORD";
constexpr const char* kOk = "?OKBUTTON";
constexpr const char* kCancel = "?CANCELBUTTON";

constexpr const char* kTextPicture = "@S1000";
constexpr const char* kNumberPicture = "@N30.9";
// Only the values shown in the list are clipped to this; the import reads the fields again from
// the file.
constexpr std::size_t kValueShown = 100;
constexpr const char* kSummaryCaption = "Import Summary";

// A tick of the progress window stores lines for kImportTickTime, looking at the clock every kImportSlice lines.
constexpr int kImportSlice = 100;
constexpr std::chrono::milliseconds kImportTickTime{60};

rt::WindowSpec wizardWindow(ImportKind kind) {
    const bool holidays = kind == ImportKind::Holidays;
    std::vector<rt::ControlSpec> controls = {
        rt::list(kSources).columns({{.heading = "Import Field", .width = 60},
                                    {.heading = "Picture", .width = 50},
                                    {.heading = "Value", .width = 100}}),
        rt::list(kTargets).columns(
            {{.heading = "Target Field", .width = 70}, {.heading = "=", .width = 8}, {.heading = "Import Field", .width = 60}}),
    };
    if (holidays)
        controls.push_back(rt::label("?PROMPT1", "WARNING - The date picture MUST BE set to the format you have used. "
                                                 "@D1  mm/dd/yy, @D2 mm/dd/yyyy, @D5 dd/mm/yy, @D6 dd/mm/yyyy"));
    // The elements of a braced list are constant, so each control is copied into the loop variable
    // and the copy is moved.
    for (rt::ControlSpec control :
         {rt::button(kNext, "&Next"), rt::prompt("?RECORDNUMBER:PROMPT", "Rec#"), rt::entry(kRecordNumber, "@s4").readOnly(),
          rt::button(kPicture, "&Picture"), rt::button(kAssign, "&Assign"), rt::button(kAuto, "A&uto"),
          rt::button(kUnassign, "&Unassign"), rt::check(kStripHeader, "Strip &header record (field names)"),
          rt::button(kOk, "&OK"), rt::button(kCancel, "&Cancel")})
        controls.push_back(std::move(control));
    if (!holidays)
        return {.procedure = "ImportContacts",
                .caption = "Import CONTACTS - Assign fields for Import...",
                .controls = std::move(controls)};
    controls.push_back(rt::button(fw::kHelpButton, "Help"));
    return {.procedure = "ImportHolidays",
            .caption = "Import Holidays",
            .helpTopic = "Import Holidays",
            .controls = std::move(controls)};
}

std::string typeText(const std::string& picture) {
    // The letter after the @ decides: @S1000 shows as Alpha-num and @N30.9 as Numeric, while @D6
    // is shown as it is. A text too short to have that letter is also returned unchanged.
    const char kind = picture.size() > 1 ? picture[1] : '\0';
    if (kind == 'S' || kind == 's')
        return "Alpha-num";
    if (kind == 'N' || kind == 'n')
        return "Numeric";
    return picture;
}

// The window in which targets are given their sources. It holds the exchange and the target by
// reference, so both must outlive it, and it leaves a summary behind only when OK started an
// import.
class ImportWizardWindow final : public fw::WindowManager {
public:
    // The assignments get one empty place for each target name, so target numbers can index them
    // without further checks of the size.
    ImportWizardWindow(ImportKind kind, CsvExchange& csv, ImportTarget& target, std::vector<ImportSource> sources,
                       std::int64_t fileSize)
        : kind_(kind), window_(wizardWindow(kind)), csv_(csv), target_(target), sources_(std::move(sources)),
          assigned_(target.targetNames().size()), fileSize_(fileSize) {}

    // What the import stored and left out, once OK ran it.
    const std::optional<ImportSummary>& summary() const { return summary_; }

private:
    const rt::WindowSpec& spec() const override { return window_; }

    std::string procedure() const { return window_.procedure; }

    void init() override {
        WindowManager::init();
        showSources();
        showTargets();
        window().setSelection(kSources, 1);
        window().setSelection(kTargets, 1);
        window().setValue(kRecordNumber, "1");
        // Dragging a source onto the targets runs assign() and dragging a target back runs
        // unassign(), the same methods as the buttons. Both work on the selected rows.
        assign_.Init(window(), kSources, kTargets, procedure() + "::Assign");
        assign_.setSelectOnDrop(true);
        unassign_.Init(window(), kTargets, kSources, procedure() + "::Unassign");
        window().select(kSources);
    }

    void kill() override {
        // The drop actions were attached after the base class had started, so they are ended
        // before it.
        assign_.Kill();
        unassign_.Kill();
        WindowManager::kill();
    }

    void showSources() {
        // Rows are added in the order of the sources, because a selected row number is turned
        // straight into an index.
        std::vector<rt::ListRow> rows;
        for (const ImportSource& source : sources_)
            rows.push_back({{{.text = source.name}, {.text = typeText(source.picture)}, {.text = source.value}}});
        window().setRows(kSources, std::move(rows));
    }

    void showTargets() {
        std::vector<rt::ListRow> rows;
        const auto& names = target_.targetNames();
        for (std::size_t t = 0; t < names.size(); ++t)
            rows.push_back({{{.text = names[t]},
                             {.text = assigned_[t] ? "=" : ""},
                             {.text = assigned_[t] ? sources_[*assigned_[t]].name : ""}}});
        window().setRows(kTargets, std::move(rows));
    }

    // List rows count from 1 and the vectors from 0. Callers therefore refuse anything below 1 and
    // subtract one before indexing.
    int selected(const char* list) const { return window().selection(list); }

    void takeEvent(const rt::Event& event) override {
        // An event taken by a drop action ends here; a change of selection is still passed on to
        // the base class below.
        if (assign_.TakeEvent(event) || unassign_.TakeEvent(event))
            return;
        if (event.is(rt::event::NewSelection, kSources))
            followSource();
        else if (event.is(rt::event::NewSelection, kTargets))
            followTarget();
        WindowManager::takeEvent(event);
    }

    // A source's first target, and a target's source, are shown selected in the other list.
    void followSource() {
        const int source = selected(kSources);
        // If the selected source feeds assigned_[1] and assigned_[4], the search stops at the
        // first and row 2 is selected. A source without a target leaves the other list as it is.
        for (std::size_t t = 0; t < assigned_.size(); ++t)
            if (assigned_[t] && static_cast<int>(*assigned_[t]) + 1 == source) {
                window().setSelection(kTargets, static_cast<int>(t) + 1);
                return;
            }
    }

    void followTarget() {
        const int target = selected(kTargets);
        if (target >= 1 && target <= static_cast<int>(assigned_.size()) && assigned_[target - 1])
            window().setSelection(kSources, static_cast<int>(*assigned_[target - 1]) + 1);
    }

    // The header check box has no branch, as ok() reads its state when it is needed. Cancel closes
    // the window without setting a summary, so no result is shown afterwards.
    void takeAccepted(const rt::Event& event) override {
        const std::string& name = event.useName;
        if (name == kAssign)
            assign();
        else if (name == kUnassign)
            unassign();
        else if (name == kAuto)
            autoAssign();
        else if (name == kPicture)
            changePicture();
        else if (name == kNext)
            next();
        else if (name == kOk)
            ok();
        else if (name == kCancel)
            window().requestClose(rt::CloseReason::Button);
    }

    void assign() {
        const int target = selected(kTargets);
        const int source = selected(kSources);
        if (target < 1 || source < 1 || target > static_cast<int>(assigned_.size()) ||
            source > static_cast<int>(sources_.size()))
            return;
        // A target has at most one source, so a new one replaces the old, while one source may
        // serve several targets.
        assigned_[target - 1] = static_cast<std::size_t>(source - 1);
        showTargets();
    }

    void unassign() {
        // Only the target's row matters here; whatever is selected among the sources plays no
        // part.
        const int target = selected(kTargets);
        if (target < 1 || target > static_cast<int>(assigned_.size()))
            return;
        assigned_[target - 1].reset();
        showTargets();
    }

    void autoAssign() {
        const auto& names = target_.targetNames();
        for (std::size_t t = 0; t < names.size(); ++t) {
            // Assignments made by hand are kept, and only targets still without a source are
            // matched.
            if (assigned_[t])
                continue;
            // The values shown are compared with the target names, so a header field must read
            // exactly like CON:Phone, trailing blanks aside. The first source that matches is
            // taken.
            for (std::size_t s = 0; s < sources_.size(); ++s)
                if (core::trimRight(sources_[s].value) == names[t]) {
                    assigned_[t] = s;
                    break;
                }
        }
        showTargets();
        // A line of field names is no record, so the box that makes the import skip it is ticked.
        window().setValue(kStripHeader, "1");
    }

    void changePicture() {
        const int source = selected(kSources);
        if (source < 1 || source > static_cast<int>(sources_.size()))
            return;
        const std::string picture = EnterPicture(sources_[source - 1].picture);
        // An empty answer leaves the picture as it was.
        if (!picture.empty()) {
            sources_[source - 1].picture = picture;
            showSources();
        }
    }

    void next() {
        // Continues after the line now shown, and at the end of the file the button is switched
        // off. Paging does not affect the import, because ImportRun rewinds the file itself.
        if (csv_.CsvReadLine() == 0) {
            window().disable(kNext);
            return;
        }
        for (ImportSource& source : sources_) {
            if (csv_.CsvNextField() == CsvFieldKind::None)
                break;
            source.value = core::clipText(csv_.CsvField(), kValueShown);
        }
        ++lineShown_;
        window().setValue(kRecordNumber, std::to_string(lineShown_));
        // Auto assign compares the values shown with field names, which makes sense only while the
        // first line is shown.
        window().disable(kAuto);
        showSources();
    }

    bool hasSource(std::string_view name) const {
        const auto& names = target_.targetNames();
        for (std::size_t t = 0; t < names.size(); ++t)
            if (names[t] == name)
                return assigned_[t].has_value();
        return true;
    }

    void ok() {
        // Contacts need both fields because ContactImport::store looks for an existing contact by
        // company and name.
        if (kind_ == ImportKind::Contacts) {
            for (const auto& [field, shown] : {std::pair{"CON:Name", "Name"}, std::pair{"CON:Company", "Company"}}) {
                if (!hasSource(field)) {
                    rt::message(std::string("You must assign an import field\nto the \"") + shown + "\" target field",
                                "Attention!", rt::Icon::Exclamation, rt::Button::Ok);
                    return;
                }
            }
        }
        // One assigned field is enough here. Holidays without a source for the date pass this
        // test, and their lines are then refused one by one by HolidayImport::check().
        if (std::none_of(assigned_.begin(), assigned_.end(), [](const auto& a) { return a.has_value(); })) {
            rt::message("You must select one or more fields to import.", "No Fields Selected for Import!",
                        rt::Icon::Exclamation, rt::Button::Ok);
            window().select(kSources);
            return;
        }
        // The sources and assignments are copied into the run, so it works on the choices as they
        // stood when OK was pressed.
        ImportRun run(csv_, target_, sources_, assigned_, window().value(kStripHeader) == "1", fileSize_);
        // Stays at Completed when start() fails, so the summary reports the failure and not a
        // cancelled import.
        fw::Response response = fw::Response::Completed;
        if (run.start()) {
            fw::ProgressWindow progress(procedure() + "Progress", "Importing Records", [&] {
                const auto begun = std::chrono::steady_clock::now();
                bool done = false;
                // The clock is read between slices, so a tick may last longer than its 60 ms by
                // the time one slice of 100 lines takes.
                while (!done && std::chrono::steady_clock::now() - begun < kImportTickTime)
                    done = run.importSome(kImportSlice);
                return fw::ProgressStep{.done = done, .percent = run.percent()};
            });
            response = progress.run();
        }
        // Called even when nothing could be started, since the reason is kept in the run's
        // summary.
        summary_ = run.finish(response == fw::Response::Cancelled);
        window().requestClose(rt::CloseReason::Button);
    }

    ImportKind kind_;
    // Kept as a member because spec() returns a reference to it.
    rt::WindowSpec window_;
    CsvExchange& csv_;
    ImportTarget& target_;
    std::vector<ImportSource> sources_;
    // Indexed by target; the value is the index of its source, from 0, or nothing.
    std::vector<std::optional<std::size_t>> assigned_;
    std::int64_t fileSize_;
    // Starts at 1 because readSources leaves the exchange at the first line.
    int lineShown_ = 1;
    std::optional<ImportSummary> summary_;
    // Both callbacks hold this, so the window object must stay where it was created.
    DropAction assign_{[this] { assign(); }};
    DropAction unassign_{[this] { unassign(); }};
};

// The sources named by the first line, numbers where the second line has bare fields; nothing when the
// first line cannot be read (the message names why).
std::optional<std::vector<ImportSource>> readSources(CsvExchange& csv, std::string& problem) {
    csv.CsvRewind(false);
    if (csv.CsvReadLine() == 0) {
        problem = "The file has no lines to import.";
        return std::nullopt;
    }
    // Has to come before the text test, which refuses carriage returns as control characters and
    // would call such a file binary.
    if (endsLinesInCarriageReturns(csv.CsvLineText())) {
        problem = "The file's lines end in a carriage return alone (an old Macintosh layout), which the import "
                  "does not read. Save it with Windows or Unix line ends and import it again.";
        return std::nullopt;
    }
    if (!isTextLine(csv.CsvLineText())) {
        problem = "The file is not a CSV text file: its first line holds bytes that are not text (a binary file, or "
                  "text that is not UTF-8).";
        return std::nullopt;
    }
    if (!csvFieldCount(csv.CsvLineText())) {
        problem = "The first line of the file has a quote that is never closed.";
        return std::nullopt;
    }
    std::vector<ImportSource> sources;
    // Sources are named by position, Field_1, Field_2 and so on. What the first line holds becomes
    // the value shown, which auto assign later compares.
    while (csv.CsvNextField() != CsvFieldKind::None)
        sources.push_back({"Field_" + std::to_string(sources.size() + 1), kTextPicture,
                           std::string(core::clipText(csv.CsvField(), kValueShown))});
    // The second line is only a hint: if it is missing or not text, the sources keep the text
    // picture. Fields beyond those of the first line are ignored.
    if (csv.CsvReadLine() != 0 && isTextLine(csv.CsvLineText())) {
        for (ImportSource& source : sources) {
            const CsvFieldKind kind = csv.CsvNextField();
            if (kind == CsvFieldKind::None)
                break;
            if (kind == CsvFieldKind::Bare)
                source.picture = kNumberPicture;
        }
    }
    csv.CsvRewind(false);
    (void)csv.CsvReadLine();
    if (sources.empty()) {
        problem = "The first line of the file has no fields.";
        return std::nullopt;
    }
    return sources;
}

std::string summaryText(const ImportSummary& summary) {
    // A failure dropped the whole transaction, so the counts are not mentioned.
    if (!summary.failure.empty())
        return "Nothing was imported.\n" + summary.failure;
    std::string text = std::to_string(summary.stored) + (summary.stored == 1 ? " record was" : " records were") +
                       " imported" + (summary.cancelled ? " before the import was cancelled." : ".");
    if (summary.leftOut > 0) {
        text += "\n" + std::to_string(summary.leftOut) + (summary.leftOut == 1 ? " line was" : " lines were") +
                " left out:";
        for (const std::string& problem : summary.problems)
            text += "\n" + problem;
        // The list of problems stops at ten, so with 12 lines left out the dots stand for the
        // other two.
        if (summary.leftOut > static_cast<std::int64_t>(summary.problems.size()))
            text += "\n...";
    }
    return text;
}

} // namespace

void RunImportWizard(ImportKind kind, CsvDialogs& dialogs) {
    CsvExchange csv(dialogs);
    // A size of 0 ends the wizard without a message.
    const std::int64_t size = csv.CsvChooseImportFile("");
    if (size == 0)
        return;
    const std::string caption = kind == ImportKind::Holidays ? "Import Holidays" : "Import Contacts";
    std::string problem;
    const auto sources = readSources(csv, problem);
    if (!sources) {
        csv.CsvEndImport();
        dialogs.message(caption, problem, CsvIcon::Error, CsvButtons::Ok);
        return;
    }
    HolidayImport holidays;
    ContactImport contacts;
    // The two classes have no common type of their own, so one side is cast to the base to let the
    // choice yield a reference to it.
    ImportTarget& target = kind == ImportKind::Holidays ? static_cast<ImportTarget&>(holidays) : contacts;
    ImportWizardWindow wizard(kind, csv, target, *sources, size);
    wizard.run();
    // Needed for a window closed without OK, where no ImportRun has ended the import.
    csv.CsvEndImport();
    // There is a summary only after OK. Lines left out are enough for the error icon, even when
    // other records were stored.
    if (const auto& summary = wizard.summary())
        dialogs.message(kSummaryCaption, summaryText(*summary),
                        summary->failure.empty() && summary->leftOut == 0 ? CsvIcon::Information : CsvIcon::Error,
                        CsvButtons::Ok);
}

// The two entry points differ only in the kind they pass; the dialogs are a parameter of the
// wizard, so a caller can supply others.
void ImportHolidays() {
    RuntimeCsvDialogs dialogs;
    RunImportWizard(ImportKind::Holidays, dialogs);
}

void ImportContacts() {
    RuntimeCsvDialogs dialogs;
    RunImportWizard(ImportKind::Contacts, dialogs);
}
