#include "results/ResultsModel.h"
#include "window/FileIconSource.h"
#include "window/frmApp.h"

#include "support/HookedFileSystem.h"
#include "support/TempTree.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <atomic>
#include <gtest/gtest.h>

namespace {

// The icon a source gives for a path, waiting for the disk's answer when it is not known at once.
QIcon iconOf(FileIconSource& icons, const std::string& path) {
    std::optional<QIcon> answer;
    if (const std::optional<QIcon> now = icons.icon(path, [&](const QIcon& icon) { answer = icon; }))
        return *now;
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 3000)) << path;
    return answer.value_or(QIcon());
}

TEST(FileIconSource, AFileThatCannotBeFoundHasNoIconAndLeavesItsTypesIconAlone) {
    TempTree tree;
    FileIconSource icons;
    EXPECT_TRUE(iconOf(icons, tree.root() + "gone.bin").isNull());
    EXPECT_FALSE(iconOf(icons, tree.file("here.bin")).isNull());
}

// The name's text form names no file: the icon is found by the path's own bytes.
TEST(FileIconSource, ANameThatIsNotUtf8GetsTheIconOfItsTypeAndSparesTheOthers) {
    TempTree tree;
    FileIconSource icons;
    EXPECT_TRUE(iconOf(icons, tree.root() + "gone\xe9.bin").isNull());
    EXPECT_FALSE(iconOf(icons, tree.file("caf\xe9.bin")).isNull());
    EXPECT_FALSE(iconOf(icons, tree.file("plain.bin")).isNull());
}

// A row's icon is its type's icon in the desktop's theme, the type told by the name or, where the
// name leaves it open, by the first bytes; a type without icons gets the theme's plain file icon.
TEST(FileIconSource, AFileShowsTheThemesIconOfItsType) {
    const QStringList pathsBefore = QIcon::themeSearchPaths();
    const QString themeBefore = QIcon::themeName();
    QIcon::setThemeSearchPaths(QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons",
                                                         QStandardPaths::LocateDirectory));
    QIcon::setThemeName(QStringLiteral("Adwaita"));
    if (!QIcon::hasThemeIcon("text-x-script")) GTEST_SKIP() << "no desktop icon theme installed";
    TempTree tree;
    const struct {
        const char* name;
        QByteArray bytes;
        const char* icon;
    } files[] = {
        {"notes.txt", "text", "text-x-generic"},          {"page.html", "<html></html>", "text-html"},
        {"script", "#!/bin/sh\necho\n", "text-x-script"}, {"picture.png", "\x89PNG\r\n", "image-x-generic"},
        {"odd.zzqq", "#!/bin/sh\n", "text-x-script"},     {"empty", "", "application-x-generic"}};
    for (const auto& file : files) {
        FileIconSource icons;
        EXPECT_EQ(iconOf(icons, tree.file(file.name, file.bytes)).name().toStdString(), file.icon)
            << file.name;
    }
    QIcon::setThemeName(themeBefore);
    QIcon::setThemeSearchPaths(pathsBefore);
}

// Calls of the icon lookups go through the file system in use, which a test can hold.
class HeldLookup : public ::testing::Test {
protected:
    HeldLookup() : use(calls) {
        calls->before = [this](HookedFileSystem::Call call, const std::string&) {
            if (call == HookedFileSystem::Call::OpenRoot) ++opened;
            gate->wait();
        };
    }
    ~HeldLookup() override { gate->open(); }

    TempTree tree;
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    std::atomic<int> opened = 0;
    std::shared_ptr<HookedFileSystem> calls = std::make_shared<HookedFileSystem>();
    platform::UseFileSystem use;
};

