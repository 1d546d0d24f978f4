#pragma once
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

class QWidget;

namespace platform {

// The program's message boxes. A test sets the next answers in advance, so no box ever blocks it.
class MessageBox {
public:
    enum Answer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

    // Exclamation icon, an OK button.
    static Answer warning(QWidget* parent, const QString& title, const QString& text);
    // No icon, Yes and No buttons.
    static Answer question(QWidget* parent, const QString& title, const QString& text);
    // Warning icon and three buttons with their own captions, answering Yes, No and Cancel; No is
    // the default, and Escape answers Cancel.
    static Answer threeWay(QWidget* parent, const QString& title, const QString& text, const QString& yes,
                           const QString& no, const QString& cancel);

    // The answers of the next boxes, in order; each box takes one.
    static void setNextAnswer(Answer answer);
    static void setNextAnswers(const std::vector<Answer>& answers);
    // While set, a box with no answer waiting is not shown: a warning answers Ok, a question No,
    // a three-way box Cancel.
    static void setUnattended(bool unattended);
    // The text of the last box shown or answered in advance; for tests.
    static QString lastText();
    static QString lastTitle();
    // The texts of the boxes shown or answered since the answers were last set; for tests.
    static QStringList textsSinceAnswersSet();

private:
    static void remember(const QString& title, const QString& text);
    static std::optional<Answer> takeNextAnswer();

    static std::deque<Answer> s_nextAnswers;
    static bool s_unattended;
    static QString s_lastText;
    static QString s_lastTitle;
    static QStringList s_texts;
};

} // namespace platform
