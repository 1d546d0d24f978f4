#include "window/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace twips {

namespace {

constexpr double kTwipsPerInch = 1440.0;

// Follows the screen's logical dpi, so a desktop scaled by its font dpi scales the window too.
double pixelsPerTwip() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return dpi / kTwipsPerInch;
}

} // namespace

int toPixels(int twips) {
    return static_cast<int>(std::lround(twips * pixelsPerTwip()));
}

int fromPixels(int pixels) {
    return static_cast<int>(std::lround(pixels / pixelsPerTwip()));
}

QRect toRect(int left, int top, int width, int height) {
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}

} // namespace twips
