/*
 * Draws the items of a page, band by band, on a painter scaled so that all the drawing code can
 * count in thousandths of an inch. paintPage() sets up the painter and hands each item to one
 * PagePainter, which picks the shape by the item's kind. Lines and frames take their pen from
 * usePen(), while texts and captions all end in drawCaption(). The faces looked up for one item
 * are kept for the rest of the page.
 */
#include "platform/qtview/PagePainter.h"

#include "platform/core/Cp1252.h"
#include "platform/pages/FontMetrics.h"
#include "platform/pages/ItemGeometry.h"

#include <QFont>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace qtview {
namespace {

// Thousandths of an inch in a point.
constexpr double kThousandthsPerPoint = 1000.0 / 72.0;

// Installed faces that stand in for the standard fonts, the nearest in shape first.
QFont standInFont(pages::StandardFont font) {
    // The order of the enum matters: the sans serif faces come first, then Times, then Courier,
    // and the tests below go from the last family back to the first.
    const int index = static_cast<int>(font);
    QFont qfont;
    if (font >= pages::StandardFont::Courier) {
        qfont.setFamilies({"Liberation Mono", "Nimbus Mono PS", "Courier New", "DejaVu Sans Mono"});
        qfont.setStyleHint(QFont::Monospace);
    } else if (font >= pages::StandardFont::TimesRoman) {
        qfont.setFamilies({"Liberation Serif", "Nimbus Roman", "Times New Roman", "DejaVu Serif"});
        qfont.setStyleHint(QFont::Serif);
    } else {
        qfont.setFamilies({"Liberation Sans", "Nimbus Sans", "Arial", "DejaVu Sans"});
        qfont.setStyleHint(QFont::SansSerif);
    }
    // Each family lists its faces plain, bold, italic, bold italic.
    qfont.setBold(index % 2 == 1);
    // Counts on each family starting at a multiple of four. Index 6 gives 6 % 2 = 0 and 6 % 4 = 2,
    // so italic only; index 7 gives 1 and 3, so bold and italic.
    qfont.setItalic(index % 4 >= 2);
    // Only a starting size: Faces::of() sets the real one on its copy.
    qfont.setPixelSize(100);
    return qfont;
}

// The stand-in faces of one drawing, each looked up once per size.
QRectF rectOf(const pages::ReportRect& rect) {
    return QRectF(rect.x, rect.y, rect.width, rect.height);
}

// Keeps faces on two levels: faces_ holds the installed face found for each standard font, sized_
// the copies set to a size. The search among installed fonts is the costly part, so a second size
// of the same font starts from the face already found. A reference from of() stays good while
// others are added, since map entries do not move.
class Faces {
public:
    const QRawFont& of(pages::StandardFont font, int points) {
        const auto key = std::make_pair(font, points);
        auto found = sized_.find(key);
        if (found == sized_.end()) {
            QRawFont& face = faces_[static_cast<std::size_t>(font)];
            if (!face.isValid()) {
                face = QRawFont::fromFont(standInFont(font));
            }
            QRawFont sized = face;
            // One unit on the scaled painter is a thousandth of an inch, so the pixel size is
            // given in those: 12 points become 12 * 1000 / 72 = 166.7.
            sized.setPixelSize(points * kThousandthsPerPoint);
            found = sized_.emplace(key, std::move(sized)).first;
        }
        return found->second;
    }

private:
    std::array<QRawFont, pages::kStandardFontCount> faces_;
    std::map<std::pair<pages::StandardFont, int>, QRawFont> sized_;
};

class PagePainter {
public:
    PagePainter(QPainter& painter, double pixelsPerThousandth)
        : painter_(painter), thinnest_(1.0 / pixelsPerThousandth) {}

    void draw(const pages::PageItem& item);

private:
    void drawText(const pages::PageItem& item);
    void drawCaption(const pages::PageItem& item, int x);
    void usePen(const pages::PageItem& item);

