/*
 * Decides what an entry shows after typing. Plain and text pictures keep the typed characters,
 * while number, date and time pictures turn them into a value and write it out again, so different
 * ways of typing one value end up looking alike.
 */
#include "platform/qtview/PictureField.h"

#include <algorithm>

namespace qtview {
namespace {

bool isBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// Characters, not bytes: a UTF-8 text cut inside a character would be damaged.
std::string cutToCharacters(std::string_view text, int characters) {
    std::size_t end = 0;
    for (int counted = 0; end < text.size() && counted < characters; ++counted) {
        ++end;
        // Takes along the bytes that continue a character: "é" is C3 A9, so a limit of 1 keeps
        // both bytes.
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            ++end;
        }
    }
    return std::string(text.substr(0, end));
}

} // namespace

std::optional<std::string> normaliseTyped(const core::Picture& picture, std::string_view typed) {
    switch (picture.kind()) {
    case core::PictureKind::Plain:
        return std::string(typed);
    case core::PictureKind::Text:
        return picture.width() > 0 ? cutToCharacters(typed, picture.width()) : std::string(typed);
    case core::PictureKind::Number:
    case core::PictureKind::Date:
    case core::PictureKind::Time:
        break;
    }
    // Tested ahead of deformat(), so an emptied entry is neither refused nor filled with a
    // formatted value.
    if (isBlank(typed)) {
        return std::string();
    }
    const auto value = picture.deformat(typed);
    if (!value) {
        return std::nullopt;
    }
    return picture.format(*value);
}

int typingLimit(const core::Picture& picture) {
    // A text picture of width 0 gives 0 too, which matches normaliseTyped() leaving such a text
    // uncut.
    return picture.kind() == core::PictureKind::Text ? picture.width() : 0;
}

} // namespace qtview
