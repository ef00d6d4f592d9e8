// What a screenshot of a drawn window has that a black, blank or never-painted one lacks.
#pragma once

#include <QImage>
#include <QPoint>

#include <gtest/gtest.h>

#include <optional>

namespace desktop_test {

// The share of the image's pixels that have its commonest colour (1 for a single flat colour).
double commonestColourShare(const QImage& image);

// Success when the image holds more than one flat colour: text, frames and fields were painted on it.
testing::AssertionResult looksDrawn(const QImage& image);

// The middle of the highlighted row of a list: the band of lines that are mostly one strong colour, as the
// desktop marks a selection; nothing when no line is.
std::optional<QPoint> highlightedRow(const QImage& image);

// Success when a band of `width` pixels along each edge of a window's inside is the window's own
// background (the colour of its corner): every control lies inside the window, none cut off at an edge.
testing::AssertionResult edgesClear(const QImage& image, int width);

// Success when the two images differ in size or in some pixels.
testing::AssertionResult differ(const QImage& before, const QImage& after);

} // namespace desktop_test
