/*
 * Converts fonts between the runtime's form, where 0 or an empty face means inherited, and Qt's,
 * which has every attribute set.
 */
#include "platform/qtview/Fonts.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace qtview {

QFont toQFont(const rt::Font& font, const QFont& inherited) {
    QFont result = inherited;
    if (!font.face.empty()) {
        result.setFamily(QString::fromStdString(font.face));
    }
    if (font.size > 0) {
        result.setPointSize(font.size);
    }
    // Style is inherited as a whole: at 0 the weight and all three flags stay as they were, while
    // any other style sets the flags both on and off. With flags but no weight, such as italic
    // alone, the inherited weight remains.
    if (font.style != 0) {
        const int weight = font.style & rt::kFontWeightMask;
        if (weight > 0) {
            result.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
        }
        result.setItalic((font.style & rt::kFontItalic) != 0);
        result.setUnderline((font.style & rt::kFontUnderline) != 0);
        result.setStrikeOut((font.style & rt::kFontStrikeOut) != 0);
    }
    return result;
}

rt::Font fromQFont(const QFont& font, rt::Colour colour) {
    rt::Font result;
    result.face = font.family().toStdString();
    result.size = font.pointSize() > 0 ? font.pointSize() : static_cast<int>(std::lround(font.pointSizeF()));
    result.colour = colour;
    // The weight is written even for a plain font (400), so toQFont will not take this style as
    // inherited.
    result.style = static_cast<int>(font.weight());
    if (font.italic()) {
        result.style |= rt::kFontItalic;
    }
    if (font.underline()) {
        result.style |= rt::kFontUnderline;
    }
    if (font.strikeOut()) {
        result.style |= rt::kFontStrikeOut;
    }
    return result;
}

rt::FontMetrics metricsOf(const QFont& font) {
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QFontMetrics metrics(font);
    // Adding 26, half of the 52 letters, rounds to the nearest pixel: 390 pixels give 8, 389 give
    // 7. The result is at least 1, as is the height.
    const int average = (metrics.horizontalAdvance(letters) + 26) / 52;
    return {std::max(average, 1), std::max(metrics.height(), 1)};
}

} // namespace qtview
