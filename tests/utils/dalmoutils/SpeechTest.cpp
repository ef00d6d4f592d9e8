/*
 * Turns texts into speech, writes them as WAV files and has a Python script read them back, so the
 * writer is not checked by its own code.
 */
#include "utils/dalmoutils/Speech.h"

#include "tests/support/TempDataFolder.h"
#include "tests/utils/dalmoutils/TestProcesses.h"

#include <gtest/gtest.h>

#include <sstream>

namespace dalmo {
namespace {

struct WavFacts {
    int channels = 0;
    int sampleBytes = 0;
    int rate = 0;
    long frames = 0;
    int peak = 0;
};

WavFacts readWithPython(const std::filesystem::path& file) {
    const auto lines = dalmo_test::pythonLines("read_wav.py", {file.string()});
    WavFacts facts;
    // The order must match what the script prints. Without a line the facts stay zero and the
    // checks on them fail.
    if (!lines.empty())
        std::istringstream(lines[0]) >> facts.channels >> facts.sampleBytes >> facts.rate >> facts.frames >>
            facts.peak;
    return facts;
}

class SpokenTexts : public testing::TestWithParam<std::string> {};

TEST_P(SpokenTexts, RenderToAudibleWav) {
    testing_support::TempDataFolder folder;
    const auto file = folder.file("speech.wav");
    writeWav(file, synthesizeSpeech(GetParam()));

    const WavFacts wav = readWithPython(file);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.sampleBytes, 2);
    EXPECT_GT(wav.rate, 8000);
    // Frames divided by rate is the length in seconds: at 16000 a second, more than 4000 frames
    // are needed.
    EXPECT_GT(wav.frames, wav.rate / 4) << "less than a quarter of a second";
    EXPECT_GT(wav.peak, 1000) << "silent";
}

INSTANTIATE_TEST_SUITE_P(Texts, SpokenTexts,
                         testing::Values("The time is 2:30PM", "Fish & chips <today> \xC3\xA4\xC3\x9F\xE2\x82\xAC"));

} // namespace
} // namespace dalmo
