/*
 * Checks windows from both ends: the thread that owns a window and handles its events, and a
 * driver that plays the user and reads the resulting state. Tests that need a live form launch
 * runForm through the driver; it turns the events from accept() into journal lines and hands
 * accepted ones to the test's own handler. The test thread then types, presses or drags through
 * the form handle and compares journal and state. Pressing ?OK or ?CANCEL gets a test's code run
 * on the window's own thread. Numbering and unit conversion are checked without a window.
 */
#include "platform/runtime/Window.h"
#include "platform/runtime/testing/TestDriver.h"

#include "tests/support/CapturedLog.h"
#include "tests/support/Journal.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using testing_support::Journal;

// A cut-down alarm form: a sheet of two pages, groups, an option, a list, a menu and a toolbar.
const rt::WindowSpec kForm{
    .procedure = "UpdateAlarms",
    .caption = "Add New Zozod",
    .position = {10, 20, 195, 295},
    .timer = 100,
    .statusZones = {100, -1},
    .controls = {
        rt::menuBar({rt::menu("?FILEMENU", "&File", {rt::item("?EXIT", "&Close"), rt::separator()})}),
        rt::toolbar({rt::button("?BUTTON1", "Add").tip("Add alarm")}),
        rt::sheet("?SHEET",
                  {rt::tab("?TAB1", "Tab 1",
                           {rt::group("?OPTIONSGROUP:2", "Option",
                                      {rt::check("?ALM:FGPLAYSOUND:2", "Play Sound"),
                                       rt::entry("?ALM:SOUNDFILE:2", "@s199")})}),
                   rt::tab("?TAB2", "Tab 2",
                           {rt::option("?ALM:FTPFGUPLOAD", "Transfer",
                                       {rt::radio("?UPLOAD", "Upload", "0"),
                                        rt::radio("?DOWNLOAD", "Download", "1")}),
                            rt::dropList("?ALM:WALLPAPERPROPERTY",
                                         {{"Stretched", "0"}, {"Tiled", "1"}, {"Centered", "2"}})})}),
        rt::list("?BROWSE:1")
            .columns({{.heading = "Action", .width = 53}, {.heading = "Note", .width = 100}}),
        rt::button("?OK", "&Post"),
        rt::button("?CANCEL", "&Cancel"),
    }};

// A container takes its number before its children, and controls without a name are counted too.
// The menu bar is 1, ?FILEMENU 2, ?EXIT 3, the separator 4 and the toolbar 5, so ?BUTTON1 is 6.
// Inserting a control in kForm shifts the number of each one after it.
TEST(WindowModel, ControlsAreNumberedInDeclarationOrderDepthFirst) {
    const auto controls = rt::numberControls(kForm.controls);
    std::vector<std::string> names;
    for (const auto& control : controls) {
        names.push_back(control.useName);
        EXPECT_EQ(control.number, static_cast<int>(names.size()));
    }
    EXPECT_EQ(names, (std::vector<std::string>{
                         "", "?FILEMENU", "?EXIT", "", "", "?BUTTON1", "?SHEET", "?TAB1", "?OPTIONSGROUP:2",
                         "?ALM:FGPLAYSOUND:2", "?ALM:SOUNDFILE:2", "?TAB2", "?ALM:FTPFGUPLOAD", "?UPLOAD",
                         "?DOWNLOAD", "?ALM:WALLPAPERPROPERTY", "?BROWSE:1", "?OK", "?CANCEL"}));
    // Numbers start at 1 and the vector at 0, hence the - 1. The check box is number 10, found at
    // index 9, and its parent is the group, number 9.
    EXPECT_EQ(controls[kForm.number("?ALM:FGPLAYSOUND:2") - 1].parent, kForm.number("?OPTIONSGROUP:2"));
    EXPECT_EQ(kForm.number("?OK"), 18);
    // 0 means no such control. The empty name gives 0 as well, although three controls in kForm
    // have it, so unnamed controls cannot be looked up by name.
    EXPECT_EQ(kForm.number("?NOPE"), 0);
    EXPECT_EQ(kForm.number(""), 0);
}

