// Where a control with anchors sits once its window has been resized: its declared pixel rectangle moved,
// stretched or scaled by how far the client area has grown or shrunk since the window opened.
#pragma once

#include "platform/runtime/Control.h"

#include <QRect>
#include <QSize>

#include <vector>

namespace qtview {

// A window narrower (or shorter) than it opened squeezes a control kept to its start in proportion that way,
// as Scale does, so that a row of them still fits; wider, the control keeps its place.
QRect anchoredPlace(const QRect& declared, rt::Anchors anchors, QSize opened, QSize now);

bool isAnchored(const rt::Control& control);

// A control as declared, with the least size it shows whole at (its caption's, a list's frame).
struct LeastPlace {
    QRect declared;
    rt::Anchors anchors;
    QSize least;
    bool anchored = true; // false: kept at its declared place whatever the size
};

// The smallest client area, from the size the controls were declared for, that leaves each of them whole:
// inside the area and no smaller than its least size.
QSize leastClient(const std::vector<LeastPlace>& controls, QSize opened);

} // namespace qtview
