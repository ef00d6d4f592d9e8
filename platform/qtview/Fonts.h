// The runtime's fonts as Qt fonts and back, and the font metrics that dialog units are measured in.
#pragma once

#include "platform/runtime/Control.h"
#include "platform/runtime/DialogUnits.h"

#include <QFont>

namespace qtview {

// The font with every attribute the runtime font leaves at 0 ("inherited") taken from `inherited`.
QFont toQFont(const rt::Font& font, const QFont& inherited);
// A Qt font as the runtime keeps it; the colour is not part of a Qt font and is passed through.
rt::Font fromQFont(const QFont& font, rt::Colour colour = rt::kOwnColour);

// The average width of the Latin letters and the line height of the font, in pixels: the units that
// dialog units are quarters and eighths of.
rt::FontMetrics metricsOf(const QFont& font);

} // namespace qtview
