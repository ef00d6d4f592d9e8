/*
 * Drives one output device through open, play, stop and close, with open_ and repeatsLeft_
 * carrying the state from a play to the later repeat checks. Each public method takes the mutex;
 * the private helpers expect it held and must not lock it again, since it is not recursive.
 */
#include "engine/SoundPlayer.h"

#include <algorithm>

void SoundPlayer::useOutput(std::unique_ptr<os::SoundOutput> output) {
    std::lock_guard lock(mutex_);
    closeDevice();
    output_ = std::move(output);
}

void SoundPlayer::PlaySound(const SoundRequest& request) {
    std::lock_guard lock(mutex_);
    file_ = request.file;
    trialOf_ = request.trialOf;
    repeatsLeft_ = request.repeatCount;
    closeDevice();
    // Set after closeDevice, which clears it.
    open_ = true;
    if (output_ == nullptr || !output_->open(file_))
        return;
    output_->setVolume(std::clamp(request.volume, 0, 100));
    output_->play();
}

void SoundPlayer::SetSoundVolume(int volume) {
    std::lock_guard lock(mutex_);
    if (output_ != nullptr)
        output_->setVolume(std::clamp(volume, 0, 100));
}

void SoundPlayer::StopSound() {
    std::lock_guard lock(mutex_);
    stopPlaying();
}

void SoundPlayer::StopTrialSound(const TrialSoundOf& trial) {
    std::lock_guard lock(mutex_);
    // Window 0 marks an alarm's sound, so it must never match here. open_ is tested as well
    // because trialOf_ keeps its value after a sound stops.
    if (open_ && trial.window != 0 && trialOf_ == trial.window)
        stopPlaying();
}

void SoundPlayer::RepeatSoundCheck() {
    std::lock_guard lock(mutex_);
    if (!open_ || output_ == nullptr || !output_->stopped())
        return;
    // The count includes the play that just ended: with repeatCount 3 the checks find 3, 2 and 1,
    // so two replays follow and the third check stops.
    if (repeatsLeft_ < 2) {
        stopPlaying();
        return;
    }
    --repeatsLeft_;
    reopenAndPlay();
}

bool SoundPlayer::isOpen() const {
    std::lock_guard lock(mutex_);
    return open_;
}

// The volume set by the first play stays with the output, so a repeat does not set it again.
void SoundPlayer::reopenAndPlay() {
    // Needs an output: RepeatSoundCheck has ruled out null before calling.
    closeDevice();
    open_ = true;
    if (output_->open(file_))
        output_->play();
}

void SoundPlayer::stopPlaying() {
    if (output_ != nullptr)
        output_->stop();
    closeDevice();
    repeatsLeft_ = 0;
}

void SoundPlayer::closeDevice() {
    if (output_ != nullptr)
        output_->close();
    open_ = false;
}

SoundPlayer& soundPlayer() {
    static SoundPlayer player;
    return player;
}
