#pragma once
#include <QRect>

// Places and sizes of the window are kept in twips: 15 to a pixel at 96 dpi, scaled to the screen.
namespace twips {

int toPixels(int twips);
int fromPixels(int pixels);
QRect toRect(int left, int top, int width, int height);

} // namespace twips
