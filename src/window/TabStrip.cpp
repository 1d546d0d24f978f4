#include "window/TabStrip.h"

#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>

TabStrip::TabStrip(QWidget* parent) : QTabBar(parent) {
    setDrawBase(false);
    setExpanding(false);
}

int TabStrip::tabRowHeight() const {
    return count() > 0 ? tabRect(0).height() : 0;
}

void TabStrip::drawPage(QStylePainter& painter) const {
    const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
    const int top = tabRowHeight() - overlap;
    QStyleOptionTabWidgetFrame page;
    page.initFrom(this);
    page.rect = QRect(0, top, width(), height() - top);
    page.shape = shape();
    page.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    if (count() > 0) {
        page.tabBarSize = QSize(tabRect(count() - 1).right() + 1, tabRowHeight());
        page.tabBarRect = QRect(QPoint(0, 0), page.tabBarSize);
        page.selectedTabRect = tabRect(currentIndex());
    }
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, page);
}

void TabStrip::drawTab(QStylePainter& painter, int index) const {
    QStyleOptionTab tab;
    initStyleOption(&tab, index);
    painter.drawControl(QStyle::CE_TabBarTab, tab);
}

// The bar is as tall as the whole strip; its tabs are drawn in their own row only, the
// selected one last so it stands in front of its neighbours.
void TabStrip::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    drawPage(painter);
    painter.setClipRect(QRect(0, 0, width(), tabRowHeight()));
    for (int index = 0; index < count(); ++index)
        if (index != currentIndex()) drawTab(painter, index);
    if (currentIndex() >= 0) drawTab(painter, currentIndex());
}
