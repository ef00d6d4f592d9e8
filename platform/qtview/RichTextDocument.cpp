/*
 * Converts a rich-text document into Qt's text document and back. The helpers come in pairs, one
 * for each direction, for lengths, colours, alignment, paragraph and character formats, and a
 * change to one side needs the matching change to the other or notes alter when read back. Filling
 * goes paragraph by paragraph through one cursor, joining bulleted neighbours into lists; reading
 * walks the blocks and their fragments. What a character format leaves unset is shown by the
 * document's default font and read back as the default of the rich-text format.
 */
#include "platform/qtview/RichTextDocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <cmath>

namespace qtview {
namespace {

constexpr double kTwipsPerPixel = 15.0; // 1440 twips, 96 pixels to the inch
// Written by charFormat and read by charFormatOf; ids from UserProperty upwards are left by Qt to
// the application.
constexpr int kCharsetProperty = QTextFormat::UserProperty + 1;

double pixels(int twips) {
    return twips / kTwipsPerPixel;
}

// Rounds, because most twip values have no exact pixel value: 100 twips are 6.666... pixels, and
// truncating the product could give 99.
int twips(double pixels) {
    return static_cast<int>(std::lround(pixels * kTwipsPerPixel));
}

// Red sits in the lowest byte: 0xFF8000 is red 0, green 128, blue 255.
QColor qColour(richtext::Colour colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

richtext::Colour colourOf(const QColor& colour) {
    return colour.red() + colour.green() * 256 + colour.blue() * 65536;
}

// AlignAbsolute keeps left and right where they are in right-to-left text, where Qt would
// otherwise swap them.
Qt::Alignment qAlignment(richtext::Align align) {
    switch (align) {
    case richtext::Align::Centre:
        return Qt::AlignHCenter;
    case richtext::Align::Right:
        return Qt::AlignRight | Qt::AlignAbsolute;
    case richtext::Align::Justify:
        return Qt::AlignJustify;
    case richtext::Align::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignAbsolute;
}

// Tests single flags, so AlignAbsolute does not matter here, and an alignment with no horizontal
// flag reads as left.
richtext::Align alignOf(Qt::Alignment alignment) {
    if (alignment & Qt::AlignHCenter)
        return richtext::Align::Centre;
    if (alignment & Qt::AlignRight)
        return richtext::Align::Right;
    if (alignment & Qt::AlignJustify)
        return richtext::Align::Justify;
    return richtext::Align::Left;
}

struct BulletStyle {
    richtext::Bullet bullet;
    QTextListFormat::Style style;
};

// Searched by bullet when filling and by style when reading. Bullet::None has no row, as such a
// paragraph belongs to no list.
constexpr BulletStyle kBulletStyles[] = {
    {richtext::Bullet::Disc, QTextListFormat::ListDisc},
    {richtext::Bullet::Decimal, QTextListFormat::ListDecimal},
    {richtext::Bullet::LowerAlpha, QTextListFormat::ListLowerAlpha},
    {richtext::Bullet::UpperAlpha, QTextListFormat::ListUpperAlpha},
    {richtext::Bullet::LowerRoman, QTextListFormat::ListLowerRoman},
    {richtext::Bullet::UpperRoman, QTextListFormat::ListUpperRoman},
};

QTextBlockFormat blockFormat(const richtext::ParagraphFormat& format) {
    QTextBlockFormat block;
    block.setAlignment(qAlignment(format.align));
    block.setLeftMargin(pixels(format.leftIndent));
    block.setRightMargin(pixels(format.rightIndent));
    block.setTextIndent(pixels(format.firstIndent));
    QList<QTextOption::Tab> tabs;
    for (const int stop : format.tabStops)
        tabs.append(QTextOption::Tab(pixels(stop), QTextOption::LeftTab));
    block.setTabPositions(tabs);
    return block;
}

richtext::ParagraphFormat paragraphFormatOf(const QTextBlock& block) {
    const QTextBlockFormat format = block.blockFormat();
    richtext::ParagraphFormat paragraph;
    paragraph.align = alignOf(format.alignment());
    paragraph.leftIndent = twips(format.leftMargin());
    paragraph.rightIndent = twips(format.rightMargin());
    paragraph.firstIndent = twips(format.textIndent());
    for (const QTextOption::Tab& tab : format.tabPositions())
        paragraph.tabStops.push_back(twips(tab.position));
    // The bullet comes from the list the block belongs to, not from its block format. A list style
    // without a row in the table, such as ListCircle, reads as Disc.
    if (const QTextList* list = block.textList()) {
        paragraph.bullet = richtext::Bullet::Disc;
        for (const BulletStyle& style : kBulletStyles)
            if (style.style == list->format().style())
                paragraph.bullet = style.bullet;
    }
    return paragraph;
}

// An empty face and automatic colours are left unset rather than written as values, so the default
// font and the view's own colours apply and charFormatOf finds no property to read. The size is
// always set: 21 half points become 10.5 points.
QTextCharFormat charFormat(const richtext::CharFormat& format) {
    QTextCharFormat chars;
    if (!format.face.empty())
        chars.setFontFamilies({QString::fromStdString(format.face)});
    chars.setProperty(kCharsetProperty, format.charset);
    chars.setFontPointSize(format.halfPoints / 2.0);
    if (format.colour != richtext::kAutoColour)
        chars.setForeground(qColour(format.colour));
    if (format.background != richtext::kAutoColour)
        chars.setBackground(qColour(format.background));
    chars.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    chars.setFontItalic(format.italic);
    chars.setFontUnderline(format.underline);
    chars.setVerticalAlignment(format.script == richtext::Script::Super ? QTextCharFormat::AlignSuperScript
                               : format.script == richtext::Script::Sub ? QTextCharFormat::AlignSubScript
                                                                        : QTextCharFormat::AlignNormal);
    return chars;
}

richtext::CharFormat charFormatOf(const QTextCharFormat& chars) {
    richtext::CharFormat format;
    const QStringList families = chars.fontFamilies().toStringList();
    if (!families.isEmpty())
        format.face = families.front().toStdString();
    // intProperty gives 0 for text that carries no such property.
    format.charset = chars.intProperty(kCharsetProperty);
    if (chars.hasProperty(QTextFormat::FontPointSize))
        format.halfPoints = static_cast<int>(std::lround(chars.fontPointSize() * 2));
    // An unset brush still reports a colour, black, so without the check automatic text would come
    // back with an explicit colour. The background needs the same care.
    if (chars.hasProperty(QTextFormat::ForegroundBrush))
        format.colour = colourOf(chars.foreground().color());
    if (chars.hasProperty(QTextFormat::BackgroundBrush))
        format.background = colourOf(chars.background().color());
    // Qt has more weights than bold and normal: DemiBold and heavier count as bold, Medium does
    // not.
    format.bold = chars.fontWeight() >= QFont::DemiBold;
    format.italic = chars.fontItalic();
    format.underline = chars.fontUnderline();
    format.script = chars.verticalAlignment() == QTextCharFormat::AlignSuperScript ? richtext::Script::Super
                    : chars.verticalAlignment() == QTextCharFormat::AlignSubScript ? richtext::Script::Sub
                                                                                   : richtext::Script::Normal;
    return format;
}

} // namespace

void fillTextDocument(QTextDocument& target, const richtext::Document& document) {
    target.clear();
    // Text that names no face or size, typed into an empty note too, shows as the note's format says.
    QFont unnamed(QString::fromUtf8(richtext::kDefaultFace));
    // The same default that charFormatOf leaves in place for text without a size, so such text is
    // shown in the size it reads back with.
    unnamed.setPointSizeF(richtext::CharFormat{}.halfPoints / 2.0);
    target.setDefaultFont(unnamed);
    QTextCursor cursor(&target);
    QTextList* list = nullptr;
    richtext::Bullet listBullet = richtext::Bullet::None;
    // A cleared text document still has one empty block. The first paragraph formats that block
    // instead of inserting one, which would leave a blank line on top.
    bool first = true;
    for (const richtext::Paragraph& paragraph : document.paragraphs) {
        const QTextBlockFormat block = blockFormat(paragraph.format);
        if (first)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        first = false;
        // Neighbours with the same bullet share one list, which keeps their numbering running. A
        // plain paragraph or another bullet ends it: Decimal, Decimal, None, Decimal is numbered
        // 1, 2, nothing, 1.
        if (paragraph.format.bullet == richtext::Bullet::None) {
            list = nullptr;
        } else if (list && listBullet == paragraph.format.bullet) {
            list->add(cursor.block());
        } else {
            QTextListFormat listFormat;
            for (const BulletStyle& style : kBulletStyles)
                if (style.bullet == paragraph.format.bullet)
                    listFormat.setStyle(style.style);
            list = cursor.createList(listFormat);
            listBullet = paragraph.format.bullet;
        }
        // The format goes with each run, as the cursor would otherwise carry on in the format of
        // the text before it.
        for (const richtext::Run& run : paragraph.runs)
            cursor.insertText(QString::fromStdString(run.text), charFormat(run.format));
    }
}

richtext::Document documentOf(const QTextDocument& source) {
    richtext::Document document;
    for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
        richtext::Paragraph paragraph;
        paragraph.format = paragraphFormatOf(block);
        // A fragment is a stretch of text in one character format, so each gives one run; an empty
        // block gives a paragraph without runs.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                paragraph.runs.push_back(
                    {fragment.text().toStdString(), charFormatOf(fragment.charFormat())});
        }
        document.paragraphs.push_back(std::move(paragraph));
    }
    // Qt's document is never without a block, so an empty document would otherwise come back with
    // one paragraph. The comparison takes in the format: a lone empty paragraph that is centred or
    // has a bullet is kept.
    if (document.paragraphs.size() == 1 && document.paragraphs[0] == richtext::Paragraph{})
        document.paragraphs.clear();
    richtext::normalise(document);
    return document;
}

} // namespace qtview