// Runs the form; buttons named in `actions` change the model as the window's own code would.
void runForm(Journal& journal, const std::function<void(rt::Window&, const std::string&)>& onAccepted) {
    // The window is made here, inside the function the driver launches, because a window may be
    // constructed only on a runtime thread. It lives as long as the loop, which ends when accept()
    // returns no event.
    rt::Window window(kForm);
    while (auto event = window.accept()) {
        if (event->is(rt::event::Accepted)) {
            // The line is written before the handler runs, so the journal keeps the order of the
            // events whatever the handler does. Only an event that carries a value gets the "="
            // part: "accepted ?OK" for a button, "accepted ?ALM:FGPLAYSOUND:2=1" for a ticked
            // check box.
            journal.add("accepted " + event->useName + (event->value ? "=" + *event->value : ""));
            onAccepted(window, event->useName);
        } else if (event->is(rt::event::NewSelection)) {
            journal.add("new selection " + event->useName + " " + std::to_string(event->row));
        } else if (event->is(rt::event::AlertKey)) {
            journal.add("key " + event->key + " on " + event->useName);
        } else if (event->is(rt::event::Drag) || event->is(rt::event::Drop)) {
            // Drag and drop share one layout: control, identifier, row. The control is the source
            // for a drag and the target for a drop.
            journal.add((event->is(rt::event::Drag) ? "drag " : "drop ") + event->useName + " " +
                        event->dragId + " " + std::to_string(event->row));
        }
    }
}

TEST(WindowModel, ViewSeesTheWindowAsDeclared) {
    Journal journal;
    rt::TestDriver driver;
    auto form = driver.launch([&] { runForm(journal, [](rt::Window&, const std::string&) {}); });
    const auto state = form.state();
    EXPECT_EQ(state.procedure, "UpdateAlarms");
    EXPECT_EQ(state.caption, "Add New Zozod");
    EXPECT_EQ(state.position, (rt::Rect{10, 20, 195, 295}));
    EXPECT_EQ(state.timer, 100);
    ASSERT_EQ(state.statusZones.size(), 2u);
    // A width of -1 comes through as declared in kForm; it is not worked out into a real width on
    // the way.
    EXPECT_EQ(state.statusZones[1].width, -1);
    EXPECT_EQ(form.control("?BUTTON1").tip, "Add alarm");
    EXPECT_EQ(form.control("?BROWSE:1").columns[1].heading, "Note");
    // The spec gives the check box no value, and it reads as "0", the unticked state, not as an
    // empty text.
    EXPECT_EQ(form.value("?ALM:FGPLAYSOUND:2"), "0");
    EXPECT_TRUE(form.visible("?ALM:FGPLAYSOUND:2"));
    EXPECT_FALSE(form.visible("?UPLOAD")) << "the second tab is not chosen";
}

