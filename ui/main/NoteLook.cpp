/*
 * Turns an alarm's note fields into a font and back, with the colour kept as decimal text.
 */
#include "ui/main/NoteLook.h"

#include <charconv>
#include <string>

std::optional<rt::Colour> ColourFromText(std::string_view text) {
    rt::Colour colour = 0;
    // Parsing stops at the first non-digit, so blanks after the number do no harm: "255  " gives
    // 255, while "-5" gives nothing.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), colour);
    if (error != std::errc() || end == text.data() || colour < 0)
        return std::nullopt;
    return colour;
}

rt::Font NoteFontOf(const Alarms& alarm) {
    return {.face = std::string(store::withoutTrailingBlanks(alarm.TextTypeFace)),
            .size = alarm.TextSize,
            .colour = ColourFromText(alarm.TextColour).value_or(rt::kOwnColour),
            .style = alarm.TextSyle,
            .charset = alarm.TextCharSet};
}

void TakeNoteFont(Alarms& alarm, const rt::Font& font) {
    alarm.TextTypeFace = font.face;
    alarm.TextSize = font.size;
    // A negative colour is stored as empty text, which NoteFontOf reads back as kOwnColour.
    alarm.TextColour = font.colour < 0 ? std::string() : std::to_string(font.colour);
    alarm.TextSyle = font.style;
    alarm.TextCharSet = font.charset;
}
