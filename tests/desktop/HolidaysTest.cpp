// The holiday list reached through the real program's Tools menu: it opens drawn, and a holiday typed into
// its form is stored and shown; the tag filter's longest caption keeps every button inside the list.
#include "data/Holidays.h"
#include "platform/core/Picture.h"
#include "platform/store/DataFolder.h"
#include "platform/store/FileManager.h"
#include "tests/desktop/ScreenChecks.h"
#include "tests/desktop/ToDoCategories.h"
#include "tests/desktop/WindowLayout.h"


namespace desktop_test {
namespace {

constexpr const char* kHolidaysTitle = "Browse Holidays";

class HolidaysOnDesktop : public ToDoCategoriesTest {
protected:
    std::vector<std::pair<core::DayNumber, std::string>> storedHolidays() const {
        std::vector<std::pair<core::DayNumber, std::string>> stored;
        if (!store::setDataFolder(folder.path()))
            return stored;
        store::FileManager<Holidays> holidays(Holidays::layout());
        if (holidays.setOrder(Holidays::KeyDate) != store::Status::Ok)
            return stored;
        while (holidays.next() == store::Status::Ok)
            stored.emplace_back(holidays.record().HolidayDate, holidays.record().Desc.str());
        return stored;
    }
};

TEST_F(HolidaysOnDesktop, AHolidayTypedIntoTheFormIsStoredAndShown) {
    program = &startBelltide();
    // Tools, then Maintain Holidays.
    const auto list = openFromMainMenu("alt+t h", kHolidaysTitle);
    ASSERT_TRUE(list) << "the holiday list never showed";
    const QImage empty = expectDrawn(*list, "list-empty");

    const auto form = openFromList(*list, "alt+i", kAddFormTitle);
    ASSERT_TRUE(form) << "Insert opened no form";
    expectDrawn(*form, "add-form");
    // The date as this desktop writes it, which the program reads the same way.
    const core::DayNumber christmas = core::makeDate(12, 25, 2025);
    desktop.keys("ctrl+a");
    desktop.type(core::Picture("@d17").format(christmas));
    desktop.keys("Tab Tab");
    desktop.type("Christmas Day");
    expectDrawn(*form, "add-form-typed");
    desktop.keys("alt+o");
    ASSERT_TRUE(desktop.waitUntilGone(kAddFormTitle));
    EXPECT_EQ(storedHolidays(),
              (std::vector<std::pair<core::DayNumber, std::string>>{{christmas, "Christmas Day"}}));
    const QImage shown = expectShown(*list, "list-christmas",
                                     [](const QImage& shot) { return highlightedRow(shot).has_value(); });
    EXPECT_TRUE(differ(empty, shown));

    // Closing after the insert recalculates the business-day alarms under a progress window of its own.
    ASSERT_TRUE(desktop.activate(*list)) << kHolidaysTitle;
    desktop.keys("Escape");
    EXPECT_TRUE(desktop.waitUntilGone(kHolidaysTitle));
    endBelltide();
    EXPECT_TRUE(endsCleanly(*program));
}

// Show Tags steps through "Showing Tagged" and "Showing UnTagged", the longest; Close stays inside the window.
TEST_F(DesktopTest, TheTagFiltersCaptionsKeepEveryButtonInsideTheHolidayList) {
    ChildProcess& opener = startWindowOpener({"BrowseHolidays"});
    const auto list = desktop.waitForWindow(kHolidaysTitle);
    ASSERT_TRUE(list) << "the holiday list never showed";
    ASSERT_TRUE(desktop.activate(*list)) << kHolidaysTitle;
    // The list as the renderer laid it out once the Show Tags button shows that caption, the layout has settled
    // and the window manager has given the window the size the program asked for (or the patience ran out): a
    // report taken before would show the controls of the longer caption in the window of the shorter.
    const auto layoutShowing = [&](const std::string& caption) -> std::optional<WindowLayout> {
        std::optional<WindowLayout> layout;
        waitFor([&] {
            const auto windows = settledLayout(folder.path(), kHolidaysTitle);
            const WindowLayout* shown = windows ? windows->find(kHolidaysTitle) : nullptr;
            const ShownControl* button = shown ? shown->control("?DASSHOWTAG") : nullptr;
            if (!button || std::none_of(button->texts.begin(), button->texts.end(),
                                        [&](const ShownText& text) { return text.text == caption; }))
                return false;
            layout = *shown;
            return desktop.geometry(*list).size() == shown->inside.size();
        });
        return layout;
    };
    // The captions have no accelerator: the button is clicked, as the user would, where the renderer placed it
    // inside the window (the window's place on the screen as the program last heard it may lag the window
    // manager's).
    const auto click = [&](const WindowLayout& layout) {
        const QPoint at = layout.control("?DASSHOWTAG")->rect.center() - layout.inside.topLeft();
        desktop.click(*list, at.x(), at.y());
    };
    const auto all = layoutShowing("Show All");
    ASSERT_TRUE(all) << "the Show Tags button does not show \"Show All\"";
    click(*all);
    const auto tagged = layoutShowing("Showing Tagged");
    ASSERT_TRUE(tagged) << "a click showed no \"Showing Tagged\"";
    click(*tagged);
    const auto untagged = layoutShowing("Showing UnTagged");
    ASSERT_TRUE(untagged) << "the second click showed no \"Showing UnTagged\"";
    expectSettled(*list, "showing-untagged");
    for (const ShownControl& control : untagged->controls) {
        EXPECT_TRUE(untagged->inside.contains(control.rect)) << control.name << " reaches past the window's edge";
    }
    for (const Finding& finding : layoutFindings(*untagged)) {
        ADD_FAILURE() << finding.detail;
    }

    ASSERT_TRUE(desktop.activate(*list)) << kHolidaysTitle;
    desktop.keys("Escape");
    EXPECT_TRUE(desktop.waitUntilGone(kHolidaysTitle));
    EXPECT_TRUE(endsCleanly(opener));
}

} // namespace
} // namespace desktop_test
