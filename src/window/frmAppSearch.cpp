#include "window/frmApp.h"

#include "compare/CompareFiles.h"
#include "platform/NativePath.h"
#include "results/ResultsModel.h"
#include "search/FileCollector.h"
#include "search/ProgressClock.h"
#include "search/SearchPathList.h"
#include "window/MessageBox.h"
#include "window/RowPublisher.h"
#include "window/frmBrowse.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QThread>
#include <QTimer>

namespace {

const QString kSearchCaption = QStringLiteral("Search");
const QString kCancelCaption = QStringLiteral("Cancel");
const QString kPauseCaption = QStringLiteral("Pause");
const QString kResumeCaption = QStringLiteral("Resume");
constexpr int kEnterKey = 13;
// The content sample yields at most this often: handling events after every file would cost more
// than reading the file.
constexpr qint64 kSampleYieldNs = 4'000'000;

} // namespace

bool frmApp::searchRunning() const {
    return btnSearch->text() == kCancelCaption;
}

void frmApp::btnSearch_Click() {
    if (btnSearch->text() == kSearchCaption) {
        // Only one run's loops may work on the flags, the queue and the file table at a time: a start
        // asked for while a cancelled run unwinds comes as soon as its loops have returned.
        if (loopsActive_) {
            startPending_ = true;
            return;
        }
        // A delete under way reads the table and the rows.
        if (deleteActive_) return;
        btnSearch->setText(kCancelCaption);
        LockSearchOptions(false);
        btnPause->setText(kPauseCaption);
        btnPause->setEnabled(true);
        model_->clearResults();
        model_->beginBatch();
        flags_ = search::RunFlags{};
        setProgress(0);
        lblTelapsed->setText(QStringLiteral("Time elapsed : 00:00:00"));
        tmrBall->start();
        tmrTleft->start();
        stbPanel1->setText(QStringLiteral("Prosessing information"));
        table_.clear();
        runSearch();
    }
    if (btnSearch->text() == kCancelCaption) {
        btnSearch->setText(kSearchCaption);
        LockSearchOptions(true);
        btnPause->setText(kPauseCaption);
        btnPause->setEnabled(false);
        flags_.paused = false;
        // While a cancelled run unwinds, Search shows that it cannot start yet.
        btnSearch->setEnabled(!loopsActive_);
    }
    showPassState();
    if (!loopsActive_) model_->endBatch();
    ElapsedSeconds = 0;
    tmrBall->stop();
    imgBall->move(0, imgBall->y());
    BallTick = 0;
    BallDirection = -1;
    flags_.cancelled = true;
    tmrTleft->stop();
    lblTleft->setText(QStringLiteral("Estimated time left : 00:00:00"));
    stbPanel1->setText(QStringLiteral("Ready"));
    if (startPending_ && !loopsActive_) {
        startPending_ = false;
        QTimer::singleShot(0, this, [this] {
            if (!searchRunning()) btnSearch_Click();
        });
    }
}

void frmApp::runSearch() {
    loopsActive_ = true;
    search::SearchContext context{*this, flags_, throttle_, table_};
    search::FileCollector collector(context, chkSubfolders->checkState() != Qt::Unchecked);
    search::CollectFiles(platform::nativePath(txtSearch->text()), context, collector);
    compare::CompareFiles(context, searchCriteria(), *model_, *this);
    loopsActive_ = false;
    btnSearch->setEnabled(true);
}

compare::Criteria frmApp::searchCriteria() const {
    compare::Criteria criteria;
    criteria.names = chkFnames->checkState() != Qt::Unchecked;
    criteria.nameThreshold = sldFnames->value();
    criteria.sizes = chkFsize->checkState() != Qt::Unchecked;
    criteria.sizeMb = sldFsize->value();
    criteria.content = chkFcontent->checkState() != Qt::Unchecked;
    return criteria;
}

void frmApp::LockSearchOptions(bool enabled) {
    for (QWidget* control : std::initializer_list<QWidget*>{txtSearch, chkHdd, chkFsize, chkFnames,
                                                            chkFcontent, chkSubfolders, sldFnames, sldFsize})
        control->setEnabled(enabled);
}

void frmApp::txtSearch_KeyDown(int keyCode, Qt::KeyboardModifiers) {
    if (keyCode == kEnterKey) btnSearch_Click();
}

void frmApp::btnPause_Click() {
    if (btnPause->text() == kPauseCaption) {
        btnPause->setText(kResumeCaption);
        flags_.paused = true;
        tmrBall->stop();
    } else {
        btnPause->setText(kPauseCaption);
        flags_.paused = false;
        tmrBall->start();
    }
}

void frmApp::tmrTleft_Timer() {
    ++ElapsedSeconds;
    lblTelapsed->setText(QStringLiteral("Time elapsed : ") + search::FormatClock(ElapsedSeconds));
    const auto left = search::EstimateSecondsLeft(ElapsedSeconds, progressValue_, prbStatus->maximum());
    if (left) lblTleft->setText(QStringLiteral("Estimated time left : ") + search::FormatClock(*left));
}

void frmApp::processEvents() {
    showPassState();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    sinceYield_.start();
}

void frmApp::waitForEvents() {
    showPassState();
    // Blocks until an event arrives (the one-second timer keeps coming), so a held search idles.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    sinceYield_.start();
}

void frmApp::sampleYield() {
    if (!sinceYield_.isValid() || sinceYield_.nsecsElapsed() >= kSampleYieldNs) processEvents();
}

void frmApp::sleepMs(int milliseconds) {
    if (sleep_)
        sleep_(milliseconds);
    else
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

int frmApp::cpuUsage() const {
    return sldCPU->value();
}

std::vector<std::string> frmApp::driveList() {
    return browseWindow(true)->driveEntries();
}

void frmApp::showFormatMessage(const QString& title, const QString& text) {
    showPassState();
    platform::MessageBox::warning(this, title, text);
}

// No one sees the bar or the count between two yields, so both are shown when the window yields.
void frmApp::setProgress(float value) {
    progressValue_ = value;
    progressPending_ = true;
}

// The count shown follows the rows the view shows (showListCount), so the pass's own count waits with them.
void frmApp::setListCount(std::int64_t) {}

void frmApp::showListCount() {
    if (stbPanel2) stbPanel2->setText(QStringLiteral("ListCount: ") + QString::number(model_->rowCount()));
}

void frmApp::showPassState() {
    // A run that ends, is cancelled or holds leaves every row it listed in view.
    showListedRows(!loopsActive_ || !searchRunning() || flags_.paused);
    if (progressPending_) prbStatus->setValue(static_cast<int>(progressValue_));
    progressPending_ = false;
}

void frmApp::showListedRows(bool all) {
    rowPublisher_->showRows(all);
}
