#pragma once
#include <optional>

// The places and widths that follow the window's outer width, in twips.
struct WideLayout {
    int boxSearchWidth;
    int tabWhatWidth;
    int txtSearchWidth;
    int btnBrowseLeft;
    int btnSearchLeft;
    int btnPauseLeft;
    int box2Left;
    int lblAboutWidth;
    int picMarlekLeft;
    int boxAboutWidth;
    int listWidth;
};

// Nothing when the window is too narrow: the controls then keep what was last computed.
std::optional<WideLayout> wideLayout(int outerWidth);

// The results list's height for the window's outer height, or nothing when it is too low.
std::optional<int> listHeight(int outerHeight);
