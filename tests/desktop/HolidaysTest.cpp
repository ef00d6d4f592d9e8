// The holiday list reached through the real program's Tools menu: it opens drawn, and a holiday typed into
// its form is stored and shown.
#include "data/Holidays.h"
#include "platform/core/Picture.h"
#include "platform/store/DataFolder.h"
#include "platform/store/FileManager.h"
#include "tests/desktop/ScreenChecks.h"
#include "tests/desktop/ToDoCategories.h"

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

} // namespace
} // namespace desktop_test
