/*
 * Renders text to samples with espeak-ng and plays them through a temporary WAV file.
 * synthesizeSpeech starts the engine on first use and passes its SpeechSound as user data, which
 * collectSamples fills block by block. playSpeech writes the samples with writeWav, opens the file
 * on the given output and waits for the end or a deadline. The engine is process-wide state, so a
 * mutex lets one synthesis run at a time.
 */
#include "utils/dalmoutils/Speech.h"

#include "platform/os/SoundOutput.h"
#include "utils/dalmoutils/JobError.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>
#include <unistd.h>

namespace dalmo {
namespace {

constexpr const char* kVoice = "en";
// Playback is awaited for the sound's length and this much more, so a stuck device never hangs the job.
constexpr std::chrono::seconds kPlaybackGrace{10};
constexpr std::chrono::milliseconds kPlaybackPoll{50};

std::string statusText(espeak_ng_STATUS status) {
    std::array<char, 512> text{};
    espeak_ng_GetStatusCodeMessage(status, text.data(), text.size());
    return text.data();
}

// The engine reuses its buffer, so the samples are copied to the end of the sound that
// synthesizeSpeech passed in. A call without samples, as at the end of the speech, adds nothing.
// Returning 0 tells the engine to go on; 1 would stop it.
int collectSamples(short* samples, int count, espeak_EVENT* events) {
    if (samples != nullptr && count > 0) {
        auto* sound = static_cast<SpeechSound*>(events->user_data);
        sound->samples.insert(sound->samples.end(), samples, samples + count);
    }
    return 0;
}

void check(espeak_ng_STATUS status, const char* what) {
    if (status != ENS_OK)
        throw JobError(std::string("the speech engine cannot ") + what + ": " + statusText(status));
}

// Shifting the value gives the same byte order on any machine: 22050 (0x5622) as 32 bits becomes
// 22 56 00 00.
template <class Number> void putLittleEndian(std::string& out, Number value) {
    for (std::size_t i = 0; i < sizeof(Number); ++i)
        out.push_back(static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF));
}

// Owns a uniquely named file and removes it on destruction. Copying is disabled because two owners
// would delete the same path.
class TemporaryFile {
public:
    TemporaryFile() {
        const char* folder = std::getenv("TMPDIR");
        std::string pattern = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") +
                              "/dalmo-speech-XXXXXX.wav";
        // mkstemps replaces the six X's in place, so the pattern must be writable; 4 is the length
        // of ".wav". The empty file stays after the close and reserves the name until writeWav
        // fills it.
        const int fd = ::mkstemps(pattern.data(), 4);
        if (fd < 0)
            throw JobError("cannot make a file for the speech: " + std::string(std::strerror(errno)));
        ::close(fd);
        path_ = pattern;
    }
    ~TemporaryFile() { ::unlink(path_.c_str()); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace

SpeechSound synthesizeSpeech(const std::string& text) {
    // The engine is started once per process and kept: it does not come back cleanly from being ended.
    static std::mutex engine;
    // The start is tried once per process, so its failure is remembered and thrown again on later
    // calls.
    static std::optional<std::string> startFailure;
    static std::once_flag started;
    const std::lock_guard lock(engine);
    std::call_once(started, [] {
        espeak_ng_InitializePath(nullptr);
        espeak_ng_ERROR_CONTEXT context = nullptr;
        espeak_ng_STATUS status = espeak_ng_Initialize(&context);
        espeak_ng_ClearErrorContext(&context);
        // Each step runs only if the previous one succeeded, so status keeps the first failure.
        if (status == ENS_OK)
            status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
        if (status == ENS_OK)
            status = espeak_ng_SetVoiceByName(kVoice);
        if (status != ENS_OK)
            startFailure = statusText(status);
        espeak_SetSynthCallback(collectSamples);
    });
    if (startFailure)
        throw JobError("the speech engine cannot start: " + *startFailure);

    SpeechSound sound;
    sound.sampleRate = espeak_ng_GetSampleRate();
    // Synchronous output: the samples have all been handed over when this returns.
    check(espeak_ng_Synthesize(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &sound),
          "speak the text");
    return sound;
}

void writeWav(const std::filesystem::path& file, const SpeechSound& sound) {
    constexpr std::uint16_t kChannels = 1;
    constexpr std::uint16_t kBitsPerSample = 16;
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * sizeof(std::int16_t));
    std::string header = "RIFF";
    // The RIFF size counts what follows its own field: 36 more header bytes and the data. 1000
    // samples make 2000 data bytes, a size of 2036 and a file of 2044.
    putLittleEndian<std::uint32_t>(header, 36 + dataBytes);
    header += "WAVEfmt ";
    putLittleEndian<std::uint32_t>(header, 16);
    putLittleEndian<std::uint16_t>(header, 1); // PCM
    putLittleEndian<std::uint16_t>(header, kChannels);
    putLittleEndian<std::uint32_t>(header, static_cast<std::uint32_t>(sound.sampleRate));
    // Bytes per second; with one channel no channel factor is needed, so 22050 Hz gives 44100.
    putLittleEndian<std::uint32_t>(header, static_cast<std::uint32_t>(sound.sampleRate) * kBitsPerSample / 8);
    putLittleEndian<std::uint16_t>(header, kChannels * kBitsPerSample / 8);
    putLittleEndian<std::uint16_t>(header, kBitsPerSample);
    header += "data";
    putLittleEndian<std::uint32_t>(header, dataBytes);

    std::string data;
    data.reserve(dataBytes);
    for (const std::int16_t sample : sound.samples)
        putLittleEndian<std::uint16_t>(data, static_cast<std::uint16_t>(sample));

    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << header << data;
    // Closing flushes the buffer, so the check after it also catches a write that fails late, as
    // on a full disk.
    out.close();
    if (!out)
        throw JobError("cannot write the speech to " + file.string());
}

void playSpeech(const SpeechSound& sound, os::SoundOutput& output) {
    // Declared first so that the file outlives playback and is deleted on every way out,
    // exceptions included.
    const TemporaryFile wav;
    writeWav(wav.path(), sound);
    if (!output.open(wav.path()) || !output.play())
        throw JobError("there is no sound output to speak on");
    // Multiplying first keeps the milliseconds: 33075 samples at 22050 Hz give 1500, so waiting
    // ends after 11.5 seconds at the latest. The minimum of 1 prevents a division by zero.
    const auto length = std::chrono::milliseconds(sound.samples.size() * 1000 / std::max(sound.sampleRate, 1));
    const auto deadline = std::chrono::steady_clock::now() + length + kPlaybackGrace;
    while (!output.stopped() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(kPlaybackPoll);
    output.close();
}

} // namespace dalmo
