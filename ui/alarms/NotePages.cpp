/*
 * Lays a note out as printable pages. notePages() takes the paragraphs in order, picks one font
 * for each, numbers its bullets, splits it at line breaks and wraps the pieces to the width
 * between the indents. PageWriter receives the finished lines, keeps the vertical position and
 * starts a new page when one is full. Positions and widths are in thousandths of an inch, while
 * the note's indents come in twips.
 */
#include "ui/alarms/NotePages.h"

#include "platform/framework/ReportTextFit.h"
#include "platform/pages/FontMetrics.h"

#include <algorithm>

namespace {

constexpr pages::PageSize kPaper{};
constexpr int kMargin = 750; // thousandths of an inch

// Multiplies before dividing, as whole-number division first would turn anything under an inch
// into 0. 720 twips give 500; fractions are dropped.
int thousandths(int twips) {
    return twips * 1000 / 1440;
}

// The standard face nearest to the note's.
pages::ReportFont printedFont(const richtext::Paragraph& paragraph) {
    // The first run decides for the whole paragraph, so mixed formatting prints in one font. A
    // paragraph without runs takes the default format and still has a line height.
    const richtext::CharFormat format =
        paragraph.runs.empty() ? richtext::CharFormat{} : paragraph.runs.front().format;
    pages::ReportFont font;
    const std::string& face = format.face;
    // The order matters: "Mono" is tested first, so "Sans Mono" becomes Courier New, and a name
    // with both "Sans" and "Serif" is kept from Times New Roman. Other names keep the report
    // font's default face.
    if (face.find("Mono") != std::string::npos || face.find("Courier") != std::string::npos)
        font.face = "Courier New";
    else if (face.find("Serif") != std::string::npos && face.find("Sans") == std::string::npos)
        font.face = "Times New Roman";
    else if (face.find("Times") != std::string::npos)
        font.face = "Times New Roman";
    // Half-points are halved and rounded down, 25 giving 12, with 1 as the least.
    font.size = std::max(1, format.halfPoints / 2);
    font.bold = format.bold;
    font.italic = format.italic;
    return font;
}

// Takes the largest value that still fits, again and again; pairs such as "iv" are in the table,
// so 14 gives "x" then "iv". Zero gives an empty text.
std::string romanNumber(int number, bool upper) {
    static const std::pair<int, const char*> kDigits[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    std::string text;
    for (const auto& [value, digits] : kDigits)
        for (; number >= value; number -= value)
            text += digits;
    if (upper)
        std::transform(text.begin(), text.end(), text.begin(),
                       [](char c) { return static_cast<char>(c - 32); });
    return text;
}

std::string bulletText(richtext::Bullet bullet, int number) {
    // Letters start over after z: 26 gives "z" and 27 gives "a" again.
    const char letter = static_cast<char>('a' + (number - 1) % 26);
    switch (bullet) {
    case richtext::Bullet::None:
        return {};
    case richtext::Bullet::Disc:
        return "\xE2\x80\xA2 ";
    case richtext::Bullet::Decimal:
        return std::to_string(number) + ". ";
    case richtext::Bullet::LowerAlpha:
        return std::string(1, letter) + ". ";
    case richtext::Bullet::UpperAlpha:
        return std::string(1, static_cast<char>(letter - 32)) + ". ";
    case richtext::Bullet::LowerRoman:
        return romanNumber(number, false) + ". ";
    case richtext::Bullet::UpperRoman:
        return romanNumber(number, true) + ". ";
    }
    return {};
}

// Justified text is printed left-aligned.
pages::ReportAlign printedAlign(richtext::Align align) {
    switch (align) {
    case richtext::Align::Centre:
        return pages::ReportAlign::Centre;
    case richtext::Align::Right:
        return pages::ReportAlign::Right;
    case richtext::Align::Left:
    case richtext::Align::Justify:
        break;
    }
    return pages::ReportAlign::Left;
}

// The paragraph's text, each line break starting a line of its own, tabs as blanks.
std::vector<std::string> textLines(const richtext::Paragraph& paragraph) {
    std::string text;
    for (const richtext::Run& run : paragraph.runs)
        text += run.text;
    // Tabs become single blanks, so the paragraph's tab stops have no effect in print.
    std::replace(text.begin(), text.end(), '\t', ' ');
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The separator is U+2028, three bytes in UTF-8, hence the step of 3.
    for (std::size_t at; (at = text.find("\xE2\x80\xA8", start)) != std::string::npos; start = at + 3)
        lines.push_back(text.substr(start, at - start));
    // Added even when empty, so a paragraph without text still yields one line.
    lines.push_back(text.substr(start));
    return lines;
}

// Fills pages from top to bottom; lines must be handed over in reading order.
class PageWriter {
public:
    void line(const std::string& text, const pages::ReportFont& font, int x, int width,
              pages::ReportAlign align) {
        const int height = pages::lineHeight(font);
        // A page is opened for the very first line, and later when a line would reach into the
        // bottom margin. A document without paragraphs thus gives no pages.
        if (pages_.empty() || y_ + height > kPaper.height - kMargin)
            newPage();
        pages_.back().bands.back().items.push_back({.kind = pages::PageItemKind::Text,
                                                    .box = {x, y_, width, height},
                                                    .text = text,
                                                    .font = font,
                                                    .align = align});
        y_ += height;
    }

    // Moves the pages out, so it can be called only on a writer that is given up.
    std::vector<pages::Page> pages() && { return std::move(pages_); }

private:
    void newPage() {
        // The page starts with one empty band, which line() relies on when it adds to the last
        // band.
        pages_.push_back({.number = static_cast<int>(pages_.size()) + 1, .size = kPaper, .bands = {{}}});
        y_ = kMargin;
    }

    std::vector<pages::Page> pages_;
    int y_ = 0;
};

} // namespace

std::vector<pages::Page> notePages(const richtext::Document& document) {
    PageWriter writer;
    int number = 0;
    richtext::Bullet listBullet = richtext::Bullet::None;
    for (const richtext::Paragraph& paragraph : document.paragraphs) {
        const richtext::ParagraphFormat& format = paragraph.format;
        // Counts on while neighbouring paragraphs share a bullet style and restarts at 1 when it
        // changes: two decimal items, a plain paragraph and another decimal item print as 1, 2,
        // none and 1.
        number = format.bullet == listBullet ? number + 1 : 1;
        listBullet = format.bullet;
        const pages::ReportFont font = printedFont(paragraph);
        const int left = kMargin + std::max(0, thousandths(format.leftIndent));
        // Never narrower than an inch, however large the indents; negative left and right indents
        // count as 0.
        const int width =
            std::max(1000, kPaper.width - kMargin - std::max(0, thousandths(format.rightIndent)) - left);
        bool first = true;
        for (const std::string& text : textLines(paragraph)) {
            const int indent = first ? thousandths(format.firstIndent) : 0;
            const std::string shown = (first ? bulletText(format.bullet, number) : std::string()) + text;
            // wrapToWidth() takes a single width, so the first-line indent narrows all pieces
            // wrapped from that first line, though only the first piece is shifted.
            std::vector<std::string> wrapped = fw::wrapToWidth(font, shown, width - indent);
            // An empty line still has to take up its height on the page.
            if (wrapped.empty())
                wrapped.emplace_back();
            for (std::size_t i = 0; i < wrapped.size(); ++i)
                writer.line(wrapped[i], font, left + (first && i == 0 ? indent : 0), width,
                            printedAlign(format.align));
            first = false;
        }
    }
    return std::move(writer).pages();
}
