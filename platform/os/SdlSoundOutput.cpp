#include "platform/core/ProgramLog.h"
#include "platform/os/SoundDecoder.h"
#include "platform/os/SoundOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>

namespace os {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
constexpr int kChunkBytes = 2048;
constexpr int kPlayOnce = 1;

// SDL keeps an error text and a table of its own for each thread that calls it, and frees them on the threads it
// started only. The program calls in here from its window threads, which end when their windows close, so each
// call lets go of them before it returns (an error text is read before then).
struct LetGoOfThreadData {
    LetGoOfThreadData() = default;
    LetGoOfThreadData(const LetGoOfThreadData&) = delete;
    LetGoOfThreadData& operator=(const LetGoOfThreadData&) = delete;
    ~LetGoOfThreadData() { SDL_TLSCleanup(); }
};

class SdlSoundOutput final : public SoundOutput {
public:
    ~SdlSoundOutput() override {
        const LetGoOfThreadData letGo;
        close();
        if (deviceOpen_) {
            Mix_CloseAudio();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    bool open(const std::filesystem::path& file) override {
        const LetGoOfThreadData letGo;
        close();
        if (!openDevice())
            return false;
        music_ = Mix_LoadMUS(file.c_str());
        if (music_ == nullptr)
            music_ = loadDecoded(file);
        if (music_ == nullptr)
            return false;
        Mix_VolumeMusic(volume_);
        return true;
    }

    void setVolume(int percent) override {
        const LetGoOfThreadData letGo;
        volume_ = std::clamp(percent, 0, 100) * MIX_MAX_VOLUME / 100;
        if (deviceOpen_)
            Mix_VolumeMusic(volume_);
    }

    bool play() override {
        const LetGoOfThreadData letGo;
        return music_ != nullptr && Mix_PlayMusic(music_, kPlayOnce) == 0;
    }

    bool stopped() const override {
        const LetGoOfThreadData letGo;
        return music_ != nullptr && Mix_PlayingMusic() == 0;
    }

    void stop() override {
        const LetGoOfThreadData letGo;
        if (music_ != nullptr)
            Mix_HaltMusic();
    }

    void close() override {
        const LetGoOfThreadData letGo;
        if (music_ == nullptr)
            return;
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
        decoded_.clear();
        decoded_.shrink_to_fit();
    }

private:
    // What the mixer has no decoder for (WMA) is decoded through FFmpeg and played from memory.
    Mix_Music* loadDecoded(const std::filesystem::path& file) {
        auto wave = decodeToWave(file);
        if (!wave)
            return nullptr;
        decoded_ = std::move(*wave);
        Mix_Music* music = Mix_LoadMUS_RW(SDL_RWFromConstMem(decoded_.data(), static_cast<int>(decoded_.size())), 1);
        if (music == nullptr) {
            core::writeLog("Cannot play the sound file " + file.string() + ": " + Mix_GetError());
            decoded_.clear();
        }
        return music;
    }

    bool openDevice() {
        if (deviceOpen_)
            return true;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            core::writeLog(std::string("Cannot start the sound system: ") + SDL_GetError());
            return false;
        }
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG | MIX_INIT_MID);
        if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kChannels, kChunkBytes) != 0) {
            core::writeLog(std::string("Cannot open the sound device: ") + Mix_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        deviceOpen_ = true;
        return true;
    }

    bool deviceOpen_ = false;
    Mix_Music* music_ = nullptr;
    std::string decoded_; // the WAV image music_ plays from, when it was decoded here
    int volume_ = MIX_MAX_VOLUME;
};

} // namespace

std::unique_ptr<SoundOutput> makeSdlSoundOutput() {
    return std::make_unique<SdlSoundOutput>();
}

} // namespace os
