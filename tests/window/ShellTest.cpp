#include "window/frmApp.h"

#include "results/ResultsModel.h"
#include "support/TempTree.h"
#include "window/AboutText.h"
#include "window/Twips.h"
#include "window/WindowLayout.h"
#include "window/frmBrowse.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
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
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// The real window with its settings in a temporary folder and the end of the process recorded.
class Shell : public ::testing::Test {
protected:
    // ended counts calls, so a process end that happens twice shows up in the close test.
    Shell() : window(settingsFile()) {
        window.setEndProcess([this] { ++ended; });
        window.setSleep([](int) {});
    }

    QString settingsFile() const { return QString::fromStdString(settings.root() + "settings.qzt"); }

    template <typename T> T* control(const char* name) {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Visibility and layout checks mean nothing until the window is exposed.
    void showWindow() {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Outer sizes include any frame the window manager adds, converted to twips; the layout rules
    // are written against them.
    int outerWidth() { return twips::fromPixels(window.frameGeometry().width()); }
    int outerHeight() { return twips::fromPixels(window.frameGeometry().height()); }

    TempTree settings;
    frmApp window;
    int ended = 0;
};

// QTRY_ macros report to QTest's own log, which gtest never reads: wait here, then check in gtest.
template <typename Condition> bool eventually(Condition condition) {
    // Waits at most 5000 ms and returns false on timeout instead of failing.
    return QTest::qWaitFor(condition, 5000);
}

// One control's expected class (for inherits()), parent's object name, caption (empty means
// unchecked) and geometry in twips within that parent.
struct Placed {
    const char* name;
    const char* kind;
    const char* container;
    QString caption;
    int left, top, width, height;
};

// A label showing a picture counts as having no caption, and controls of any other kind give an
// empty string.
QString captionOf(const QObject* control) {
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->pixmap().isNull() ? label->text() : QString();
    if (auto* line = qobject_cast<const QLineEdit*>(control)) return line->text();
    if (auto* text = qobject_cast<const QPlainTextEdit*>(control)) return text->toPlainText();
    return {};
}

// Places as the window has them before its first layout pass.
const std::vector<Placed>& inventory() {
    // box1 and box2 sit side by side in the space that boxSearch and boxAbout take, and the tab
    // decides which set shows. imgBall is far wider than picBall because it is a strip of frames
    // that the ball timer slides inside it.
    static const std::vector<Placed> controls{
        {"tabWhat", "QTabBar", "client", "", 120, 120, 8535, 1575},
        {"boxSearch", "QFrame", "client", "", 240, 430, 8295, 1150},
        {"box1", "QFrame", "client", "", 240, 430, 3855, 1150},
        {"box2", "QFrame", "client", "", 4680, 430, 3855, 1150},
        {"boxAbout", "QFrame", "client", "", 240, 430, 8295, 1150},
        {"ListView1", "QTreeView", "client", "", 120, 1800, 8535, 3375},
        {"txtSearch", "QLineEdit", "boxSearch", "", 120, 170, 5895, 285},
        {"btnBrowse", "QPushButton", "boxSearch", "Browse", 6120, 170, 975, 375},
        {"btnSearch", "QPushButton", "boxSearch", "Search", 7200, 170, 975, 375},
        {"btnPause", "QPushButton", "boxSearch", "Pause", 7200, 600, 975, 375},
        {"chkHdd", "QCheckBox", "boxSearch", "All drives", 120, 500, 975, 200},
        {"chkSubfolders", "QCheckBox", "boxSearch", "Include subfolders", 120, 730, 1590, 200},
        {"picBall", "QWidget", "boxSearch", "", 1820, 555, 375, 400},
        {"imgBall", "QLabel", "picBall", "", 0, 0, 4845, 350},
        {"prbStatus", "QProgressBar", "boxSearch", "", 2280, 555, 2240, 405},
        {"lblTelapsed", "QLabel", "boxSearch", "Time elapsed : 00:00:00", 4880, 555, 1875, 210},
        {"lblTleft", "QLabel", "boxSearch", "Estimated time left : 00:00:00", 4565, 735, 2175, 210},
        {"chkFnames", "QCheckBox", "box1", "Match filenames   >", 120, 240, 1695, 200},
        {"sldFnames", "QSlider", "box1", "", 1845, 240, 1215, 195},
        {"lblFnames", "QLabel", "box1", "100 %", 3105, 240, 645, 255},
        {"chkFsize", "QCheckBox", "box1", "Match filesize       >", 120, 495, 1695, 200},
        {"sldFsize", "QSlider", "box1", "", 1845, 480, 1215, 195},
        {"lblFsize", "QLabel", "box1", "0 MB", 3105, 480, 645, 255},
        {"chkFcontent", "QCheckBox", "box1", "Match filecontent", 120, 740, 1575, 200},
        {"txtCPU", "QLineEdit", "box2", "CPU usage", 120, 240, 855, 200},
        {"sldCPU", "QSlider", "box2", "", 1800, 240, 1215, 200},
        {"lblAbout", "QPlainTextEdit", "boxAbout", "", 30, 120, 3615, 1010},
        {"picMarlek", "QWidget", "boxAbout", "", 3720, 180, 1095, 900},
        {"img", "QLabel", "picMarlek", "", 0, 0, 1095, 900},
    };
    return controls;
}

TEST_F(Shell, EveryControlStandsInItsContainerWithItsCaptionAndPlace) {
    for (const Placed& expected : inventory()) {
        SCOPED_TRACE(expected.name);
        auto* found = control<QWidget>(expected.name);
        ASSERT_NE(found, nullptr);
        EXPECT_TRUE(found->inherits(expected.kind));
        ASSERT_NE(found->parentWidget(), nullptr);
        EXPECT_EQ(found->parentWidget()->objectName(), expected.container);
        // An empty caption in the table skips the check, since text such as the About box is
        // tested on its own.
        if (!expected.caption.isEmpty()) {
            EXPECT_EQ(captionOf(found), expected.caption);
        }
        EXPECT_EQ(found->geometry(),
                  twips::toRect(expected.left, expected.top, expected.width, expected.height));
    }
}

// The client size is 9165 x 7050 twips in pixels; there is no menu bar, and the status bar is
// stbInformation.
TEST_F(Shell, StartsWithTheDefaultsAndTheSearchTabInFront) {
    showWindow();
    EXPECT_EQ(window.windowTitle(), "Zembrel");
    EXPECT_FALSE(window.windowIcon().pixmap(32, 32).isNull());
    EXPECT_EQ(window.size(), QSize(twips::toPixels(9165), twips::toPixels(7050)));
    EXPECT_EQ(window.menuWidget(), nullptr);
    for (const char* name : {"chkHdd", "chkSubfolders", "chkFnames", "chkFsize", "chkFcontent"})
        EXPECT_FALSE(control<QCheckBox>(name)->isChecked()) << name;
    EXPECT_TRUE(control<QPushButton>("btnSearch")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("btnBrowse")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("btnPause")->isEnabled());
    EXPECT_TRUE(control<QLineEdit>("txtSearch")->text().isEmpty());
    EXPECT_EQ(control<QProgressBar>("prbStatus")->value(), 0);
    EXPECT_EQ(control<QProgressBar>("prbStatus")->maximum(), 100);
    EXPECT_EQ(control<QLabel>("stbPanel1")->text(), "Ready");
    EXPECT_EQ(control<QLabel>("stbPanel2")->text(), "ListCount: 0");
    EXPECT_EQ(control<QLabel>("stbPanel2")->width(), twips::toPixels(2440));
    EXPECT_EQ(window.statusBar(), control<QStatusBar>("stbInformation"));

    auto* tabs = control<QTabBar>("tabWhat");
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "  Search  ");
    EXPECT_EQ(tabs->tabText(1), "  Options  ");
    EXPECT_EQ(tabs->tabText(2), "  About  ");
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(window.boxSearch->isVisible());
    EXPECT_FALSE(window.box1->isVisible());
    EXPECT_FALSE(window.box2->isVisible());
    EXPECT_FALSE(window.boxAbout->isVisible());
}

// A checkbox needs its text width plus the indicator and its spacing. lblFsize must fit "1000 MB",
// the widest text it shows at the slider's top.
TEST_F(Shell, CaptionsFitTheirBoxesInTheChosenFont) {
    const int indicator = window.style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                          window.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    for (const QCheckBox* box : window.findChildren<QCheckBox*>())
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()) + indicator, box->width())
            << box->objectName().toStdString();
    for (const char* name : {"lblTelapsed", "lblTleft"}) {
        const QLabel* caption = control<QLabel>(name);
        EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->width()) << name;
    }
    EXPECT_LE(window.lblFsize->fontMetrics().horizontalAdvance("1000 MB"), window.lblFsize->width());
}

