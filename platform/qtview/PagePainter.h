// Draws a report's page with a QPainter as the PDF output draws it, for the preview and the printer.
//
// Positions and sizes come from the page model (thousandths of an inch); `pixelsPerThousandth` says how
// large a thousandth is on the painter's device. Each standard font is drawn with an installed face of
// its family, every character at the place the standard font's widths give it and squeezed to those
// widths, so the texts end where the PDF's end and only the glyphs' shapes differ.
#pragma once

#include "platform/pages/PageModel.h"

class QPainter;

namespace qtview {

void paintPage(QPainter& painter, const pages::Page& page, double pixelsPerThousandth);

} // namespace qtview
