/*
 * Main window. The constructor builds, connects and watches the controls, gives the results model
 * an icon provider, sizes and centres the window, then calls Form_Load. Signals and an event
 * filter route user actions to handlers named after controls and events; several run through a
 * zero-delay timer so they see the state after the control has handled the event. Closing,
 * resizing and moving are redirected to the same handlers.
 */
#include "window/frmApp.h"

#include "platform/EndProcess.h"
#include "results/ResultsModel.h"
#include "window/FileIconSource.h"
#include "window/Pictures.h"
#include "window/RowPublisher.h"
#include "window/SettingsFile.h"
#include "window/Twips.h"
#include "window/frmBrowse.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMoveEvent>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTabBar>
#include <QTimer>
#include <QTreeView>
#include <cstdlib>

namespace {

constexpr int kClientWidth = 9165;
constexpr int kClientHeight = 7050;
constexpr int kEnterKeyCode = 13;

} // namespace

frmApp::frmApp(const QString& settingsPath, QWidget* parent)
    : QMainWindow(parent), model_(std::make_unique<results::ResultsModel>()), settingsPath_(settingsPath),
      endProcess_([] { platform::endProcessNow(0); }) {
    setObjectName(QStringLiteral("frmApp"));
    setWindowTitle(QStringLiteral("Zembrel"));
    setWindowIcon(pictures::windowIcon());
    createControls();
    wireControls();
    watchControls();
    // The icon source lives in a shared pointer captured by the provider, so it lasts as long as
    // the provider does.
    model_->setIconProvider([icons = std::make_shared<FileIconSource>()](
                                const std::string& path, results::ResultsModel::IconAnswer later) {
        return icons->icon(path, std::move(later));
    });
    // The start size is in twips and is converted for the screen: at 96 dpi, 9165 by 7050 twips is
    // 611 by 470 pixels.
    resize(twips::toPixels(kClientWidth), twips::toPixels(kClientHeight));
    centreOnScreen();
    Form_Load();
}

// The picker is a window of its own, so it goes with the main window explicitly.
frmApp::~frmApp() {
    // When no picker was made, this deletes a null pointer, which does nothing.
    delete browse_.data();
}

QString frmApp::settingsPath() const {
    // An empty path given to the constructor means the default location is looked up on each call.
    return settingsPath_.isEmpty() ? settings::settingsFileLocation() : settingsPath_;
}
void frmApp::setEndProcess(std::function<void()> endProcess) {
    endProcess_ = std::move(endProcess);
}
void frmApp::setSleep(std::function<void(int)> sleep) {
    sleep_ = std::move(sleep);
}

frmBrowse* frmApp::browseWindow(bool create) {
    // The picker is made on the first request only, with txtSearch passed to it; with create
    // false, a missing picker stays missing and null is returned.
    if (!browse_ && create) browse_ = new frmBrowse(txtSearch);
    return browse_;
}

void frmApp::centreOnScreen() {
    if (const QScreen* display = screen())
        move(display->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void frmApp::wireControls() {
    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearch_Click(); });
    connect(btnPause, &QPushButton::clicked, this, [this] { btnPause_Click(); });
    connect(btnBrowse, &QPushButton::clicked, this, [this] { btnBrowse_Click(); });
    connect(chkHdd, &QCheckBox::toggled, this, [this] { chkHdd_Click(); });
    connect(tabWhat, &QTabBar::currentChanged, this, [this] { tabWhat_Click(); });
    connect(tmrBall, &QTimer::timeout, this, [this] { tmrBall_Timer(); });
    connect(tmrTleft, &QTimer::timeout, this, [this] { tmrTleft_Timer(); });
    connect(tmrUnload, &QTimer::timeout, this, [this] { tmrUnload_Timer(); });
    connect(mnuRun, &QAction::triggered, this, [this] { mnuRun_Click(); });
    connect(mnuDel, &QAction::triggered, this, [this] { mnuDel_Click(); });
    connect(mnuFolder, &QAction::triggered, this, [this] { mnuFolder_Click(); });
    connect(mnuSelDupeGroup, &QAction::triggered, this, [this] { mnuSelDupeGroup_Click(); });
    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
            [this](int section) { ListView1_ColumnClick(section); });
}

void frmApp::watchControls() {
    for (QObject* control :
         std::initializer_list<QObject*>{txtSearch, sldFnames, sldFsize, img, ListView1->viewport()})
        control->installEventFilter(this);
}

void frmApp::afterEvent(std::function<void()> handler) {
    // A zero-delay single shot runs the handler on a later pass of the event loop, after the
    // current event has reached its control, and not at all if the window is destroyed first.
    QTimer::singleShot(0, this, std::move(handler));
}

void frmApp::closeEvent(QCloseEvent* event) {
    // The close is refused here; Form_QueryUnload alone decides whether the window goes.
    event->ignore();
    Form_QueryUnload();
}

void frmApp::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

// A window manager's frame is known only once it has placed the window, which moves it: the outer
// size the frame adds is laid out then, like any other change of the outer size.
void frmApp::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // Comparing with laidOutSize_ skips moves that leave the outer size unchanged.
    if (frameGeometry().size() != laidOutSize_) Form_Resize();
}

bool frmApp::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == txtSearch && type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Return and keypad Enter are both passed on as key code 13; other keys keep their Qt key
        // values.
        txtSearch_KeyDown(enter ? kEnterKeyCode : key->key(), key->modifiers());
    } else if (watched == sldFnames && type == QEvent::MouseMove) {
        afterEvent([this] { sldFnames_MouseMove(); });
    } else if (watched == sldFsize) {
        watchSizeSlider(event);
    } else if (watched == img && type == QEvent::MouseButtonPress) {
        img_Click();
    } else if (watched == ListView1->viewport()) {
        watchListView(event);
    }
    return QMainWindow::eventFilter(watched, event);
}

// The label is read after the slider has moved, so it shows the value the key gave.
void frmApp::watchSizeSlider(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseMove)
        afterEvent([this] { sldFsize_MouseMove(); });
    else if (type == QEvent::KeyPress)
        afterEvent([this] { sldFsize_KeyDown(); });
    else if (type == QEvent::KeyRelease)
        afterEvent([this] { sldFsize_KeyUp(); });
}

// Release and double-click reach the handlers after the view has updated its selection.
void frmApp::watchListView(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
        ListView1_MouseMove();
        break;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const Qt::MouseButton button = mouse->button();
        // The button and screen position are copied out now, since the event object is gone by the
        // time the deferred handler runs.
        const QPoint where = mouse->globalPosition().toPoint();
        afterEvent([this, button, where] { ListView1_MouseUp(button, where); });
        break;
    }
    case QEvent::MouseButtonDblClick:
        afterEvent([this] { ListView1_DblClick(); });
        break;
    default:
        break;
    }
}
