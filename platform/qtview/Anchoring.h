// Where a control with anchors sits once its window has been resized: its declared pixel rectangle moved,
// stretched or scaled by how far the client area has grown or shrunk since the window opened.
#pragma once

#include "platform/runtime/Control.h"

#include <QRect>
#include <QSize>

namespace qtview {

QRect anchoredPlace(const QRect& declared, rt::Anchors anchors, QSize opened, QSize now);

bool isAnchored(const rt::Control& control);

} // namespace qtview
