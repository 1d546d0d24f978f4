#pragma once
#include <QTabBar>

class QStylePainter;

// A tab bar that also draws the page below its tabs, so the frames of each tab sit on a panel.
class TabStrip : public QTabBar {
    Q_OBJECT

public:
    explicit TabStrip(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int tabRowHeight() const;
    void drawPage(QStylePainter& painter) const;
    void drawTab(QStylePainter& painter, int index) const;
};
