// How an alarm's note looks, from its fields: the colour numbers kept as text, and the note's font.
#pragma once

#include "data/Alarms.h"
#include "platform/runtime/Control.h"

#include <optional>
#include <string_view>

// A colour number kept as decimal text; nothing for a blank or damaged text.
std::optional<rt::Colour> ColourFromText(std::string_view text);

// Face, size, colour, style and character set of the note's text.
rt::Font NoteFontOf(const Alarms& alarm);
// The fields the font dialog fills, from its answer.
void TakeNoteFont(Alarms& alarm, const rt::Font& font);
