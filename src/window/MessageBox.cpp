#include "window/MessageBox.h"

#include <QMessageBox>

namespace platform {

std::optional<MessageBox::Answer> MessageBox::s_nextAnswer;
bool MessageBox::s_unattended = false;
QString MessageBox::s_lastText;
QString MessageBox::s_lastTitle;

void MessageBox::setNextAnswer(Answer answer) {
    s_nextAnswer = answer;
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

MessageBox::Answer MessageBox::warning(QWidget* parent, const QString& title, const QString& text) {
    s_lastTitle = title;
    s_lastText = text;
    if (s_nextAnswer) {
        s_nextAnswer.reset();
        return Ok;
    }
    if (s_unattended) return Ok;
    QMessageBox::warning(parent, title, text, QMessageBox::Ok);
    return Ok;
}

MessageBox::Answer MessageBox::question(QWidget* parent, const QString& title, const QString& text) {
    s_lastTitle = title;
    s_lastText = text;
    if (s_nextAnswer) {
        const Answer answer = *s_nextAnswer;
        s_nextAnswer.reset();
        return answer;
    }
    if (s_unattended) return No;
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes ? Yes : No;
}

} // namespace platform
