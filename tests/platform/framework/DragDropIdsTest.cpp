// Drag-and-drop paths between the lists of a chooser window, driven headless as a user drags.
#include "platform/framework/DragDropIds.h"

#include "platform/runtime/Dialogs.h"
#include "platform/runtime/testing/TestDriver.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A path that writes what reached it into the window's log prompt, so the test can see which path took
// an event.
class LoggingPath : public DragDropIds {
protected:
    void Dragged() override { log("dragged"); }
    void Dropped() override { log("dropped"); }

private:
    // Entries are joined by commas with none before the first, so the log keeps the order of
    // events and one comparison checks both which path was reached and when.
    void log(const std::string& what) {
        const auto before = window()->text("?LOG");
        window()->setText("?LOG", before + (before.empty() ? "" : ",") + identifier() + " " + what);
    }
};

// Numbered from 1: a count of 16 gives Other::Drag1 to Other::Drag16, enough to fill every place a
// list has for one kind of identifier.
std::vector<std::string> ids(const std::string& stem, int count) {
    std::vector<std::string> taken;
    for (int i = 1; i <= count; ++i)
        taken.push_back(stem + std::to_string(i));
    return taken;
}

// A chooser of three paths; `takenDragIds` and `takenDropIds` fill places of the available list first.
void chooser(std::vector<std::string> takenDragIds, std::vector<std::string> takenDropIds) {
    rt::Window window({.procedure = "Chooser",
                       .controls = {rt::list("?AVAILABLE").dragIds(takenDragIds).dropIds(takenDropIds),
                                    rt::list("?CHOSEN"), rt::prompt("?LOG", "")}});
    window.setRows("?CHOSEN", {{{{"A"}}}, {{{"B"}}}, {{{"C"}}}});
    // Declared after the window, so the paths are destroyed before the window they work on.
    LoggingPath add, remove, shift;
    shift.setSelectOnDrop(true);
    while (auto event = window.accept()) {
        // The paths are set up once, when the window opens. Their order sets the order of the
        // identifiers on a list: the chosen list gets Remove before Shift for drags, and Add
        // before Shift for drops. The blanks after Chooser::Add are cut off.
        if (event->is(rt::event::OpenWindow)) {
            add.Init(window, "?AVAILABLE", "?CHOSEN", "Chooser::Add  ");
            remove.Init(window, "?CHOSEN", "?AVAILABLE", "Chooser::Remove");
            shift.Init(window, "?CHOSEN", "?CHOSEN", "Chooser::Shift");
        }
        // The first path that takes an event ends the search, so no event is handled twice.
        for (auto* path : {&add, &remove, &shift})
            if (path->TakeEvent(*event))
                break;
    }
    // Done for all three while the window still exists, including a path that found no place.
    for (auto* path : {&add, &remove, &shift})
        path->Kill();
}

TEST(DragDropIds, EachDropReachesOnlyThePathOfItsIdentifier) {
    rt::TestDriver driver;
    auto window = driver.launch([] { chooser({}, {}); });
    EXPECT_EQ(window.control("?AVAILABLE").dragIds, (std::vector<std::string>{"Chooser::Add"}));
    EXPECT_EQ(window.control("?CHOSEN").dropIds, (std::vector<std::string>{"Chooser::Add", "Chooser::Shift"}));

    // The drop lands on row 2, yet the selection stays on row 1, since the Add path was not told
    // to select.
    window.dragAndDrop("?AVAILABLE", "?CHOSEN", 2);
    EXPECT_EQ(window.text("?LOG"), "Chooser::Add dragged,Chooser::Add dropped");
    EXPECT_EQ(window.selection("?CHOSEN"), 1); // only the reordering path selects on drop
    EXPECT_TRUE(driver.dialogs().empty());
}

TEST(DragDropIds, ADropOnItsOwnListSelectsTheRowUnderTheMouseFirst) {
    rt::TestDriver driver;
    auto window = driver.launch([] { chooser({}, {}); });
    // Sent by itself, without a drag before it, so the log holds only the drop. Row 3 stands for
    // the row under the mouse.
    rt::Event drop{.number = rt::event::Drop, .control = window.control("?CHOSEN").number, .row = 3,
                   .dragId = "Chooser::Shift"};
    window.send(drop);
    EXPECT_EQ(window.text("?LOG"), "Chooser::Shift dropped");

    // The chosen list's first drag id is the remove path's, whose drop is the available list.
    window.dragAndDrop("?CHOSEN", "?AVAILABLE", 1);
    EXPECT_EQ(window.text("?LOG"), "Chooser::Shift dropped,Chooser::Remove dragged,Chooser::Remove dropped");
    EXPECT_EQ(window.selection("?AVAILABLE"), 0);
    // Still the row that the first drop selected; the drag to the other list did not move it.
    EXPECT_EQ(window.selection("?CHOSEN"), 3);
}

TEST(DragDropIds, ASeventeenthIdentifierIsRefusedWithAMessageAndTheWindowWorksOn) {
    struct Case {
        std::vector<std::string> takenDrag;
        std::vector<std::string> takenDrop;
        std::string message;
    };
    // Both cases fill the available list. In the first, Add finds no place for its drag
    // identifier; in the second, Remove finds none for its drop identifier. Shift uses only the
    // chosen list, so it works in both.
    const Case cases[] = {
        {ids("Other::Drag", 16), {}, "Too many DragIDs!"},
        {{}, ids("Other::Drop", 16), "Too many DropIDs!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        rt::TestDriver driver;
        // Queued before the launch because the message comes up while the window is opening.
        driver.answerNext(rt::Button::Ok);
        auto window = driver.launch([&] { chooser(c.takenDrag, c.takenDrop); });
        const auto dialogs = driver.dialogs();
        ASSERT_EQ(dialogs.size(), 1u);
        const auto* message = std::get_if<rt::MessageRequest>(&dialogs.front());
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->text, c.message);
        EXPECT_EQ(message->caption, "Programmer Error!");
        EXPECT_EQ(message->icon, rt::Icon::Information);

        // The paths that found a place still work.
        window.dragAndDrop("?CHOSEN", "?CHOSEN", 1);
        EXPECT_EQ(window.text("?LOG"), "Chooser::Shift dragged,Chooser::Shift dropped");
    }
}

TEST(DragDropIds, ABlankIdentifierBecomesOneBlank) {
    rt::TestDriver driver;
    auto window = driver.launch([] {
        rt::Window window({.procedure = "Blank", .controls = {rt::list("?FROM"), rt::list("?TO")}});
        DragDropIds path;
        while (auto event = window.accept()) {
            if (event->is(rt::event::OpenWindow))
                path.Init(window, "?FROM", "?TO", "   ");
            // Runs in the same pass as Init, so the path also sees the event that opened the
            // window.
            path.TakeEvent(*event);
        }
    });
    // Blanks are trimmed as elsewhere, but one is left so that the identifier is not empty.
    EXPECT_EQ(window.control("?FROM").dragIds, (std::vector<std::string>{" "}));
    EXPECT_EQ(window.control("?TO").dropIds, (std::vector<std::string>{" "}));
}

} // namespace
