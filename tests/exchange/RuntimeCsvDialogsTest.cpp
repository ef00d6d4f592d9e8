/*
 * Checks how the CSV engine's questions turn into the platform's message and file dialogs, and how
 * the user's answers come back. Each test queues an answer, runs the call on a thread of the test
 * driver and waits for that thread to end. Only then does it compare the result and the recorded
 * dialog request.
 */
#include "exchange/RuntimeCsvDialogs.h"

#include "platform/runtime/testing/TestDriver.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

TEST(RuntimeCsvDialogs, AddFailureAsksRetryOrAbortWithAbortTheDefault) {
    // Written on the started thread and read here, hence atomic. It is declared before the driver,
    // so it outlives it.
    std::atomic<int> answers{0};
    rt::TestDriver driver;
    driver.answerNext(rt::Button::Retry);
    const rt::ThreadNumber thread = driver.start([&] {
        RuntimeCsvDialogs dialogs;
        if (dialogs.message("Cannot ADD to x.csv", "Error #28 - No space left on device", CsvIcon::Error,
                            CsvButtons::RetryAbort) == CsvAnswer::Retry)
            answers += 1;
    });
    ASSERT_TRUE(driver.waitEnded(thread));
    EXPECT_EQ(answers, 1);
    ASSERT_EQ(driver.dialogs().size(), 1u);
    const auto asked = std::get<rt::MessageRequest>(driver.dialogs()[0]);
    EXPECT_EQ(asked.caption, "Cannot ADD to x.csv");
    EXPECT_EQ(asked.text, "Error #28 - No space left on device");
    EXPECT_EQ(asked.icon, rt::Icon::Stop);
    EXPECT_EQ(asked.buttons, rt::Button::Retry | rt::Button::Abort);
    EXPECT_EQ(asked.defaultButton, rt::Button::Abort);
}

TEST(RuntimeCsvDialogs, ExportFileIsChosenInASaveDialogWithTheTwoFilters) {
    std::string chosen;
    rt::TestDriver driver;
    driver.answerNext(rt::FileAnswer{{"/home/user/alarms.csv"}});
    const rt::ThreadNumber thread = driver.start([&] {
        RuntimeCsvDialogs dialogs;
        chosen = dialogs.chooseFile({"Export File", "Export Files|*.CSV|All Files|*.*", "last.csv", true});
    });
    ASSERT_TRUE(driver.waitEnded(thread));
    EXPECT_EQ(chosen, "/home/user/alarms.csv");
    ASSERT_EQ(driver.dialogs().size(), 1u);
    const auto asked = std::get<rt::FileRequest>(driver.dialogs()[0]);
    EXPECT_EQ(asked.kind, rt::FileDialogKind::Save);
    EXPECT_EQ(asked.title, "Export File");
    EXPECT_EQ(asked.fileName, "last.csv");
    // The filter text is a run of description and pattern pairs split at the bars: four pieces
    // give two filters.
    ASSERT_EQ(asked.filters.size(), 2u);
    EXPECT_EQ(asked.filters[0].description, "Export Files");
    EXPECT_EQ(asked.filters[0].patterns, "*.CSV");
    EXPECT_EQ(asked.filters[1].description, "All Files");
    EXPECT_EQ(asked.filters[1].patterns, "*.*");
}

TEST(RuntimeCsvDialogs, CancelledImportDialogGivesAnEmptyName) {
    // The starting text shows that the empty name really came from the cancelled dialog and was
    // not there before.
    std::string chosen = "unchanged";
    rt::TestDriver driver;
    driver.answerNext(rt::FileAnswer{});
    const rt::ThreadNumber thread = driver.start([&] {
        RuntimeCsvDialogs dialogs;
        chosen = dialogs.chooseFile({"Import File", "Import Files|*.CSV|All Files|*.*", "", false});
    });
    ASSERT_TRUE(driver.waitEnded(thread));
    EXPECT_EQ(chosen, "");
    EXPECT_EQ(std::get<rt::FileRequest>(driver.dialogs()[0]).kind, rt::FileDialogKind::Open);
}

} // namespace
