#pragma once
#include "compare/Criteria.h"
#include "compare/PassView.h"
#include "platform/EventWait.h"
#include "search/FileTable.h"
#include "search/SearchHost.h"
#include "search/Throttle.h"
#include "window/MessageBox.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QStatusBar;
class QTabBar;
class QTimer;
class QTreeView;
class frmBrowse;
class RowPublisher;
class DeleteProgress;

namespace results {
class ResultsModel;
struct LoneFile;
} // namespace results

// The main window. It owns the state of the program for the life of the process (file table,
// flags, throttle counter, timers, controls) and wires the widgets to the engine.
class frmApp : public QMainWindow, private search::SearchHost, private compare::PassView {
    Q_OBJECT

public:
    // An empty settings path means the usual place: beside the program, or the user's configuration folder.
    explicit frmApp(const QString& settingsPath = QString(), QWidget* parent = nullptr);
    ~frmApp() override;

    // Seams for tests: where the settings file lives, and what ends the process.
    QString settingsPath() const;
    void setEndProcess(std::function<void()> endProcess);
    // Sleeps of the throttle go through here, so a test can run it at any slider value without waiting.
    void setSleep(std::function<void(int)> sleep);

    bool searchRunning() const;
    const search::RunFlags& flags() const { return flags_; }
    const search::FileTable& fileTable() const { return table_; }
    results::ResultsModel& resultsModel() const { return *model_; }
    int throttleCounter() const { return throttle_.counter(); }
    frmBrowse* browseWindow(bool create);

    // Search run
    void btnSearch_Click();
    void LockSearchOptions(bool enabled);
    void txtSearch_KeyDown(int keyCode, Qt::KeyboardModifiers shift);
    // Throttle and pause
    void btnPause_Click();
    // Progress and time estimate
    void tmrTleft_Timer();
    // Results list
    void ListView1_ColumnClick(int column);
    void ListView1_MouseMove();
    // File actions
    void ListView1_MouseUp(Qt::MouseButton button, const QPoint& globalPosition);
    void ListView1_DblClick();
    void mnuRun_Click();
    void mnuDel_Click();
    void mnuFolder_Click();
    void DoFileAction(const QString& action);
    std::int64_t CountSelectedRows() const;
    // True while a delete checks for identical copies or removes files.
    bool deleteRunning() const;
    // Duplicate-group selection
    void mnuSelDupeGroup_Click();
    // Settings file
    void LoadSettings();
    void SaveSettings();
    // Window shell
    void Form_Load();
    void Form_Resize();
    void Form_QueryUnload();
    void tmrUnload_Timer();
    void tabWhat_Click();
    void sldFnames_MouseMove();
    void sldFsize_MouseMove();
    void sldFsize_KeyDown();
    void sldFsize_KeyUp();
    void chkHdd_Click();
    void btnBrowse_Click();
    void img_Click();
    void tmrBall_Timer();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // SearchHost: the engine's view of this window.
    void processEvents() override;
    void waitForEvents() override;
    void sampleYield() override;
    void sleepMs(int milliseconds) override;
    int cpuUsage() const override;
    std::vector<std::string> driveList() override;
    void showFormatMessage(const QString& title, const QString& text) override;

