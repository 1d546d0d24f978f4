/*
 * Paints the About picture: a sky gradient, a pale disc and two hill shapes, then turns it to
 * greyscale and adds a noise that is the same at every start.
 */
#include "window/Pictures.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace pictures {

namespace {

constexpr int kWidth = 195;
constexpr int kHeight = 234;

void drawLandscape(QPainter& painter) {
    // Dark at the top, light at 60 % of the height; the fill keeps that light grey below it.
    QLinearGradient sky(0, 0, 0, kHeight * 0.6);
    sky.setColorAt(0, QColor(70, 70, 70));
    sky.setColorAt(1, QColor(215, 215, 215));
    painter.fillRect(0, 0, kWidth, kHeight, sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(245, 245, 245));
    painter.drawEllipse(QPointF(140, 62), 18, 18);

    // The far ridge is a polyline closed down to the bottom edge, so it fills as one solid shape
    // behind the near hill.
    QPainterPath far;
    far.moveTo(0, 130);
    far.lineTo(45, 85);
    far.lineTo(80, 115);
    far.lineTo(120, 70);
    far.lineTo(170, 120);
    far.lineTo(kWidth, 105);
    far.lineTo(kWidth, kHeight);
    far.lineTo(0, kHeight);
    painter.setBrush(QColor(120, 120, 120));
    painter.drawPath(far);

    QPainterPath near;
    near.moveTo(0, 170);
    near.cubicTo(60, 140, 120, 180, kWidth, 150);
    near.lineTo(kWidth, kHeight);
    near.lineTo(0, kHeight);
    painter.setBrush(QColor(55, 55, 55));
    painter.drawPath(near);
}

// A fixed grain, so the picture reads as a photograph and is the same at every start.
void addGrain(QImage& image) {
    quint32 state = 12345;
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            // A linear congruential step: the top four bits give 0..15, which shifted to -8..7 and
            // added to the grey byte is clamped to 0..255.
            state = state * 1664525u + 1013904223u;
            const int grain = static_cast<int>(state >> 28) - 8;
            line[x] = static_cast<uchar>(qBound(0, line[x] + grain, 255));
        }
    }
}

} // namespace

QPixmap aboutPicture() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawLandscape(painter);
    painter.end();
    // Grain comes after the greyscale conversion, so each pixel is one byte and line[x] addresses
    // it directly.
    QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    addGrain(grey);
    return QPixmap::fromImage(grey);
}

} // namespace pictures
