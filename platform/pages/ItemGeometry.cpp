#include "platform/pages/ItemGeometry.h"

#include "platform/pages/FontMetrics.h"

#include <algorithm>
#include <array>

namespace pages {
namespace {

constexpr int kCaptionIndent = 80; // a group box's caption from the frame's left edge
constexpr int kCaptionMargin = 20; // white on each side of the caption

ItemGeometry groupBox(const PageItem& item) {
    const int captionHeight = lineHeight(item.font);
    const ReportRect& box = item.box;
    ItemGeometry geometry;
    geometry.frame = {box.x, box.y + captionHeight / 2, box.width, box.height - captionHeight / 2};
    geometry.captionX = box.x + kCaptionIndent;
    if (!item.text.empty()) {
        geometry.captionPatch = {geometry.captionX - kCaptionMargin, box.y,
                                 textWidth(item.font, item.text) + 2 * kCaptionMargin, captionHeight};
    }
    return geometry;
}

// The mark is seven tenths of a line, centred on the caption's line.
ItemGeometry markedItem(const PageItem& item) {
    const int line = lineHeight(item.font);
    const int mark = line * 7 / 10;
    ItemGeometry geometry;
    geometry.frame = {item.box.x, item.box.y + (line + mark) / 2 - mark, mark, mark};
    geometry.captionX = item.box.x + line;
    return geometry;
}

} // namespace

ItemGeometry itemGeometry(const PageItem& item) {
    switch (item.kind) {
    case PageItemKind::GroupBox:
        return groupBox(item);
    case PageItemKind::Check:
    case PageItemKind::Radio:
        return markedItem(item);
    case PageItemKind::Text:
    case PageItemKind::Line:
    case PageItemKind::Box:
        break;
    }
    return {};
}

double shadeGrey(int shade) {
    static constexpr std::array<double, 5> kGrey{1.0, 0.9, 0.75, 0.5, 0.25};
    return kGrey[static_cast<std::size_t>(std::clamp(shade, 0, 4))];
}

} // namespace pages
