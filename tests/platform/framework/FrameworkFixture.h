// A test's own data and window-state folder, the error manager as message boxes, file objects on every
// runtime thread and on the test's own thread, and the headless driver.
#pragma once

#include "data/Dictionary.h"
#include "data/RecTypes.h"
#include "platform/framework/ErrorManager.h"
#include "platform/framework/ThreadFileObjects.h"
#include "platform/framework/WindowState.h"
#include "platform/runtime/testing/TestDriver.h"
#include "platform/store/DataFolder.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store::setDataFolder(folder.path()));
        fw::setWindowStateFolder(folder.path());
        DictionaryInit();
        for (std::uint16_t code = 0; code <= 15; ++code) { // what the log's and alarms' checks look up
            Access<RecTypes>().record() = RecTypes{code, "type"};
            ASSERT_EQ(Access<RecTypes>().insert(), store::Status::Ok);
        }
    }
    void TearDown() override { DictionaryKill(); }

    testing_support::TempDataFolder folder;
    fw::ScopedErrorManager errors;
    fw::ThreadFileObjects threadFiles;
    rt::TestDriver driver;
};
