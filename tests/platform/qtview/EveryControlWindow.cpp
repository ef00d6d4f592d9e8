/*
 * Supplies one fixed window description and a procedure that runs a window made from it. The
 * procedure's loop first turns an event into a line of text, journals it unless it is empty, and
 * only then acts on it. A test can therefore drive the controls from outside, compare the journal
 * with what it did, and look for the changes that the buttons make. The description is shared and
 * constant, so changes go to the running window and not to it.
 */
#include "tests/platform/qtview/EveryControlWindow.h"

#include "platform/runtime/Window.h"

namespace qtview_test {

const rt::WindowSpec& everyControlSpec() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls give the same object. Initialising a local static is guarded by the
    // language, so a first call from two threads at once builds it once.
    static const rt::WindowSpec spec{
        .procedure = "EveryControl",
        .caption = "Every Control",
        .position = {0, 0, 330, 230},
        .statusZones = {80, -1},
        .alertKeys = {"F3"},
        .controls = {
            rt::menuBar({rt::menu("?FILEMENU", "&File",
                                  {rt::item("?FILESAVE", "&Save"), rt::separator(),
                                   rt::item("?FILECLOSE", "&Close")}),
                         rt::menu("?HELPMENU", "&Help", {rt::item("?ABOUT", "&About")})}),
            rt::toolbar({rt::button("?TOOLADD", "Add").tip("Add a row")}),
            rt::prompt("?NAME:Prompt", "&Name:").at(8, 8, 40, 10),
            rt::entry("?NAME", "@s20").at(50, 7, 100, 11).tip("Who it is for"),
            rt::prompt("?DATE:Prompt", "&Date:").at(8, 22, 40, 10),
            rt::entry("?DATE", "@D6").at(50, 21, 60, 11),
            rt::check("?ACTIVE", "&Active").at(120, 21, 60, 11),
            rt::option("?PRIORITY", "Priority",
                       {rt::radio("?LOW", "Low", "1").at(14, 46, 40, 10),
                        rt::radio("?HIGH", "High", "2").at(60, 46, 40, 10)})
                .at(8, 36, 100, 24)
                .value("1"),
            rt::group("?GROUP", "Details",
                      {rt::label("?NOTE", "A note").at(118, 46, 70, 10),
                       rt::dropList("?COLOUR", {{"Red", "255"}, {"Yellow", "65535"}}).at(190, 45, 60, 12)})
                .at(112, 36, 144, 24),
            rt::combo("?AMOUNT", "@n6.2", {{"1.50"}, {"2.00"}}).at(8, 64, 60, 12),
            rt::spin("?COUNT", "@n3", 0, 10).at(72, 64, 40, 12).value("3"),
            rt::progress("?PROGRESS", 0, 100).at(116, 65, 80, 10).value("40"),
            rt::list("?BROWSE:1")
                .at(8, 80, 180, 60)
                .columns({{.heading = "Category", .width = 80},
                          {.heading = "Items", .width = 40, .align = rt::Align::Right}}),
            rt::sheet("?SHEET",
                      {rt::tab("?TAB1", "&First", {rt::text("?MEMO").multiLine().at(200, 96, 110, 40)}),
                       rt::tab("?TAB2", "&Second", {rt::richText("?RICH").at(200, 96, 110, 40)})})
                .at(194, 80, 122, 62),
            rt::image("?LOGO").at(260, 8, 32, 24),
            rt::region("?REGION").at(296, 8, 24, 24),
            rt::box("?BOX").at(8, 146, 60, 20).colours({.background = 65535}),
            rt::line("?LINE").at(72, 156, 60, 0),
            rt::panel("?PANEL").at(136, 146, 40, 20),
            rt::button("?CHANGE", "C&hange").at(196, 150, 40, 14),
            rt::button("?OK", "&OK").at(240, 150, 36, 14),
            rt::button("?CLOSE", "&Close").at(280, 150, 36, 14),
        }};
    return spec;
}

namespace {

// The line is made of what happened, the control's name, "=" with the value and the row, leaving
// out parts the event lacks. Choosing the second list row can read "new selection ?BROWSE:1 row
// 2".
std::string describe(const rt::Event& event) {
    std::string line;
    switch (event.number) {
    case rt::event::Accepted:
        line = "accepted";
        break;
    case rt::event::NewSelection:
        line = "new selection";
        break;
    case rt::event::AlertKey:
        line = "key " + event.key;
        break;
    case rt::event::CloseWindow:
        line = "close";
        break;
    case rt::event::ScrollUp:
        line = "scroll up";
        break;
    case rt::event::ScrollDown:
        line = "scroll down";
        break;
    case rt::event::Sized:
        // Returns at once, so that no name, value or row is added.
        return "sized";
    default:
        // Events not named above give an empty line, which the caller leaves out of the journal.
        return {};
    }
    if (!event.useName.empty()) {
        line += " " + event.useName;
    }
    // Tests whether there is a value, not whether it has text: an emptied field still writes its
    // "=".
    if (event.value) {
        line += "=" + *event.value;
    }
    if (event.row > 0) {
        line += " row " + std::to_string(event.row);
    }
    return line;
}

std::vector<rt::ListRow> rows(std::initializer_list<std::pair<const char*, const char*>> texts) {
    std::vector<rt::ListRow> result;
    for (const auto& [category, items] : texts) {
        // The inner braces make one cell from each text, and the outer ones make the row from its
        // two cells, in the order of the list's columns.
        result.push_back({{{category}, {items}}});
    }
    return result;
}

} // namespace

void RunEveryControl(Journal& journal) {
    rt::Window window(everyControlSpec());
    window.setRows("?BROWSE:1", rows({{"Home", "3"}, {"Work", "12"}}));
    while (auto event = window.accept()) {
        // Written before the event is acted on, so the press that ends the loop is journalled too.
        if (const std::string line = describe(*event); !line.empty()) {
            journal.add(line);
        }
        if (event->is(rt::event::Accepted, "?CHANGE")) {
            window.setText("?NOTE", "Changed");
            window.hide("?ACTIVE");
            window.disable("?NAME");
            // Passes all three rows and not just the new one. The selection is set afterwards,
            // when the rows it refers to are there; rows count from 1, so 2 is "Work".
            window.setRows("?BROWSE:1", rows({{"Home", "3"}, {"Work", "12"}, {"Garden", "1"}}));
            window.setSelection("?BROWSE:1", 2);
            window.setCaption("Every Control Changed");
            window.setStatusText(1, "Ready");
        } else if (event->is(rt::event::Accepted, "?CLOSE") || event->is(rt::event::Accepted, "?FILECLOSE")) {
            break;
        }
    }
}

} // namespace qtview_test
