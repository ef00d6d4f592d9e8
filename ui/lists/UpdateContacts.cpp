/*
 * Edits one contact in a form whose company field is also a drop list fed from the ContactGrp
 * file. The bindings tie each control to a field of the Contacts record, and the base Form does
 * the general work of the window and the record. This form adds the opening and closing of
 * ContactGrp around that work, and a button that copies the name and address to the clipboard from
 * what is on the screen.
 */
#include "ui/lists/UpdateContacts.h"

#include "data/ContactGrp.h"
#include "data/Contacts.h"
#include "data/Dictionary.h"
#include "platform/framework/FileDrop.h"
#include "platform/framework/Form.h"
#include "platform/runtime/Clipboard.h"
#include "ui/lists/AddTypedRecord.h"
#include "ui/lists/ContactAddress.h"

namespace {

// The window layout, the bindings, the drop list and the event tests find a control by this text,
// so it must be the same in all of them.
constexpr const char* kCompany = "?CON:COMPANY";
constexpr const char* kCopyToClipboard = "?BUTTON3";

// The company keeps the width its field has in the file (50), so a company typed in full is stored in full.
const rt::WindowSpec kWindow{.procedure = "UpdateContacts",
                             .caption = "Contacts",
                             .controls = {
                                 rt::prompt("?CON:COMPANY:Prompt", "Company/Group:"),
                                 rt::combo(kCompany, "@s50"),
                                 rt::prompt("?CON:NAME:Prompt", "Name:"),
                                 rt::entry("?CON:NAME", "@s60"),
                                 rt::prompt("?CON:EMAILADDRESS:Prompt", "Email Address:"),
                                 rt::entry("?CON:EMAILADDRESS", "@s99"),
                                 rt::prompt("?CON:PHONE:Prompt", "Phone:"),
                                 rt::entry("?CON:PHONE", "@s20"),
                                 rt::prompt("?CON:MOBILE:Prompt", "Mobile:"),
                                 rt::entry("?CON:MOBILE", "@s20"),
                                 rt::prompt("?CON:FAX:Prompt", "Fax:"),
                                 rt::entry("?CON:FAX", "@s20"),
                                 rt::prompt("?CON:WORKPHONE:Prompt", "Work Phone:"),
                                 rt::entry("?CON:WORKPHONE", "@s20"),
                                 rt::prompt("?CON:ADDRESSLINE1:Prompt", "Address1:"),
                                 rt::entry("?CON:ADDRESSLINE1", "@s60"),
                                 rt::prompt("?CON:ADDRESSLINE2:Prompt", "Address2"),
                                 rt::entry("?CON:ADDRESSLINE2", "@s60"),
                                 rt::prompt("?CON:CITY:Prompt", "City:"),
                                 rt::entry("?CON:CITY", "@s60"),
                                 rt::prompt("?CON:STATE:Prompt", "State:"),
                                 rt::entry("?CON:STATE", "@s60"),
                                 rt::prompt("?CON:COUNTRY:Prompt", "Country:"),
                                 rt::entry("?CON:COUNTRY", "@s60"),
                                 rt::prompt("?CON:ZIPCODE:Prompt", "Zip Code:"),
                                 rt::entry("?CON:ZIPCODE", "@s20"),
                                 rt::button(kCopyToClipboard, "Copy Name/Address To Clipboard"),
                                 rt::button("?OK", "&OK").tip("Accept data and close the window"),
                                 rt::button("?CANCEL", "&Cancel").tip("Cancel operation"),
                             }};

// Overrides only the points where a contact differs from the general form; whatever it doesn't
// handle itself it passes on to Form.
class UpdateContactsForm final : public fw::Form<Contacts> {
public:
    // The drop list is a member of this class, so it is built by the time the constructor's body
    // runs and can be registered here, before run() starts the window.
    explicit UpdateContactsForm(fw::Request request) : Form(request, Relate<Contacts>()) {
        addItem(companies_);
    }

private:
    const rt::WindowSpec& spec() const override { return kWindow; }
    // shownContact() walks this same list, so a field bound here also reaches the record that the
    // clipboard text is made from.
    std::vector<fw::FieldBinding<Contacts>> fields() const override {
        return {fw::bind(kCompany, &Contacts::Company),
                fw::bind("?CON:NAME", &Contacts::Name),
                fw::bind("?CON:EMAILADDRESS", &Contacts::EmailAddress),
                fw::bind("?CON:PHONE", &Contacts::Phone),
                fw::bind("?CON:MOBILE", &Contacts::Mobile),
                fw::bind("?CON:FAX", &Contacts::Fax),
                fw::bind("?CON:WORKPHONE", &Contacts::WorkPhone),
                fw::bind("?CON:ADDRESSLINE1", &Contacts::AddressLine1),
                fw::bind("?CON:ADDRESSLINE2", &Contacts::AddressLine2),
                fw::bind("?CON:CITY", &Contacts::City),
                fw::bind("?CON:STATE", &Contacts::State),
                fw::bind("?CON:COUNTRY", &Contacts::Country),
                fw::bind("?CON:ZIPCODE", &Contacts::ZipCode)};
    }

    void init() override {
        (void)Relate<ContactGrp>().open();
        // ContactGrp is opened before the base starts up, so the file behind the company list is
        // open for anything the base does with the registered items.
        Form::init();
        // A contact that is only viewed can neither have its company changed nor be copied with
        // the button.
        if (request() == fw::Request::View) {
            window().setEnabled(kCompany, false);
            window().setEnabled(kCopyToClipboard, false);
        }
    }

    void takeAccepted(const rt::Event& event) override {
        // The copy button is dealt with entirely here and never reaches the base; every other
        // control does.
        if (event.useName == kCopyToClipboard)
            rt::setClipboardText(ContactAddressText(shownContact()));
        else
            Form::takeAccepted(event);
    }

    // The record as the form shows it now, typed values included.
    Contacts shownContact() {
        // This is a reference to the file's own record buffer, so the typed values are written
        // into that buffer as well as into the copy returned. Nothing is saved to the file here.
        Contacts& contact = files().record();
        // The result of each take is dropped, so a value that a binding refuses raises no message
        // during a copy.
        for (const auto& binding : fields())
            (void)binding.take(contact, window().value(binding.useName), core::Picture(""));
        return contact;
    }

    // Closes the ContactGrp opened in init(), one close for one open, before the base ends its own
    // work.
    void kill() override {
        Relate<ContactGrp>().close();
        Form::kill();
    }

    // Lists the groups by their company key and shows each group's name; a company typed that is
    // not listed goes to the handler from AddTypedRecord.
    fw::FileDrop<ContactGrp> companies_{
        Access<ContactGrp>(),
        {.useName = kCompany,
         .key = ContactGrp::KEYCompany,
         .text = [](const ContactGrp& group) { return group.COMPANYGROUP.str(); },
         .addNew = AddTypedRecord(&ContactGrp::COMPANYGROUP)}};
};

} // namespace

// The form object lives just for this call, and run() hands back how the user left it.
fw::Response UpdateContacts(fw::Request request) {
    return UpdateContactsForm(request).run();
}
