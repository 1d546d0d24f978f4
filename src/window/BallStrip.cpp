/*
 * Draws a strip of fifteen frames, each 25 pixels wide, in which a shaded ball falls onto a floor
 * line and lands squashed in the last frame.
 */
#include "window/Pictures.h"

#include <QPainter>
#include <QRadialGradient>

namespace pictures {

namespace {

constexpr int kPictures = 15;
constexpr int kPictureWidth = 25;
constexpr int kHeight = 32;
constexpr int kBall = 12;
constexpr int kFloor = kHeight - 2;

// Picture 0 holds the ball at the top; it falls faster and faster and lands squashed on the last.
QRectF ballRect(int picture) {
    // fall runs from 0 to 1, and squaring it makes each frame drop further; at frame 7, fall is
    // 0.5 and top is 1 + 17 × 0.25 = 5.25.
    const double fall = static_cast<double>(picture) / (kPictures - 1);
    // Only the last frame squashes: 3 px wider, 3 px shorter and 3 px lower, so its bottom still
    // lands on kFloor (21 + 9 = 30).
    const double squash = picture == kPictures - 1 ? 3.0 : 0.0;
    const double width = kBall + squash;
    const double height = kBall - squash;
    const double top = 1 + (kFloor - kBall - 1) * fall * fall + squash;
    return {picture * kPictureWidth + (kPictureWidth - width) / 2, top, width, height};
}

void drawBall(QPainter& painter, const QRectF& rect) {
    QRadialGradient shade(rect.center() - QPointF(2, 2), kBall * 0.7);
    shade.setColorAt(0, QColor(255, 200, 200));
    shade.setColorAt(0.4, QColor(230, 30, 30));
    shade.setColorAt(1, QColor(120, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawEllipse(rect);
}

} // namespace

QPixmap ballStrip() {
    QPixmap strip(kPictures * kPictureWidth, kHeight);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int picture = 0; picture < kPictures; ++picture) {
        painter.setPen(QColor(96, 96, 96));
        // The floor line spans x + 4 to x + 20 of each frame, one pixel below kFloor, under the
        // ball's landing place.
        painter.drawLine(picture * kPictureWidth + 4, kFloor + 1, picture * kPictureWidth + 20, kFloor + 1);
        drawBall(painter, ballRect(picture));
    }
    return strip;
}

} // namespace pictures
