// The holiday list reached through the real program's Tools menu: it opens drawn, and a holiday typed into
// its form is stored and shown; the tag filter's longest caption keeps every button inside the list.
#include "data/Holidays.h"
#include "platform/core/Picture.h"
#include "platform/store/DataFolder.h"
#include "platform/store/FileManager.h"
#include "tests/desktop/ScreenChecks.h"
#include "tests/desktop/ToDoCategories.h"
#include "tests/desktop/WindowLayout.h"

#include <thread>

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
    desktop.activate(*list);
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
    desktop.activate(*list);
    // The list as the renderer laid it out, once the Show Tags button shows that caption.
    const auto layoutShowing = [&](const std::string& caption) -> std::optional<WindowLayout> {
        for (int attempt = 0; attempt < 50; ++attempt, std::this_thread::sleep_for(std::chrono::milliseconds(200))) {
            const auto windows = requestLayout(folder.path());
            const WindowLayout* shown = windows ? windows->find(kHolidaysTitle) : nullptr;
            const ShownControl* button = shown ? shown->control("?DASSHOWTAG") : nullptr;
            if (button && std::any_of(button->texts.begin(), button->texts.end(),
                                      [&](const ShownText& text) { return text.text == caption; }))
                return *shown;
        }
        return std::nullopt;
    };
    // The captions have no accelerator: the button is clicked, as the user would.
    const auto click = [&](const WindowLayout& layout) {
        const QRect button = layout.control("?DASSHOWTAG")->rect;
        const QPoint corner = desktop.geometry(*list).topLeft();
        desktop.click(*list, button.center().x() - corner.x(), button.center().y() - corner.y());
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

    desktop.keys("Escape");
    EXPECT_TRUE(desktop.waitUntilGone(kHolidaysTitle));
    EXPECT_TRUE(endsCleanly(opener));
}

} // namespace
} // namespace desktop_test
