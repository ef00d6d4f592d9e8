// What the three reports' criteria windows share: each keeps its place in the window-state file under its
// procedure name, and the date-range ones say in their status bar what OK and Cancel do.
#include "data/ThreadFileObjects.h"
#include "platform/core/IniFile.h"
#include "reports/PrintAlarms.h"
#include "reports/PrintLogWindow.h"
#include "reports/PrintToDoList.h"
#include "tests/support/ProgramTest.h"

#include <string>

namespace {

// The button is part of the row because the windows don't close by the same one: the alarms window
// has ?CLOSE where the other two have ?CANCEL.
struct CriteriaWindow {
    std::string procedure;
    rt::SimpleProcedure open;
    std::string closeButton;
};

class CriteriaWindows : public testing_support::ProgramTest,
                        public testing::WithParamInterface<CriteriaWindow> {
protected:
    CriteriaWindows() : ProgramTest(kThreadFileObjects) {}
};

TEST_P(CriteriaWindows, KeepTheirPlaceUnderTheirProcedureName) {
    const CriteriaWindow& c = GetParam();
    auto criteria = driver.launch(c.open);
    EXPECT_EQ(criteria.procedure(), c.procedure);
    // Stands in for the user moving and sizing the window. The four numbers all differ, so a
    // mix-up among them would show.
    rt::Event moved;
    moved.number = rt::event::Sized;
    moved.position = rt::Rect{40, 30, 180, 90};
    criteria.send(moved);
    criteria.press(c.closeButton);
    ASSERT_TRUE(criteria.waitClosed());

    // Read only after the window has closed. The procedure name is the section looked in, so a
    // place saved under another name would not be found.
    const core::IniFile ini(windowStateFolder.file("dalmowin.ini"));
    EXPECT_EQ(ini.read(c.procedure, "XPos"), "40");
    EXPECT_EQ(ini.read(c.procedure, "YPos"), "30");
    auto again = driver.launch(c.open);
    // Compares the whole rectangle, so the size has to come back as well as the two coordinates
    // read from the file.
    EXPECT_EQ(again.state().position, (rt::Rect{40, 30, 180, 90}));
}

INSTANTIATE_TEST_SUITE_P(EachReport, CriteriaWindows,
                         testing::Values(CriteriaWindow{"PrintLogWindow", PrintLogWindow, "?CANCEL"},
                                         CriteriaWindow{"PrintToDoList", PrintToDoList, "?CANCEL"},
                                         CriteriaWindow{"PrintAlarms", PrintAlarms, "?CLOSE"}),
                         [](const testing::TestParamInfo<CriteriaWindow>& info) {
                             return info.param.procedure;
                         });

// A suite of its own, because GoogleTest runs each parameterised suite with its own rows only; the
// alarms window, which has no row below, is thus kept out of the status bar test.
class DateRangeCriteria : public CriteriaWindows {};

TEST_P(DateRangeCriteria, StatusBarSaysWhatOkAndCancelDo) {
    auto criteria = driver.launch(GetParam().open);
    for (const auto& [button, status] :
         {std::pair{"?OK", "Accept operation"}, std::pair{"?CANCEL", "Cancel Operation"}}) {
        // The status text follows the control in focus, so the focus has to move before the text
        // is read.
        criteria.focusOn(button);
        EXPECT_EQ(criteria.statusText(1), status) << button;
    }
}

// The prefix EachReport can be used again because it needs to be unique only within one suite. The
// procedure names serve as test names, which works as they are plain letters and differ from each
// other.
INSTANTIATE_TEST_SUITE_P(EachReport, DateRangeCriteria,
                         testing::Values(CriteriaWindow{"PrintLogWindow", PrintLogWindow, "?CANCEL"},
                                         CriteriaWindow{"PrintToDoList", PrintToDoList, "?CANCEL"}),
                         [](const testing::TestParamInfo<CriteriaWindow>& info) {
                             return info.param.procedure;
                         });

} // namespace
