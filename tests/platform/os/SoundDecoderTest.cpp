/*
 * Checks os::decodeToWave on real encoded files and on files without sound. A tone is written in
 * each listed format, decoded, and the result read back byte by byte: first the 44-byte WAVE
 * header, then the length and loudness of the samples. Input that can't be decoded must give an
 * empty result and a log entry naming the file.
 */
#include "platform/os/SoundDecoder.h"
#include "platform/os/testing/ToneFile.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

// Starts at the highest byte and shifts down to the lowest, so the bytes 44 AC 00 00 (hex) give
// 0xAC44, which is 44100. The cast to an unsigned byte keeps values from 0x80 up from being
// sign-extended over the bytes already read.
std::uint32_t littleEndian(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// Root mean square of the 16-bit samples, as a share of full scale.
double loudness(const std::string& wave, std::size_t dataAt) {
    double sum = 0;
    std::size_t count = 0;
    // Needs two bytes for a sample, so an odd byte at the end is left out.
    for (std::size_t at = dataAt; at + 1 < wave.size(); at += 2, ++count) {
        const auto sample = static_cast<std::int16_t>(littleEndian(wave, at, 2));
        sum += static_cast<double>(sample) * sample;
    }
    return count == 0 ? 0 : std::sqrt(sum / static_cast<double>(count)) / 32768;
}

TEST(SoundDecoder, EveryOfferedFormatDecodesToTheToneItHolds) {
    testing_support::TempDataFolder folder;
    const struct {
        const char* file;
        os::testing::ToneFormat format;
    } cases[] = {{"tone.wma", {"asf", "wmav2"}},
                 {"tone.mp3", {"mp3", "libmp3lame"}},
                 {"tone.ogg", {"ogg", "libvorbis"}},
                 {"tone.wav", {"wav", "pcm_s16le"}}};
    for (const auto& c : cases) {
        ASSERT_TRUE(os::testing::writeTone(folder.file(c.file), c.format, 0.5)) << c.file;
        const auto wave = os::decodeToWave(folder.file(c.file));
        ASSERT_TRUE(wave) << c.file;
        // Everything below reads at fixed offsets up to byte 44, so a shorter result must end the
        // test here.
        ASSERT_GT(wave->size(), 44u) << c.file;
        EXPECT_EQ(wave->substr(0, 4), "RIFF") << c.file;
        EXPECT_EQ(wave->substr(8, 8), "WAVEfmt ") << c.file;
        EXPECT_EQ(littleEndian(*wave, 22, 2), 2u) << c.file;     // channels
        EXPECT_EQ(littleEndian(*wave, 24, 4), 44100u) << c.file; // samples a second
        EXPECT_EQ(littleEndian(*wave, 34, 2), 16u) << c.file;    // bits a sample
        EXPECT_EQ(wave->substr(36, 4), "data") << c.file;
        EXPECT_EQ(littleEndian(*wave, 40, 4), wave->size() - 44) << c.file;
        // Encoders pad or drop part of a frame at the ends; the tone's length and loudness stay.
        const double seconds = static_cast<double>(wave->size() - 44) / (44100 * 4);
        // One frame is 4 bytes, two channels of 16 bits, so half a second is 88200 bytes. Anything
        // from 0.44 to 0.56 seconds passes.
        EXPECT_NEAR(seconds, 0.5, 0.06) << c.file;
        // A sine's root mean square is its peak divided by the square root of 2: a peak of 0.5
        // gives about 0.354.
        EXPECT_NEAR(loudness(*wave, 44), 0.5 / std::sqrt(2.0), 0.05) << c.file;
    }
}

TEST(SoundDecoder, WhatHoldsNoSoundIsRefusedWithTheReasonLogged) {
    testing_support::TempDataFolder folder;
    folder.write("notes.wma", "plain text, not a sound");
    folder.write("empty.mp3", "");
    for (const char* name : {"notes.wma", "empty.mp3", "missing.ogg"}) {
        // A new log for each file, so an entry about an earlier one can't satisfy the check.
        testing_support::CapturedLog log;
        EXPECT_FALSE(os::decodeToWave(folder.file(name))) << name;
        EXPECT_TRUE(log.contains(name)) << name;
    }
}

} // namespace
