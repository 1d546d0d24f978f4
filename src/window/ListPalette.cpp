/*
 * Builds one fixed light palette: the same face, base, text, highlight and bevel colors are set
 * for the active, inactive and disabled groups, and then a few colors are overridden for single
 * groups.
 */
#include "window/ListPalette.h"

QPalette listPalette() {
    QPalette colors;
    const QColor face(240, 240, 240);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colors.setColor(group, QPalette::Window, face);
        colors.setColor(group, QPalette::Button, face);
        colors.setColor(group, QPalette::Base, Qt::white);
        colors.setColor(group, QPalette::AlternateBase, QColor(246, 246, 246));
        colors.setColor(group, QPalette::WindowText, Qt::black);
        colors.setColor(group, QPalette::ButtonText, Qt::black);
        colors.setColor(group, QPalette::Text, Qt::black);
        colors.setColor(group, QPalette::Highlight, QColor(0, 120, 215));
        colors.setColor(group, QPalette::HighlightedText, Qt::white);
        colors.setColor(group, QPalette::Light, Qt::white);
        colors.setColor(group, QPalette::Midlight, QColor(227, 227, 227));
        colors.setColor(group, QPalette::Mid, QColor(160, 160, 160));
        colors.setColor(group, QPalette::Dark, QColor(105, 105, 105));
        colors.setColor(group, QPalette::Shadow, Qt::black);
    }
    // Set after the loop, so these replace the shared values: disabled text turns grey, and an
    // unfocused list shows its selection in pale blue with black text instead of white on strong
    // blue.
    colors.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
    colors.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
    colors.setColor(QPalette::Inactive, QPalette::Highlight, QColor(205, 232, 255));
    colors.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    return colors;
}
