#include "platform/os/SoundOutput.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace {

void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A tenth of a second of 8-bit mono silence.
std::string shortWave() {
    constexpr std::uint32_t rate = 8000;
    const std::string samples(rate / 10, '\x80');
    std::string wav = "RIFF";
    putLittleEndian(wav, 36 + static_cast<std::uint32_t>(samples.size()), 4);
    wav += "WAVEfmt ";
    putLittleEndian(wav, 16, 4);
    putLittleEndian(wav, 1, 2); // PCM
    putLittleEndian(wav, 1, 2); // mono
    putLittleEndian(wav, rate, 4);
    putLittleEndian(wav, rate, 4); // bytes per second
    putLittleEndian(wav, 1, 2);    // block align
    putLittleEndian(wav, 8, 2);    // bits per sample
    wav += "data";
    putLittleEndian(wav, static_cast<std::uint32_t>(samples.size()), 4);
    return wav + samples;
}

bool waitUntilStopped(const os::SoundOutput& output) {
    for (int i = 0; i < 500 && !output.stopped(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return output.stopped();
}

class SdlSoundOutputTest : public ::testing::Test {
protected:
    testing_support::TempDataFolder folder;
    std::unique_ptr<os::SoundOutput> output = os::makeSdlSoundOutput();
};

TEST_F(SdlSoundOutputTest, PlaysAWaveFileToItsEnd) {
    folder.write("short bell.wav", shortWave());
    ASSERT_TRUE(output->open(folder.file("short bell.wav")));
    output->setVolume(55);
    ASSERT_TRUE(output->play());
    EXPECT_TRUE(waitUntilStopped(*output));
}

TEST_F(SdlSoundOutputTest, StopEndsThePlayAtOnce) {
    folder.write("bell.wav", shortWave());
    ASSERT_TRUE(output->open(folder.file("bell.wav")));
    ASSERT_TRUE(output->play());
    output->stop();
    EXPECT_TRUE(output->stopped());
}

TEST_F(SdlSoundOutputTest, FileThatCannotBePlayedIsRefusedAndNeverCountsAsStopped) {
    folder.write("not a sound.mp3", "plain text, not audio");
    for (const char* name : {"missing.wav", "not a sound.mp3"}) {
        EXPECT_FALSE(output->open(folder.file(name))) << name;
        EXPECT_FALSE(output->play()) << name;
        EXPECT_FALSE(output->stopped()) << name;
    }
}

TEST_F(SdlSoundOutputTest, CloseLetsGoOfTheSound) {
    folder.write("bell.wav", shortWave());
    ASSERT_TRUE(output->open(folder.file("bell.wav")));
    output->close();
    EXPECT_FALSE(output->stopped());
    EXPECT_FALSE(output->play());
}

// Main plays its sounds on a thread of its own that ends at close down: what the library keeps for that thread
// (its error text among it) goes with the thread. The sanitizer build's leak check finds what stays behind.
TEST_F(SdlSoundOutputTest, AThreadThatPlayedAndEndedLeavesNothingOfItsOwnBehind) {
    folder.write("bell.wav", shortWave());
    folder.write("not a sound.mp3", "plain text, not audio");
    bool played = false;
    bool refused = false;
    std::thread([&] {
        played = output->open(folder.file("bell.wav")) && output->play();
        refused = !output->open(folder.file("not a sound.mp3"));
    }).join();
    EXPECT_TRUE(played);
    EXPECT_TRUE(refused);
}

} // namespace
