// The note of an e-mail or speech job as the user typed it. The alarm program writes a long note in lines of
// at most 250 characters: a line cut at that width runs on into the next one, while a line that ended at a
// line break of the note carries a blank in the break's place.
#pragma once

#include <string>
#include <string_view>

namespace dalmo {

inline constexpr std::size_t kMessageLineWidth = 250;

// The note with "\n" at its own line breaks.
std::string messageText(std::string_view element);

} // namespace dalmo