// Rows of one folder and suffix share one look at the disk, and once answered the suffix's icon
// comes at once.
TEST_F(HeldLookup, TheWindowGoesOnAndRowsOfOneKindShareOneAnswer) {
    FileIconSource icons;
    std::vector<QIcon> answers;
    QElapsedTimer took;
    took.start();
    for (const char* name : {"a.txt", "b.txt"})
        EXPECT_FALSE(icons.icon(tree.file(name), [&](const QIcon& icon) { answers.push_back(icon); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->reached(); }, 3000));
    EXPECT_LT(took.elapsed(), 100);
    QTest::qWait(50);
    EXPECT_TRUE(answers.empty());
    gate->open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 2; }, 3000));
    EXPECT_FALSE(answers[0].isNull());
    EXPECT_EQ(answers[1].cacheKey(), answers[0].cacheKey());
    EXPECT_EQ(opened, 1);
    const std::optional<QIcon> known =
        icons.icon(tree.file("sub/c.txt"), [](const QIcon&) { ADD_FAILURE(); });
    ASSERT_TRUE(known);
    EXPECT_EQ(known->cacheKey(), answers[0].cacheKey());
    EXPECT_EQ(opened, 1);
}

// Files of one kind in more folders than are looked at at once: the first answer serves those that
// still wait their turn.
TEST_F(HeldLookup, LooksWaitingTheirTurnTakeTheIconOnceTheirKindIsKnown) {
    FileIconSource icons;
    int answered = 0;
    for (int folder = 0; folder < 6; ++folder)
        EXPECT_FALSE(icons.icon(tree.file("d" + std::to_string(folder) + "/x.txt"), [&](const QIcon& icon) {
            EXPECT_FALSE(icon.isNull());
            ++answered;
        }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->reached(); }, 3000));
    gate->open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered == 6; }, 3000));
    EXPECT_LE(opened, 4);
}

// A disk that does not answer holds a few looks at a time, not one worker per row; a look left
// unanswered for long makes room for the next ones, which may find a disk that answers.
TEST_F(HeldLookup, FewLooksAtATimeAndOnesLeftUnansweredMakeRoom) {
    FileIconSource icons;
    int answered = 0;
    for (int kind = 0; kind < 10; ++kind)
        EXPECT_FALSE(icons.icon(tree.file("f.k" + std::to_string(kind)), [&](const QIcon&) { ++answered; }));
    QTest::qWait(300);
    EXPECT_EQ(opened, 4);
    QTest::qWait(2200);
    EXPECT_EQ(opened, 8);
    gate->open();
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered == 10; }, 3000));
}

// A disk that never answers a read stops its own looks once it has left enough unanswered, and no
// others: rows on a disk that answers still get their icons, their type read meanwhile.
TEST(FileIconSource, ADiskThatNeverAnswersLeavesTheLooksOnOtherDisksGoing) {
    TempTree tree;
    const auto gate = std::make_shared<Gate>();
    const auto calls = std::make_shared<HookedFileSystem>();
    std::atomic<int> deadReads = 0;
    calls->before = [&deadReads, gate](HookedFileSystem::Call call, const std::string& what) {
        if (call != HookedFileSystem::Call::Read || what.find("/dead") == std::string::npos) return;
        ++deadReads;
        gate->wait();
    };
    const platform::UseFileSystem use(calls);
    FileIconSource icons(
        [](std::string_view folder) {
            return std::string(folder.find("/dead") != std::string_view::npos ? "dead" : "live");
        },
        std::chrono::milliseconds(20));
    for (int kind = 0; kind < 30; ++kind)
        EXPECT_FALSE(icons.icon(tree.file("dead/f.k" + std::to_string(kind)), [](const QIcon&) {}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return deadReads >= 12; }, 3000));
    for (int kind = 0; kind < 3; ++kind)
        EXPECT_FALSE(iconOf(icons, tree.file("live/g.j" + std::to_string(kind))).isNull()) << kind;
    QTest::qWait(100);
    EXPECT_EQ(deadReads, 12);
    gate->open();
}

// A worker still in a call when the source goes finds nothing of it when the call returns.
TEST_F(HeldLookup, AnAnswerAfterTheSourceIsGoneIsDropped) {
    auto icons = std::make_unique<FileIconSource>();
    bool answered = false;
    EXPECT_FALSE(icons->icon(tree.file("a.txt"), [&](const QIcon&) { answered = true; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->reached(); }, 3000));
    icons.reset();
    gate->open();
    QTest::qWait(100);
    EXPECT_FALSE(answered);
}

