#include "window/frmBrowse.h"

#include "platform/DriveList.h"
#include "platform/FolderListing.h"
#include "platform/NativePath.h"
#include "platform/OffThread.h"
#include "window/Pictures.h"
#include "window/SearchTextFromFolders.h"
#include "window/Twips.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>

namespace {

constexpr int kClientWidth = 8775;
constexpr int kClientHeight = 4935;
constexpr int kFontPoints = 8;
const QString kStartFolder = QStringLiteral("/");

// The tree's model lists folders on a thread of its own, which its destructor waits for: a listing
// a dead disk never answers would hold the window there. One model serves every picker and is
// never destroyed.
QFileSystemModel* folderModel() {
    static QFileSystemModel* const model = [] {
        auto* folders = new QFileSystemModel;
        folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
        folders->setReadOnly(true);
        return folders;
    }();
    return model;
}

} // namespace

frmBrowse::frmBrowse(QLineEdit* searchText, QWidget* parent) : QWidget(parent), searchText_(searchText) {
    setObjectName(QStringLiteral("frmBrowse"));
    setWindowTitle(QStringLiteral("Browse"));
    setWindowIcon(pictures::windowIcon());
    // Closing through the frame ends this picker with its list; the next use makes a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    QFont small = font();
    small.setPointSize(kFontPoints);
    setFont(small);
    createControls();
    wireControls();
    resize(twips::toPixels(kClientWidth), twips::toPixels(kClientHeight));
    Form_Load();
}

frmBrowse::~frmBrowse() = default;

void frmBrowse::createControls() {
    hdd = new QComboBox(this);
    hdd->setObjectName(QStringLiteral("hdd"));
    hdd->setGeometry(twips::toRect(120, 120, 4215, 315));
    for (const std::string& volume : platform::mountedVolumes())
        hdd->addItem(platform::displayPath(volume), QByteArray::fromStdString(volume));

    folders_ = folderModel();
    cstDir = new QTreeView(this);
    cstDir->setObjectName(QStringLiteral("cstDir"));
    cstDir->setGeometry(twips::toRect(120, 550, 4215, 3690));
    cstDir->setModel(folders_);
    cstDir->setHeaderHidden(true);
    for (int column = 1; column < folders_->columnCount(); ++column)
        cstDir->hideColumn(column);

    lstDirs = new QListWidget(this);
    lstDirs->setObjectName(QStringLiteral("lstDirs"));
    lstDirs->setGeometry(twips::toRect(4440, 120, 4215, 4155));
    lstDirs->setSelectionMode(QAbstractItemView::SingleSelection);

    const auto button = [this](const char* name, const QString& caption, int left) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(twips::toRect(left, 4440, 1455, 375));
        return b;
    };
    btnAdd = button("btnAdd", QStringLiteral("Add"), 120);
    btnRem = button("btnRem", QStringLiteral("Remove"), 1680);
    btnOk = button("btnOk", QStringLiteral("Ok"), 4440);
    btnCancel = button("btnCancel", QStringLiteral("Cancel"), 6000);
}

void frmBrowse::wireControls() {
    connect(hdd, &QComboBox::activated, this, [this] { hdd_Change(); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { btnAdd_Click(); });
    connect(btnRem, &QPushButton::clicked, this, [this] { btnRem_Click(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOk_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
}

std::vector<std::string> frmBrowse::driveEntries() const {
    std::vector<std::string> entries;
    for (int i = 0; i < hdd->count(); ++i)
        entries.push_back(hdd->itemData(i).toByteArray().toStdString());
    return entries;
}

QString frmBrowse::highlightedFolder() const {
    const QModelIndex current = cstDir->currentIndex();
    return current.isValid() ? folders_->filePath(current) : folders_->rootPath();
}

// The picker opens on the root of everything, the one folder every system has.
void frmBrowse::Form_Load() {
    const int root = hdd->findText(kStartFolder);
    if (root >= 0) hdd->setCurrentIndex(root);
    openDrive_ = hdd->currentIndex();
    openFolder(kStartFolder);
}

void frmBrowse::hdd_Change() {
    const std::string drive = hdd->currentData().toByteArray().toStdString();
    // The drive is tried off the window's thread: a lost network share may never answer. Another
    // choice of drive gives the wait up.
    const int request = ++driveRequest_;
    const auto listed = platform::callOffThread<bool>(
        [folder = platform::driveRootFolder(drive)] { return !platform::firstListedName(folder).empty(); },
        platform::WaitTurns{[] { QCoreApplication::processEvents(QEventLoop::AllEvents); },
                            [this, request] { return request != driveRequest_; }});
    if (!listed) return;
    // A drive that cannot be listed (no medium, a lost network share) leaves the tree where it was.
    if (!*listed) {
        hdd->setCurrentIndex(openDrive_);
        return;
    }
    openDrive_ = hdd->currentIndex();
    openFolder(platform::displayPath(drive));
}

void frmBrowse::openFolder(const QString& folder) {
    cstDir->setRootIndex(folders_->setRootPath(folder));
    cstDir->setCurrentIndex(QModelIndex());
}

void frmBrowse::btnAdd_Click() {
    lstDirs->addItem(highlightedFolder());
}

void frmBrowse::btnRem_Click() {
    for (QListWidgetItem* item : lstDirs->selectedItems())
        delete lstDirs->takeItem(lstDirs->row(item));
    // The list moves its selection to the next entry, which a second click would remove unasked.
    lstDirs->clearSelection();
    lstDirs->selectionModel()->clearCurrentIndex();
}

void frmBrowse::btnOk_Click() {
    QStringList folders;
    for (int i = 0; i < lstDirs->count(); ++i)
        folders << lstDirs->item(i)->text();
    if (searchText_) searchText_->setText(SearchTextFromFolders(folders));
    hide();
}

void frmBrowse::btnCancel_Click() {
    hide();
}
