// Two controls of one window with the same accelerator, as a list's "&Change" and "&Close" have Alt+C: the
// first press reaches the first, the next press the next, as desktop toolkits do, and Enter then presses
// the button reached.
#include "data/Dictionary.h"
#include "data/ThreadFileObjects.h"
#include "data/ToDoCats.h"
#include "platform/framework/ProgramEnvironment.h"
#include "tests/desktop/ToDoCategories.h"

namespace desktop_test {
namespace {

class SharedAcceleratorTest : public DesktopTest {
protected:
    // Written before the list opens, so that its Change is enabled and shares Alt+C with Close.
    void addCategory(const std::string& description) {
        const fw::ProgramEnvironment environment({.data = folder.path(), .windowState = folder.path()},
                                                 kThreadFileObjects);
        Access<ToDoCats>().record() = ToDoCats{};
        Access<ToDoCats>().record().DESCRIPTION = description;
        ASSERT_EQ(Access<ToDoCats>().insert(), store::Status::Ok);
    }
};

TEST_F(SharedAcceleratorTest, AltCReachesChangeFirstThenCloseAndEnterPressesIt) {
    addCategory("Household");
    ChildProcess& opener = startWindowOpener({"BrowseToDoCategories"});
    const auto list = desktop.waitForWindow(kToDoCategoriesTitle);
    ASSERT_TRUE(list) << "the list never showed";
    ASSERT_TRUE(desktop.activate(*list)) << kToDoCategoriesTitle;
    expectDrawn(*list, "list");
    desktop.keys("alt+c alt+c Return");
    EXPECT_TRUE(desktop.waitUntilGone(kToDoCategoriesTitle)) << "Alt+C twice and Enter left the list open";
    EXPECT_TRUE(desktop.windowsTitled(kChangeFormTitle).empty()) << "the first Alt+C pressed Change";
    EXPECT_TRUE(endsCleanly(opener));
}

} // namespace
} // namespace desktop_test