// sldFsize runs to 1000 and starts at 0; the two percent sliders run to 100 and start at 100.
TEST_F(Shell, SlidersHaveTheirRangesStepsAndTicks) {
    struct Range {
        const char* name;
        int maximum, value, tickInterval;
    };
    for (const Range& expected :
         {Range{"sldFnames", 100, 100, 10}, Range{"sldFsize", 1000, 0, 100}, Range{"sldCPU", 100, 100, 10}}) {
        SCOPED_TRACE(expected.name);
        auto* slider = control<QSlider>(expected.name);
        EXPECT_EQ(slider->minimum(), 0);
        EXPECT_EQ(slider->maximum(), expected.maximum);
        EXPECT_EQ(slider->value(), expected.value);
        EXPECT_EQ(slider->singleStep(), 1);
        EXPECT_EQ(slider->pageStep(), 5);
        EXPECT_EQ(slider->tickInterval(), expected.tickInterval);
        EXPECT_NE(slider->tickPosition(), QSlider::NoTicks);
    }
}

// All three are created stopped; tmrUnload drives the close sequence.
TEST_F(Shell, TimersWaitDisabledWithTheirIntervals) {
    for (auto [name, interval] :
         {std::pair{"tmrBall", 50}, std::pair{"tmrTleft", 1000}, std::pair{"tmrUnload", 10}}) {
        auto* timer = control<QTimer>(name);
        EXPECT_FALSE(timer->isActive()) << name;
        EXPECT_EQ(timer->interval(), interval) << name;
    }
}

