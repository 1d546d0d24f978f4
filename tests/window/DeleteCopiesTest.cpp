/*
 * Runs real searches from the main window over a temporary tree, then deletes selected rows. The
 * tests check when a second question about files with no identical copy that stays is asked, and
 * which rows and files remain. They also check what the state text and the progress dialog do
 * while a check or a removal is held at a Gate by HookedFileSystem. Every answer is queued through
 * MessageBox before the delete starts.
 */
#include "window/frmApp.h"

#include "platform/FileSystem.h"
#include "platform/FileSystemCalls.h"
#include "results/ResultsModel.h"
#include "support/HookedFileSystem.h"
#include "support/TempTree.h"
#include "window/MessageBox.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using platform::MessageBox;

namespace {

// 3000 bytes: the content sample is the 1000 bytes from the middle, so the first byte lies outside it.
QByteArray content(char first, char rest = 'm') {
    // Only the first byte differs between two such files, so they share the middle sample but are
    // not identical byte for byte.
    QByteArray bytes(3000, rest);
    bytes[0] = first;
    return bytes;
}

enum Criterion { Names, Sizes, Content };

// The real window after a search over a small tree; the delete's answers go through the message box.
class DeleteCopies : public ::testing::Test {
protected:
    DeleteCopies() : window(QString::fromStdString(settings.root() + "settings.qzt")) {
        // Records that the window asked the program to end, instead of ending the test program.
        window.setEndProcess([this] { ended = true; });
    }

