/*
 * Drives the EnterPicture dialog through a test driver and checks what it returns. Each test opens
 * the dialog on a driver thread, types and presses buttons from the test's own thread, then waits
 * for the dialog's thread to end before reading the answer. The answer crosses threads in one
 * optional string guarded by a mutex.
 */
#include "exchange/EnterPicture.h"

#include "platform/runtime/testing/TestDriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace {

class EnterPictureWindow : public testing::Test {
protected:
    // Opens the dialog on a thread of its own, as a field chooser does, with the picture given.
    rt::DriverWindow open(std::string picture) {
        // The picture is captured by value because the thread goes on after open has returned and
        // its parameter is gone.
        thread = driver.start([this, picture] {
            std::string answer = EnterPicture(picture);
            // EnterPicture blocks until the dialog ends, so the lock is taken only afterwards, for
            // the store alone.
            std::lock_guard lock(mutex);
            result = std::move(answer);
        });
        return driver.window("EnterPicture");
    }

    // Call it only after an action that closes the dialog; it waits for the thread started by the
    // latest open.
    std::optional<std::string> resultAfterEnd() {
        EXPECT_TRUE(driver.waitEnded(thread));
        std::lock_guard lock(mutex);
        return result;
    }

    std::mutex mutex;
    std::optional<std::string> result;
    rt::ThreadNumber thread = 0;
    rt::TestDriver driver; // last, so that it closes the window before the rest goes
};

TEST_F(EnterPictureWindow, StartsWithThePictureAndOkReturnsTheOneTyped) {
    auto window = open("@n7.2");
    EXPECT_EQ(window.caption(), "Enter Picture...");
    EXPECT_EQ(window.text("?L_PICTURE:PROMPT"), "Picture:");
    EXPECT_EQ(window.value("?L_PICTURE"), "@n7.2");
    window.type("?L_PICTURE", "@D17");
    window.press("?OKBUTTON");
    EXPECT_EQ(resultAfterEnd(), "@D17");
    EXPECT_TRUE(driver.dialogs().empty());
}

TEST_F(EnterPictureWindow, PictureWithoutAtIsRefusedWhenTypedAndAgainOnOk) {
    auto window = open("@s30");
    // The answer is queued before typing, because the refusal appears while the text is being
    // entered. OK runs the same check again and so needs a second answer.
    driver.answerNext(rt::Button::Ok);
    window.type("?L_PICTURE", "s30");
    ASSERT_EQ(driver.dialogs().size(), 1u);
    const auto refusal = std::get<rt::MessageRequest>(driver.dialogs()[0]);
    EXPECT_EQ(refusal.caption, "Invalid Picture!");
    EXPECT_EQ(refusal.text, "Pictures must begin with \"@\"");
    EXPECT_EQ(refusal.icon, rt::Icon::Information);
    EXPECT_EQ(refusal.buttons, rt::Buttons(rt::Button::Ok));
    EXPECT_EQ(window.focus(), "?L_PICTURE");

    driver.answerNext(rt::Button::Ok);
    window.press("?OKBUTTON");
    EXPECT_EQ(driver.dialogs().size(), 2u);
    EXPECT_TRUE(window.isOpen());

    window.type("?L_PICTURE", "@s30");
    window.press("?OKBUTTON");
    EXPECT_EQ(resultAfterEnd(), "@s30");
}

TEST_F(EnterPictureWindow, LongerPictureIsCutTo30Characters) {
    auto window = open("@s30");
    window.type("?L_PICTURE", "@N" + std::string(40, '9'));
    window.press("?OKBUTTON");
    // The "@N" counts towards the limit: 2 characters and 28 nines make 30.
    EXPECT_EQ(resultAfterEnd(), "@N" + std::string(28, '9'));
}

// Both ways out give an empty string, not the picture the dialog started with nor the @D6 typed
// before Cancel.
TEST_F(EnterPictureWindow, CancelAndTheCloseBoxReturnNothing) {
    auto window = open("@s30");
    window.type("?L_PICTURE", "@D6");
    window.press("?CANCELBUTTON");
    EXPECT_EQ(resultAfterEnd(), "");

    auto again = open("@s30");
    again.closeBox();
    EXPECT_EQ(resultAfterEnd(), "");
}

} // namespace