TEST(WindowModel, UserInputReachesTheHandlerWithTheNewValueAlreadyInTheModel) {
    Journal journal;
    rt::TestDriver driver;
    std::string soundFileSeen;
    auto form = driver.launch([&] {
        runForm(journal, [&](rt::Window& window, const std::string& use) {
            if (use == "?OK") {
                // Read from the model inside the handler, on the window's thread, to show that the
                // text typed earlier is there by the time a later button is handled.
                soundFileSeen = window.value("?ALM:SOUNDFILE:2");
            }
        });
    });
    form.type("?ALM:SOUNDFILE:2", "/music/bell.wav");
    form.check("?ALM:FGPLAYSOUND:2", true);
    form.chooseTab("?TAB2");
    form.chooseRadio("?DOWNLOAD");
    form.choose("?ALM:WALLPAPERPROPERTY", "Tiled");
    form.chooseMenu("?EXIT");
    form.press("?BUTTON1");
    form.press("?OK");
    EXPECT_EQ(soundFileSeen, "/music/bell.wav");
    EXPECT_TRUE(form.checked("?ALM:FGPLAYSOUND:2"));
    // A radio button has no value of its own to read here: choosing ?DOWNLOAD stores its "1" in
    // the option around it. The drop list likewise stores the value paired with the chosen text,
    // so "Tiled" gives "1".
    EXPECT_EQ(form.value("?ALM:FTPFGUPLOAD"), "1");
    EXPECT_EQ(form.value("?ALM:WALLPAPERPROPERTY"), "1");
    // The selection of a sheet is the position of the chosen tab, counted from 1. With the second
    // tab chosen, the sound file entry on the first is no longer visible.
    EXPECT_EQ(form.selection("?SHEET"), 2);
    EXPECT_FALSE(form.visible("?ALM:SOUNDFILE:2"));
    // The whole journal is compared, so an extra event fails the test as much as a missing one.
    // Choosing a tab is a new selection, not an acceptance, and the radio button is reported under
    // the name of its option.
    EXPECT_EQ(journal.lines(),
              (std::vector<std::string>{"accepted ?ALM:SOUNDFILE:2=/music/bell.wav",
                                        "accepted ?ALM:FGPLAYSOUND:2=1", "new selection ?SHEET 2",
                                        "accepted ?ALM:FTPFGUPLOAD=1", "accepted ?ALM:WALLPAPERPROPERTY=1",
                                        "accepted ?EXIT", "accepted ?BUTTON1", "accepted ?OK"}));
}

// Tells apart two answers: form.enabled() and form.visible() take the enclosing group into
// account, while form.control() gives the control's own flags. Those flags stay untouched, so a
// change to the group does not overwrite what was set on a control itself.
TEST(WindowModel, HidingOrDisablingAGroupAppliesToEveryControlInIt) {
    Journal journal;
    rt::TestDriver driver;
    auto form = driver.launch([&] {
        runForm(journal, [](rt::Window& window, const std::string& use) {
            if (use == "?OK") {
                window.disable("?OPTIONSGROUP:2");
            } else if (use == "?CANCEL") {
                window.hide("?OPTIONSGROUP:2");
            }
        });
    });
    form.press("?OK");
    EXPECT_FALSE(form.enabled("?ALM:FGPLAYSOUND:2"));
    EXPECT_TRUE(form.control("?ALM:FGPLAYSOUND:2").enabled) << "its own state is unchanged";
    EXPECT_TRUE(form.visible("?ALM:SOUNDFILE:2"));
    form.press("?CANCEL");
    EXPECT_FALSE(form.visible("?ALM:SOUNDFILE:2"));
    EXPECT_FALSE(form.control("?ALM:SOUNDFILE:2").hidden);
}

// Builds a row for ?BROWSE:1, one cell for each of its two columns, both with the same background.
// Without a colour the cells carry rt::kOwnColour.
rt::ListRow row(std::string action, std::string note, rt::Colour background = rt::kOwnColour) {
    return {{{std::move(action), {.background = background}}, {std::move(note), {.background = background}}}};
}

