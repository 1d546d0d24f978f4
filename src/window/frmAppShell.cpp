/*
 * Drives the main window's shell: start-up, resizing, the two-step shutdown, tab switching, slider
 * labels, the all-drives toggle, the folder picker, the about text and the moving ball.
 * Form_Resize turns the frame size into twips and applies whatever wideLayout and listHeight
 * return. Shutdown starts in Form_QueryUnload, which cancels a running search, saves settings and
 * starts tmrUnload; that timer's tick closes the picker, repeats the query step and ends the
 * process. tmrBall_Timer shares BallTick, BallDirection and the strip's position with the search
 * code that resets them.
 */
#include "window/frmApp.h"

#include "platform/DriveList.h"
#include "platform/NativePath.h"
#include "window/AboutText.h"
#include "window/Twips.h"
#include "window/WindowLayout.h"
#include "window/frmBrowse.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QTreeView>
#include <cmath>

namespace {

// BallTick reaching this count flips BallDirection and restarts the count at 1.
constexpr int kBallPictures = 15;
constexpr int kBallStep = 324;

// Each step of the shutdown runs even when the one before it failed.
template <typename Step> void skippingFailure(Step&& step) {
    // Any exception the step throws is swallowed here.
    try {
        step();
    } catch (...) {
    }
}

// Both helpers take twips and change one dimension, leaving the control's other size or coordinate
// as it is.
void setWidth(QWidget* control, int width) {
    control->resize(twips::toPixels(width), control->height());
}
void setLeft(QWidget* control, int left) {
    control->move(twips::toPixels(left), control->y());
}

// Sets the widths and left edges wideLayout worked out for the frame's width; heights and tops
// stay as they are.
void applyWideLayout(frmApp& app, const WideLayout& layout) {
    setWidth(app.boxSearch, layout.boxSearchWidth);
    setWidth(app.tabWhat, layout.tabWhatWidth);
    setWidth(app.txtSearch, layout.txtSearchWidth);
    setLeft(app.btnBrowse, layout.btnBrowseLeft);
    setLeft(app.btnSearch, layout.btnSearchLeft);
    setLeft(app.btnPause, layout.btnPauseLeft);
    setLeft(app.box2, layout.box2Left);
    setWidth(app.lblAbout, layout.lblAboutWidth);
    setLeft(app.picMarlek, layout.picMarlekLeft);
    setWidth(app.boxAbout, layout.boxAboutWidth);
    setWidth(app.ListView1, layout.listWidth);
}

void showFnamesLabel(frmApp& app) {
    app.lblFnames->setText(QString::number(app.sldFnames->value()) + " %");
}
void showFsizeLabel(frmApp& app) {
    app.lblFsize->setText(QString::number(app.sldFsize->value()) + " MB");
}

} // namespace

void frmApp::Form_Load() {
    // LoadSettings runs first so the slider labels below show the loaded values, not the start-up
    // ones.
    LoadSettings();
    mnuFile->menuAction()->setVisible(false);
    stbPanel1->setText(QStringLiteral("Ready"));
    stbPanel2->setText(QStringLiteral("ListCount: 0"));
    BallDirection = -1;
    showFnamesLabel(*this);
    showFsizeLabel(*this);
    // The results model brings its five column captions with it.
    tabWhat_Click();
}

// Either part of the layout is skipped when its function returns no value.
void frmApp::Form_Resize() {
    const QRect outer = frameGeometry();
    laidOutSize_ = outer.size();
    if (const auto layout = wideLayout(twips::fromPixels(outer.width()))) applyWideLayout(*this, *layout);
    if (const auto height = listHeight(twips::fromPixels(outer.height())))
        ListView1->resize(ListView1->width(), twips::toPixels(*height));
}

void frmApp::Form_QueryUnload() {
    stopDelete_ = true;
    skippingFailure([this] {
        // A Cancel caption means a search is running; clicking it cancels the run and sets
        // flags_.cancelled, so its loops stop.
        if (btnSearch->text() == QStringLiteral("Cancel")) btnSearch_Click();
    });
    skippingFailure([this] { SaveSettings(); });
    skippingFailure([this] { tmrUnload->start(); });
}

void frmApp::tmrUnload_Timer() {
    skippingFailure([this] {
        // With false, browseWindow may return null, and then there is no picker to close.
        if (frmBrowse* picker = browseWindow(false)) {
            picker->close();
            delete picker;
        }
    });
    // Repeating the query step starts tmrUnload again, which the stop below undoes.
    skippingFailure([this] { Form_QueryUnload(); });
    // A replaced end of the process may return; the timer must not run the shutdown again.
    tmrUnload->stop();
    endProcess_();
}

void frmApp::tabWhat_Click() {
    for (QFrame* box : {boxSearch, box1, box2, boxAbout})
        box->setVisible(false);
    // The tab index is 0-based, so +1 maps the first tab to case 1; tab 2 needs both box1 and
    // box2, and an index with no case leaves every frame hidden.
    switch (tabWhat->currentIndex() + 1) {
    case 1:
        boxSearch->setVisible(true);
        break;
    case 2:
        box1->setVisible(true);
        box2->setVisible(true);
        break;
    case 3:
        boxAbout->setVisible(true);
        break;
    default:
        break;
    }
}

void frmApp::sldFnames_MouseMove() {
    showFnamesLabel(*this);
}
void frmApp::sldFsize_MouseMove() {
    showFsizeLabel(*this);
}
void frmApp::sldFsize_KeyDown() {
    showFsizeLabel(*this);
}
void frmApp::sldFsize_KeyUp() {
    showFsizeLabel(*this);
}

void frmApp::chkHdd_Click() {
    // Ticked: the typed text is saved and replaced by each drive's root, joined with ';' (two
    // drives give "root1;root2"). Unticked: the saved text returns and the copy is cleared.
    if (chkHdd->isChecked()) {
        SavedSearchText = txtSearch->text();
        txtSearch->clear();
        QString drives;
        // The drive list lives in the picker's combo box, so browseWindow(true) is asked for it.
        for (const std::string& entry : browseWindow(true)->driveEntries()) {
            if (!drives.isEmpty()) drives += ';';
            drives += platform::displayPath(platform::driveRootFolder(entry));
        }
        txtSearch->setText(drives);
    } else {
        txtSearch->setText(SavedSearchText);
        SavedSearchText.clear();
    }
}

void frmApp::btnBrowse_Click() {
    frmBrowse* picker = browseWindow(true);
    picker->show();
    picker->raise();
    picker->activateWindow();
}

void frmApp::img_Click() {
    const QString address = contactAddress();
    // Toggles by comparing the label with contactAddress() instead of keeping a flag; the shown
    // text is saved before the address replaces it.
    if (lblAbout->toPlainText() != address) {
        SavedAboutText = lblAbout->toPlainText();
        lblAbout->setPlainText(address);
    } else {
        lblAbout->setPlainText(SavedAboutText);
    }
}

void frmApp::tmrBall_Timer() {
    // The search run puts the strip back by moving it to 0; pick that up before stepping on.
    if (twips::toPixels(imgBallLeft_) != imgBall->x()) imgBallLeft_ = twips::fromPixels(imgBall->x());
    // With BallTick starting at 0, ticks 1 to 14 step one way and tick 15 flips direction and
    // resets to 1; every leg spans 14 steps, 4536 twips.
    BallTick += 1;
    if (BallTick == kBallPictures) {
        BallDirection *= -1;
        BallTick = 1;
    }
    imgBallLeft_ += static_cast<int>(std::lround(BallDirection * kBallStep));
    imgBall->move(twips::toPixels(imgBallLeft_), imgBall->y());
}
