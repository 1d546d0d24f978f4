/*
 * Gets each width-bound place by subtracting a fixed margin from the outer width; for example,
 * 9000 twips gives a list 8650 wide. The list's height is the outer height less 2600.
 */
#include "window/WindowLayout.h"

namespace {

constexpr int kMinWidth = 8300;
constexpr int kMinHeight = 2600;

} // namespace

std::optional<WideLayout> wideLayout(int outerWidth) {
    const int w = outerWidth;
    if (w <= kMinWidth) return std::nullopt;
    return WideLayout{w - 590,  w - 350,  w - 3000, w - 2750, w - 1700, w - 1700,
                      w - 4200, w - 5570, w - 5400, w - 590,  w - 350};
}

std::optional<int> listHeight(int outerHeight) {
    if (outerHeight <= kMinHeight) return std::nullopt;
    return outerHeight - kMinHeight;
}
