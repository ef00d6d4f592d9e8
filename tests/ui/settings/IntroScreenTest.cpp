// The Introduction window: its import question is asked once per settings file, when the user closes it.
#include "ui/settings/IntroScreen.h"

#include "data/ThreadFileObjects.h"
#include "settings/Globals.h"
#include "settings/SettingsFile.h"
#include "tests/support/ProgramTest.h"

namespace {

// The program's data folder and the settings object point to the same folder, so a test reads what
// the window wrote and can change what it will find.
class IntroScreenTest : public testing_support::ProgramTest {
protected:
    IntroScreenTest() : ProgramTest(kThreadFileObjects) { lockGlobals()->DataFolder = folder.path(); }

    SettingsFile settings{folder.path()};
};

TEST_F(IntroScreenTest, ClosingAsksOnceWhateverTheAnswerAndYesStartsTheImport) {
    auto intro = driver.launch(IntroScreen);
    EXPECT_EQ(intro.caption(), "Introduction To Dalmo Zozod Vanta");
    // The answer is queued before the press, because closing the window is what raises the
    // question.
    driver.answerNext(rt::Button::No);
    intro.press("?Close");
    ASSERT_TRUE(intro.waitClosed());
    const std::vector<rt::DialogRequest> asked = driver.dialogs();
    ASSERT_EQ(asked.size(), 1u);
    const auto* question = std::get_if<rt::MessageRequest>(&asked[0]);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->caption, "Import Old Alarms?");
    EXPECT_EQ(question->defaultButton, rt::Button::Yes);
    EXPECT_EQ(settings.read(AskToImport::Shown), "1");
    EXPECT_FALSE(driver.isOpen("ImportOldSettings"));

    // No answer is queued here: the stored 1 must keep the question away, so the dialog count
    // stays at one.
    auto again = driver.launch(IntroScreen);
    again.closeBox();
    ASSERT_TRUE(again.waitClosed());
    EXPECT_EQ(driver.dialogs().size(), 1u);

    // Putting the flag back to 0 makes the question due again, this time to be answered with Yes.
    settings.write(AskToImport::Shown, 0);
    auto third = driver.launch(IntroScreen);
    driver.answerNext(rt::Button::Yes);
    third.press("?Close");
    ASSERT_TRUE(third.waitClosed());
    auto import = driver.window("ImportOldSettings");
    import.press("?CLOSE");
    ASSERT_TRUE(import.waitClosed());
}

// A close-down must leave the flag unwritten as well as ask nothing; a stored 1 would suppress the
// question at the user's next close.
TEST_F(IntroScreenTest, ProgramClosingDownNeverAsks) {
    const rt::ThreadNumber thread = driver.start(IntroScreen);
    driver.waitIdle(thread);
    rt::post(rt::event::CloseDown, 0, thread);
    ASSERT_TRUE(driver.waitEnded(thread));
    EXPECT_TRUE(driver.dialogs().empty());
    EXPECT_EQ(settings.read(AskToImport::Shown), "");
}

} // namespace
