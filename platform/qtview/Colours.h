// Colour numbers to Qt colours and back. A colour number is red + green * 256 + blue * 65536, so 255 is
// red and 65535 yellow; a negative number means the control's own colour.
#pragma once

#include "platform/runtime/Control.h"

#include <QColor>

#include <optional>

namespace qtview {

std::optional<QColor> toQColor(rt::Colour colour); // nullopt = the control's own colour
rt::Colour fromQColor(const QColor& colour);

} // namespace qtview
