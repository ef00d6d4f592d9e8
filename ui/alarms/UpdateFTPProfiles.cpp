/*
 * Edits one FTP profile, with most fields bound straight to the record. The password goes through
 * its own binding, which opens the sealed value for display and seals what was typed on the way
 * back. The profile code is checked as soon as it is accepted, and is locked when a stored profile
 * is changed.
 */
#include "ui/alarms/UpdateFTPProfiles.h"

#include "data/Dictionary.h"
#include "data/FTPProfiles.h"
#include "platform/framework/Form.h"
#include "platform/store/DataFolder.h"
#include "settings/PasswordCipher.h"
#include "ui/alarms/ChoiceBinding.h"

namespace {

constexpr const char* kProfileCode = "?PRO:PROFILECODE";

const rt::WindowSpec kWindow{.procedure = "UpdateFTPProfiles",
                             .caption = "Maintain FTP Profile",
                             .statusZones = {-1},
                             .controls = {
                                 rt::prompt("?PRO:PROFILECODE:Prompt", "FTP Profile:"),
                                 rt::entry(kProfileCode, "@n6"),
                                 rt::prompt("?PRO:DESC:Prompt", "Description"),
                                 rt::entry("?PRO:DESC", "@s20"),
                                 rt::prompt("?PRO:HOSTNAME:Prompt", "Hostname Or IP"),
                                 rt::entry("?PRO:HOSTNAME", "@s50"),
                                 rt::prompt("?PRO:PORT:Prompt", "Port:"),
                                 rt::entry("?PRO:PORT", "@n6"),
                                 rt::prompt("?PRO:USERNAME:Prompt", "UserName:"),
                                 rt::entry("?PRO:USERNAME", "@s50"),
                                 rt::prompt("?PRO:PASSWORD:Prompt", "Password:"),
                                 rt::entry("?PRO:PASSWORD", "@s50").password(),
                                 rt::prompt("?PRO:DEFAULTFOLDER:Prompt", "Default Folder:"),
                                 rt::entry("?PRO:DEFAULTFOLDER", "@s100"),
                                 rt::check("?PRO:FGPASSIVE", "Passive Connection")
                                     .status("0=Active connection, 1=Passive Connection")
                                     .tip("Tick if you are using a passive connection. \nIf unticked "
                                          "(default) then an active connection "
                                          "will be used."),
                                 rt::button("?OK", "&OK").tip("Accept data and close the window"),
                                 rt::button("?CANCEL", "&Cancel").tip("Cancel operation"),
                             }};

// The form shows and takes the password in the clear; the record holds it sealed. A password that cannot be
// sealed is not taken, so the form stays open rather than store it empty or in the clear.
fw::FieldBinding<FTPProfiles> passwordBinding() {
    // The first function turns the record into the entry's text, the second takes the typed text
    // back and returns a complaint, or an empty string when the value was taken.
    return {"?PRO:PASSWORD",
            [](const FTPProfiles& profile, const core::Picture&) {
                // A stored value that cannot be opened shows as a blank entry instead of stopping
                // the form.
                return PasswordCipher(store::dataFolder()).open(profile.Password.str()).value_or("");
            },
            [](FTPProfiles& profile, std::string_view typed, const core::Picture&) -> std::string {
                const std::string sealed = PasswordCipher(store::dataFolder()).seal(typed);
                // An empty result counts as a failure only when something was typed. Typing "abc"
                // and getting "" back gives the message and leaves the record's password as it
                // was; an empty entry passes, so a profile may have no password.
                if (sealed.empty() && !typed.empty())
                    return "The password cannot be stored: the password key file cannot be read or created.";
                profile.Password = sealed;
                return {};
            }};
}

class UpdateFTPProfilesForm final : public fw::Form<FTPProfiles> {
public:
    using Form::Form;

private:
    const rt::WindowSpec& spec() const override { return kWindow; }

    // The password has its own binding because its shown and stored values differ; an ordinary
    // field binding would put the typed text itself into the record.
    std::vector<fw::FieldBinding<FTPProfiles>> fields() const override {
        return {fw::bind(kProfileCode, &FTPProfiles::ProfileCode),
                fw::bind("?PRO:DESC", &FTPProfiles::Desc),
                fw::bind("?PRO:HOSTNAME", &FTPProfiles::Hostname),
                fw::bind("?PRO:PORT", &FTPProfiles::Port),
                fw::bind("?PRO:USERNAME", &FTPProfiles::Username),
                passwordBinding(),
                fw::bind("?PRO:DEFAULTFOLDER", &FTPProfiles::DefaultFolder),
                bindChoice("?PRO:FGPASSIVE", &FTPProfiles::fgPassive)};
    }

    void init() override {
        Form::init();
        // Alarms name their profile by its code, so a stored profile keeps it.
        if (request() == fw::Request::Change) {
            window().setReadOnly(kProfileCode, true);
            // The code entry is read-only here, so typing starts at the next field.
            window().select("?PRO:DESC");
        }
    }

    void takeAccepted(const rt::Event& event) override {
        // Handled at once, not first at OK, so that a bad code is reported while the user is still
        // at the field. A View request changes nothing and goes to the base form.
        if (event.useName == kProfileCode && request() != fw::Request::View) {
            const auto code = core::Picture("@n6").deformat(window().value(kProfileCode));
            // The record must hold the new code before checkField runs, since that call is given
            // just the field's name and no value.
            files().record().ProfileCode = static_cast<std::uint16_t>(code.value_or(0));
            // Text that is not a number puts 0 in the record and skips the check, as the left side
            // already decides. Either failure brings the focus back to the code.
            if (!code || files().checkField("PRO:ProfileCode") != store::Status::Ok)
                window().select(kProfileCode);
            // The base form does not see this event, whether the code passed or not.
            return;
        }
        Form::takeAccepted(event);
    }
};

} // namespace

fw::Response UpdateFTPProfiles(fw::Request request) {
    return UpdateFTPProfilesForm(request, Relate<FTPProfiles>()).run();
}