// The menu is never shown in a menu bar and exists for its actions; separators are listed with an
// empty caption.
TEST_F(Shell, MenuIsHiddenAndHoldsItsItemsInOrder) {
    auto* menu = control<QMenu>("mnuFile");
    EXPECT_EQ(menu->title(), "File");
    EXPECT_FALSE(menu->menuAction()->isVisible());
    const QList<QAction*> items = menu->actions();
    const std::vector<std::pair<QString, QString>> expected{
        {"mnuRun", "Run"}, {"mnuDel", "Delete"},
        {"mnuSpace1", ""}, {"mnuFolder", "Open folder"},
        {"mnuSpace2", ""}, {"mnuSelDupeGroup", "Select dupe-group"}};
    ASSERT_EQ(items.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const QAction* item = items[static_cast<qsizetype>(i)];
        EXPECT_EQ(item->objectName(), expected[i].first);
        EXPECT_EQ(item->isSeparator(), expected[i].second.isEmpty()) << expected[i].first.toStdString();
        if (!item->isSeparator()) {
            EXPECT_EQ(item->text(), expected[i].second);
        }
    }
}

// Base lightness above 200 and text below 60 on the 0 to 255 scale means dark text on a light
// background, whatever the theme.
TEST_F(Shell, ResultsListIsAnUnsortedMultiSelectReportOnLightColors) {
    auto* list = control<QTreeView>("ListView1");
    EXPECT_EQ(list->model(), static_cast<QAbstractItemModel*>(&window.resultsModel()));
    EXPECT_FALSE(list->rootIsDecorated());
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(list->isSortingEnabled());
    EXPECT_TRUE(list->header()->sectionsClickable());
    const QPalette colors = list->palette();
    EXPECT_GT(colors.color(QPalette::Base).lightness(), 200);
    EXPECT_LT(colors.color(QPalette::Text).lightness(), 60);
}

