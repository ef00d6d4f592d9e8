/*
 * Runs the contact list and answers with the response it closed with. The common list behaviour
 * comes from ListWindow, which is given the layout, the sort orders, the columns and the form; the
 * class here adds what the extra buttons do. Import and export go to threads of their own, while
 * the query and the copy to the clipboard run on the list's thread.
 */
#include "ui/lists/BrowseContacts.h"

#include "data/Contacts.h"
#include "exchange/ImportWizard.h"
#include "exchange/OwnFormatExports.h"
#include "platform/runtime/Clipboard.h"
#include "platform/runtime/Threads.h"
#include "ui/lists/ContactAddress.h"
#include "ui/lists/ListWindow.h"
#include "ui/lists/UpdateContacts.h"

namespace {

// These names both declare the buttons in kWindow and recognise them in takeAccepted, so the two
// places cannot drift apart.
constexpr const char* kImport = "?IMPORTCONTACTSBUTTON";
constexpr const char* kExport = "?EXPORTCONTACTSBUTTON";
constexpr const char* kCopyToClipboard = "?COPYTOCLIPBOARDBUTTON";
constexpr std::size_t kExchangeStack = 25000;

const rt::WindowSpec kWindow{
    .procedure = "BrowseContacts",
    .caption = "Contacts",
    .statusZones = {-1},
    .flags = {.resizable = true},
    .controls = {
        rt::list("?BROWSE:1").status("Browsing the Contacts file"),
        rt::button("?SELECT:2", "&Select").asDefault(),
        rt::button("?INSERT:4", "&Insert"),
        rt::button("?CHANGE:4", "&Change"),
        rt::button("?DELETE:4", "&Delete"),
        rt::button(kImport, "Import"),
        rt::button(kExport, "Export"),
        rt::button(kCopyToClipboard, "Name /Address To Clipboard").tip("Copy name and address to clipboard"),
        rt::button("?QUERY", "&Query"),
        rt::sheet("?CURRENTTAB", {rt::tab("?TAB:1", "By Name", {}), rt::tab("?TAB:2", "By Email Address", {}),
                                  rt::tab("?TAB:3", "By Company", {})}),
        rt::button("?CLOSE", "&Close"),
    }};

// A column joins the field's name, the member it reads, the picture that formats it and its
// heading with a width. The shared lambda keeps headings and contents aligned left throughout.
std::vector<fw::BrowseColumn<Contacts>> contactColumns() {
    const auto column = [](const char* heading, int width) {
        return listColumn(heading, width, rt::Align::Left, rt::Align::Left);
    };
    return {
        fw::browseColumn("CON:Name", &Contacts::Name, "@s60", column("Name", 120)),
        fw::browseColumn("CON:Company", &Contacts::Company, "@s50", column("Company/Group", 100)),
        fw::browseColumn("CON:EmailAddress", &Contacts::EmailAddress, "@s99", column("Email Address", 120)),
        fw::browseColumn("CON:Phone", &Contacts::Phone, "@s20", column("Phone", 60)),
        fw::browseColumn("CON:Fax", &Contacts::Fax, "@s20", column("Fax", 60)),
        fw::browseColumn("CON:Mobile", &Contacts::Mobile, "@s20", column("Mobile", 60)),
        fw::browseColumn("CON:WorkPhone", &Contacts::WorkPhone, "@s20", column("Work Phone", 60))};
}

class BrowseContactsWindow final : public ListWindow<Contacts> {
public:
    // The orders stand in the same sequence as the tabs of the sheet in kWindow: name, email
    // address, company. A tab added or moved there needs the same change here.
    explicit BrowseContactsWindow(fw::Request request)
        : ListWindow({.spec = kWindow,
                      .orders = {Contacts::KEYName, Contacts::KEYEmail, Contacts::KEYCompName},
                      .form = UpdateContacts,
                      .greenBar = true,
                      .request = request},
                     contactColumns()) {}

private:
    // Buttons not named here, such as insert or change, fall through without effect; they are not
    // this method's to handle.
    void takeAccepted(const rt::Event& event) override {
        if (event.useName == kCopyToClipboard) {
            copyAddress();
        } else if (event.useName == "?QUERY") {
            query();
        } else if (event.useName == kImport) {
            // The wizard runs beside the list; what it has stored by now shows.
            rt::start(ImportContacts, kExchangeStack);
            browse().reset();
        } else if (event.useName == kExport) {
            // On its own thread like the import, so the list can still be used while the export
            // runs.
            rt::start(ExportContacts, kExchangeStack);
        }
    }

    // A caller that asked for a choice must be able to tell that none was made, so a response
    // still at None becomes Cancelled. A response already set, such as Completed, is kept, and a
    // list opened just for browsing may close with None.
    void takeCloseEvent(const rt::Event&) override {
        if (request() == fw::Request::Select && response() == fw::Response::None)
            setResponse(fw::Response::Cancelled);
    }

    // With no contact highlighted, as in an empty list, the clipboard is given an empty text, so
    // an address copied earlier does not pass for this one.
    void copyAddress() {
        const Contacts* contact = browse().highlighted<Contacts>();
        rt::setClipboardText(contact ? ContactAddressText(*contact) : std::string());
    }
};

} // namespace

// The window object lives for this one call, so nothing it holds carries over to the next opening.
fw::Response BrowseContacts(fw::Request request) {
    return BrowseContactsWindow(request).run();
}
