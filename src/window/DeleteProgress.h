#pragma once
#include <QString>
#include <functional>

class QLabel;
class QProgressDialog;
class QWidget;

// What a delete shows while it waits for the disk: the status text, and once it has taken half a
// second a dialog with the same text, a progress bar and Cancel.
class DeleteProgress {
public:
    DeleteProgress(QWidget* window, QLabel* statusText, std::function<void()> cancel);
    ~DeleteProgress();
    DeleteProgress(const DeleteProgress&) = delete;
    DeleteProgress& operator=(const DeleteProgress&) = delete;

    // Progress in thousandths.
    void show(const QString& text, int permille);
    // Out of the way of a question.
    void hide();

private:
    QLabel* statusText_;
    QProgressDialog* dialog_;
};
