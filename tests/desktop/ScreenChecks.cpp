/*
 * Judges screenshots by counting and comparing pixels, so a test can tell a painted window from an
 * empty one without knowing its layout. Each check first converts to 32-bit RGB, which lets scan
 * lines be read as QRgb values and keeps storage format and alpha out of the comparison. The share
 * of the commonest colour decides whether a window was painted, while saturation picks out a
 * selected row. The checks that return an assertion result turn a null image into a failure with a
 * message.
 */
#include "tests/desktop/ScreenChecks.h"

#include <algorithm>
#include <unordered_map>

namespace desktop_test {
namespace {

// A form's background may fill most of it, but its prompt, field and buttons take more than this.
constexpr double kMostOfADrawnWindow = 0.97;
// Greys, whites and blacks stay under this saturation; a selection's colour is well above it.
constexpr int kStrongColour = 100;

// The grey test is needed because nearly black pixels can be fully saturated: (10, 0, 0) has
// saturation 255 but grey 3. A selection blue of (48, 140, 198) passes with about 193 and 117.
bool isStrong(QRgb pixel) {
    return QColor(pixel).hsvSaturation() > kStrongColour && qGray(pixel) > 40;
}

} // namespace

double commonestColourShare(const QImage& image) {
    if (image.isNull()) {
        // A null image counts as one flat colour, which also avoids dividing by zero pixels below.
        return 1.0;
    }
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    std::unordered_map<QRgb, long> counts;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            ++counts[line[x]];
        }
    }
    long commonest = 0;
    for (const auto& [colour, count] : counts) {
        commonest = std::max(commonest, count);
    }
    return static_cast<double>(commonest) / (static_cast<double>(pixels.width()) * pixels.height());
}

testing::AssertionResult looksDrawn(const QImage& image) {
    if (image.isNull()) {
        return testing::AssertionFailure() << "no screenshot could be taken";
    }
    const double share = commonestColourShare(image);
    if (share >= kMostOfADrawnWindow) {
        return testing::AssertionFailure()
               << "a " << image.width() << "x" << image.height() << " window is " << share * 100
               << "% one colour ("
               << QColor(image.pixel(image.width() / 2, image.height() / 2)).name().toStdString()
               << " in its middle)";
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult edgesClear(const QImage& image, int width) {
    // Both sides must exceed two bands, or the bands would meet and leave no inside.
    if (image.isNull() || image.width() <= 2 * width || image.height() <= 2 * width) {
        return testing::AssertionFailure() << "no screenshot of a window that size";
    }
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    // The corner pixel is the reference and the match is exact, so even a slight shade in the band
    // fails.
    const QRgb background = pixels.pixel(0, 0);
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const bool nearEdge = x < width || y < width || x >= pixels.width() - width ||
                                  y >= pixels.height() - width;
            if (nearEdge && pixels.pixel(x, y) != background) {
                return testing::AssertionFailure() << "something is drawn at (" << x << ", " << y << ") of the "
                                                   << pixels.width() << "x" << pixels.height()
                                                   << " window's edge";
            }
        }
    }
    return testing::AssertionSuccess();
}

std::optional<QPoint> highlightedRow(const QImage& image) {
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    int top = -1;
    int bottom = -1;
    int left = pixels.width();
    int right = -1;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        int strong = 0;
        int first = -1;
        int last = -1;
        for (int x = 0; x < pixels.width(); ++x) {
            if (isStrong(line[x])) {
                ++strong;
                first = first < 0 ? x : first;
                last = x;
            }
        }
        // A line with exactly half its pixels strong still counts. Text over the selection may
        // thus break up the colour, and first and last span such gaps.
        if (strong * 2 < pixels.width()) {
            if (top >= 0) {
                break; // the first band is the row
            }
            continue;
        }
        top = top < 0 ? y : top;
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    // A null image has no lines to scan and ends here too.
    if (top < 0) {
        return std::nullopt;
    }
    return QPoint((left + right) / 2, (top + bottom) / 2);
}

testing::AssertionResult differ(const QImage& before, const QImage& after) {
    if (before.isNull() || after.isNull()) {
        return testing::AssertionFailure() << "a screenshot is missing";
    }
    // Images of different sizes compare unequal, so a resized window counts as changed.
    if (before.convertToFormat(QImage::Format_RGB32) == after.convertToFormat(QImage::Format_RGB32)) {
        return testing::AssertionFailure() << "the window shows the same as before";
    }
    return testing::AssertionSuccess();
}

} // namespace desktop_test