    QPainter& painter_;
    const double thinnest_; // one device pixel, in thousandths
    Faces faces_;
};

void PagePainter::drawText(const pages::PageItem& item) {
    int x = item.box.x;
    // A box without a width gives nothing to align within, so its text starts at the box's x.
    if (item.align != pages::ReportAlign::Left && item.box.width > 0) {
        const int slack = item.box.width - pages::textWidth(item.font, item.text);
        x += item.align == pages::ReportAlign::Right ? slack : slack / 2;
    }
    drawCaption(item, x);
}

// The item's text from x on its first line, in the code page the PDF draws it in: what that lacks
// shows as "?" here too.
void PagePainter::drawCaption(const pages::PageItem& item, int x) {
    if (item.text.empty()) {
        return;
    }
    const std::string bytes = core::cp1252FromUtf8(item.text);
    const QString shown = QString::fromStdString(core::utf8FromCp1252(bytes));
    const pages::StandardFont standard = pages::standardFont(item.font);
    const QRawFont& face = faces_.of(standard, item.font.size);
    const QList<quint32> glyphs = face.glyphIndexesForString(shown);
    if (glyphs.size() != static_cast<qsizetype>(bytes.size())) {
        return; // every byte of the code page is one character of the string
    }
    const QList<QPointF> ownAdvances = face.advancesForGlyphIndexes(glyphs);

    QList<quint32> drawn;
    QList<QPointF> places;
    double standardEnd = 0;
    double ownEnd = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int width = pages::glyphWidth(standard, static_cast<unsigned char>(bytes[i]));
        if (width == 0) {
            continue; // a byte without a character: the PDF shows nothing for it either
        }
        drawn.push_back(glyphs[static_cast<qsizetype>(i)]);
        places.push_back({standardEnd, 0});
        // Glyph widths are in thousandths of the font size, so the two factors of 1000 cancel out:
        // a width of 500 at 12 points takes 500 * 12 / 72 = 83.3 thousandths of an inch.
        standardEnd += width * item.font.size / 72.0;
        ownEnd += ownAdvances[static_cast<qsizetype>(i)].x();
    }
    if (drawn.isEmpty()) {
        return;
    }
    // The stand-in's glyphs squeezed (or stretched) to the standard widths, each at its standard place.
    const double squeeze = ownEnd > 0 ? standardEnd / ownEnd : 1.0;
    // The scale set below also applies to the places, so they are divided by it first. With
    // standardEnd 900 and ownEnd 1000 the squeeze is 0.9; a glyph due at 450 is stored at 500 and
    // lands on 450.
    for (QPointF& place : places) {
        place.setX(place.x() / squeeze);
    }
    QGlyphRun run;
    run.setRawFont(face);
    run.setGlyphIndexes(drawn);
    run.setPositions(places);
    painter_.save();
    // Glyph runs are placed by their baseline, the box by its top, hence the step down by the
    // ascent.
    painter_.translate(x, item.box.y + pages::ascent(item.font));
    painter_.scale(squeeze, 1.0);
    painter_.drawGlyphRun({0, 0}, run);
    painter_.restore();
}

void PagePainter::usePen(const pages::PageItem& item) {
    QPen pen(Qt::black);
    // A line is at least one thousandth and at least one device pixel wide. At 0.1 pixels per
    // thousandth, thinnest_ is 10, so a width of 1 is drawn as 10 and does not fade away.
    pen.setWidthF(std::max<double>(std::max(item.lineWidth, 1), thinnest_));
    // Flat caps end a line exactly at its coordinates; the painter's usual square caps would
    // lengthen it by half its width at each end.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_.setPen(pen);
    // A shaded box or a radio's dot leaves its brush set, which would fill the next item's frame.
    painter_.setBrush(Qt::NoBrush);
}

void PagePainter::draw(const pages::PageItem& item) {
    const pages::ReportRect& box = item.box;
    if (item.kind == pages::PageItemKind::Text) {
        painter_.setPen(Qt::black);
        drawText(item);
        return;
    }
    usePen(item);
    switch (item.kind) {
    case pages::PageItemKind::Text:
        break;
    case pages::PageItemKind::Line:
        painter_.drawLine(QPointF(box.x, box.y), QPointF(box.x + box.width, box.y + box.height));
        break;
    case pages::PageItemKind::Box: {
        if (item.shade > 0) {
            // Only a shade above 0 fills the box; otherwise what was drawn beneath it stays
            // visible.
            const double grey = pages::shadeGrey(item.shade);
            painter_.setBrush(QColor::fromRgbF(grey, grey, grey));
        }
        painter_.drawRect(rectOf(box));
        break;
    }
    case pages::PageItemKind::GroupBox: {
        const pages::ItemGeometry geometry = pages::itemGeometry(item);
        painter_.drawRect(rectOf(geometry.frame));
        if (!item.text.empty()) {
            // The order counts: the patch blanks out the frame behind the caption, so it comes
            // after the frame and before the text.
            painter_.fillRect(rectOf(geometry.captionPatch), Qt::white);
            painter_.setPen(Qt::black);
            drawCaption(item, geometry.captionX);
        }
        break;
    }
    case pages::PageItemKind::Check:
    case pages::PageItemKind::Radio: {
        const pages::ItemGeometry geometry = pages::itemGeometry(item);
        const QRectF square = rectOf(geometry.frame);
        if (item.kind == pages::PageItemKind::Check) {
            painter_.drawRect(square);
            if (item.on) {
                painter_.drawLine(square.bottomLeft(), square.topRight());
                painter_.drawLine(square.topLeft(), square.bottomRight());
            }
        } else {
            painter_.drawEllipse(square);
            if (item.on) {
                painter_.setBrush(Qt::black);
                // These are radii, so the dot is half as wide as the circle: a frame 100 wide gets
                // a dot 50 across.
                painter_.drawEllipse(square.center(), square.width() / 4.0, square.width() / 4.0);
            }
        }
        painter_.setPen(Qt::black);
        drawCaption(item, geometry.captionX);
        break;
    }
    }
}

} // namespace

void paintPage(QPainter& painter, const pages::Page& page, double pixelsPerThousandth) {
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.scale(pixelsPerThousandth, pixelsPerThousandth);
    PagePainter items(painter, pixelsPerThousandth);
    // Drawn in the page's own order, so a later item covers an earlier one where they overlap.
    for (const pages::PrintedBand& band : page.bands) {
        for (const pages::PageItem& item : band.items) {
            items.draw(item);
        }
    }
    painter.restore();
}

} // namespace qtview
