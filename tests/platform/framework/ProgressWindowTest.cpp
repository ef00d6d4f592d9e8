// The generic progress window runs the caller's work one batch per tick under the caller's caption, follows
// the percentage the work reports and stops between batches when cancelled.
#include "tests/platform/framework/FrameworkFixture.h"

#include "platform/framework/ProgressWindow.h"

namespace {

class ProgressWindowTest : public FrameworkTest {
protected:
    // A job of `batches` batches, each one reporting its share of the whole.
    rt::DriverWindow start(int batches) {
        driver.start([this, batches] {
            fw::ProgressWindow* self = nullptr;
            fw::ProgressWindow progress("ExportLog", "Exporting Records", [&, batches] {
                ++done;
                self->showText("Batch " + std::to_string(done));
                return fw::ProgressStep{.done = done == batches, .percent = done * 100 / batches};
            });
            self = &progress;
            response = progress.run();
        });
        return driver.window("ExportLog");
    }

    int done = 0;
    fw::Response response = fw::Response::None;
};

TEST_F(ProgressWindowTest, RunsOneBatchPerTickUnderItsCaptionAndCompletes) {
    auto progress = start(4);
    EXPECT_EQ(progress.caption(), "Exporting Records");
    EXPECT_EQ(done, 0);

    driver.advanceTime(fw::kProcessTimer);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(progress.value("?PROGRESS:THERMOMETER"), "25");
    EXPECT_EQ(progress.text("?PROGRESS:PCTTEXT"), "25% Completed");
    EXPECT_EQ(progress.text("?PROGRESS:USERSTRING"), "Batch 1");

    for (int i = 0; i < 3; ++i)
        driver.advanceTime(fw::kProcessTimer);
    EXPECT_TRUE(progress.waitClosed());
    EXPECT_EQ(done, 4);
    EXPECT_EQ(response, fw::Response::Completed);
}

TEST_F(ProgressWindowTest, CancelOrClosingStopsTheWorkBetweenBatches) {
    for (const bool byButton : {true, false}) {
        done = 0;
        auto progress = start(10);
        driver.advanceTime(fw::kProcessTimer);
        if (byButton)
            progress.press("?PROGRESS:CANCEL");
        else
            progress.closeBox();
        EXPECT_TRUE(progress.waitClosed());
        EXPECT_EQ(done, 1) << byButton;
        EXPECT_EQ(response, fw::Response::Cancelled) << byButton;
    }
}

} // namespace
