#pragma once
#include <QFont>
#include <QString>
#include <vector>

// A caption and the room its control leaves for it, in pixels.
struct CaptionRoom {
    QString text;
    int width;
};

// The font at the given size or, in half points down to a floor, the largest at which every
// caption fits its room: the controls' boxes are fixed, the desktop's font is not.
QFont fittingFont(QFont font, const std::vector<CaptionRoom>& captions);
