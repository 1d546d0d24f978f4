/*
 * Drives the real main window through whole search runs over a temporary tree of twenty files with
 * the same content, in four folders of five. After each run it checks the buttons, flags, timers,
 * labels and result rows that are left behind. The SearchRun fixture records sleeps and the
 * process end instead of carrying them out, so pauses cost nothing and a close can be observed.
 * search() sets the text and options, queues actions on zero-delay timers and then clicks Search.
 * Each queued action fires when the run next lets the event loop turn, and then arms the one after
 * it. expectIdle() is the end state that most tests share.
 */
#include "window/frmApp.h"

#include "results/ResultsModel.h"
#include "support/HookedFileSystem.h"
#include "support/TempTree.h"
#include "window/MessageBox.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The real window over a small tree, with sleeps recorded instead of slept and the end of the
// process recorded instead of carried out.
class SearchRun : public ::testing::Test {
public:
    // The settings file gets its own temporary tree, so no test writes to the usual place. Every
    // file holds the same text, so all twenty are duplicates of one another.
    SearchRun() : window(QString::fromStdString(settings.root() + "settings.qzt")) {
        // The lengths the run asks for are kept in sleeps; TheCpuSliderSetsTheSleepsOfTheRun reads
        // them.
        window.setSleep([this](int ms) { sleeps.push_back(ms); });
        // Closing ends the process through this callback. Recording it lets the test go on and
        // check that the end happened.
        window.setEndProcess([this] { ended = true; });
        for (int folder = 0; folder < 4; ++folder)
            for (int file = 0; file < 5; ++file)
                tree.file("d" + std::to_string(folder) + "/f" + std::to_string(file), "same content");
    }

    // Finds a control by object name. A missing one fails the current test with the name in the
    // message, but null is still returned.
    template <typename T> T* control(const char* name) {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QPushButton* button(const char* name) { return control<QPushButton>(name); }

    // Runs a search; each action runs at the next yield points of the run, one per yield.
    void search(const std::string& text, std::vector<std::function<void()>> actions = {}) {
        control<QLineEdit>("txtSearch")->setText(QString::fromStdString(text));
        // Subfolders and content matching are ticked for every run, so the files under d0 to d3
        // are reached and compared by content.
        control<QCheckBox>("chkSubfolders")->setChecked(true);
        control<QCheckBox>("chkFcontent")->setChecked(true);
        if (!actions.empty()) control<QSlider>("sldCPU")->setValue(0); // every unit of work yields
        // Actions must be queued before the click, because the click returns only after the run is
        // over; a timer armed afterwards would fire too late.
        scheduled = std::move(actions);
        scheduleNext();
        QTest::mouseClick(button("btnSearch"), Qt::LeftButton);
    }
    // Arms one zero-delay timer at a time, so two actions never fire in the same turn of the event
    // loop. With the window as context, the timer is dropped if the window is destroyed.
    void scheduleNext() {
        if (scheduled.empty()) return;
        QTimer::singleShot(0, &window, [this] {
            auto action = scheduled.front();
            scheduled.erase(scheduled.begin());
            action();
            scheduleNext();
        });
    }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    // Checks the state after any kind of run: Search is usable, Pause is off, the option controls
    // are enabled and both animation timers are stopped. The cancelled flag is expected to be set
    // after a normal finish too, so it marks that no run is active.
    void expectIdle() {
        EXPECT_EQ(button("btnSearch")->text(), "Search");
        EXPECT_TRUE(button("btnSearch")->isEnabled());
        EXPECT_EQ(button("btnPause")->text(), "Pause");
        EXPECT_FALSE(button("btnPause")->isEnabled());
        for (const char* name : {"txtSearch", "chkHdd", "chkFsize", "chkFnames", "chkFcontent",
                                 "chkSubfolders", "sldFnames", "sldFsize", "sldCPU", "btnBrowse"})
            EXPECT_TRUE(window.findChild<QWidget*>(name)->isEnabled()) << name;
        EXPECT_TRUE(window.flags().cancelled);
        EXPECT_FALSE(window.flags().paused);
        EXPECT_FALSE(window.tmrBall->isActive());
        EXPECT_FALSE(window.tmrTleft->isActive());
        EXPECT_EQ(control<QLabel>("lblTleft")->text(), "Estimated time left : 00:00:00");
        EXPECT_EQ(window.stbPanel1->text(), "Ready");
    }
    // Rows in the results list; fileTable() instead counts the files the collection gathered.
    std::int64_t rows() { return window.resultsModel().count(); }

    TempTree settings;
    TempTree tree;
    frmApp window;
    std::vector<int> sleeps;
    bool ended = false;
    std::vector<std::function<void()>> scheduled;
};

TEST_F(SearchRun, NormalRunFindsTheDuplicatesAndReturnsToIdle) {
    search(tree.root());
    EXPECT_EQ(window.fileTable().count(), 20);
    EXPECT_EQ(rows(), 20);
    expectIdle();
}

// Each pass searches d0 only, so five files are collected whichever modifier is held with Return.
TEST_F(SearchRun, EnterStartsARunWhateverTheModifiers) {
    for (Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
          Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::AltModifier)}) {
        window.resultsModel().clearResults();
        QLineEdit* text = control<QLineEdit>("txtSearch");
        text->setText(QString::fromStdString(tree.root() + "d0"));
        QTest::keyClick(text, Qt::Key_Return, modifiers);
        EXPECT_EQ(window.fileTable().count(), 5) << modifiers;
        expectIdle();
    }
}

