// Speech of the speak and say-the-time jobs: the text rendered by espeak-ng into samples, kept as a WAV file
// and played on the desktop's sound output.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace os {
class SoundOutput;
}

namespace dalmo {

struct SpeechSound {
    int sampleRate = 0;
    std::vector<std::int16_t> samples; // one channel
};

// Throws JobError when the speech engine or its voice data cannot be started.
SpeechSound synthesizeSpeech(const std::string& text);

// 16-bit mono PCM. Throws JobError.
void writeWav(const std::filesystem::path& file, const SpeechSound& sound);

// Plays the sound to its end. Throws JobError when there is no sound output to play it on.
void playSpeech(const SpeechSound& sound, os::SoundOutput& output);

} // namespace dalmo
