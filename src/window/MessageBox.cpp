/*
 * Wraps the standard message boxes behind static state shared by every call. Each box first
 * records its title and text, then takes one queued answer if there is one, else returns a fixed
 * answer when unattended, else shows a modal box. Tests fill the queue or set unattended mode, and
 * then read back the recorded texts.
 */
#include "window/MessageBox.h"

#include <QMessageBox>
#include <QPushButton>

namespace platform {

std::deque<MessageBox::Answer> MessageBox::s_nextAnswers;
bool MessageBox::s_unattended = false;
QString MessageBox::s_lastText;
QString MessageBox::s_lastTitle;
QStringList MessageBox::s_texts;

void MessageBox::setNextAnswer(Answer answer) {
    setNextAnswers({answer});
}
// Drops any answers still queued and starts a fresh record of texts, so textsSinceAnswersSet
// reports only the boxes after this call.
void MessageBox::setNextAnswers(const std::vector<Answer>& answers) {
    s_nextAnswers.assign(answers.begin(), answers.end());
    s_texts.clear();
}
void MessageBox::setUnattended(bool unattended) {
    s_unattended = unattended;
}
QString MessageBox::lastText() {
    return s_lastText;
}
QString MessageBox::lastTitle() {
    return s_lastTitle;
}
QStringList MessageBox::textsSinceAnswersSet() {
    return s_texts;
}

void MessageBox::remember(const QString& title, const QString& text) {
    s_lastTitle = title;
    s_lastText = text;
    s_texts.append(text);
}

std::optional<MessageBox::Answer> MessageBox::takeNextAnswer() {
    if (s_nextAnswers.empty()) return std::nullopt;
    const Answer answer = s_nextAnswers.front();
    s_nextAnswers.pop_front();
    return answer;
}

MessageBox::Answer MessageBox::warning(QWidget* parent, const QString& title, const QString& text) {
    remember(title, text);
    // A queued answer is consumed here, but a warning returns Ok whatever was queued.
    if (takeNextAnswer() || s_unattended) return Ok;
    QMessageBox::warning(parent, title, text, QMessageBox::Ok);
    return Ok;
}

MessageBox::Answer MessageBox::question(QWidget* parent, const QString& title, const QString& text) {
    remember(title, text);
    if (const auto answer = takeNextAnswer()) return *answer;
    if (s_unattended) return No;
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes ? Yes : No;
}

MessageBox::Answer MessageBox::threeWay(QWidget* parent, const QString& title, const QString& text,
                                        const QString& yes, const QString& no, const QString& cancel) {
    remember(title, text);
    if (const auto answer = takeNextAnswer()) return *answer;
    if (s_unattended) return Cancel;
    // No is the default button, so Enter picks it; a clicked button matching neither Yes nor No,
    // as when the box is closed another way, counts as Cancel.
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, parent);
    QPushButton* yesButton = box.addButton(yes, QMessageBox::YesRole);
    QPushButton* noButton = box.addButton(no, QMessageBox::NoRole);
    QPushButton* cancelButton = box.addButton(cancel, QMessageBox::RejectRole);
    box.setDefaultButton(noButton);
    box.setEscapeButton(cancelButton);
    box.exec();
    if (box.clickedButton() == yesButton) return Yes;
    if (box.clickedButton() == noButton) return No;
    return Cancel;
}

} // namespace platform
