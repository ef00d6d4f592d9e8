// An alarm's sound plays, in every format the alarm form offers, at its volume and as many times as asked,
// through the machine's real sound output (SDL's dummy driver in the tests).
#include "engine/SoundPlayer.h"
#include "platform/os/testing/ToneFile.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

// Passes every call on to the real output and notes what came of it.
class NotingOutput final : public os::SoundOutput {
public:
    NotingOutput(std::unique_ptr<os::SoundOutput> real, std::vector<std::string>& notes)
        : real_(std::move(real)), notes_(notes) {}

    bool open(const std::filesystem::path& file) override {
        const bool opened = real_->open(file);
        notes_.push_back(opened ? "opened" : "refused");
        return opened;
    }
    void setVolume(int percent) override {
        notes_.push_back("volume " + std::to_string(percent));
        real_->setVolume(percent);
    }
    bool play() override {
        const bool playing = real_->play();
        notes_.push_back(playing ? "playing" : "silent");
        return playing;
    }
    bool stopped() const override { return real_->stopped(); }
    void stop() override { real_->stop(); }
    void close() override { real_->close(); }

private:
    std::unique_ptr<os::SoundOutput> real_;
    std::vector<std::string>& notes_;
};

TEST(AlarmSoundFormats, EachPlaysAtItsVolumeAsManyTimesAsAsked) {
    // SDL's dummy driver takes the sound at its own pace and never reaches the machine's speakers.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing_support::TempDataFolder folder;
    const struct {
        const char* file;
        os::testing::ToneFormat format;
        int volume;
        int repeats;
    } cases[] = {{"bell.wma", {"asf", "wmav2"}, 40, 3},
                 {"bell.mp3", {"mp3", "libmp3lame"}, 100, 2},
                 {"bell.ogg", {"ogg", "libvorbis"}, 5, 2},
                 {"bell.wav", {"wav", "pcm_s16le"}, 70, 1}};
    for (const auto& c : cases) {
        ASSERT_TRUE(os::testing::writeTone(folder.file(c.file), c.format, 0.15)) << c.file;
        std::vector<std::string> notes;
        SoundPlayer player;
        player.useOutput(std::make_unique<NotingOutput>(os::makeSdlSoundOutput(), notes));
        player.PlaySound({folder.file(c.file), c.volume, c.repeats});
        // The alarm timer's repeat check, until the last play has ended (or a generous bound has passed).
        for (int tick = 0; tick < 2000 && player.isOpen(); ++tick) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            player.RepeatSoundCheck();
        }
        EXPECT_FALSE(player.isOpen()) << c.file << ": never ended";
        std::vector<std::string> expected{"opened", "volume " + std::to_string(c.volume), "playing"};
        for (int play = 2; play <= c.repeats; ++play) {
            expected.emplace_back("opened");
            expected.emplace_back("playing");
        }
        EXPECT_EQ(notes, expected) << c.file;
    }
}

} // namespace
