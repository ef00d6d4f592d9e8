#include "ui/lists/BrowseToDoCategories.h"

#include "data/ToDoCats.h"
#include "ui/lists/ListWindow.h"
#include "ui/lists/UpdateToDoCats.h"

namespace {

const rt::WindowSpec kWindow{.procedure = "BrowseToDoCategories",
                             .caption = "To Do Categories",
                             .statusZones = {-1},
                             .flags = {.resizable = true},
                             .controls = {
                                 rt::list("?BROWSE:1").status("Browsing the ToDoCats file"),
                                 rt::button("?SELECT:2", "&Select").tip("Select the Record"),
                                 rt::button("?VIEW:3", "&View").tip("View Record"),
                                 rt::button("?INSERT:4", "&Insert").tip("Insert a Record"),
                                 rt::button("?CHANGE:4", "&Change").tip("Change the Record"),
                                 rt::button("?DELETE:4", "&Delete").tip("Delete the Record"),
                                 rt::sheet("?CURRENTTAB", {rt::tab("?TAB:2", "Description", {})}),
                                 rt::button("?CLOSE", "&Close").tip("Close Window"),
                             }};

class BrowseToDoCategoriesWindow final : public ListWindow<ToDoCats> {
public:
    // One order for the one tab. greenBar is not given, so the setup's default of false holds and
    // no ListGreenBar is added to this window.
    BrowseToDoCategoriesWindow()
        : ListWindow({.spec = kWindow, .orders = {ToDoCats::KeyDesc}, .form = UpdateToDoCats},
                     {fw::browseColumn("TOD:DESCRIPTION", &ToDoCats::DESCRIPTION, "@s20",
                                       listColumn("Description", 80, rt::Align::Left, rt::Align::Left))}) {}
};

} // namespace

void BrowseToDoCategories() {
    BrowseToDoCategoriesWindow().run();
}
