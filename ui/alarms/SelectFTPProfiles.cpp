/*
 * Runs a browse window over the FTP profiles and answers how it ended. The constructor gives the
 * browse list its two sort orders and adds it to the window manager, which drives it during the
 * run. The answer is settled only once the base class's run has returned.
 */
#include "ui/alarms/SelectFTPProfiles.h"

#include "data/Dictionary.h"
#include "ui/alarms/FTPProfileColumns.h"

namespace {

const rt::WindowSpec kWindow{.procedure = "SelectFTPProfiles",
                             .caption = "Select FTPProfile",
                             .statusZones = {-1},
                             .flags = {.resizable = true},
                             .controls = {
                                 rt::list("?BROWSE:1"),
                                 rt::button("?SELECT:2", "&Select").tip("Select the Record").status("Select the Record"),
                                 rt::sheet("?CURRENTTAB", {rt::tab("?TAB:2", "&1) KEYProfileCode", {}),
                                                           rt::tab("?TAB:3", "&2) KEYDescProfileCode", {})}),
                                 rt::button("?CLOSE", "&Close").tip("Close Window"),
                             }};

class SelectFTPProfilesWindow final : public fw::WindowManager {
public:
    explicit SelectFTPProfilesWindow(fw::Request request) : WindowManager(request) {
        // The orders are added in the same sequence as the sheet's two tabs.
        browse_.addSortOrder(FTPProfiles::KEYProfileCode);
        browse_.addSortOrder(FTPProfiles::KEYDescProfileCode);
        addItem(browse_);
    }

    fw::Response run() override {
        WindowManager::run();
        // A response already set is kept. With none, a select request ends as cancelled, while a
        // request for plain browsing ends as completed.
        if (response() == fw::Response::None)
            setResponse(request() == fw::Request::Select ? fw::Response::Cancelled : fw::Response::Completed);
        return response();
    }

private:
    const rt::WindowSpec& spec() const override { return kWindow; }

    void init() override {
        WindowManager::init();
        window().setStatusText(1, "Browsing the FTPProfiles file");
        window().select("?BROWSE:1");
    }

    // The window has no buttons for viewing, inserting, changing or removing, so those entries
    // stay empty.
    fw::BrowseList<FTPProfiles> browse_{*this,
                                        Access<FTPProfiles>(),
                                        ftpProfileColumns(48, 85, 80),
                                        {.view = {}, .insert = {}, .change = {}, .remove = {}}};
};

} // namespace

fw::Response SelectFTPProfiles(fw::Request request) {
    return SelectFTPProfilesWindow(request).run();
}
