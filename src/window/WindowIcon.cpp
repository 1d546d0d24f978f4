/*
 * Paints the 32-pixel window icon without antialiasing on a transparent image: two overlapping
 * dog-eared documents, each with a shadow line under it, then a lens drawn last so that it covers
 * their lower right.
 */
#include "window/Pictures.h"

#include <QImage>
#include <QPainter>

namespace pictures {

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kNavy(0, 0, 128);
const QColor kGrey(128, 128, 128);
const QColor kSilver(192, 192, 192);
const QColor kYellow(255, 255, 0);
const QColor kTeal(0, 128, 128);

void drawDocument(QPainter& painter, int left, int top) {
    const QPolygon sheet(
        {{left, top}, {left + 12, top}, {left + 16, top + 4}, {left + 16, top + 20}, {left, top + 20}});
    painter.setPen(kBlack);
    painter.setBrush(kWhite);
    painter.drawPolygon(sheet);
    painter.drawLine(left + 12, top, left + 12, top + 4);
    painter.drawLine(left + 12, top + 4, left + 16, top + 4);
    painter.setPen(kNavy);
    for (int y = top + 7; y <= top + 17; y += 3)
        painter.drawLine(left + 3, y, left + 13, y);
}

void drawLens(QPainter& painter) {
    painter.setPen(QPen(kBlack, 3));
    painter.drawLine(25, 25, 30, 30);
    painter.setPen(QPen(kBlack, 1));
    painter.setBrush(kTeal);
    painter.drawEllipse(QPoint(21, 21), 6, 6);
    painter.setPen(kYellow);
    painter.drawPoint(19, 18);
    painter.drawPoint(18, 19);
}

} // namespace

QIcon windowIcon() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    drawDocument(painter, 1, 1);
    painter.setPen(kGrey);
    painter.drawLine(2, 22, 17, 22);
    // Drawn after the first document, so it hides part of it.
    drawDocument(painter, 8, 6);
    painter.setPen(kSilver);
    painter.drawLine(9, 27, 24, 27);
    drawLens(painter);
    painter.end();
    return QIcon(QPixmap::fromImage(image));
}

} // namespace pictures
