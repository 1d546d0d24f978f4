/*
 * Builds the main window's controls, menu and timers, placing each at a fixed rectangle given in
 * twips and converted by twips::toRect. createControls makes the tab strip and the four frames
 * first, because the search, option and About controls are children of those frames; the results
 * list, status bar, menu and timers come after. The font is chosen last, because fittingFont needs
 * every caption and its width already set. The helpers give each control an objectName that is the
 * same as the member it is stored in.
 */
#include "window/frmApp.h"

#include "results/ResultsModel.h"
#include "window/AboutText.h"
#include "window/FontFit.h"
#include "window/ListPalette.h"
#include "window/ListRowDelegate.h"
#include "window/Pictures.h"
#include "window/RowPublisher.h"
#include "window/TabStrip.h"
#include "window/Twips.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

namespace {

// The parent takes ownership of the new control; the name is read as Latin-1.
template <typename Control> Control* named(QWidget* parent, const char* name) {
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// All four values are twips, not pixels.
void place(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(twips::toRect(left, top, width, height));
}

// Every frame has top 430 and height 1150; boxSearch and boxAbout take the same rectangle, and
// box1 and box2 split it side by side.
QFrame* frame(QWidget* parent, const char* name, int left, int width) {
    auto* box = named<QFrame>(parent, name);
    box->setFrameStyle(QFrame::Box | QFrame::Sunken);
    place(box, left, 430, width, 1150);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* control = named<QPushButton>(parent, name);
    control->setText(caption);
    return control;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption) {
    auto* control = named<QCheckBox>(parent, name);
    control->setText(caption);
    return control;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption) {
    auto* control = named<QLabel>(parent, name);
    control->setText(caption);
    return control;
}

// The value is set after the range; QSlider's default range is 0 to 99, so setting 100 first would
// be clamped to 99.
QSlider* slider(QWidget* parent, const char* name, int maximum, int value, int tickInterval) {
    auto* control = named<QSlider>(parent, name);
    control->setOrientation(Qt::Horizontal);
    control->setRange(0, maximum);
    control->setSingleStep(1);
    control->setPageStep(5);
    control->setTickPosition(QSlider::TicksBelow);
    control->setTickInterval(tickInterval);
    control->setValue(value);
    return control;
}

// Text boxes that serve as captions sit on the button face, like the frame around them.
void onButtonFace(QWidget* control) {
    // The Base role, the background of text fields, takes the Button colour.
    QPalette colors = control->palette();
    colors.setColor(QPalette::Base, colors.color(QPalette::Button));
    control->setPalette(colors);
}

// The interval is in milliseconds; the timer is not started here.
QTimer* timer(QObject* parent, const char* name, int interval) {
    auto* control = new QTimer(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setInterval(interval);
    return control;
}

// The menu owns the action it creates.
QAction* menuItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

QAction* menuSeparator(QMenu* menu, const char* name) {
    QAction* item = menu->addSeparator();
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

// The starting point size, before fittingFont adjusts it to the captions.
constexpr int kFontPoints = 8;

// The pixels left for the caption once the check indicator and its spacing are taken off; a
// 65-pixel box with a 13-pixel indicator and 4 pixels of spacing leaves 48.
int checkBoxRoom(const QCheckBox* box) {
    const QStyle* style = box->style();
    return box->width() - style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) -
           style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
}

// A line edit keeps a small margin on each side of its text.
constexpr int kLineEditMargins = 4;

// Pairs each caption with the pixel width it has to fit in; check boxes give only their text room,
// labels their full width.
std::vector<CaptionRoom> captionRooms(const frmApp& app) {
    std::vector<CaptionRoom> rooms;
    for (const QCheckBox* box : {app.chkHdd, app.chkSubfolders, app.chkFnames, app.chkFsize, app.chkFcontent})
        rooms.push_back({box->text(), checkBoxRoom(box)});
    for (const QLabel* caption : {app.lblTelapsed, app.lblTleft})
        rooms.push_back({caption->text(), caption->width()});
    // The widest values the slider labels show.
    rooms.push_back({QStringLiteral("100 %"), app.lblFnames->width()});
    rooms.push_back({QStringLiteral("1000 MB"), app.lblFsize->width()});
    rooms.push_back({app.txtCPU->text(), app.txtCPU->width() - kLineEditMargins});
    return rooms;
}

// Shows the About text with the line breaks of the display; the text itself keeps CR LF.
QString displayText(QString text) {
    // QPlainTextEdit shows the text with plain LF breaks.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

void frmApp::createControls() {
    auto* client = named<QWidget>(this, "client");
    setCentralWidget(client);
    // The captions are padded with spaces, which widens the tabs.
    auto* tabs = named<TabStrip>(client, "tabWhat");
    for (const char* caption : {"  Search  ", "  Options  ", "  About  "})
        tabs->addTab(QString::fromLatin1(caption));
    place(tabs, 120, 120, 8535, 1575);
    tabWhat = tabs;
    boxSearch = frame(client, "boxSearch", 240, 8295);
    box1 = frame(client, "box1", 240, 3855);
    box2 = frame(client, "box2", 4680, 3855);
    boxAbout = frame(client, "boxAbout", 240, 8295);
    createSearchControls();
    createOptionControls();
    createAboutControls();
    createResultsList();
    createStatusBar();
    createMenu();
    createTimers();
    // The window's own font at 8 points is the base; the font that fittingFont returns is set on
    // the window, and children inherit it unless they set their own.
    QFont small = font();
    small.setPointSize(kFontPoints);
    setFont(fittingFont(small, captionRooms(*this)));
}

void frmApp::createSearchControls() {
    txtSearch = named<QLineEdit>(boxSearch, "txtSearch");
    place(txtSearch, 120, 170, 5895, 285);
    btnBrowse = button(boxSearch, "btnBrowse", QStringLiteral("Browse"));
    place(btnBrowse, 6120, 170, 975, 375);
    btnSearch = button(boxSearch, "btnSearch", QStringLiteral("Search"));
    place(btnSearch, 7200, 170, 975, 375);
    btnPause = button(boxSearch, "btnPause", QStringLiteral("Pause"));
    place(btnPause, 7200, 600, 975, 375);
    // Pause starts disabled.
    btnPause->setEnabled(false);
    chkHdd = checkBox(boxSearch, "chkHdd", QStringLiteral("All drives"));
    place(chkHdd, 120, 500, 975, 200);
    chkSubfolders = checkBox(boxSearch, "chkSubfolders", QStringLiteral("Include subfolders"));
    place(chkSubfolders, 120, 730, 1590, 200);
    picBall = named<QWidget>(boxSearch, "picBall");
    place(picBall, 1820, 555, 375, 400);
    // The strip, 4845 twips wide, is a child of picBall, which is 375 twips wide, so one piece of
    // it shows at a time; scaled contents stretch the picture to the label's size.
    imgBall = named<QLabel>(picBall, "imgBall");
    imgBall->setPixmap(pictures::ballStrip());
    imgBall->setScaledContents(true);
    place(imgBall, 0, 0, 4845, 350);
    prbStatus = named<QProgressBar>(boxSearch, "prbStatus");
    // Percent range with no text on the bar.
    prbStatus->setRange(0, 100);
    prbStatus->setValue(0);
    prbStatus->setTextVisible(false);
    place(prbStatus, 2280, 555, 2240, 405);
    lblTelapsed = label(boxSearch, "lblTelapsed", QStringLiteral("Time elapsed : 00:00:00"));
    place(lblTelapsed, 4880, 555, 1875, 210);
    lblTleft = label(boxSearch, "lblTleft", QStringLiteral("Estimated time left : 00:00:00"));
    place(lblTleft, 4565, 735, 2175, 210);
}

void frmApp::createOptionControls() {
    chkFnames = checkBox(box1, "chkFnames", QStringLiteral("Match filenames   >"));
    place(chkFnames, 120, 240, 1695, 200);
    // File names start at 100 on a 0 to 100 scale with ticks every 10; file size starts at 0 on a
    // 0 to 1000 scale with ticks every 100.
    sldFnames = slider(box1, "sldFnames", 100, 100, 10);
    place(sldFnames, 1845, 240, 1215, 195);
    lblFnames = label(box1, "lblFnames", QStringLiteral("%"));
    place(lblFnames, 3105, 240, 645, 255);
    chkFsize = checkBox(box1, "chkFsize", QStringLiteral("Match filesize       >"));
    place(chkFsize, 120, 495, 1695, 200);
    sldFsize = slider(box1, "sldFsize", 1000, 0, 100);
    place(sldFsize, 1845, 480, 1215, 195);
    lblFsize = label(box1, "lblFsize", QStringLiteral("MB"));
    place(lblFsize, 3105, 480, 645, 255);
    chkFcontent = checkBox(box1, "chkFcontent", QStringLiteral("Match filecontent"));
    place(chkFcontent, 120, 740, 1575, 200);
    // Right-aligned, so the shown value ends at the label's right edge.
    for (QLabel* caption : {lblFnames, lblFsize})
        caption->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The labels follow the mouse over the sliders, also with no button held.
    for (QSlider* control : {sldFnames, sldFsize})
        control->setMouseTracking(true);

    txtCPU = named<QLineEdit>(box2, "txtCPU");
    txtCPU->setText(QStringLiteral("CPU usage"));
    txtCPU->setReadOnly(true);
    // With no frame, no focus and read-only text, this line edit serves only as a caption.
    txtCPU->setFrame(false);
    txtCPU->setFocusPolicy(Qt::NoFocus);
    onButtonFace(txtCPU);
    place(txtCPU, 120, 240, 855, 200);
    sldCPU = slider(box2, "sldCPU", 100, 100, 10);
    place(sldCPU, 1800, 240, 1215, 200);
}

void frmApp::createAboutControls() {
    lblAbout = named<QPlainTextEdit>(boxAbout, "lblAbout");
    lblAbout->setReadOnly(true);
    lblAbout->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // aboutText is set through displayText, which turns its CR LF breaks into LF.
    lblAbout->setPlainText(displayText(aboutText()));
    onButtonFace(lblAbout);
    place(lblAbout, 30, 120, 3615, 1010);
    picMarlek = named<QWidget>(boxAbout, "picMarlek");
    place(picMarlek, 3720, 180, 1095, 900);
    img = named<QLabel>(picMarlek, "img");
    img->setPixmap(pictures::aboutPicture());
    img->setScaledContents(true);
    place(img, 0, 0, 1095, 900);
}

void frmApp::createResultsList() {
    ListView1 = named<QTreeView>(centralWidget(), "ListView1");
    place(ListView1, 120, 1800, 8535, 3375);
    // The model is set before RowPublisher is made, and RowPublisher is given both the model and
    // the view.
    ListView1->setModel(model_.get());
    rowPublisher_ = std::make_unique<RowPublisher>(*model_, *ListView1);
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    // The delegate is a child of the list, which owns it.
    ListView1->setItemDelegate(new ListRowDelegate(ListView1));
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows stay where the comparison put them; a header click only explains its column.
    ListView1->setSortingEnabled(false);
    // With sorting off, the header stays clickable so that a click can still reach
    // ListView1_ColumnClick.
    ListView1->header()->setSectionsClickable(true);
    // Tracking on the viewport delivers mouse moves with no button held.
    ListView1->viewport()->setMouseTracking(true);
    ListView1->setPalette(listPalette());
    // The count under the list is the list's own: it follows every row shown, removed or cleared.
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model_.get(), signal, this, &frmApp::showListCount);
    connect(model_.get(), &QAbstractItemModel::modelReset, this, &frmApp::showListCount);
}

void frmApp::createStatusBar() {
    stbInformation = named<QStatusBar>(this, "stbInformation");
    stbPanel1 = named<QLabel>(stbInformation, "stbPanel1");
    stbPanel2 = named<QLabel>(stbInformation, "stbPanel2");
    // The right panel has a fixed 2440-twip width; stbPanel1 has stretch 1 and takes the rest.
    stbPanel2->setFixedWidth(twips::toPixels(2440));
    stbInformation->addWidget(stbPanel1, 1);
    stbInformation->addPermanentWidget(stbPanel2);
    setStatusBar(stbInformation);
}

void frmApp::createMenu() {
    // The menu is not added to a menu bar; ListView1_MouseUp pops it up.
    mnuFile = new QMenu(QStringLiteral("File"), this);
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuRun = menuItem(mnuFile, "mnuRun", QStringLiteral("Run"));
    mnuDel = menuItem(mnuFile, "mnuDel", QStringLiteral("Delete"));
    mnuSpace1 = menuSeparator(mnuFile, "mnuSpace1");
    mnuFolder = menuItem(mnuFile, "mnuFolder", QStringLiteral("Open folder"));
    mnuSpace2 = menuSeparator(mnuFile, "mnuSpace2");
    mnuSelDupeGroup = menuItem(mnuFile, "mnuSelDupeGroup", QStringLiteral("Select dupe-group"));
}

void frmApp::createTimers() {
    // The ball timer runs at 50 ms, the time-left timer at one second and the unload timer at 10
    // ms; none is started here.
    tmrBall = timer(this, "tmrBall", 50);
    tmrTleft = timer(this, "tmrTleft", 1000);
    tmrUnload = timer(this, "tmrUnload", 10);
}