class RowIcons : public ::testing::Test {
protected:
    RowIcons() : window(QString::fromStdString(settings.root() + "settings.qzt")) {}

    void search(const std::string& folder) {
        window.txtSearch->setText(QString::fromLocal8Bit(folder));
        window.chkFcontent->setChecked(true);
        QTest::mouseClick(window.btnSearch, Qt::LeftButton);
    }
    int rowHeight(int row) const {
        return window.ListView1->visualRect(window.ListView1->model()->index(row, 0)).height();
    }
    bool allIconsShown() const {
        for (std::int64_t position = 1; position <= window.resultsModel().count(); ++position)
            if (window.resultsModel().rowIcon(position).isNull()) return false;
        return true;
    }
    void addRow(const std::string& path) {
        results::ResultsModel& model = window.resultsModel();
        model.FileIconIndex(path);
        model.AddResultRow(model.count() + 1, results::GroupColor::DarkGrey, results::ResultRow{path});
    }

    TempTree settings;
    frmApp window;
};

// A Latin-1 name among others of its type, then a second search: every row shows its icon.
TEST_F(RowIcons, EveryRowOfASearchOverANameThatIsNotUtf8HasItsIcon) {
    TempTree latin;
    latin.file("caf\xe9.bin", "same");
    latin.file("cafe.bin", "same");
    TempTree plain;
    plain.file("a.bin", "other");
    plain.file("b.bin", "other");
    for (const TempTree* tree : {&latin, &plain}) {
        search(tree->root());
        ASSERT_EQ(window.resultsModel().count(), 2);
        EXPECT_TRUE(QTest::qWaitFor([&] { return allIconsShown(); }, 3000)) << tree->root();
    }
}

// The list takes every row's height from its first row: one without an icon must not shrink them.
TEST_F(RowIcons, ARowWithoutAnIconIsAsHighAsOneWithAnIcon) {
    TempTree tree;
    const std::string missing = tree.root() + "gone.bin";
    const std::string present = tree.file("here.txt");
    results::ResultsModel& model = window.resultsModel();
    for (const std::string& path : {present, missing})
        addRow(path);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.rowIcon(1).isNull(); }, 3000));
    const int withIcon = rowHeight(0);
    model.clearResults();
    for (const std::string& path : {missing, present})
        addRow(path);
    QTest::qWait(50);
    ASSERT_TRUE(model.rowIcon(1).isNull());
    EXPECT_EQ(rowHeight(0), withIcon);
    EXPECT_EQ(rowHeight(1), withIcon);
}

// Icon lookups whose disk does not answer: the search lists every row and the window keeps its
// turns; the icons show once the disk answers.
TEST_F(RowIcons, AHeldLookupHoldsNeitherTheSearchNorTheWindow) {
    TempTree tree;
    for (const char* name : {"d/a.txt", "d/b.txt", "d/c.bin", "d/e.bin"})
        tree.file(name, "same");
    const std::string held = tree.root() + "d/";
    const auto calls = std::make_shared<HookedFileSystem>();
    const auto gate = holdAt(*calls, HookedFileSystem::Call::OpenRoot, held);
    const platform::UseFileSystem use(calls);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.chkSubfolders->setChecked(true);
    QElapsedTimer sinceTurn;
    qint64 longest = 0;
    QTimer turns;
    QObject::connect(&turns, &QTimer::timeout, &window,
                     [&] { longest = std::max(longest, sinceTurn.restart()); });
    turns.start(10);
    sinceTurn.start();
    search(tree.root());
    EXPECT_EQ(window.resultsModel().count(), 4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->reached(); }, 3000));
    QTest::qWait(200);
    EXPECT_LT(longest, 100);
    EXPECT_TRUE(window.resultsModel().rowIcon(1).isNull());
    QSignalSpy changed(&window.resultsModel(), &QAbstractItemModel::dataChanged);
    gate->open();
    EXPECT_TRUE(QTest::qWaitFor([&] { return allIconsShown(); }, 3000));
    for (const QList<QVariant>& signal : changed)
        EXPECT_EQ(signal[0].toModelIndex(), signal[1].toModelIndex());
}

} // namespace
