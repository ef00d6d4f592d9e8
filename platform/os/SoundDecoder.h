// Sound files SDL2_mixer has no decoder for (WMA among them), decoded through FFmpeg into a WAV image in memory
// that the mixer plays like any other.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace os {

inline constexpr int kDecodedRate = 44100;
inline constexpr int kDecodedChannels = 2;

// 16-bit PCM at kDecodedRate with kDecodedChannels, behind its WAV header; nothing when the file holds no sound
// FFmpeg can decode (the reason goes to the program log). A sound longer than ten minutes is cut there, so a
// long recording chosen by mistake cannot take the machine's memory.
std::optional<std::string> decodeToWave(const std::filesystem::path& file);

} // namespace os