TEST(WindowModel, ListRowsKeepPerCellColoursAndTheSelectionStaysWithinThem) {
    Journal journal;
    rt::TestDriver driver;
    auto form = driver.launch([&] {
        runForm(journal, [](rt::Window& window, const std::string& use) {
            if (use == "?OK") {
                window.setRows("?BROWSE:1",
                               {row("Pop Up Message", "Tea"), row("Run Program", "Backup", 16711935),
                                row("Play Sound", "Bell")});
                // The rows go in first, so that 3 is a row of the list when it is selected.
                window.setSelection("?BROWSE:1", 3);
            } else if (use == "?CANCEL") {
                window.setRows("?BROWSE:1", {row("Pop Up Message", "Tea")});
            }
        });
    });
    form.press("?OK");
    EXPECT_EQ(form.rows("?BROWSE:1"),
              (rt::Rows{{"Pop Up Message", "Tea"}, {"Run Program", "Backup"}, {"Play Sound", "Bell"}}));
    // Rows and cells are indexed from 0 here, while selections count from 1: index 1 is the "Run
    // Program" row, the one given a colour.
    EXPECT_EQ(form.listRows("?BROWSE:1")[1].cells[1].colours.background, 16711935);
    EXPECT_EQ(form.listRows("?BROWSE:1")[0].cells[0].colours.background, rt::kOwnColour);
    EXPECT_EQ(form.selection("?BROWSE:1"), 3);
    form.chooseRow("?BROWSE:1", 2);
    EXPECT_EQ(form.selection("?BROWSE:1"), 2);
    form.press("?CANCEL");
    // Row 2 was selected when the list shrank to a single row, so the selection moves back to 1,
    // the last row left.
    EXPECT_EQ(form.selection("?BROWSE:1"), 1);
}

TEST(WindowModel, AlertKeysReachTheHandlerWithTheFocusedControl) {
    Journal journal;
    rt::TestDriver driver;
    auto form = driver.launch([&] {
        runForm(journal, [](rt::Window& window, const std::string& use) {
            if (use == "?OK") {
                // One key belongs to a control and the other to the whole window. Both are
                // reported with the control that has the focus, so F3 also arrives under
                // ?ALM:SOUNDFILE:2.
                window.setAlertKeys("?ALM:SOUNDFILE:2", {"Ctrl+H"});
                window.setWindowAlertKeys({"F3"});
            }
        });
    });
    form.press("?OK");
    form.focusOn("?ALM:SOUNDFILE:2");
    EXPECT_EQ(form.focus(), "?ALM:SOUNDFILE:2");
    EXPECT_TRUE(form.pressKey("Ctrl+H"));
    EXPECT_TRUE(form.pressKey("F3"));
    EXPECT_FALSE(form.pressKey("F7")) << "nobody asked for F7";
    const auto lines = journal.lines();
    // Only the last two lines are compared, since the press of ?OK has already put a line in the
    // journal.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{"key Ctrl+H on ?ALM:SOUNDFILE:2", "key F3 on ?ALM:SOUNDFILE:2"}));
}

TEST(WindowModel, DragAndDropTravelByIdentifierAndAControlHoldsAtMostSixteen) {
    Journal journal;
    rt::TestDriver driver;
    std::vector<bool> added;
    auto form = driver.launch([&] {
        runForm(journal, [&](rt::Window& window, const std::string& use) {
            if (use == "?OK") {
                // One more than a control can hold: adds 1 to 16 return true and the 17th returns
                // false.
                for (int i = 1; i <= 17; ++i) {
                    added.push_back(window.addDragId("?BROWSE:1", "ExportAlarms::Add" + std::to_string(i)));
                }
                // The drop side takes the 16th identifier, the last one accepted, so the drop
                // below also proves that it was really kept.
                window.addDropId("?ALM:SOUNDFILE:2", "ExportAlarms::Add16");
            }
        });
    });
    form.press("?OK");
    EXPECT_EQ(std::count(added.begin(), added.end(), true), 16);
    EXPECT_FALSE(added.back());
    // The 4 comes back as the row of the drop; the drag event reports row 0.
    form.dragAndDrop("?BROWSE:1", "?ALM:SOUNDFILE:2", 4);
    const auto lines = journal.lines();
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{"drag ?BROWSE:1 ExportAlarms::Add16 0",
                                        "drop ?ALM:SOUNDFILE:2 ExportAlarms::Add16 4"}));
}

