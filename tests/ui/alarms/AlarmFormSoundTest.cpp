// The alarm form's trial sound: played and stopped by Main on the form's request, and only that trial stopped
// when the form closes, never the sound of an alarm ringing meanwhile.
#include "tests/ui/alarms/AlarmFormFixture.h"

#include "engine/SoundPlayer.h"
#include "platform/runtime/Window.h"
#include "settings/UserEvents.h"
#include "tests/support/Journal.h"

namespace {

using testing_support::Journal;

// Stands in for Main: the sound requests the form sends it, each with the window it names.
void SoundRequestsToMain(Journal& journal) {
    rt::Window window({.procedure = "FakeMain"});
    lockGlobals()->MainThread = window.thread();
    while (auto event = window.accept()) {
        if (const auto* play = event->payloadAs<SoundRequest>())
            journal.add("play " + play->file.string() + " of window " + std::to_string(play->trialOf));
        else if (const auto* trial = event->payloadAs<TrialSoundOf>())
            journal.add("stop the trial of window " + std::to_string(trial->window));
        else if (event->is(UserEvent::StopSoundEvent))
            journal.add("stop whatever plays");
    }
}

class AlarmFormSoundTest : public AlarmFormTest {
protected:
    void SetUp() override {
        driver.start([this] { SoundRequestsToMain(toMain); });
        driver.waitAllIdle();
    }
    void TearDown() override {
        soundPlayer().StopSound();
        lockGlobals()->MainThread = 0;
    }

    Journal toMain;
};

TEST_F(AlarmFormSoundTest, ClosingTheFormLeavesARingingAlarmsSoundPlaying) {
    soundPlayer().PlaySound({.file = "/sounds/alarm.wav"}); // the alarm Main fired a moment ago
    auto form = open(fw::Request::Change, storeAlarm([](Alarms&) {}));
    form.press("?CANCEL");
    ASSERT_TRUE(closed());
    EXPECT_TRUE(soundPlayer().isOpen()) << "the form stopped the ringing alarm";
    EXPECT_EQ(toMain.lines(), std::vector<std::string>{});
}

TEST_F(AlarmFormSoundTest, ClosingTheFormStopsOnlyItsOwnTrialThroughMain) {
    auto form = open(fw::Request::Change,
                     storeAlarm([](Alarms& a) {
                         a.Action = 2; // play a sound
                         a.SoundFile = "/sounds/trial.wav";
                     }));
    form.press("?PLAYSOUNDBUTTON");
    const std::string window = std::to_string(form.id());
    form.press("?CANCEL");
    ASSERT_TRUE(closed());
    const std::vector<std::string> lines = toMain.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "play /sounds/trial.wav of window " + window);
    EXPECT_EQ(lines.back(), "stop the trial of window " + window);
    EXPECT_EQ(toMain.count("stop whatever plays"), 0);
}

} // namespace