// An empty path brings up the message box instead of a run, and the window still ends idle.
TEST_F(SearchRun, EmptyTextShowsTheFormatMessageAndEndsReady) {
    search("");
    EXPECT_EQ(platform::MessageBox::lastTitle(), "Please enter an exsisting directory");
    EXPECT_EQ(rows(), 0);
    expectIdle();
}

// The first action is empty, so the cancel lands at the second yield while files are still being
// gathered. Fewer than 20 files are collected and there are no rows, since comparison never began.
TEST_F(SearchRun, CancelDuringCollectionComparesNothing) {
    search(tree.root(), {[&] {}, [&] { click("btnSearch"); }});
    EXPECT_LT(window.fileTable().count(), 20);
    EXPECT_EQ(rows(), 0);
    expectIdle();
}

// A watch timer polls at every turn of the event loop and cancels as soon as the first row exists,
// so the cancel falls in the middle of comparison. The one empty action only drops the CPU slider
// to 0.
TEST_F(SearchRun, CancelDuringComparisonKeepsTheRowsSoFar) {
    QTimer watch;
    std::int64_t rowsAtCancel = -1;
    QObject::connect(&watch, &QTimer::timeout, &window, [&] {
        if (rows() == 0) return;
        watch.stop();
        rowsAtCancel = rows();
        click("btnSearch");
    });
    watch.start(0);
    search(tree.root(), {[] {}});
    EXPECT_EQ(window.fileTable().count(), 20);
    EXPECT_GT(rowsAtCancel, 0);
    EXPECT_EQ(rows(), rowsAtCancel);
    // The status bar's count must agree with the rows that were kept.
    EXPECT_EQ(window.stbPanel2->text(), QStringLiteral("ListCount: %1").arg(rowsAtCancel));
    expectIdle();
}

// The second action sees the paused state (Resume caption, ball stopped) and cancels. A later
// plain run must reach all 20 rows, so the pause did not carry over.
TEST_F(SearchRun, CancelWhilePausedEndsTheRunAndTheNextStartsUnpaused) {
    search(tree.root(), {[&] { click("btnPause"); },
                         [&] {
                             EXPECT_EQ(button("btnPause")->text(), "Resume");
                             EXPECT_FALSE(window.tmrBall->isActive());
                             click("btnSearch");
                         }});
    expectIdle();
    search(tree.root());
    EXPECT_EQ(rows(), 20);
}

// A straight run gives the reference order of collected paths. A run paused at the second yield
// and resumed at the fifth must collect exactly the same list. fileTable is indexed from 1 to
// count().
TEST_F(SearchRun, PauseThenResumeSkipsNothingAndReadsNothingTwice) {
    search(tree.root());
    std::vector<std::string> straight;
    for (std::int64_t k = 1; k <= window.fileTable().count(); ++k)
        straight.push_back(window.fileTable().path(k));
    search(tree.root(), {[] {}, [&] { click("btnPause"); }, [] {}, [] {}, [&] { click("btnPause"); }});
    std::vector<std::string> held;
    for (std::int64_t k = 1; k <= window.fileTable().count(); ++k)
        held.push_back(window.fileTable().path(k));
    EXPECT_EQ(held, straight);
    EXPECT_EQ(rows(), 20);
    expectIdle();
}

