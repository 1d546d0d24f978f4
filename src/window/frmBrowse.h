#pragma once
#include <QWidget>

class QLineEdit;
#include <string>
#include <vector>

// The folder picker: a drive list, the folder tree of the chosen drive, and the gathered folders
// that Ok writes into the main window's search text.
class frmBrowse : public QWidget {
    Q_OBJECT

public:
    // Ok writes the gathered folders into searchText.
    explicit frmBrowse(QLineEdit* searchText, QWidget* parent = nullptr);
    ~frmBrowse() override;

    // The entries of the drive list, first to last.
    std::vector<std::string> driveEntries() const;
};
