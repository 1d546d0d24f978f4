#pragma once
#include "compare/PassView.h"
#include "window/frmApp.h"

#include <QLabel>
#include <QProgressBar>

namespace listbench {

// What the pass shows: on the window at once, or stored and shown when the window yields, the
// row count together with the rows it counts.
struct WindowView : compare::PassView {
    frmApp& window;
    bool atOnce;
    float progress = 0;
    std::int64_t listCount = -1;

    WindowView(frmApp& shownOn, bool immediately) : window(shownOn), atOnce(immediately) {}
    void setProgress(float percent) override {
        progress = percent;
        if (atOnce) window.prbStatus->setValue(static_cast<int>(percent));
    }
    void setListCount(std::int64_t rows) override {
        listCount = rows;
        if (atOnce) show(true);
    }
    // The count waits until the rows it counts are in view.
    void show(bool rowsInView) {
        window.prbStatus->setValue(static_cast<int>(progress));
        if (!rowsInView) return;
        if (listCount >= 0)
            window.stbPanel2->setText(QStringLiteral("ListCount: ") + QString::number(listCount));
        listCount = -1;
    }
};

} // namespace listbench
