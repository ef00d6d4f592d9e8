#include "ui/lists/BrowseContacts.h"

#include "data/Contacts.h"
#include "data/Dictionary.h"
#include "platform/framework/BrowseList.h"
#include "platform/runtime/Clipboard.h"
#include "ui/lists/ContactAddress.h"
#include "ui/lists/ListGreenBar.h"
#include "ui/lists/UpdateContacts.h"

namespace {

constexpr const char* kList = "?BROWSE:1";
constexpr const char* kCopyToClipboard = "?COPYTOCLIPBOARDBUTTON";
constexpr const char* kListStatusText = "Browsing the Contacts file";

const rt::WindowSpec kWindow{
    .procedure = "BrowseContacts",
    .caption = "Contacts",
    .statusZones = {-1},
    .flags = {.resizable = true},
    .controls = {
        rt::list(kList),
        rt::button("?SELECT:2", "&Select"),
        rt::button("?INSERT:4", "&Insert"),
        rt::button("?CHANGE:4", "&Change"),
        rt::button("?DELETE:4", "&Delete"),
        // The contact import, export and query are not in the program yet: shown disabled, as Main shows
        // such commands.
        rt::button("?IMPORTCONTACTSBUTTON", "Import").disabled(),
        rt::button("?EXPORTCONTACTSBUTTON", "Export").disabled(),
        rt::button(kCopyToClipboard, "Name /Address To Clipboard").tip("Copy name and address to clipboard"),
        rt::button("?QUERY", "&Query").disabled(),
        rt::sheet("?CURRENTTAB", {rt::tab("?TAB:1", "By Name", {}), rt::tab("?TAB:2", "By Email Address", {}),
                                  rt::tab("?TAB:3", "By Company", {})}),
        rt::button("?CLOSE", "&Close"),
    }};

rt::Column column(const char* heading, int width) {
    return {.heading = heading,
            .width = width,
            .align = rt::Align::Left,
            .indent = 2,
            .headingAlign = rt::Align::Left};
}

class BrowseContactsWindow final : public fw::WindowManager {
public:
    explicit BrowseContactsWindow(fw::Request request) : WindowManager(request) {
        browse_.addSortOrder(Contacts::KEYName);
        browse_.addSortOrder(Contacts::KEYEmail);
        browse_.addSortOrder(Contacts::KEYCompName);
        browse_.setForm(UpdateContacts);
        browse_.setGreenBar(ListGreenBar());
        addItem(browse_);
    }

private:
    const rt::WindowSpec& spec() const override { return kWindow; }

    void init() override {
        WindowManager::init();
        window().setStatusText(1, kListStatusText);
        window().select(kList);
    }

    void takeAccepted(const rt::Event& event) override {
        if (event.useName == kCopyToClipboard)
            copyAddress();
    }

    void takeCloseEvent(const rt::Event&) override {
        if (request() == fw::Request::Select && response() == fw::Response::None)
            setResponse(fw::Response::Cancelled);
    }

    void copyAddress() {
        const fw::BrowseRow* row = browse_.page().selected();
        const Contacts* contact = row ? std::any_cast<Contacts>(&row->record) : nullptr;
        rt::setClipboardText(contact ? ContactAddressText(*contact) : std::string());
    }

    fw::BrowseList<Contacts> browse_{
        *this,
        Access<Contacts>(),
        {fw::browseColumn("CON:Name", &Contacts::Name, "@s60", column("Name", 120)),
         fw::browseColumn("CON:Company", &Contacts::Company, "@s50", column("Company/Group", 100)),
         fw::browseColumn("CON:EmailAddress", &Contacts::EmailAddress, "@s99", column("Email Address", 120)),
         fw::browseColumn("CON:Phone", &Contacts::Phone, "@s20", column("Phone", 60)),
         fw::browseColumn("CON:Fax", &Contacts::Fax, "@s20", column("Fax", 60)),
         fw::browseColumn("CON:Mobile", &Contacts::Mobile, "@s20", column("Mobile", 60)),
         fw::browseColumn("CON:WorkPhone", &Contacts::WorkPhone, "@s20", column("Work Phone", 60))}};
};

} // namespace

fw::Response BrowseContacts(fw::Request request) {
    return BrowseContactsWindow(request).run();
}
