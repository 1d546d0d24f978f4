/*
 * Shrinks the font half a point at a time until every caption's measured width fits its room,
 * stopping before the size would fall under six points.
 */
#include "window/FontFit.h"

#include <QFontMetrics>

namespace {

constexpr double kSmallestPoints = 6.0;
constexpr double kPointStep = 0.5;

bool allFit(const QFont& font, const std::vector<CaptionRoom>& captions) {
    const QFontMetrics metrics(font);
    for (const CaptionRoom& caption : captions)
        if (metrics.horizontalAdvance(caption.text) > caption.width) return false;
    return true;
}

} // namespace

QFont fittingFont(QFont font, const std::vector<CaptionRoom>& captions) {
    // Example: from 9 points with a caption too wide until 7.5, the loop tries 8.5, 8 and 7.5 and
    // stops there; from 6.4 points no step is taken.
    while (font.pointSizeF() - kPointStep >= kSmallestPoints && !allFit(font, captions))
        font.setPointSizeF(font.pointSizeF() - kPointStep);
    return font;
}
