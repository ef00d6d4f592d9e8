/*
 * Puts the process-wide state into a known condition around each test and gives the test bodies
 * short ways to drive Main. Construction resets the shared globals and installs a sound output
 * that writes its calls into the fixture's RecordedSound, under that struct's mutex; destruction
 * removes it while that member still exists. The helpers act as a user or the system would, by
 * posted events, menu answers and clock steps, and those that post to Main wait until the driver
 * is idle, so a test can check the results directly.
 */
#include "tests/ui/main/MainFixture.h"

#include "data/Dictionary.h"
#include "engine/SoundPlayer.h"
#include "platform/os/SoundOutput.h"
#include "settings/Globals.h"
#include "tests/support/StoredAlarms.h"
#include "ui/main/RewriteRecTypes.h"

namespace {

class RecordingSoundOutput final : public os::SoundOutput {
public:
    explicit RecordingSoundOutput(RecordedSound& sound) : sound_(sound) {}
    bool open(const std::filesystem::path& file) override { return record("open " + file.string()); }
    void setVolume(int percent) override { record("volume " + std::to_string(percent)); }
    bool play() override {
        std::lock_guard lock(sound_.mutex);
        sound_.calls.push_back("play");
        sound_.playing = true;
        return true;
    }
    // The sound ends only when stop() is called or a test clears the flag itself; no time passes
    // here that could end it.
    bool stopped() const override {
        std::lock_guard lock(sound_.mutex);
        return !sound_.playing;
    }
    void stop() override {
        std::lock_guard lock(sound_.mutex);
        sound_.calls.push_back("stop");
        sound_.playing = false;
    }
    void close() override {}

private:
    bool record(std::string call) {
        std::lock_guard lock(sound_.mutex);
        sound_.calls.push_back(std::move(call));
        return true;
    }
    RecordedSound& sound_;
};

} // namespace

MainTest::MainTest() {
    *lockGlobals() = Globals{};
    soundPlayer().useOutput(std::make_unique<RecordingSoundOutput>(sound));
}

MainTest::~MainTest() {
    // Stopped while the recorder is still installed, then the recorder is dropped, because it
    // holds a reference to the member sound, which is destroyed after this body.
    soundPlayer().StopSound();
    soundPlayer().useOutput(nullptr);
    *lockGlobals() = Globals{};
}

void MainTest::writeSetting(const SettingKey& key, std::string_view value) const {
    ASSERT_TRUE(settings().write(key, value));
}

std::int32_t MainTest::addAlarm(core::DateTime at, const std::function<void(Alarms&)>& shape) {
    RewriteRecTypes(); // an alarm's value check looks its recurrence type up there
    return testing_support::addAlarmAt(at, [&shape](Alarms& alarm) {
        alarm.Note = "Water the plants";
        // Runs after the default note is set, so a test can replace it.
        if (shape)
            shape(alarm);
    });
}

Alarms MainTest::alarm(std::int32_t zozodNo) {
    return testing_support::storedAlarm(zozodNo);
}

rt::DriverWindow MainTest::startMain() {
    rt::DriverWindow main = driver.launch([this] { Main(services); });
    driver.waitAllIdle();
    return main;
}

void MainTest::postToMain(int event, std::any payload) {
    // The thread number comes from the globals, so Main must have been started first.
    ASSERT_TRUE(rt::post(event, 0, lockGlobals()->MainThread, std::move(payload)));
    driver.waitAllIdle();
}

void MainTest::closeMain(rt::DriverWindow& main) {
    driver.waitAllIdle();
    if (main.isOpen())
        rt::post(rt::event::CloseDown, 0, main.thread());
    EXPECT_TRUE(main.waitClosed());
    driver.waitAllIdle();
    *lockGlobals() = Globals{};
}

void MainTest::passSeconds(int seconds) {
    for (int i = 0; i < seconds; ++i) {
        // The clock moves before the timer, so each tick reads the new time: from 12:00:00.02, two
        // seconds give ticks at 12:00:01.02 and 12:00:02.02. One big step would not show what
        // happens on the ticks between.
        clock.advance(core::kHundredthsPerSecond);
        driver.advanceTime(core::kHundredthsPerSecond);
    }
}

rt::DriverDialog MainTest::askTrayMenu(rt::DriverWindow& main) {
    rt::Event asked;
    asked.number = rt::event::TrayMenuAsked;
    main.send(asked);
    return driver.nextDialog();
}

std::vector<rt::MenuChoice> MainTest::menuChoices(const rt::DriverDialog& menu) {
    // An empty dialog, or one that is not a menu, gives an empty list instead of an exception.
    const auto* request = menu ? std::get_if<rt::MenuRequest>(&menu.request()) : nullptr;
    return request ? request->choices : std::vector<rt::MenuChoice>{};
}

void MainTest::chooseFromTray(rt::DriverWindow& main, std::string_view item) {
    askTrayMenu(main).answer(rt::MenuAnswer{std::string(item)});
}
