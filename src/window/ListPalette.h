#pragma once
#include <QPalette>

// Light colors for the results list whatever the desktop's theme, so the two group colors
// keep their contrast.
QPalette listPalette();
