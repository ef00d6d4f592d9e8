// The helpers every window carries, seen through a form as a user would use it: Enter and the arrows, the
// entries' edit menu, the mouse wheel and the application font.
#include "ui/common/EditClipboardPopup.h"
#include "ui/common/StandardWindowHelpers.h"

#include "data/ThreadFileObjects.h"
#include "platform/framework/WindowManager.h"
#include "platform/framework/WindowState.h"
#include "platform/runtime/Clipboard.h"
#include "platform/runtime/Dialogs.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>

namespace {

// The order of the controls is the order in which the focus moves, and the tests spell it out, so
// adding or moving a control changes their expected results. ?GONE and ?OFF stand between ?NOTE
// and ?DONE so that moving left from ?DONE has to pass over both. ?TITLE names a face but no size,
// which lets the font tests tell an inherited value from one of its own.
const rt::WindowSpec kForm{
    .procedure = "HelperForm",
    .caption = "Helper Form",
    .position = {10, 10, 200, 150},
    .font = {.face = "DejaVu Sans", .size = 8},
    .controls = {
        rt::entry("?NAME", "@s20"),
        rt::entry("?SECRET", "@s20").password(),
        rt::entry("?SHOWN", "@s20").readOnly(),
        rt::text("?NOTE").multiLine(),
        rt::entry("?GONE", "@s20").hidden(),
        rt::entry("?OFF", "@s20").disabled(),
        rt::check("?DONE", "Done"),
        rt::list("?ROWS"),
        rt::dropList("?KIND", {{"One"}, {"Two"}, {"Three"}}),
        rt::prompt("?TITLE", "Title").font({.face = "DejaVu Serif"}),
        rt::button("?OK", "OK"),
        rt::button("?CANCEL", "Cancel"),
    }};

class HelperForm final : public fw::WindowManager {
    const rt::WindowSpec& spec() const override { return kForm; }
    void init() override {
        WindowManager::init();
        // Five rows leave room for a wheel turn of three notches and for one that runs into the
        // end of the list.
        window().setRows("?ROWS", {{{{"a"}}}, {{{"b"}}}, {{{"c"}}}, {{{"d"}}}, {{{"e"}}}});
        window().setValue("?KIND", "One");
    }
    void takeAccepted(const rt::Event& event) override {
        if (event.useName == "?OK" || event.useName == "?CANCEL")
            window().requestClose();
    }
};

class WindowHelpersTest : public testing_support::ProgramTest {
protected:
    WindowHelpersTest() : ProgramTest(kThreadFileObjects) { InstallWindowHelpers(); }
    // The maker is set outside the fixture, so it is cleared here to keep the helpers out of later
    // tests.
    ~WindowHelpersTest() override { fw::setWindowHelpersMaker({}); }

    rt::DriverWindow openForm() {
        return driver.launch([] { HelperForm().run(); });
    }

    // Right-clicks the entry with the focus, answers the menu with `choice` and returns the menu shown.
    std::vector<rt::MenuChoice> rightClick(rt::DriverWindow& window, const std::string& choice) {
        // The answer is queued before the click, because the menu comes up while the key is being
        // handled. The dialog count is taken before the click too, so that exactly one new dialog
        // proves a menu was shown and an older one is not mistaken for it.
        driver.answerNext(rt::MenuAnswer{choice});
        const auto asked = driver.dialogs().size();
        EXPECT_TRUE(window.pressKey("MouseRight"));
        const auto dialogs = driver.dialogs();
        if (dialogs.size() != asked + 1) {
            ADD_FAILURE() << "no menu was shown";
            return {};
        }
        // A dialog of another kind gives an empty list here, which the caller sees as a menu
        // without items.
        const auto* menu = std::get_if<rt::MenuRequest>(&dialogs.back());
        return menu ? menu->choices : std::vector<rt::MenuChoice>{};
    }

    // Keeps the menu's order, so tests compare both which items are enabled and how they are
    // arranged. Separators have the text "-" and are left out even when enabled.
    static std::vector<std::string> enabledItems(const std::vector<rt::MenuChoice>& menu) {
        std::vector<std::string> names;
        for (const auto& item : menu)
            if (item.enabled && item.text != "-")
                names.push_back(item.name);
        return names;
    }
};

TEST_F(WindowHelpersTest, EnterAndTheArrowsMoveTheFocusAsTabWould) {
    auto form = openForm();
    struct Step {
        std::string from;
        std::string key;
        std::string to;
    } const steps[] = {
        {"?NAME", "Enter", "?SECRET"},    {"?SECRET", "Down", "?SHOWN"}, {"?SHOWN", "Up", "?SECRET"},
        {"?DONE", "Right", "?ROWS"},      {"?DONE", "Left", "?NOTE"},    // hidden and disabled skipped
        {"?ROWS", "Enter", "?KIND"},      {"?ROWS", "Left", "?DONE"},    {"?OK", "Down", "?CANCEL"},
        {"?CANCEL", "Right", "?NAME"},    {"?NAME", "Up", "?CANCEL"},    // round the window's ends
    };
    // Each step sets its own starting focus, so a step that fails does not upset the ones after
    // it.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.from + " " + step.key);
        form.focusOn(step.from);
        EXPECT_TRUE(form.pressKey(step.key));
        EXPECT_EQ(form.focus(), step.to);
    }
}