// Logged and harmless for the user; under the test driver each use also fails the test.
TEST(WindowModel, UnknownControlNameIsLoggedAndChangesNothing) {
    Journal journal;
    testing_support::CapturedLog log;
    rt::TestDriver driver;
    std::string readBack = "untouched";
    auto form = driver.launch([&] {
        runForm(journal, [&](rt::Window& window, const std::string& use) {
            if (use == "?OK") {
                window.setText("?NOSUCHBUTTON", "Boom");
                window.disable("?NOSUCHBUTTON");
                window.press("?NOSUCHBUTTON");
                readBack = window.value("?NOSUCHBUTTON");
            }
        });
    });
    testing::TestPartResultArray failures;
    {
        // Failures are raised while the handler runs on the window's thread, so those of all
        // threads must be caught, not just this one's. The inner block ends the interception
        // before the checks below, which would otherwise be collected instead of failing the test.
        const testing::ScopedFakeTestPartResultReporter intercept(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
        form.press("?OK");
    }
    EXPECT_TRUE(form.isOpen());
    // Reading an unknown control gives an empty text, which replaces the "untouched" set at the
    // start.
    EXPECT_EQ(readBack, "");
    EXPECT_TRUE(log.contains("Window UpdateAlarms has no control ?NOSUCHBUTTON"));
    // One failure for each use in the handler: setText, disable, press and value.
    ASSERT_EQ(failures.size(), 4);
    for (int i = 0; i < failures.size(); ++i)
        EXPECT_NE(std::string(failures.GetTestPartResult(i).message()).find("has no control ?NOSUCHBUTTON"),
                  std::string::npos);
}

TEST(WindowModel, TrayIconAndStatusZonesAreWindowProperties) {
    Journal journal;
    rt::TestDriver driver;
    auto form = driver.launch([&] {
        runForm(journal, [](rt::Window& window, const std::string& use) {
            if (use == "?OK") {
                window.showTrayIcon("dalmoalarmicon.ico", "Dalmo Zozod - No Alarms");
                // Status zones count from 1, so 2 is the second zone of kForm, the one declared
                // with -1.
                window.setStatusText(2, "Saturday, October 31, 1959");
                // Without a control name, hide() applies to the window itself, which sets its
                // hidden flag while the tray icon stays.
                window.hide();
            } else if (use == "?CANCEL") {
                window.removeTrayIcon();
            }
        });
    });
    form.press("?OK");
    EXPECT_EQ(form.tray(), (rt::TrayIcon{true, "dalmoalarmicon.ico", "Dalmo Zozod - No Alarms"}));
    EXPECT_EQ(form.statusText(2), "Saturday, October 31, 1959");
    EXPECT_TRUE(form.state().flags.hidden);
}

TEST(WindowModel, WindowOpensOnlyOnARuntimeThread) {
    // The test's own thread was not started by the runtime, so the constructor throws.
    EXPECT_THROW(rt::Window window(kForm), std::logic_error);
}

TEST(DialogUnits, ConvertToPixelsAndBackByTheFontsCharacterSize) {
    const rt::FontMetrics font{.averageCharWidth = 7, .charHeight = 16};
    struct Case {
        rt::Rect units;
        rt::PixelRect pixels;
    };
    // Across, pixels are units * 7 / 4; down, units * 16 / 8. Results go to the nearest pixel: 195
    // gives 341.25 and so 341, while 2 gives 3.5 and so 4. Negative positions scale the same way.
    for (const Case& c : {Case{{0, 0, 0, 0}, {0, 0, 0, 0}}, Case{{4, 8, 195, 295}, {7, 16, 341, 590}},
                          Case{{-4, -8, 2, 1}, {-7, -16, 4, 2}}}) {
        EXPECT_EQ(rt::toPixels(c.units, font), c.pixels);
    }
    // Rounding to the nearest matters on the way back: 341 * 4 / 7 is 194.86, which must become
    // 195 to return the width it came from; cutting off would give 194.
    EXPECT_EQ(rt::toDialogUnits({7, 16, 341, 590}, font), (rt::Rect{4, 8, 195, 295}));
    EXPECT_EQ(rt::toDialogUnits({7, 16, 10, 10}, {}), (rt::Rect{})) << "no font, no units";
}

} // namespace
