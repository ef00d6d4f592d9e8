// Short sound files for the tests, written by FFmpeg's own encoders: a tone in any container and codec FFmpeg
// can write (WMA in ASF, MP3, Ogg Vorbis, WAV).
#pragma once

#include <filesystem>
#include <string>

namespace os::testing {

struct ToneFormat {
    std::string container; // FFmpeg's muxer name: "asf", "mp3", "ogg", "wav"
    std::string encoder;   // FFmpeg's encoder name: "wmav2", "libmp3lame", "libvorbis", "pcm_s16le"
};

// A 440 Hz tone of `seconds` at 44.1 kHz in stereo; false (with the reason on standard error) when FFmpeg
// lacks the muxer or encoder.
bool writeTone(const std::filesystem::path& file, const ToneFormat& format, double seconds);

} // namespace os::testing
