/*
 * Edits one backup source line of an alarm: the window spec lays out the controls, the bindings
 * tie three of them to the record, and a new record gets its start values before it is shown.
 * Accepted events pass through a filter that opens the file picker, warns about characters in the
 * source and holds back OK for an Include line without an absolute path. What the filter does not
 * handle goes on to the base form.
 */
#include "ui/alarms/UpdateBackup.h"

#include "data/Backup.h"
#include "data/Dictionary.h"
#include "platform/framework/Form.h"
#include "platform/runtime/Dialogs.h"
#include "ui/alarms/BackupSourceChecks.h"
#include "ui/alarms/ChoiceBinding.h"

namespace {

constexpr const char* kSource = "?BAC:BACKUPSOURCE";

const rt::WindowSpec kWindow{.procedure = "UpdateBackup",
                             .caption = "Backup WildCards",
                             .controls = {
                                 rt::button("?OK", "OK"),
                                 rt::button("?CANCEL", "Cancel"),
                                 rt::option("?BAC:FGTYPE", "&Backup Action",
                                            {rt::radio("?BAC:FGTYPE:Radio1", "Include", "0"),
                                             rt::radio("?BAC:FGTYPE:Radio2", "Exclude", "1")}),
                                 rt::prompt("?BAC:ALARMNO:Prompt", "Zozod No:"),
                                 rt::entry("?BAC:ALARMNO", "@n14"),
                                 rt::prompt("?BAC:BACKUPSOURCE:Prompt", "Wildcard"),
                                 rt::entry(kSource, "@s255")
                                     .tip("Directory / Files to back up (or exclude)\n\nMultiple files (or "
                                          "folders) must be seperated by a "
                                          "semi colon \ne.g. /home/me/Documents/*;/home/me/Pictures/*.jpg"),
                                 rt::button("?LOOKUPFILE", "..."),
                             }};

class UpdateBackupForm final : public fw::Form<Backup> {
public:
    UpdateBackupForm(fw::Request request, std::int32_t alarmNumber)
        : Form(request, Relate<Backup>()), alarmNumber_(alarmNumber) {}

private:
    const rt::WindowSpec& spec() const override { return kWindow; }

    std::vector<fw::FieldBinding<Backup>> fields() const override {
        return {bindChoice("?BAC:FGTYPE", &Backup::FgType), fw::bind("?BAC:ALARMNO", &Backup::ZozodNo),
                fw::bind(kSource, &Backup::BackupSource)};
    }

    void prime(Backup& line) override {
        line.ZozodNo = alarmNumber_;
        // 0 is the value of the Include radio, so a new line opens with Include chosen.
        line.FgType = 0;
    }

    void takeAccepted(const rt::Event& event) override {
        if (event.useName == "?LOOKUPFILE") {
            const auto file = rt::openFile({.title = "Select File", .filters = {{"All Files", "*"}}});
            window().setValue(kSource, file.value_or(""));
        } else if (event.useName == kSource) {
            // This only informs: the text stays in the entry and the focus is not moved back.
            if (const auto warning = backupSourceWarning(trimmedSource(window().value(kSource))))
                rt::message(*warning, "Invalid Character");
        } else if (event.useName == "?OK" && request() != fw::Request::View &&
                   window().value("?BAC:FGTYPE") == "0" &&
                   !isAbsoluteSource(trimmedSource(window().value(kSource)))) {
            // The base form does not get this OK, so the window stays open for a correction.
            // Exclude lines ("1") and View requests skip the path check.
            rt::message("Please include the absolute path");
            window().select(kSource);
        } else {
            Form::takeAccepted(event);
        }
    }

    std::int32_t alarmNumber_;
};

} // namespace

fw::Response UpdateBackup(fw::Request request, std::int32_t alarmNumber) {
    return UpdateBackupForm(request, alarmNumber).run();
}
