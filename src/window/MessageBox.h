#pragma once
#include <QString>
#include <optional>

class QWidget;

namespace platform {

// The program's message boxes. A test sets the next answer in advance, so no box ever blocks it.
class MessageBox {
public:
    enum Answer { Ok = 1, Yes = 6, No = 7 };

    // Exclamation icon, an OK button.
    static Answer warning(QWidget* parent, const QString& title, const QString& text);
    // No icon, Yes and No buttons.
    static Answer question(QWidget* parent, const QString& title, const QString& text);

    static void setNextAnswer(Answer answer);
    // While set, a box with no answer waiting is not shown: a warning answers Ok, a question No.
    static void setUnattended(bool unattended);
    // The text of the last box shown or answered in advance; for tests.
    static QString lastText();
    static QString lastTitle();

private:
    static std::optional<Answer> s_nextAnswer;
    static bool s_unattended;
    static QString s_lastText;
    static QString s_lastTitle;
};

} // namespace platform
