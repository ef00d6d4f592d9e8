/*
 * Builds the label and value pairs for the note editor's drop lists and converts bullets and
 * alignments to and from the text those lists hold. The bullet and alignment tables are searched
 * in both directions, so one row serves both reading and writing. Input with no matching row falls
 * back to a disc or to left alignment instead of failing. No state is kept, so the calls may come
 * in any order.
 */
#include "ui/alarms/NoteToolbarChoices.h"

#include "platform/runtime/NamedColours.h"

#include <array>
#include <string>
#include <utility>

namespace {

// Right stands before Centre here, so the value comes from the row and not from a cast of the
// enum.
constexpr std::array<std::pair<richtext::Align, const char*>, 4> kAlignments{{
    {richtext::Align::Left, "1"},
    {richtext::Align::Right, "2"},
    {richtext::Align::Centre, "3"},
    {richtext::Align::Justify, "4"},
}};

constexpr std::array<std::pair<richtext::Bullet, const char*>, 6> kBullets{{
    {richtext::Bullet::Disc, "Bullets"},
    {richtext::Bullet::Decimal, "1, 2, 3"},
    {richtext::Bullet::LowerAlpha, "a, b, c"},
    {richtext::Bullet::UpperAlpha, "A, B, C"},
    {richtext::Bullet::LowerRoman, "i, ii, iii"},
    {richtext::Bullet::UpperRoman, "I, II, III"},
}};

} // namespace

std::vector<rt::Choice> fontNameChoices() {
    std::vector<rt::Choice> choices;
    for (const char* face :
         {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono", "Liberation Sans", "Liberation Serif",
          "Liberation Mono", "Arial", "Times New Roman", "Courier New"})
        choices.push_back({face, face});
    return choices;
}

std::vector<rt::Choice> fontSizeChoices() {
    std::vector<rt::Choice> choices;
    // For example, 12 points is shown as "12" and carries the value "24".
    for (const int points : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        choices.push_back({std::to_string(points), std::to_string(points * 2)});
    return choices;
}

std::vector<rt::Choice> fontScriptChoices() {
    return {{"Western", "0"},  {"Central European", "238"}, {"Cyrillic", "204"},
            {"Greek", "161"},  {"Turkish", "162"},          {"Baltic", "186"},
            {"Hebrew", "177"}, {"Arabic", "178"},           {"Vietnamese", "163"},
            {"Thai", "222"}};
}

std::vector<rt::Choice> colourChoices() {
    // Put in ahead of the loop so that Automatic heads the list.
    std::vector<rt::Choice> choices{{"Automatic", std::to_string(richtext::kAutoColour)}};
    for (const auto& [name, colour] : rt::kNamedColours)
        choices.push_back({name, std::to_string(colour)});
    return choices;
}

std::vector<rt::Choice> bulletStyleChoices() {
    std::vector<rt::Choice> choices;
    for (const auto& [bullet, text] : kBullets)
        choices.push_back({text, bulletChoice(bullet)});
    return choices;
}

std::string bulletChoice(richtext::Bullet bullet) {
    return std::to_string(static_cast<int>(bullet));
}

// Compares texts without parsing a number, so an empty value or "01" matches no row and gives a
// disc.
richtext::Bullet bulletOfChoice(std::string_view value) {
    for (const auto& [bullet, text] : kBullets)
        if (bulletChoice(bullet) == value)
            return bullet;
    return richtext::Bullet::Disc;
}

std::string alignmentChoice(richtext::Align align) {
    for (const auto& [known, value] : kAlignments)
        if (known == align)
            return value;
    // The same fallback as alignmentOfChoice: "1" is the value of Left.
    return "1";
}

richtext::Align alignmentOfChoice(std::string_view value) {
    for (const auto& [align, known] : kAlignments)
        if (known == value)
            return align;
    return richtext::Align::Left;
}