TEST_F(Shell, AboutTextKeepsItsLinesAndShowsThemBroken) {
    const QString text = aboutText();
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 8); // seven lines, each ending in CR LF
    EXPECT_EQ(lines[0], "Greetings from Velkor!");
    EXPECT_EQ(lines[1], "");
    EXPECT_TRUE(lines[2].endsWith("Hope people like "));
    EXPECT_TRUE(lines[3].endsWith("report bugs, "));
    EXPECT_EQ(lines[6],
              "NOTE. I am not responsable for any loss of your data or any malfunctions on your computer.");
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(control<QPlainTextEdit>("lblAbout")->toPlainText(), QString(text).replace("\r\n", "\n"));
}

// Tab 1 shows both option frames at once; setting the index alone switches the frames.
TEST_F(Shell, TabsShowTheirFrames) {
    showWindow();
    struct Shown {
        int tab;
        bool search, options, about;
    };
    for (const Shown& expected :
         {Shown{1, false, true, false}, Shown{2, false, false, true}, Shown{0, true, false, false}}) {
        window.tabWhat->setCurrentIndex(expected.tab);
        SCOPED_TRACE(expected.tab);
        EXPECT_EQ(window.boxSearch->isVisible(), expected.search);
        EXPECT_EQ(window.box1->isVisible(), expected.options);
        EXPECT_EQ(window.box2->isVisible(), expected.options);
        EXPECT_EQ(window.boxAbout->isVisible(), expected.about);
    }
}

// wideLayout takes the outer width in twips and gives nothing at 8300 or below. At 8301: txtSearch
// is 8301 - 3000 = 5301, the two right buttons sit at 8301 - 1700 = 6601, tabs and list are 8301 -
// 350 = 7951, and boxSearch and boxAbout are 8301 - 590 = 7711.
TEST(WindowLayout, WidthRulesStartAboveTheirThreshold) {
    EXPECT_FALSE(wideLayout(8300).has_value());
    const auto wide = wideLayout(8301);
    ASSERT_TRUE(wide.has_value());
    EXPECT_EQ(wide->txtSearchWidth, 5301);
    EXPECT_EQ(wide->boxSearchWidth, 7711);
    EXPECT_EQ(wide->tabWhatWidth, 7951);
    EXPECT_EQ(wide->btnBrowseLeft, 5551);
    EXPECT_EQ(wide->btnSearchLeft, 6601);
    EXPECT_EQ(wide->btnPauseLeft, 6601);
    EXPECT_EQ(wide->box2Left, 4101);
    EXPECT_EQ(wide->lblAboutWidth, 2731);
    EXPECT_EQ(wide->picMarlekLeft, 2901);
    EXPECT_EQ(wide->boxAboutWidth, 7711);
    EXPECT_EQ(wide->listWidth, 7951);
}

// The list height is the outer height minus 2600 twips, defined only above 2600: 2700 gives 100.
TEST(WindowLayout, ListHeightFollowsTheHeightAboveItsThreshold) {
    EXPECT_FALSE(listHeight(2600).has_value());
    EXPECT_EQ(listHeight(2700), 100);
}

// A window manager adds its frame after the first layout, with a move and no resize: the list still
// ends where the outer height puts it. Offscreen the frame comes at once; under a window manager
// (xvfb-run with openbox, QT_QPA_PLATFORM=xcb) the frame comes late.
TEST_F(Shell, TheFirstLayoutFollowsTheOuterSize) {
    showWindow();
    // Waits for the frame first, so the height below is checked with the frame included.
    ASSERT_TRUE(eventually([&] { return window.frameGeometry().height() > window.height(); }));
    EXPECT_TRUE(eventually([&] {
        return window.ListView1->height() == twips::toPixels(outerHeight() - 2600);
    })) << window.ListView1->height()
        << " for an outer height of " << window.frameGeometry().height();
    // The width follows wideLayout's list rule, outer width minus 350.
    EXPECT_EQ(window.ListView1->width(), twips::toPixels(outerWidth() - 350));
}

