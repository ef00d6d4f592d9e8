/*
 * Checks how SoundPlayer repeats, stops and replaces sounds, using an output that makes no noise
 * and logs each request. The fixture owns the FakeDevice, and the output handed to the player
 * writes into it by reference, so a test can read the log and change the playing state from
 * outside. A test starts a sound with PlaySound, clears `playing` to let it end, and calls
 * RepeatSoundCheck as a timer would. It then compares the log and isOpen() with what it expects.
 */
#include "engine/SoundPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Records what the player asks of the device; a test ends a play by setting `ended`.
struct FakeDevice {
    // In order of arrival; some tests compare the whole log or index into it, so an extra entry
    // breaks them.
    std::vector<std::string> calls;
    // Only a path equal to one of these opens successfully.
    std::vector<std::filesystem::path> playable;
    bool loaded = false;
    bool playing = false;
};

class FakeSoundOutput final : public os::SoundOutput {
public:
    explicit FakeSoundOutput(FakeDevice& device) : device_(device) {}

    bool open(const std::filesystem::path& file) override {
        device_.calls.push_back("open " + file.string());
        device_.loaded =
            std::find(device_.playable.begin(), device_.playable.end(), file) != device_.playable.end();
        return device_.loaded;
    }
    void setVolume(int percent) override { device_.calls.push_back("volume " + std::to_string(percent)); }
    bool play() override {
        device_.calls.push_back("play");
        device_.playing = device_.loaded;
        return device_.loaded;
    }
    // A file that failed to open does not count as stopped, so the player never sees an ended play
    // that it could repeat.
    bool stopped() const override { return device_.loaded && !device_.playing; }
    void stop() override {
        device_.calls.push_back("stop");
        device_.playing = false;
    }
    void close() override {
        // Closing an idle device leaves no entry, so the expected logs hold however often the
        // player closes one.
        if (device_.loaded)
            device_.calls.push_back("close");
        device_.loaded = device_.playing = false;
    }

private:
    FakeDevice& device_;
};

class SoundPlayerTest : public ::testing::Test {
protected:
    SoundPlayerTest() {
        device.playable = {"/sounds/bell ring.wav"};
        player.useOutput(std::make_unique<FakeSoundOutput>(device));
    }

    // Ends the current play before each check, so every tick offers the player a chance to repeat.
    // The result counts all plays since the log was last cleared, including those before this
    // call.
    int playsAfterTicks(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            device.playing = false; // the sound reached its end
            player.RepeatSoundCheck();
        }
        return static_cast<int>(std::count(device.calls.begin(), device.calls.end(), "play"));
    }

    // Declared before the player so that it is destroyed after it: the player's output refers to
    // this device.
    FakeDevice device;
    SoundPlayer player;
};

TEST_F(SoundPlayerTest, RepeatCountIsTheNumberOfPlaysInAll) {
    struct Case {
        int repeatCount;
        int plays;
    };
    // Counts 0 and 1 both mean a single play, and 3 means the first play and two repeats. Ten
    // ticks are more than any case needs, so a surplus repeat would show.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{3, 3}}) {
        device.calls.clear();
        player.PlaySound({"/sounds/bell ring.wav", 80, c.repeatCount});
        EXPECT_EQ(playsAfterTicks(10), c.plays) << "repeat count " << c.repeatCount;
        EXPECT_FALSE(player.isOpen()) << "the device is closed after the last play";
        EXPECT_FALSE(device.loaded);
    }
}

TEST_F(SoundPlayerTest, NothingIsRepeatedWhileTheSoundStillPlays) {
    player.PlaySound({"/sounds/bell ring.wav", 80, 3});
    player.RepeatSoundCheck();
    player.RepeatSoundCheck();
    EXPECT_EQ(std::count(device.calls.begin(), device.calls.end(), "play"), 1);
    EXPECT_TRUE(player.isOpen());
}

TEST_F(SoundPlayerTest, VolumeIsSetOnceForTheFirstPlayOnly) {
    player.PlaySound({"/sounds/bell ring.wav", 55, 2});
    // The first tick closes, reopens and plays again without touching the volume. The second finds
    // both plays used up, so it stops and closes. The third adds nothing.
    playsAfterTicks(3);
    EXPECT_EQ(device.calls,
              (std::vector<std::string>{"open /sounds/bell ring.wav", "volume 55", "play", "close",
                                        "open /sounds/bell ring.wav", "play", "stop", "close"}));
}

TEST_F(SoundPlayerTest, StopDuringTheSecondPlayEndsEveryRepeat) {
    player.PlaySound({"/sounds/bell ring.wav", 80, 5});
    playsAfterTicks(1);
    ASSERT_TRUE(device.playing);
    player.StopSound();
    EXPECT_FALSE(device.playing);
    EXPECT_FALSE(player.isOpen());
    // Both plays date from before the stop; five more ticks add none.
    EXPECT_EQ(playsAfterTicks(5), 2);
}

TEST_F(SoundPlayerTest, NewPlayEndsTheSoundBefore) {
    device.playable.push_back("/sounds/other.ogg");
    player.PlaySound({"/sounds/bell ring.wav", 80, 5});
    player.PlaySound({"/sounds/other.ogg", 80, 1});
    // Entries 0 to 2 are the first sound's open, volume and play, so entry 3 is the first thing
    // the second PlaySound asks for.
    EXPECT_EQ(device.calls[3], "close");
    EXPECT_EQ(device.calls[4], "open /sounds/other.ogg");
    EXPECT_EQ(playsAfterTicks(5), 2) << "the first sound's repeats are gone with it";
}

TEST_F(SoundPlayerTest, AWindowsStopEndsItsOwnTrialButNoSoundThatFollowedIt) {
    device.playable.push_back("/sounds/alarm.ogg");
    player.PlaySound({.file = "/sounds/bell ring.wav", .trialOf = 7});
    player.StopTrialSound({.window = 8});
    EXPECT_TRUE(device.playing) << "another window's trial";
    player.StopTrialSound({.window = 7});
    EXPECT_FALSE(player.isOpen());

    player.PlaySound({.file = "/sounds/bell ring.wav", .trialOf = 7});
    player.PlaySound({.file = "/sounds/alarm.ogg"}); // an alarm rings over the trial
    player.StopTrialSound({.window = 7});
    EXPECT_TRUE(device.playing) << "the ringing alarm was stopped";
}

TEST_F(SoundPlayerTest, FileThatCannotBePlayedFailsQuietlyAndIsNeverRepeated) {
    player.PlaySound({"/sounds/missing.mp3", 80, 3});
    // The player counts as open even though the device refused the file, and stays so through the
    // ticks until StopSound.
    EXPECT_TRUE(player.isOpen());
    EXPECT_EQ(playsAfterTicks(5), 0);
    EXPECT_EQ(device.calls, (std::vector<std::string>{"open /sounds/missing.mp3"}));
    player.StopSound();
    EXPECT_FALSE(player.isOpen());
}

// No useOutput call is made, so the player has nothing to play on.
TEST(SoundPlayerWithoutOutput, EveryOperationDoesNothing) {
    SoundPlayer player;
    player.PlaySound({"/sounds/bell.wav", 80, 3});
    player.SetSoundVolume(20);
    player.RepeatSoundCheck();
    player.StopSound();
    EXPECT_FALSE(player.isOpen());
}

} // namespace
