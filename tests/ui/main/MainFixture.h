// Main started headless in a data folder of the test's own, on a manual clock at a whole second, with fake
// hot keys and a recording sound device.
#pragma once

#include "data/Alarms.h"
#include "data/ThreadFileObjects.h"
#include "platform/framework/ProgramEnvironment.h"
#include "platform/os/testing/FakeGlobalHotKeys.h"
#include "platform/runtime/testing/TestDriver.h"
#include "settings/SettingsFile.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/FakeExecutor.h"
#include "tests/support/RecordedHelp.h"
#include "tests/support/ScopedClock.h"
#include "tests/support/ScopedDateTimeFormats.h"
#include "tests/support/TempDataFolder.h"
#include "ui/main/Main.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// The calls the sound player made, "open <file>", "volume <n>", "play", "stop".
struct RecordedSound {
    std::mutex mutex;
    std::vector<std::string> calls;
    bool playing = false;
};

class MainTest : public ::testing::Test {
public:
    static inline const core::DateTime kStart{core::makeDate(6, 14, 2023),
                                              core::makeTime(12, 0, 0, 2)}; // Wednesday, just after a tick

protected:
    MainTest();
    ~MainTest() override;

    SettingsFile settings() const { return SettingsFile(folder.path()); }
    // Settings written before Main starts; a first start writes its own first-run keys otherwise.
    void writeSetting(const SettingKey& key, std::string_view value) const;
    std::int32_t addAlarm(core::DateTime at, const std::function<void(Alarms&)>& shape = {});
    Alarms alarm(std::int32_t zozodNo);

    // Starts Main and waits until its opening steps and the events they posted are done.
    rt::DriverWindow startMain();
    void postToMain(int event, std::any payload = {});
    // Closes Main down, if it is still open, and starts the next case afresh: no login, no threads' numbers.
    void closeMain(rt::DriverWindow& main);
    // Both clocks forward by whole seconds, one tick of Main's timer per second.
    void passSeconds(int seconds);
    rt::DriverDialog askTrayMenu(rt::DriverWindow& main); // the menu, waiting for the test's choice
    static std::vector<rt::MenuChoice> menuChoices(const rt::DriverDialog& menu);
    void chooseFromTray(rt::DriverWindow& main, std::string_view item);

    testing_support::TempDataFolder folder;
    ScopedDateTimeFormats formats{core::DateTimeFormats{}};
    testing_support::ScopedClock clock{kStart};
    testing_support::CapturedLog log;
    RecordedSound sound;
    os::testing::FakeGlobalHotKeys hotKeys;
    testing_support::FakeExecutor executor;
    MainServices services{.executor = executor.services, .hotKeys = &hotKeys};
    testing_support::RecordedHelp help;
    fw::ProgramEnvironment environment{{.data = folder.path(), .windowState = folder.path()},
                                       kThreadFileObjects};
    rt::TestDriver driver; // last, so it closes the windows before the rest goes
};