// A 700 x 500 pixel window is taken to be over 8300 twips wide. Shrinking it below both thresholds
// must then leave each control where the larger layout put it.
TEST_F(Shell, ResizingLaysOutAndShrinkingKeepsTheLastLayout) {
    showWindow();
    window.resize(700, 500);
    ASSERT_TRUE(eventually([&] { return window.size() == QSize(700, 500); }));
    const int wide = outerWidth();
    const int high = outerHeight();
    ASSERT_GT(wide, 8300);
    EXPECT_EQ(window.txtSearch->width(), twips::toPixels(wide - 3000));
    EXPECT_EQ(window.btnSearch->x(), twips::toPixels(wide - 1700));
    EXPECT_EQ(window.ListView1->width(), twips::toPixels(wide - 350));
    EXPECT_EQ(window.ListView1->height(), twips::toPixels(high - 2600));

    window.resize(twips::toPixels(7000), twips::toPixels(2000));
    ASSERT_TRUE(eventually([&] { return window.width() == twips::toPixels(7000); }));
    ASSERT_LE(outerWidth(), 8300);
    ASSERT_LE(outerHeight(), 2600);
    EXPECT_EQ(window.txtSearch->width(), twips::toPixels(wide - 3000));
    EXPECT_EQ(window.btnSearch->x(), twips::toPixels(wide - 1700));
    EXPECT_EQ(window.ListView1->height(), twips::toPixels(high - 2600));
}

// On the names slider a key step changes the value but not the label, which only a mouse move over
// it updates to 99 %. The size label follows keys as well: Right gives 1 MB, and PageUp adds the
// page step of 5 for 6 MB.
TEST_F(Shell, NameLabelFollowsTheMouseOnlyAndSizeLabelAlsoTheKeys) {
    showWindow();
    window.tabWhat->setCurrentIndex(1);
    auto* names = control<QSlider>("sldFnames");
    auto* sizes = control<QSlider>("sldFsize");
    names->setFocus();
    QTest::keyClick(names, Qt::Key_Left);
    ASSERT_EQ(names->value(), 99);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.lblFnames->text(), "100 %");
    QTest::mouseMove(names, names->rect().center());
    EXPECT_TRUE(eventually([&] { return window.lblFnames->text() == "99 %"; }))
        << window.lblFnames->text().toStdString();

    sizes->setFocus();
    QTest::keyClick(sizes, Qt::Key_Right);
    EXPECT_TRUE(eventually([&] { return window.lblFsize->text() == "1 MB"; }))
        << window.lblFsize->text().toStdString();
    QTest::keyClick(sizes, Qt::Key_PageUp);
    EXPECT_TRUE(eventually([&] { return window.lblFsize->text() == "6 MB"; }))
        << window.lblFsize->text().toStdString();
    sizes->setValue(1000);
    QTest::mouseMove(sizes, sizes->rect().center() + QPoint(1, 0));
    EXPECT_TRUE(eventually([&] { return window.lblFsize->text() == "1000 MB"; }))
        << window.lblFsize->text().toStdString();
}

// Ticking All drives creates the picker without showing it and fills the text with one root per
// drive entry, joined by ';'. Unticking restores the text typed before the tick, even after an
// edit, and a second tick and untick keep it.
TEST_F(Shell, AllDrivesFillsTheSearchTextAndUntickingGivesTheTypedTextBack) {
    showWindow();
    auto* text = control<QLineEdit>("txtSearch");
    auto* drives = control<QCheckBox>("chkHdd");
    QTest::keyClicks(text, "/typed/folder/");
    ASSERT_EQ(text->text(), "/typed/folder/");

    drives->setChecked(true);
    ASSERT_NE(window.browseWindow(false), nullptr);
    EXPECT_FALSE(window.browseWindow(false)->isVisible());
    const QStringList roots = text->text().split(';');
    EXPECT_EQ(roots.size(), static_cast<qsizetype>(window.browseWindow(false)->driveEntries().size()));
    for (const QString& root : roots) {
        EXPECT_TRUE(root.startsWith('/')) << root.toStdString();
        EXPECT_TRUE(root.endsWith('/') && !root.endsWith("//")) << root.toStdString();
    }

    text->setText("edited while ticked");
    drives->setChecked(false);
    EXPECT_EQ(text->text(), "/typed/folder/");
    drives->setChecked(true);
    drives->setChecked(false);
    EXPECT_EQ(text->text(), "/typed/folder/");
}