    // Turns on only the chosen criterion, sets the name slider to 90 and the size slider to 0,
    // searches the whole tree with subfolders, and starts the search by clicking.
    void search(Criterion criterion) {
        window.findChild<QLineEdit*>("txtSearch")->setText(QString::fromStdString(tree.root()));
        window.findChild<QCheckBox*>("chkSubfolders")->setChecked(true);
        window.findChild<QCheckBox*>("chkFnames")->setChecked(criterion == Names);
        window.findChild<QSlider*>("sldFnames")->setValue(90);
        window.findChild<QCheckBox*>("chkFsize")->setChecked(criterion == Sizes);
        window.findChild<QSlider*>("sldFsize")->setValue(0);
        window.findChild<QCheckBox*>("chkFcontent")->setChecked(criterion == Content);
        QTest::mouseClick(window.findChild<QPushButton*>("btnSearch"), Qt::LeftButton);
    }
    void select(const std::vector<std::string>& names) {
        // Matches rows by their path below the root; a row whose name appears in `names` is added
        // to the selection, whatever its position.
        for (std::int64_t p = 1; p <= window.resultsModel().count(); ++p)
            if (std::count(names.begin(), names.end(), relative(window.resultsModel().row(p).path)))
                window.ListView1->selectionModel()->select(
                    window.resultsModel().index(static_cast<int>(p - 1), 0),
                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Deletes, pressing the progress dialog's Cancel after `ms`; the state text the window showed then.
    QString stateTextAtCancel(int ms) {
        QString status;
        // The timer can fire only while mnuDel_Click keeps events flowing, so `status` holds the
        // state text mid-delete, read just before Cancel is pressed.
        QTimer::singleShot(ms, &window, [&] {
            status = window.stbPanel1->text();
            QTest::mouseClick(window.findChild<QProgressDialog*>("dlgDelete")->findChild<QPushButton*>(),
                              Qt::LeftButton);
        });
        window.mnuDel_Click();
        return status;
    }
    // Assumes `path` lies under the tree's root and strips that prefix.
    std::string relative(const std::string& path) const { return path.substr(tree.root().size()); }
    // The files of the rows, sorted, one space apart.
    std::string rows() const {
        std::vector<std::string> names;
        for (std::int64_t p = 1; p <= window.resultsModel().count(); ++p)
            names.push_back(relative(window.resultsModel().row(p).path));
        return joined(names);
    }
    std::string onDisk(const std::vector<std::string>& names) const {
        std::vector<std::string> there;
        for (const std::string& name : names)
            if (platform::listedFileExists(tree.root() + name)) there.push_back(name);
        return joined(there);
    }
    static std::string joined(std::vector<std::string> names) {
        // Sorting makes the comparison ignore the order of the rows.
        std::sort(names.begin(), names.end());
        std::string text;
        for (const std::string& name : names)
            text += (text.empty() ? "" : " ") + name;
        return text;
    }

    TempTree settings;
    TempTree tree;
    frmApp window;
    bool ended = false;
};

struct CopiesCase {
    // `answers` are queued in order, and `left` is the sorted, space-separated list expected both
    // as rows and as files on disk.
    const char* name;
    std::vector<std::pair<std::string, QByteArray>> files;
    Criterion criterion;
    std::vector<std::string> group;  // selected, then widened with "Select dupe-group"
    std::vector<std::string> select; // selected after that
    std::vector<MessageBox::Answer> answers;
    const char* left;           // the rows left, and the files left on disk
    const char* secondQuestion; // a part of the second question's text; nullptr when none is asked
};

void PrintTo(const CopiesCase& c, std::ostream* out) {
    *out << c.name;
}

class Copies : public DeleteCopies, public ::testing::WithParamInterface<CopiesCase> {};

TEST_P(Copies, AskOnlyWhenTheLastCopyWouldGo) {
    const CopiesCase& c = GetParam();
    std::vector<std::string> names;
    for (const auto& [name, bytes] : c.files) {
        tree.file(name, bytes);
        names.push_back(name);
    }
    search(c.criterion);
    // Every file must be listed by the search, or the case would not test a delete.
    ASSERT_EQ(rows(), joined(names));
    select(c.group);
    // The group is widened before `select` is applied, so the later selection adds to the widened
    // group.
    if (!c.group.empty()) window.mnuSelDupeGroup_Click();
    select(c.select);
    MessageBox::setNextAnswers(c.answers);
    window.mnuDel_Click();

    const QStringList texts = MessageBox::textsSinceAnswersSet();
    // One text is the confirmation; a second means the question about lost contents was asked. The
    // texts are joined into the failure message.
    ASSERT_EQ(texts.size(), c.secondQuestion ? 2 : 1) << texts.join("\n---\n").toStdString();
    EXPECT_EQ(MessageBox::lastTitle(), "Confirm File Deletion");
    if (c.secondQuestion) {
        EXPECT_TRUE(texts[1].contains(c.secondQuestion)) << texts[1].toStdString();
    }
    EXPECT_EQ(rows(), c.left);
    EXPECT_EQ(onDisk(names), c.left);
    EXPECT_EQ(window.stbPanel1->text(), "Ready");
}

const MessageBox::Answer Yes = MessageBox::Yes, No = MessageBox::No, Cancel = MessageBox::Cancel;

// In WholeGroupSelectedKeepItDeleteTheRest, a and b are widened as one group and c is added. a and
// b would both go, while c keeps its twin d, so 2 of 3 have no copy. No keeps a and b and deletes
// only c, leaving "a b d". In MatchedBySizeOnlyKeepIt, a has its twin d but b has none, so No
// leaves "b c d".
INSTANTIATE_TEST_SUITE_P(
    Table, Copies,
    ::testing::Values(
        CopiesCase{"SampleAlikeBytesApartDeleteNothing",
                   {{"a", content('1')}, {"b", content('2')}},
                   Content,
                   {},
                   {"a"},
                   {Yes, Cancel},
                   "a b",
                   "The selected file has no identical copy that stays:\n"},
        CopiesCase{"SampleAlikeBytesApartDeleteItToo",
                   {{"a", content('1')}, {"b", content('2')}},
                   Content,
                   {},
                   {"a"},
                   {Yes, Yes},
                   "b",
                   "a (3,000 B)\n\nDeleting it loses its contents for good."},
        CopiesCase{"IdenticalDeletedWithoutAnotherQuestion",
                   {{"a", content('1')}, {"b", content('1')}},
                   Content,
                   {},
                   {"a"},
                   {Yes},
                   "b",
                   nullptr},
        CopiesCase{
            "WholeGroupSelectedKeepItDeleteTheRest",
            {{"a", content('1')}, {"b", content('1')}, {"c", content('3', 'n')}, {"d", content('3', 'n')}},
            Content,
            {"a"},
            {"c"},
            {Yes, No},
            "a b d",
            "2 of the 3 selected files have no identical copy that stays:\n"},
        CopiesCase{"MatchedByNameOnly",
                   {{"p/x.txt", "one"}, {"q/x.txt", "three"}},
                   Names,
                   {},
                   {"p/x.txt"},
                   {Yes, Yes},
                   "q/x.txt",
                   "p/x.txt (3 B)"},
        CopiesCase{"MatchedBySizeOnlyKeepIt",
                   {{"a", "one"}, {"b", "two"}, {"c", "tre"}, {"d", "one"}},
                   Sizes,
                   {},
                   {"a", "b"},
                   {Yes, No},
                   "b c d",
                   "1 of the 2 selected files has no identical copy that stays:\n"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(DeleteCopies, SecondQuestionNamesTheFirstFewWithTheirSizes) {
    // Seven files, each with its own first byte, so no file has an identical copy.
    for (char n = '1'; n <= '7'; ++n)
        tree.file(std::string("f") + n, content(n));
    search(Content);
    select({"f1", "f2", "f3", "f4", "f5", "f6", "f7"});
    MessageBox::setNextAnswers({Yes, Cancel});
    window.mnuDel_Click();
    std::string named;
    // The question names the first five rows with their sizes and sums up the other two. Cancel
    // then keeps all seven rows.
    for (std::int64_t p = 1; p <= 5; ++p)
        named += "\n" + window.resultsModel().row(p).path + " (3,000 B)";
    EXPECT_EQ(MessageBox::lastText().toStdString(),
              "7 of the 7 selected files have no identical copy that stays:" + named +
                  "\nand 2 more\n\nDeleting them loses their contents for good.");
    EXPECT_EQ(window.resultsModel().count(), 7);
}

// Two identical files whose reads the disk holds until the test lets them go.
class HeldCheck : public DeleteCopies {
protected:
    HeldCheck() {
        tree.file("big1", content('1'));
        tree.file("big2", content('1'));
        // The search runs before `before` is set, so its own reads pass freely; only the delete's
        // reads wait at the gate.
        search(Content);
        select({"big1"});
        // Were the check to end, big1 would have its twin and go without a second question.
        MessageBox::setNextAnswers({Yes, Yes});
        // The lambda holds its own copy of the shared gate, so the gate lives as long as the hook
        // does.
        calls->before = [gate = gate](HookedFileSystem::Call call, const std::string&) {
            if (call == HookedFileSystem::Call::Read) gate->wait();
        };
    }
    // Opens the gate, so a read still waiting on another thread returns before the fixture is torn
    // down.
    ~HeldCheck() override { gate->open(); }

    // Deletes, with `during` run after 600 ms of the check; returns how long the delete took.
    qint64 deleteWith(std::function<void()> during) {
        // The timer fires while mnuDel_Click is still running its check, 600 ms in.
        QTimer::singleShot(600, &window, std::move(during));
        QElapsedTimer took;
        took.start();
        window.mnuDel_Click();
        return took.elapsed();
    }
    void expectNothingDeleted() {
        EXPECT_EQ(rows(), "big1 big2");
        EXPECT_EQ(onDisk({"big1", "big2"}), "big1 big2");
        EXPECT_FALSE(window.deleteRunning());
    }

    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    std::shared_ptr<HookedFileSystem> calls = std::make_shared<HookedFileSystem>();
    platform::UseFileSystem use{calls};
};

TEST_F(HeldCheck, ShowsWhatItChecksAndCancelDeletesNothing) {
    QString status;
    bool dialogShown = false;
    // The number of times the results were emptied so far; a search started during the delete
    // would raise it.
    const std::uint64_t emptyings = window.resultsModel().emptyings();
    const qint64 took = deleteWith([&] {
        status = window.stbPanel1->text();
        // Presses Search while the check is running, then presses the dialog's Cancel.
        QTest::mouseClick(window.findChild<QPushButton*>("btnSearch"), Qt::LeftButton);
        auto* dialog = window.findChild<QProgressDialog*>("dlgDelete");
        dialogShown = dialog && dialog->isVisible();
        if (dialog) QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
    });
    EXPECT_EQ(status.toStdString(), "Looking for an identical copy of " + tree.root() + "big1");
    EXPECT_TRUE(dialogShown);
    // Under 3 s shows that Cancel did not wait for the read still held at the gate.
    EXPECT_LT(took, 3000);
    expectNothingDeleted();
    EXPECT_EQ(window.stbPanel1->text(), "Ready");
    // Search was pressed during the check: no search started over the rows the delete works on.
    EXPECT_EQ(window.resultsModel().emptyings(), emptyings);
}

// A read the disk does not answer for a while: the state text says the check waits for the disk.
TEST_F(HeldCheck, AReadLeftUnansweredIsShownAsWaitingForTheDisk) {
    // 1500 ms is long enough for the text to change from looking for a copy to waiting for the
    // disk, unlike the 600 ms used above.
    const QString status = stateTextAtCancel(1500);
    EXPECT_EQ(status.toStdString(), "Waiting for the disk to read " + tree.root() + "big1");
    expectNothingDeleted();
}

TEST_F(HeldCheck, ClosingTheWindowStopsItAndDeletesNothing) {
    // Closing the window during the check must end the delete promptly and then ask the program to
    // end, which `ended` records. QTRY_VERIFY polls for it.
    const qint64 took = deleteWith([&] { window.close(); });
    EXPECT_LT(took, 3000);
    expectNothingDeleted();
    QTRY_VERIFY(ended);
}

// A disk that never answers the removal of a: the window says so, and Cancel leaves a's row and
// removes nothing after it.
TEST_F(DeleteCopies, AnUnansweredRemovalIsShownAndCancelKeepsTheRowsLeft) {
    // The rows are added without a search, so the file table holds no copies, and the delete goes
    // straight on to removing them.
    for (const char* name : {"a", "b"})
        window.resultsModel().AddResultRow(window.resultsModel().count() + 1, results::GroupColor::Brown,
                                           results::ResultRow{tree.file(name, content('1'))});
    select({"a", "b"});
    const auto calls = std::make_shared<HookedFileSystem>();
    // Only the removal named "a" is held, so the delete stops at a before it reaches b.
    const auto gate = holdAt(*calls, HookedFileSystem::Call::Remove, "a");
    const platform::UseFileSystem use(calls);
    // No copies in the file table: a second question follows.
    MessageBox::setNextAnswers({Yes, Yes});
    const QString status = stateTextAtCancel(1500);
    EXPECT_EQ(status.toStdString(), "Waiting for the disk to delete " + tree.root() + "a");
    EXPECT_EQ(rows(), "a b");
    EXPECT_EQ(onDisk({"a", "b"}), "a b");
    EXPECT_EQ(window.stbPanel1->text(), "Ready");
    // Lets the held removal finish only after the rows and files have been checked.
    gate->open();
}

} // namespace
