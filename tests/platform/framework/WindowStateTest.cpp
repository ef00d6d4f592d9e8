// The window-state file: positions by procedure name, the application font, the lists' sorts; and the
// file layer's messages as message boxes.
#include "tests/platform/framework/FrameworkFixture.h"

#include "platform/core/IniFile.h"
#include "platform/framework/ListFormat.h"
#include "platform/framework/WindowState.h"

namespace {

using WindowStateTest = FrameworkTest;

TEST_F(WindowStateTest, APositionIsReadBackOnlyOnceItWasSaved) {
    EXPECT_EQ(fw::restoreWindowPosition("BrowseLog"), std::nullopt);
    fw::saveWindowPosition("BrowseLog", {10, 20, 300, 200});
    EXPECT_EQ(fw::restoreWindowPosition("BrowseLog"), (rt::Rect{10, 20, 300, 200}));
    // A name that was never saved stays without a position even though the file now holds another
    // one, so positions are not shared between procedures.
    EXPECT_EQ(fw::restoreWindowPosition("BrowseAlarms"), std::nullopt);
}

TEST_F(WindowStateTest, AMissingAnyFontSectionKeepsEveryWindowsOwnFont) {
    EXPECT_EQ(fw::readAnyFont(), fw::AnyFont{});
    // FontColor is left out on purpose of the check below: a key missing from a section that
    // exists reads as -1.
    windowStateFolder.write("dalmowin.ini", "[AnyFont]\r\nFontName=DejaVu Sans\r\nFontSize=12\r\nDisable=1\r\n");
    const fw::AnyFont font = fw::readAnyFont();
    EXPECT_EQ(font.FontName, "DejaVu Sans");
    EXPECT_EQ(font.FontSize, 12);
    EXPECT_EQ(font.FontColor, -1);
    EXPECT_EQ(font.Disable, 1);
    // Members not named here take their defaults, and the comparison covers them too, so nothing
    // of the section written above may show through.
    fw::writeAnyFont({.FontName = "Serif", .FontSize = 9});
    EXPECT_EQ(fw::readAnyFont(), (fw::AnyFont{.FontName = "Serif", .FontSize = 9}));
}

// The number is the column and its sign the direction. A plain click sorts by that column alone
// and turns it round if it already was the only one; Ctrl keeps the others. So a click on 2 with
// {1, 2} gives {2}, and with Ctrl {1, -2}.
TEST(HeadingClick, ChangesTheSortAsTheListFormatManagerDoes) {
    struct Case {
        fw::ColumnSort before;
        int column;
        bool ctrl;
        fw::ColumnSort after;
    } const cases[] = {
        {{}, 2, false, {2}},     {{2}, 2, false, {-2}},  {{-2}, 2, false, {2}},
        {{1, 2}, 2, false, {2}}, {{1}, 2, true, {1, 2}}, {{1, 2}, 2, true, {1, -2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fw::sortAfterHeadingClick(c.before, c.column, c.ctrl), c.after)
            << c.column << " " << c.ctrl;
}

TEST_F(WindowStateTest, ASortIsKeptUnderTheProcedureAndAStrangeOneIsIgnored) {
    const fw::ListFormat format("BrowseLog");
    EXPECT_TRUE(format.savedSort().empty());
    format.saveSort({-1, 3});
    EXPECT_EQ(format.savedSort(), (fw::ColumnSort{-1, 3}));
    EXPECT_EQ(core::IniFile(windowStateFolder.file("dalmowin.ini")).read("BrowseLog", "belltide.Sort"), "-1,3");
    // One part that is not a number drops the whole sort; the valid 3 is not kept by itself.
    core::IniFile(windowStateFolder.file("dalmowin.ini")).write("BrowseLog", "belltide.Sort", "name,3");
    EXPECT_TRUE(format.savedSort().empty());
}

TEST_F(WindowStateTest, FileMessagesBecomeMessageBoxesWithTheirLines) {
    bool answer = false;
    // The started work shows two boxes in turn, and the test plays the user, answering the message
    // before the question can appear.
    driver.start([&] {
        store::showFileMessage(
            {"Record Insert Error", "An error was experienced.|File: Alarms|Error: full."});
        answer = store::askFileQuestion({"Auto Increment Error", "Attempts failed.|Try Again?"});
    });
    auto shown = driver.nextDialog();
    ASSERT_TRUE(shown.message());
    EXPECT_EQ(shown.message()->caption, "Record Insert Error");
    // Each bar in the message text becomes a line break in the box.
    EXPECT_EQ(shown.message()->text, "An error was experienced.\nFile: Alarms\nError: full.");
    shown.answer(rt::Button::Ok);
    auto asked = driver.nextDialog();
    ASSERT_TRUE(asked.message());
    EXPECT_EQ(asked.message()->text, "Attempts failed.\nTry Again?");
    asked.answer(rt::Button::Yes);
    // The started work writes `answer` through a reference, so it has to be finished before the
    // value is read.
    driver.waitAllIdle();
    EXPECT_TRUE(answer);
}

} // namespace
