#include "platform/qtview/PagePainter.h"

#include "platform/core/Cp1252.h"
#include "platform/framework/FontMetrics.h"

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
QFont standInFont(fw::StandardFont font) {
    const int index = static_cast<int>(font);
    QFont qfont;
    if (font >= fw::StandardFont::Courier) {
        qfont.setFamilies({"Liberation Mono", "Nimbus Mono PS", "Courier New", "DejaVu Sans Mono"});
        qfont.setStyleHint(QFont::Monospace);
    } else if (font >= fw::StandardFont::TimesRoman) {
        qfont.setFamilies({"Liberation Serif", "Nimbus Roman", "Times New Roman", "DejaVu Serif"});
        qfont.setStyleHint(QFont::Serif);
    } else {
        qfont.setFamilies({"Liberation Sans", "Nimbus Sans", "Arial", "DejaVu Sans"});
        qfont.setStyleHint(QFont::SansSerif);
    }
    // Each family lists its faces plain, bold, italic, bold italic.
    qfont.setBold(index % 2 == 1);
    qfont.setItalic(index % 4 >= 2);
    qfont.setPixelSize(100);
    return qfont;
}

// The stand-in faces of one drawing, each looked up once per size.
class Faces {
public:
    const QRawFont& of(fw::StandardFont font, int points) {
        const auto key = std::make_pair(font, points);
        auto found = sized_.find(key);
        if (found == sized_.end()) {
            QRawFont& face = faces_[static_cast<std::size_t>(font)];
            if (!face.isValid()) {
                face = QRawFont::fromFont(standInFont(font));
            }
            QRawFont sized = face;
            sized.setPixelSize(points * kThousandthsPerPoint);
            found = sized_.emplace(key, std::move(sized)).first;
        }
        return found->second;
    }

private:
    std::array<QRawFont, fw::kStandardFontCount> faces_;
    std::map<std::pair<fw::StandardFont, int>, QRawFont> sized_;
};

class PagePainter {
public:
    PagePainter(QPainter& painter, double pixelsPerThousandth)
        : painter_(painter), thinnest_(1.0 / pixelsPerThousandth) {}

    void draw(const fw::PageItem& item);

private:
    void drawText(const fw::PageItem& item);
    void drawCaption(const fw::PageItem& item, int x);
    void usePen(const fw::PageItem& item);

    QPainter& painter_;
    const double thinnest_; // one device pixel, in thousandths
    Faces faces_;
};

void PagePainter::drawText(const fw::PageItem& item) {
    int x = item.box.x;
    if (item.align != fw::ReportAlign::Left && item.box.width > 0) {
        const int slack = item.box.width - fw::textWidth(item.font, item.text);
        x += item.align == fw::ReportAlign::Right ? slack : slack / 2;
    }
    drawCaption(item, x);
}

// The item's text from x on its first line, in the code page the PDF draws it in: what that lacks
// shows as "?" here too.
void PagePainter::drawCaption(const fw::PageItem& item, int x) {
    if (item.text.empty()) {
        return;
    }
    const std::string bytes = core::cp1252FromUtf8(item.text);
    const QString shown = QString::fromStdString(core::utf8FromCp1252(bytes));
    const fw::StandardFont standard = fw::standardFont(item.font);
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
        const int width = fw::glyphWidth(standard, static_cast<unsigned char>(bytes[i]));
        if (width == 0) {
            continue; // a byte without a character: the PDF shows nothing for it either
        }
        drawn.push_back(glyphs[static_cast<qsizetype>(i)]);
        places.push_back({standardEnd, 0});
        standardEnd += width * item.font.size / 72.0;
        ownEnd += ownAdvances[static_cast<qsizetype>(i)].x();
    }
    if (drawn.isEmpty()) {
        return;
    }
    // The stand-in's glyphs squeezed (or stretched) to the standard widths, each at its standard place.
    const double squeeze = ownEnd > 0 ? standardEnd / ownEnd : 1.0;
    for (QPointF& place : places) {
        place.setX(place.x() / squeeze);
    }
    QGlyphRun run;
    run.setRawFont(face);
    run.setGlyphIndexes(drawn);
    run.setPositions(places);
    painter_.save();
    painter_.translate(x, item.box.y + fw::ascent(item.font));
    painter_.scale(squeeze, 1.0);
    painter_.drawGlyphRun({0, 0}, run);
    painter_.restore();
}

void PagePainter::usePen(const fw::PageItem& item) {
    QPen pen(Qt::black);
    pen.setWidthF(std::max<double>(std::max(item.lineWidth, 1), thinnest_));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
}

void PagePainter::draw(const fw::PageItem& item) {
    const fw::ReportRect& box = item.box;
    if (item.kind == fw::PageItemKind::Text) {
        painter_.setPen(Qt::black);
        drawText(item);
        return;
    }
    usePen(item);
    switch (item.kind) {
    case fw::PageItemKind::Text:
        break;
    case fw::PageItemKind::Line:
        painter_.drawLine(QPointF(box.x, box.y), QPointF(box.x + box.width, box.y + box.height));
        break;
    case fw::PageItemKind::Box: {
        static constexpr std::array<double, 5> kGrey{1.0, 0.9, 0.75, 0.5, 0.25};
        const int shade = std::clamp(item.shade, 0, 4);
        if (shade > 0) {
            const double grey = kGrey[static_cast<std::size_t>(shade)];
            painter_.setBrush(QColor::fromRgbF(grey, grey, grey));
        }
        painter_.drawRect(QRectF(box.x, box.y, box.width, box.height));
        break;
    }
    case fw::PageItemKind::GroupBox: {
        // The frame starts half a caption line down; the caption sits in its top edge on a white patch.
        const int captionHeight = fw::lineHeight(item.font);
        painter_.drawRect(
            QRectF(box.x, box.y + captionHeight / 2, box.width, box.height - captionHeight / 2));
        if (!item.text.empty()) {
            const int captionX = box.x + 80;
            painter_.fillRect(
                QRectF(captionX - 20, box.y, fw::textWidth(item.font, item.text) + 40, captionHeight),
                Qt::white);
            painter_.setPen(Qt::black);
            drawCaption(item, captionX);
        }
        break;
    }
    case fw::PageItemKind::Check:
    case fw::PageItemKind::Radio: {
        const int line = fw::lineHeight(item.font);
        const int mark = line * 7 / 10;
        const QRectF square(box.x, box.y + (line + mark) / 2 - mark, mark, mark);
        if (item.kind == fw::PageItemKind::Check) {
            painter_.drawRect(square);
            if (item.on) {
                painter_.drawLine(square.bottomLeft(), square.topRight());
                painter_.drawLine(square.topLeft(), square.bottomRight());
            }
        } else {
            painter_.drawEllipse(square);
            if (item.on) {
                painter_.setBrush(Qt::black);
                painter_.drawEllipse(square.center(), mark / 4.0, mark / 4.0);
            }
        }
        painter_.setPen(Qt::black);
        drawCaption(item, box.x + line);
        break;
    }
    }
}

} // namespace

void paintPage(QPainter& painter, const fw::Page& page, double pixelsPerThousandth) {
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.scale(pixelsPerThousandth, pixelsPerThousandth);
    PagePainter items(painter, pixelsPerThousandth);
    for (const fw::PrintedBand& band : page.bands) {
        for (const fw::PageItem& item : band.items) {
            items.draw(item);
        }
    }
    painter.restore();
}

} // namespace qtview
