// The machine's sound output: one sound file at a time, loaded, played once and asked whether it has ended.
#pragma once

#include <filesystem>
#include <memory>

namespace os {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    // Loads the file, letting go of any sound loaded before; false when it cannot be played.
    virtual bool open(const std::filesystem::path& file) = 0;
    // 0 (silent) to 100 (full); applies to the loaded sound and to the ones after it.
    virtual void setVolume(int percent) = 0;
    // Plays the loaded sound once from its start; false when nothing is loaded or the device refuses.
    virtual bool play() = 0;
    // True when a sound is loaded and not playing: it ended, was stopped or was never started.
    virtual bool stopped() const = 0;
    virtual void stop() = 0;
    virtual void close() = 0;
};

// WAV, MP3, OGG and, where the system has the instruments, MIDI, through SDL2_mixer; WMA and whatever else
// FFmpeg decodes, through FFmpeg into the mixer. The audio device is opened with the first sound and kept until
// the output is destroyed.
std::unique_ptr<SoundOutput> makeSdlSoundOutput();

} // namespace os
