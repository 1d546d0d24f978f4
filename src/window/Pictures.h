#pragma once
#include <QIcon>
#include <QPixmap>

// The program's pictures, drawn by the program itself.
namespace pictures {

// 32 by 32 pixels in the 16 colors of the classic palette: two alike documents under a lens.
QIcon windowIcon();

// 15 pictures of a bouncing ball, 25 by 32 pixels each, side by side (375 by 32).
QPixmap ballStrip();

// The grey-scale picture of the About tab, 5 by 6 in proportion.
QPixmap aboutPicture();

} // namespace pictures
