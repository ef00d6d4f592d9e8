// A data folder of the test's own with the sixteen recurrence types, the test thread's file objects, a
// manual clock, fresh globals, and the requests the due check hands to Main.
#pragma once

#include "data/Alarms.h"
#include "data/ZozodLog.h"
#include "engine/CheckAlarms.h"
#include "platform/store/ErrorSink.h"
#include "tests/support/ScopedClock.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

class EngineTest : public ::testing::Test {
public:
    static inline const core::DateTime kStart{core::makeDate(6, 14, 2023),
                                              core::makeTime(12, 0)}; // Wednesday

protected:
    void SetUp() override;
    void TearDown() override;

    // Points the program at `dataFolder` with fresh globals and the test thread's file objects made anew.
    static void openDataFolder(const std::filesystem::path& dataFolder);

    // Adds an alarm: recurrence type 0 at `at`, valid until 2099, shaped further by `shape`.
    std::int32_t addAlarm(core::DateTime at, const std::function<void(Alarms&)>& shape = {});
    Alarms alarm(std::int32_t zozodNo);
    std::vector<ZozodLog> logEntries(); // newest first
    // One timer tick of the main window; returns what it asked Main to perform. What it told the user is kept
    // in `told`.
    std::vector<FireZozodRequest> tick();

    testing_support::TempDataFolder folder;
    store::ScopedRecordingErrorSink errors;
    testing_support::ScopedClock clock{kStart};
    std::vector<FireZozodRequest> fired;
    std::vector<UserMessage> told;
};
