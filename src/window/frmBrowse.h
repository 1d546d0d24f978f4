#pragma once
#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;

// The folder picker: a drive list, the folder tree of the chosen drive, and the gathered folders
// that Ok writes into the main window's search text.
class frmBrowse : public QWidget {
    Q_OBJECT

public:
    // Ok writes the gathered folders into searchText.
    explicit frmBrowse(QLineEdit* searchText, QWidget* parent = nullptr);
    ~frmBrowse() override;

    // The entries of the drive list, first to last: the mount folders as the system names them.
    std::vector<std::string> driveEntries() const;
    // The folder that Add takes: the highlighted one, or the open folder while none is highlighted.
    QString highlightedFolder() const;

    void Form_Load();
    void hdd_Change();
    void btnAdd_Click();
    void btnRem_Click();
    void btnOk_Click();
    void btnCancel_Click();

    // Controls, named as the program names them (also their objectName).
    QComboBox* hdd = nullptr;
    QTreeView* cstDir = nullptr;
    QListWidget* lstDirs = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnRem = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void createControls();
    void wireControls();
    void openFolder(const QString& folder);

    QPointer<QLineEdit> searchText_;
    QFileSystemModel* folders_ = nullptr;
    // The drive whose folders the tree shows; a drive that cannot be read leaves it in place.
    int openDrive_ = -1;
    // Counts drive choices, so that a wait for a drive given up by a later choice ends.
    int driveRequest_ = 0;
};
