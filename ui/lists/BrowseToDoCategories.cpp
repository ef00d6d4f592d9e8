#include "ui/lists/BrowseToDoCategories.h"

#include "data/Dictionary.h"
#include "data/ToDoCats.h"
#include "platform/framework/BrowseList.h"
#include "ui/lists/UpdateToDoCats.h"

namespace {

constexpr const char* kListStatusText = "Browsing the ToDoCats file";

const rt::WindowSpec kWindow{.procedure = "BrowseToDoCategories",
                             .caption = "To Do Categories",
                             .statusZones = {-1},
                             .flags = {.resizable = true},
                             .controls = {
                                 rt::list("?BROWSE:1"),
                                 rt::button("?SELECT:2", "&Select").tip("Select the Record"),
                                 rt::button("?VIEW:3", "&View").tip("View Record"),
                                 rt::button("?INSERT:4", "&Insert").tip("Insert a Record"),
                                 rt::button("?CHANGE:4", "&Change").tip("Change the Record"),
                                 rt::button("?DELETE:4", "&Delete").tip("Delete the Record"),
                                 rt::sheet("?CURRENTTAB", {rt::tab("?TAB:2", "Description", {})}),
                                 rt::button("?CLOSE", "&Close").tip("Close Window"),
                             }};

class BrowseToDoCategoriesWindow final : public fw::WindowManager {
public:
    BrowseToDoCategoriesWindow() {
        browse_.addSortOrder(ToDoCats::KeyDesc);
        browse_.setForm(UpdateToDoCats);
        addItem(browse_);
    }

private:
    const rt::WindowSpec& spec() const override { return kWindow; }

    void init() override {
        WindowManager::init();
        window().setStatusText(1, kListStatusText);
        window().select("?BROWSE:1");
    }

    fw::BrowseList<ToDoCats> browse_{*this,
                                     Access<ToDoCats>(),
                                     {fw::browseColumn("TOD:DESCRIPTION", &ToDoCats::DESCRIPTION, "@s20",
                                                       {.heading = "Description",
                                                        .width = 80,
                                                        .align = rt::Align::Left,
                                                        .indent = 2,
                                                        .headingAlign = rt::Align::Left})}};
};

} // namespace

void BrowseToDoCategories() {
    BrowseToDoCategoriesWindow().run();
}