TEST_F(WindowHelpersTest, EnterInANoteStaysANewLineAndEnterOnAButtonPressesIt) {
    auto form = openForm();
    form.focusOn("?NOTE");
    // False means that the window left the key to the control, whereas on the button below the
    // same key is taken and closes the form.
    EXPECT_FALSE(form.pressKey("Enter")); // the note's own key: a new line
    EXPECT_TRUE(form.isOpen());
    form.focusOn("?OK");
    EXPECT_TRUE(form.pressKey("Enter"));
    EXPECT_TRUE(form.waitClosed());
}

TEST_F(WindowHelpersTest, TheEditMenuOffersOnlyWhatTheFieldAllows) {
    auto form = openForm();
    rt::setClipboardText("clip");
    struct Case {
        std::string field;
        std::string text;
        std::string clipboard;
        std::vector<std::string> enabled;
    } const cases[] = {
        {"?NAME", "", "clip", {"Paste"}},
        {"?NAME", "", "", {}},
        {"?NAME", "text", "clip", {"Copy", "Paste", "Cut"}},
        {"?SECRET", "text", "clip", {"Paste"}},
        {"?SHOWN", "text", "clip", {"Copy"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field + " \"" + c.text + "\" \"" + c.clipboard + "\"");
        rt::setClipboardText(c.clipboard);
        // A read-only entry takes no typing, so its text is put in by an Accepted event that
        // carries the value.
        if (c.field != "?SHOWN")
            form.type(c.field, c.text);
        else
            form.send({.number = rt::event::Accepted, .control = form.control(c.field).number, .value = c.text});
        form.focusOn(c.field);
        EXPECT_EQ(enabledItems(rightClick(form, "")), c.enabled);
    }
}

TEST_F(WindowHelpersTest, CopyPasteCutAndUndoOnTheSelection) {
    auto form = openForm();
    form.type("?NAME", "Hello world");
    form.focusOn("?NAME");
    // Positions count from 0 and the end is not included: 6 to 11 of "Hello world" is "world".
    form.selectText("?NAME", 6, 11);
    rightClick(form, "Copy");
    EXPECT_EQ(rt::clipboardText(), "world");

    // The paste replaces the selected "Hello", giving "world world".
    form.selectText("?NAME", 0, 5);
    rightClick(form, "Paste");
    EXPECT_EQ(form.value("?NAME"), "world world");

    // The selection starts at the space, so the cut leaves "world" in the field and puts " world",
    // with its blank, on the clipboard.
    form.selectText("?NAME", 5, 11);
    rightClick(form, "Cut");
    EXPECT_EQ(form.value("?NAME"), "world");
    EXPECT_EQ(rt::clipboardText(), " world");

    // Undo takes back both effects of the cut: the field gets its text again and the clipboard
    // returns to the "world" it held before. The menu is compared as it was shown, before the
    // choice took effect.
    const auto menu = rightClick(form, "Undo");
    EXPECT_EQ(enabledItems(menu), (std::vector<std::string>{"Copy", "Paste", "Cut", "Undo"}));
    EXPECT_EQ(form.value("?NAME"), "world world");
    EXPECT_EQ(rt::clipboardText(), "world");
}

TEST_F(WindowHelpersTest, APasteWithNothingSelectedGoesInAtTheCursorAndKeepsTheRest) {
    auto form = openForm();
    form.type("?NAME", "ab");
    rt::setClipboardText("X");
    form.focusOn("?NAME");
    // Equal ends select nothing and only place the cursor, here between "a" and "b".
    form.selectText("?NAME", 1, 1);
    rightClick(form, "Paste");
    EXPECT_EQ(form.value("?NAME"), "aXb");
}

TEST_F(WindowHelpersTest, UndoIsOfferedOnlyOnTheThreadThatChangedTheFieldAndUntilAWindowCloses) {
    auto form = openForm();
    auto other = openForm();
    form.type("?NAME", "text");
    form.focusOn("?NAME");
    // A copy leaves the field unchanged but is still enough to make Undo available.
    rightClick(form, "Copy");
    EXPECT_EQ(enabledItems(rightClick(form, "")), (std::vector<std::string>{"Copy", "Paste", "Cut", "Undo"}));

    other.focusOn("?NAME");
    // The second form runs from its own launch, and the copy made in the first gives it no Undo.
    // Its field is empty, so Paste is all that remains.
    EXPECT_EQ(enabledItems(rightClick(other, "")), (std::vector<std::string>{"Paste"}));

    // Closing the second form ends the offer in the first one as well, although the first stayed
    // open and its field did not change.
    other.press("?CANCEL");
    ASSERT_TRUE(other.waitClosed());
    EXPECT_EQ(enabledItems(rightClick(form, "")), (std::vector<std::string>{"Copy", "Paste", "Cut"}));
}

// Leading blanks, the marks | ~ { } and line ends are removed, not replaced, so "line one" and
// "line two" run together. The text of 25 characters is cut to 22 and gets three dots, while one
// of exactly 22 stays whole.
TEST(ClipboardSample, KeepsTheMenuItemReadableAndItsMarksOut) {
    struct Case {
        std::string clipboard;
        std::string sample;
    } const cases[] = {
        {"  plain", "plain"},
        {"a|b~c{d}e", "abcde"},
        {"line one\r\nline two", "line oneline two"},
        {"0123456789012345678901234", "0123456789012345678901..."},
        {"0123456789012345678901", "0123456789012345678901"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClipboardSample(c.clipboard, "&Paste"), c.sample) << c.clipboard;
}

TEST_F(WindowHelpersTest, EachWheelNotchMovesTheSelectionOneRow) {
    auto form = openForm();
    form.chooseRow("?ROWS", 1);
    struct Case {
        int delta;
        // The cases build on each other, so their order matters. One notch is 120 and a negative
        // turn goes down: from row 1, -120 gives 2, -360 gives 5, and a further -120 stays at 5,
        // the last row. Then 240 goes back up to 3 and 120 to 2.
        int row;
    } const cases[] = {{-120, 2}, {-360, 5}, {-120, 5}, {240, 3}, {120, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delta);
        form.focusOn("?ROWS");
        form.send({.number = rt::event::AlertKey,
                   .control = form.control("?ROWS").number,
                   .key = "MouseWheel",
                   .wheelDelta = c.delta});
        EXPECT_EQ(form.selection("?ROWS"), c.row);
    }
    // Over the drop list, away from the focus, the wheel moves its choice.
    form.focusOn("?NAME");
    // `control` is where the focus is and `pointed` is what lies under the mouse, and the second
    // decides what moves. Two notches down take the choice from "One" to "Three".
    form.send({.number = rt::event::AlertKey,
               .control = form.control("?NAME").number,
               .key = "MouseWheel",
               .wheelDelta = -240,
               .pointed = form.control("?KIND").number});
    EXPECT_EQ(form.value("?KIND"), "Three");
    // The list still has the row the last case left it on, so the wheel moved the drop list alone.
    EXPECT_EQ(form.selection("?ROWS"), 2);
}

TEST_F(WindowHelpersTest, TheApplicationFontReplacesOnlyWhatControlsTookFromTheWindow) {
    // Written before the form opens, so that the form finds the font settings when it is set up.
    windowStateFolder.write("dalmowin.ini", "[AnyFont]\r\nFontName=DejaVu Sans Mono\r\nFontSize=20\r\n");
    auto form = openForm();
    EXPECT_EQ(form.state().font, (rt::Font{.face = "DejaVu Sans Mono", .size = 20}));
    EXPECT_EQ(form.control("?NAME").font, (rt::Font{.face = "DejaVu Sans Mono", .size = 20}));
    // The prompt keeps the face it names itself and takes the size, which it left open, from the
    // application font.
    EXPECT_EQ(form.control("?TITLE").font, (rt::Font{.face = "DejaVu Serif", .size = 20}));
}

TEST_F(WindowHelpersTest, WithoutAnApplicationFontEveryWindowKeepsItsDesignedFont) {
    // Two ways of having no application font: no settings at all, and a complete font that is
    // switched off by Disable=1.
    for (const std::string ini : {"", "[AnyFont]\r\nFontName=DejaVu Sans Mono\r\nFontSize=20\r\nDisable=1\r\n"}) {
        SCOPED_TRACE(ini);
        windowStateFolder.write("dalmowin.ini", ini);
        auto form = openForm();
        EXPECT_EQ(form.state().font, kForm.font);
        EXPECT_EQ(form.control("?TITLE").font, (rt::Font{.face = "DejaVu Serif"}));
        form.press("?CANCEL");
        ASSERT_TRUE(form.waitClosed());
    }
}

TEST_F(WindowHelpersTest, AWindowResizedUnderALargeFontKeepsItsProportionsWithTheFontOff) {
    // Only a size is given here, which is enough to enlarge the window's font.
    windowStateFolder.write("dalmowin.ini", "[AnyFont]\r\nFontSize=20\r\n");
    auto form = openForm();
    const rt::Rect resized{30, 40, 260, 180};
    form.send({.number = rt::event::Sized, .position = resized});
    // The form is closed before the setting changes, so that the second form starts with the
    // position the first was left with and with the font switched off.
    form.press("?CANCEL");
    ASSERT_TRUE(form.waitClosed());

    fw::writeAnyFont({.FontName = "", .FontSize = 20, .Disable = 1});
    auto again = openForm();
    EXPECT_EQ(again.state().font, kForm.font);
    EXPECT_EQ(again.state().position, resized); // in the window's own units, whatever the font
}

} // namespace
