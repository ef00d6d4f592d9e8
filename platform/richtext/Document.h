// A rich-text document as the note editor and the note pop-up know it: paragraphs of runs of text in one
// character format each. Texts are UTF-8; lengths and positions count UTF-16 units, a paragraph's end one
// more, as the desktop's text widgets count them, so a selection means the same on both sides.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace richtext {

using Colour = std::int32_t; // red + green * 256 + blue * 65536
inline constexpr Colour kAutoColour = -1;

enum class Align { Left, Centre, Right, Justify };

enum class Bullet { None, Disc, Decimal, LowerAlpha, UpperAlpha, LowerRoman, UpperRoman };

// Raised or lowered text, as for exponents and indices.
enum class Script { Normal, Super, Sub };

// The face of text whose format names none: what the note editor shows and types such text in.
inline constexpr const char* kDefaultFace = "DejaVu Sans";

struct CharFormat {
    std::string face{}; // empty = kDefaultFace
    int charset = 0;    // the font's character set (0 Western)
    int halfPoints = 24;
    Colour colour = kAutoColour;
    Colour background = kAutoColour;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Script script = Script::Normal;
    friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

struct Run {
    std::string text{}; // a line break inside a paragraph is U+2028, a tab "\t"
    CharFormat format{};
    friend bool operator==(const Run&, const Run&) = default;
};

// Indents and tab stops are in twips (1/1440 inch).
struct ParagraphFormat {
    Align align = Align::Left;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0; // of the first line, from the left indent; negative hangs
    std::vector<int> tabStops{};
    Bullet bullet = Bullet::None;
    friend bool operator==(const ParagraphFormat&, const ParagraphFormat&) = default;
};

struct Paragraph {
    ParagraphFormat format{};
    std::vector<Run> runs{};
    friend bool operator==(const Paragraph&, const Paragraph&) = default;
};

struct Document {
    std::vector<Paragraph> paragraphs{};
    friend bool operator==(const Document&, const Document&) = default;
};

// Length of a UTF-8 text in UTF-16 units.
int utf16Length(const std::string& text);

// The document's text, paragraphs ended by "\n".
std::string plainText(const Document& document);

// Neighbouring runs of one format become one, empty runs go: what a reader and an edit leave behind.
void normalise(Document& document);

} // namespace richtext