    void createControls();
    void createSearchControls();
    void createOptionControls();
    void createAboutControls();
    void createResultsList();
    void createMenu();
    void createTimers();
    void createStatusBar();
    void wireControls();
    void watchControls();
    void centreOnScreen();
    // Runs a handler once the event at hand has been handled by its control.
    void afterEvent(std::function<void()> handler);
    void watchSizeSlider(QEvent* event);
    void watchListView(QEvent* event);
    void runSearch();
    compare::Criteria searchCriteria() const;
    // PassView: what the comparison pass shows while it runs.
    void setProgress(float value) override;
    void setListCount(std::int64_t rows) override;
    // Shows the rows, progress and row count the pass stored since the last yield.
    void showPassState();
    // Shows the listed rows when due, or all of them; the handlers that act on rows show all first,
    // so that view rows and list positions agree.
    void showListedRows(bool all);
    // Delete after its first question: checks that no file's last copy goes unasked, then removes.
    void deleteSelectedFiles();
    // Which selected files stay; nothing when the check was stopped or the answer was to delete nothing.
    std::optional<std::vector<bool>> filesToKeep(const std::vector<std::string>& paths,
                                                 const std::vector<std::int64_t>& sizes,
                                                 DeleteProgress& progress);
    platform::MessageBox::Answer askAboutLoneFiles(const std::vector<std::string>& paths,
                                                   const std::vector<results::LoneFile>& lone);
    // The delete's turns while it waits for the disk: events, then `pulse`; a stop request gives up.
    platform::WaitTurns waitTurns(const std::function<void()>& pulse, std::atomic<bool>& stop);
    void removeFiles(const std::vector<std::int64_t>& positions, const std::vector<std::string>& paths,
                     const std::vector<bool>& keep, DeleteProgress& progress);
    // "ListCount: " and the number of rows the view shows.
    void showListCount();

public:
    // Controls, named as the program names them (also their objectName).
    QTabBar* tabWhat = nullptr;
    QFrame* boxSearch = nullptr;
    QFrame* box1 = nullptr;
    QFrame* box2 = nullptr;
    QFrame* boxAbout = nullptr;
    QTreeView* ListView1 = nullptr;
    QStatusBar* stbInformation = nullptr;
    QLabel* stbPanel1 = nullptr;
    QLabel* stbPanel2 = nullptr;

    QLineEdit* txtSearch = nullptr;
    QPushButton* btnBrowse = nullptr;
    QPushButton* btnSearch = nullptr;
    QPushButton* btnPause = nullptr;
    QCheckBox* chkHdd = nullptr;
    QCheckBox* chkSubfolders = nullptr;
    QWidget* picBall = nullptr;
    QLabel* imgBall = nullptr;
    QProgressBar* prbStatus = nullptr;
    QLabel* lblTelapsed = nullptr;
    QLabel* lblTleft = nullptr;

    QCheckBox* chkFnames = nullptr;
    QSlider* sldFnames = nullptr;
    QLabel* lblFnames = nullptr;
    QCheckBox* chkFsize = nullptr;
    QSlider* sldFsize = nullptr;
    QLabel* lblFsize = nullptr;
    QCheckBox* chkFcontent = nullptr;

    QLineEdit* txtCPU = nullptr;
    QSlider* sldCPU = nullptr;

    QPlainTextEdit* lblAbout = nullptr;
    QWidget* picMarlek = nullptr;
    QLabel* img = nullptr;

    QTimer* tmrBall = nullptr;
    QTimer* tmrTleft = nullptr;
    QTimer* tmrUnload = nullptr;

    QMenu* mnuFile = nullptr;
    QAction* mnuRun = nullptr;
    QAction* mnuDel = nullptr;
    QAction* mnuSpace1 = nullptr;
    QAction* mnuFolder = nullptr;
    QAction* mnuSpace2 = nullptr;
    QAction* mnuSelDupeGroup = nullptr;

private:
    search::RunFlags flags_;
    search::Throttle throttle_{*this};
    search::FileTable table_;
    std::unique_ptr<results::ResultsModel> model_;
    std::unique_ptr<RowPublisher> rowPublisher_;
    QPointer<frmBrowse> browse_;

    // The progress bar's value, kept exactly for the time estimate.
    float progressValue_ = 0;
    bool progressPending_ = false;
    int ElapsedSeconds = 0;
    int BallTick = 0;
    double BallDirection = -1;
    QString SavedSearchText;
    QString SavedAboutText;
    // The outer size the last layout followed.
    QSize laidOutSize_;
    // The strip's left edge in twips; pixels alone would drift by rounding at every step.
    int imgBallLeft_ = 0;

    // Set while a run's loops are on the call stack, also after a cancel until they return.
    bool loopsActive_ = false;
    // Set while a delete waits for the disk; a search does not start then. Cancel and close set the stop.
    bool deleteActive_ = false;
    bool stopDelete_ = false;
    // Search was asked for while the loops of a cancelled run were still returning.
    bool startPending_ = false;
    QElapsedTimer sinceYield_;
    QString settingsPath_;
    std::function<void()> endProcess_;
    std::function<void(int)> sleep_;
};
