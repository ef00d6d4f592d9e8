// A test's own data folder holding the sixteen recurrence types, with the test thread's file objects made.
#pragma once

#include "data/Dictionary.h"
#include "platform/store/DataFolder.h"
#include "platform/store/ErrorSink.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds an alarm through priming and saving; returns its number.
    std::int32_t addAlarm(std::int32_t date = 0, std::int32_t time = 0, std::uint8_t done = 0);

    testing_support::TempDataFolder folder;
    store::ScopedRecordingErrorSink errors;
};
