// Where the parts of a group box, check box or radio button lie, and the grey of a shaded box: one answer
// for every output that draws pages (the PDF writer, the preview and the printer), so they draw alike.
// Positions are in thousandths of an inch from the page's top left corner.
#pragma once

#include "platform/pages/PageModel.h"

namespace pages {

struct ItemGeometry {
    // A group box's frame, which starts half a caption line down; the square a check box's cross or a
    // radio button's circle is drawn in.
    ReportRect frame{};
    // The white patch a group box's caption sits on in the frame's top edge (empty without a caption).
    ReportRect captionPatch{};
    int captionX = 0; // where the caption's text starts
    friend bool operator==(const ItemGeometry&, const ItemGeometry&) = default;
};

// For group boxes, check boxes and radio buttons; other items have no such parts.
ItemGeometry itemGeometry(const PageItem& item);

// The grey a box is filled with: 1 (white) when not shaded, down to 0.25 for the darkest shade. Shades
// beyond the range count as the nearest end.
double shadeGrey(int shade);

} // namespace pages
