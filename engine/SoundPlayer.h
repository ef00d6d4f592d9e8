// The one sound player of the process: an alarm's sound played a number of times at a volume, and the
// alarm form's trial play. Only one sound plays at a time; a new play ends the one before.
//
// Idle -> playing (PlaySound) -> on each tick that finds the sound ended (RepeatSoundCheck): played again
// while repeats remain, else stopped -> idle. StopSound returns to idle from any state.
//
// Every operation is one critical section, so the timers of several threads may run the repeat check while
// the main thread starts or stops a sound. A file that cannot be played fails quietly: nothing plays and
// nothing is repeated.
#pragma once

#include "platform/os/SoundOutput.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>

struct SoundRequest {
    std::filesystem::path file;
    int volume = 100;    // 0 to 100
    int repeatCount = 1; // plays in all; 0 and 1 both play once
    std::uint64_t trialOf = 0; // the window whose trial play this is; 0: an alarm's sound
};

// The stop a window that played a trial sound asks for as it closes: only that trial is to stop, never a
// sound started since.
struct TrialSoundOf {
    std::uint64_t window = 0;
};

class SoundPlayer {
public:
    // Without an output every operation does nothing (a machine without sound).
    void useOutput(std::unique_ptr<os::SoundOutput> output);

    void PlaySound(const SoundRequest& request);
    void SetSoundVolume(int volume);
    void StopSound();
    // StopSound while the sound is still the window's trial play; any other sound plays on.
    void StopTrialSound(const TrialSoundOf& trial);
    void RepeatSoundCheck();

    // True from a play until the sound is stopped or has played its last repeat, whether or not the file
    // could be opened; the timers run the repeat check only while it is true.
    bool isOpen() const;

private:
    void reopenAndPlay();
    void stopPlaying();
    void closeDevice();

    mutable std::mutex mutex_;
    std::unique_ptr<os::SoundOutput> output_;
    std::filesystem::path file_;
    std::uint64_t trialOf_ = 0;
    int repeatsLeft_ = 0; // counting the current play
    bool open_ = false;
};

SoundPlayer& soundPlayer();
