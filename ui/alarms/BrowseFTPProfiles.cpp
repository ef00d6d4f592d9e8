/*
 * Shows the FTP profiles in a resizable window and lets the user insert, change and delete them.
 * columns() builds the list's columns, starting from those shared with the other profile list. The
 * window object holds the list as a member, gives it its two sort orders and its form, and
 * registers it with the window manager before run() is called. The control names in kWindow tie
 * the layout to the list and to init().
 */
#include "ui/alarms/BrowseFTPProfiles.h"

#include "data/Dictionary.h"
#include "ui/alarms/FTPProfileColumns.h"
#include "ui/alarms/UpdateFTPProfiles.h"

namespace {

// The names are the link to the code below: browse_ takes its three buttons by name and init()
// selects the list by name, so a renamed control must be renamed there too.
const rt::WindowSpec kWindow{.procedure = "BrowseFTPProfiles",
                             .caption = "FTP Profiles",
                             .statusZones = {-1},
                             .flags = {.resizable = true},
                             .controls = {
                                 rt::list("?BROWSE:1"),
                                 rt::button("?INSERT:3", "&Insert").tip("Insert a Record"),
                                 rt::button("?CHANGE:3", "&Change").tip("Change the Record"),
                                 rt::button("?DELETE:3", "&Delete").tip("Delete the Record"),
                                 rt::sheet("?CURRENTTAB", {rt::tab("?TAB:2", "Profile Code Sequence", {}),
                                                           rt::tab("?TAB:3", "Description Sequence", {})}),
                                 rt::button("?CLOSE", "&Close").tip("Close Window"),
                             }};

// The shared columns must come first, so these three are appended to the vector that
// ftpProfileColumns() returns.
std::vector<fw::BrowseColumn<FTPProfiles>> columns() {
    auto columns = ftpProfileColumns(42, 80, 80);
    columns.push_back(fw::browseColumn("PRO:Port", &FTPProfiles::Port, "@n6",
                                       {.heading = "Port",
                                        .width = 25,
                                        .align = rt::Align::Right,
                                        .indent = 2,
                                        .headingAlign = rt::Align::Centre}));
    columns.push_back(
        fw::browseColumn("PRO:Username", &FTPProfiles::Username, "@s50",
                         {.heading = "Username", .width = 80, .align = rt::Align::Left, .indent = 2}));
    columns.push_back(
        fw::browseColumn("PRO:DefaultFolder", &FTPProfiles::DefaultFolder, "@s100",
                         {.heading = "Default Folder", .width = 90, .align = rt::Align::Left, .indent = 2}));
    return columns;
}

class BrowseFTPProfilesWindow final : public fw::WindowManager {
public:
    // browse_ is already built when this body runs, since members are initialised before it.
    BrowseFTPProfilesWindow() {
        browse_.addSortOrder(FTPProfiles::KEYProfileCode);
        browse_.addSortOrder(FTPProfiles::KEYDescProfileCode);
        browse_.setForm(UpdateFTPProfiles);
        addItem(browse_);
    }

private:
    const rt::WindowSpec& spec() const override { return kWindow; }

    // The base class's init() runs first, before the status text is set and the list selected.
    void init() override {
        WindowManager::init();
        window().setStatusText(1, "Browsing the FTPProfiles file");
        window().select("?BROWSE:1");
    }

    // No select or view button is named, because the window has none.
    fw::BrowseList<FTPProfiles> browse_{
        *this,
        Access<FTPProfiles>(),
        columns(),
        {.select = {}, .view = {}, .insert = "?INSERT:3", .change = "?CHANGE:3", .remove = "?DELETE:3"}};
};

} // namespace

void BrowseFTPProfiles() {
    BrowseFTPProfilesWindow().run();
}
