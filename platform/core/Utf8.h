// Reading and writing UTF-8 one character at a time, for code that converts or escapes texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The character at `at`, moving past it; U+FFFD (and one byte on) where the bytes are not a valid,
// shortest-form UTF-8 sequence.
char32_t nextCharacter(std::string_view text, std::size_t& at);

void appendUtf8(std::string& out, char32_t c);

} // namespace core
