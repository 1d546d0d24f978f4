/*
 * Wraps a progress dialog that mirrors the status label, appears only once half a second has
 * passed, and passes Cancel to the given callback.
 */
#include "window/DeleteProgress.h"

#include <QLabel>
#include <QProgressDialog>

namespace {

constexpr int kShowAfterMs = 500;
constexpr int kPermille = 1000;

} // namespace

DeleteProgress::DeleteProgress(QWidget* window, QLabel* statusText, std::function<void()> cancel)
    : statusText_(statusText), dialog_(new QProgressDialog(window)) {
    dialog_->setObjectName(QStringLiteral("dlgDelete"));
    dialog_->setWindowTitle(QStringLiteral("Deleting Files"));
    dialog_->setRange(0, kPermille);
    // With auto close and auto reset off, reaching the maximum leaves the dialog as it is; only
    // hide() removes it.
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumDuration(kShowAfterMs);
    dialog_->setMinimumWidth(window->width() / 2);
    // The dialog is the context, so this connection ends when the destructor deletes it.
    QObject::connect(dialog_, &QProgressDialog::canceled, dialog_, std::move(cancel));
    dialog_->setValue(0);
}

DeleteProgress::~DeleteProgress() {
    delete dialog_;
}

void DeleteProgress::show(const QString& text, int permille) {
    statusText_->setText(text);
    dialog_->setLabelText(text);
    // Progress only moves forward: a value lower than the current one is ignored.
    if (permille > dialog_->value()) dialog_->setValue(permille);
}

// A reset also stops the dialog's own timer, which would show it again over the question.
void DeleteProgress::hide() {
    dialog_->reset();
    dialog_->hide();
}
