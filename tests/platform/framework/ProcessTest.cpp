// The progress window reads its file in batches on its timer and can be cancelled between batches.
#include "tests/platform/framework/FrameworkFixture.h"

#include "platform/framework/Process.h"

namespace {

class ProcessTest : public FrameworkTest {
protected:
    // Ten entries go in with days 45000 to 45009, oldest first. Reading them newest first
    // therefore shows that the process follows the key and not the order of insertion.
    void SetUp() override {
        FrameworkTest::SetUp();
        auto& log = TestFiles::access<Entry>();
        for (int i = 0; i < 10; ++i) {
            ASSERT_EQ(log.primeRecord(), store::Status::Ok);
            log.record().Day = 45000 + i;
            log.record().Time = 1;
            ASSERT_EQ(log.insert(), store::Status::Ok);
        }
    }

    // Starts a process over the log, newest first, four entries a batch.
    rt::DriverWindow start() {
        driver.start([this] {
            // The first function receives each entry, the second gives the value that the
            // percentage is worked out from, and the last argument is the batch size. Results go
            // to fixture members so that they outlast the process.
            fw::Process<Entry> process(
                "PrintLog", TestFiles::access<Entry>(), Entry::KeyNewestFirst,
                [this](const Entry& entry) { dates.push_back(entry.Day); },
                [](const Entry& entry) { return static_cast<double>(entry.Day); }, 4);
            response = process.run();
        });
        return driver.window("PrintLog");
    }

    std::vector<std::int32_t> dates;
    fw::Response response = fw::Response::None;
};

TEST_F(ProcessTest, ReadsEveryRecordInKeyOrderOneBatchPerTickAndCompletes) {
    auto progress = start();
    EXPECT_EQ(progress.caption(), "Progress...");
    // Opening the window reads nothing; the first batch waits for the timer.
    EXPECT_TRUE(dates.empty());

    driver.advanceTime(fw::kProcessTimer);
    EXPECT_EQ(dates, (std::vector<std::int32_t>{45009, 45008, 45007, 45006}));
    EXPECT_EQ(progress.value("?PROGRESS:THERMOMETER"), "33"); // 45006 of 45009 down to 45000

    // The second tick reads 45005 to 45002, and the third finds only 45001 and 45000 left, so it
    // also ends the process.
    driver.advanceTime(fw::kProcessTimer);
    driver.advanceTime(fw::kProcessTimer);
    EXPECT_TRUE(progress.waitClosed());
    EXPECT_EQ(dates.size(), 10u);
    EXPECT_EQ(dates.back(), 45000);
    EXPECT_EQ(response, fw::Response::Completed);
}

TEST_F(ProcessTest, CancelStopsBetweenBatches) {
    auto progress = start();
    driver.advanceTime(fw::kProcessTimer);
    progress.press("?PROGRESS:CANCEL");
    EXPECT_TRUE(progress.waitClosed());
    // The one batch read before the press is kept, and no further entry is read.
    EXPECT_EQ(dates.size(), 4u);
    EXPECT_EQ(response, fw::Response::Cancelled);
}

TEST(StepPercentage, FollowsTheStepValueInEitherDirection) {
    // The share is measured from first towards last, so 25 on the way from 100 down to 0 is 75
    // percent. Equal ends leave no distance to divide by and give 0, and a value past the end, 11
    // of 10, stays at 100.
    struct Case {
        double first, last, value;
        int percent;
    } const cases[] = {
        {0, 100, 0, 0},   {0, 100, 50, 50}, {0, 100, 100, 100},
        {100, 0, 25, 75}, {5, 5, 5, 0},     {0, 10, 11, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fw::stepPercentage(c.first, c.last, c.value), c.percent)
            << c.first << " " << c.last << " " << c.value;
}

} // namespace