// A second click shows the same hidden picker again instead of making another.
TEST_F(Shell, BrowseShowsTheOnePicker) {
    showWindow();
    QTest::mouseClick(control<QPushButton>("btnBrowse"), Qt::LeftButton);
    frmBrowse* picker = window.browseWindow(false);
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());
    picker->hide();
    QTest::mouseClick(control<QPushButton>("btnBrowse"), Qt::LeftButton);
    EXPECT_EQ(window.browseWindow(false), picker);
    EXPECT_TRUE(picker->isVisible());
}

// Clicking the picture swaps the About text for the contact address, and a second click restores
// the text.
TEST_F(Shell, AboutPictureTogglesTheContactAddress) {
    showWindow();
    window.tabWhat->setCurrentIndex(2);
    auto* about = control<QPlainTextEdit>("lblAbout");
    const QString original = about->toPlainText();
    QTest::mouseClick(control<QLabel>("img"), Qt::LeftButton);
    EXPECT_EQ(about->toPlainText(), contactAddress());
    EXPECT_TRUE(contactAddress().contains('@'));
    QTest::mouseClick(control<QLabel>("img"), Qt::LeftButton);
    EXPECT_EQ(about->toPlainText(), original);
}

// Each tick moves the strip 324 twips. Fourteen ticks reach -4536 (14 x 324); after that it runs
// back, reaching -324 after 13 more and 0 on the next, then turns left again.
TEST_F(Shell, BallPlaysForwardsAndBackwardsAndRestartsAfterASearch) {
    auto* strip = control<QLabel>("imgBall");
    for (int tick = 0; tick < 14; ++tick)
        window.tmrBall_Timer();
    EXPECT_EQ(strip->x(), twips::toPixels(-4536));
    for (int tick = 0; tick < 13; ++tick)
        window.tmrBall_Timer();
    EXPECT_EQ(strip->x(), twips::toPixels(-324));
    window.tmrBall_Timer();
    EXPECT_EQ(strip->x(), 0);
    window.tmrBall_Timer();
    EXPECT_EQ(strip->x(), twips::toPixels(-324));

    // Mid-cycle, a finished search puts the strip back; the next run moves left from there.
    for (int tick = 0; tick < 20; ++tick)
        window.tmrBall_Timer();
    ASSERT_NE(strip->x(), 0);
    // A search over an empty folder ends at once and puts the strip back at 0.
    TempTree empty;
    window.txtSearch->setText(QString::fromStdString(empty.root()));
    window.btnSearch_Click();
    EXPECT_EQ(strip->x(), 0);
    window.tmrBall_Timer();
    EXPECT_EQ(strip->x(), twips::toPixels(-324));
}

// The first close is refused: the window stays, tmrUnload starts, and the settings are already
// written. The later unload must close the picker and end the process exactly once.
TEST_F(Shell, ClosingRefusesThenSavesClosesThePickerAndEndsTheProcess) {
    showWindow();
    QTest::mouseClick(control<QPushButton>("btnBrowse"), Qt::LeftButton);
    ASSERT_NE(window.browseWindow(false), nullptr);

    window.close();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.tmrUnload->isActive());
    QFile saved(settingsFile());
    EXPECT_TRUE(saved.exists());
    // The unload at the timer's tick writes the settings once more.
    window.sldCPU->setValue(42);
    ASSERT_TRUE(eventually([&] { return ended > 0; }));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(window.browseWindow(false), nullptr);
    EXPECT_FALSE(window.tmrUnload->isActive());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray written = saved.readAll();
    // The file keeps its fixed header, and 42 appears after the padded label.
    EXPECT_TRUE(written.startsWith("Do not mess with this file\r\n"));
    EXPECT_TRUE(written.contains("sldCPU       =42\r\n"));
}

} // namespace