// A start asked for while a cancelled run's loops are still on the stack is never lost: Search is
// disabled until they return, and Enter in the search box starts the run as soon as they have.
TEST_F(SearchRun, ASearchAskedForWhileACancelledRunUnwindsStartsOnceItHasReturned) {
    bool disabledWhileUnwinding = false;
    search(tree.root(), {[&] {
               click("btnSearch"); // cancel
               disabledWhileUnwinding = !button("btnSearch")->isEnabled();
               click("btnSearch"); // a disabled button takes no click
               QTest::keyClick(control<QLineEdit>("txtSearch"), Qt::Key_Return);
               EXPECT_EQ(button("btnSearch")->text(), "Search");
           }});
    EXPECT_TRUE(disabledWhileUnwinding);
    // The restarted run begins only after this action returns and the cancelled loops unwind, so
    // it is awaited instead of being done when search() returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return rows() == 20; }));
    EXPECT_EQ(window.fileTable().count(), 20);
    expectIdle();
}

TEST_F(SearchRun, TheProgressBarStandsAtTheOuterIndexShare) {
    // The bar shows the outer index as a share of the file count: 19 * 100 / 20 = 95, so a
    // finished run leaves it at 95 and not 100.
    search(tree.root());
    // The last pair is (19, 20) of 20 files.
    EXPECT_EQ(control<QProgressBar>("prbStatus")->value(), 95);
}

// The close at the second yield cancels the run, and the window still returns to idle. The end
// callback fires later on the event loop, hence the wait. The settings file must exist afterwards.
TEST_F(SearchRun, ClosingMidSearchCancelsSavesAndEndsTheProcess) {
    search(tree.root(), {[] {}, [&] { window.close(); }});
    expectIdle();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(settings.root() + "settings.qzt")));
}

TEST_F(SearchRun, ClosingWhilePausedEndsTheProcessToo) {
    search(tree.root(), {[&] { click("btnPause"); }, [&] { window.close(); }});
    expectIdle();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }));
}

// With the slider at 0, the first recorded sleep is expected to be 512 ms.
TEST_F(SearchRun, TheCpuSliderSetsTheSleepsOfTheRun) {
    search(tree.root(), {[] {}});
    ASSERT_FALSE(sleeps.empty());
    EXPECT_EQ(sleeps.front(), 512);
}

// A file-system call of the collection that never answers: Cancel returns the window to idle at
// once, and a close request ends the process.
struct HeldCase {
    // Suffix of the generated test name.
    const char* name;
    // Which file-system call is held.
    HookedFileSystem::Call held;
    // True to close the window, false to click Search as a cancel.
    bool close;
};

class HeldCall : public SearchRun, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldCall, LeavesTheWindowFreeToCancelOrClose) {
    const HeldCase& c = GetParam();
    const auto calls = std::make_shared<HookedFileSystem>();
    // holdAt makes the chosen call stop at a file named f2; the gate reports that stop and
    // releases it.
    const auto gate = holdAt(*calls, c.held, "f2");
    const platform::UseFileSystem use(calls);
    QTimer watch;
    // Every 20 ms the watch checks whether the call is being held. Only then does it cancel or
    // close, so the request arrives while the collection is stuck inside the call.
    QObject::connect(&watch, &QTimer::timeout, &window, [&] {
        if (!gate->reached()) return;
        watch.stop();
        if (c.close)
            window.close();
        else
            click("btnSearch");
    });
    watch.start(20);
    QElapsedTimer took;
    took.start();
    search(tree.root());
    QTRY_VERIFY_WITH_TIMEOUT(button("btnSearch")->text() == "Search", 3000);
    EXPECT_TRUE(gate->reached());
    if (c.close) QTRY_VERIFY_WITH_TIMEOUT(ended, 3000);
    // The whole case must finish under 3000 ms, so neither Cancel nor close may wait for the held
    // call.
    EXPECT_LT(took.elapsed(), 3000);
    if (!c.close) expectIdle();
    // The gate is opened last, so the blocked call can finish before the hooked file system goes
    // out of scope.
    gate->open();
}

// Both rows hold OpenFile and differ only in closing versus cancelling; the lambda names each
// instance after its row.
INSTANTIATE_TEST_SUITE_P(
    Table, HeldCall,
    ::testing::Values(HeldCase{"CancelInCollection", HookedFileSystem::Call::OpenFile, false},
                      HeldCase{"CloseInCollection", HookedFileSystem::Call::OpenFile, true}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
