/*
 * Tests the settings file at three levels. SerializeSettings and ParseSettings convert Options to
 * and from text, readSettingsFile and writeSettingsFile move that text to and from disk, and
 * settingsFileLocation names the usual path. The default serialisation must match kDefaultFile
 * byte for byte. Parsing takes values by their order among '=' signs rather than by label, and
 * malformed or out-of-range values keep their defaults. The save cases build an app/ folder beside
 * an outside/ folder and check what a write leaves in each.
 */
#include "window/SettingsFile.h"

#include "support/TempTree.h"

#include <algorithm>
#include <dirent.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using settings::Options;

namespace {

// The exact default file uses CR LF line ends and labels padded so each '=' lines up. The seven
// values come in Options order: chkSubfolders, chkFcontent, chkFnames, chkFsize, sldFsize,
// sldFnames, sldCPU.
const QByteArray kDefaultFile = "Do not mess with this file\r\n"
                                "\r\n"
                                "[Options]\r\n"
                                "\r\n"
                                "chkSubfolders=0\r\n"
                                "chkFcontent  =0\r\n"
                                "chkFnames    =0\r\n"
                                "chkFsize     =0\r\n"
                                "sldFsize     =0\r\n"
                                "sldFnames    =100\r\n"
                                "sldCPU       =100\r\n"
                                "\r\n";

// Differs from the defaults in five fields. Used for the round trip and as the expected result of
// the parse cases built on kSampleValues.
Options sample() {
    Options o;
    o.chkSubfolders = 1;
    o.chkFnames = 1;
    o.sldFsize = 250;
    o.sldFnames = 80;
    o.sldCPU = 35;
    return o;
}

TEST(SettingsFileTest, DefaultsGiveTheExactFile) {
    const QByteArray text = settings::SerializeSettings(Options{});
    EXPECT_EQ(text.size(), 168);
    EXPECT_EQ(text, kDefaultFile);
}

// Only the first value changes from 0 to 1, so the file equals the default with that one byte
// replaced.
TEST(SettingsFileTest, TickingOneBoxChangesOneByte) {
    Options ticked;
    ticked.chkSubfolders = 1;
    QByteArray expected = kDefaultFile;
    expected.replace("chkSubfolders=0", "chkSubfolders=1");
    EXPECT_EQ(settings::SerializeSettings(ticked), expected);
}

TEST(SettingsFileTest, RoundTrip) {
    EXPECT_EQ(settings::ParseSettings(settings::SerializeSettings(sample())), sample());
}

struct ParseCase {
    const char* name;
    QByteArray text;
    Options expected;
};

// Returns base with one field, chosen by member pointer, set to value. Nesting calls sets several
// fields, as in FewerThanSevenSigns.
Options with(int Options::*field, int value, Options base = {}) {
    base.*field = value;
    return base;
}

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.name;
}

class SettingsParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(SettingsParseTest, LoadsByPosition) {
    EXPECT_EQ(settings::ParseSettings(GetParam().text), GetParam().expected);
}

// The seven value lines of a full file in their usual order, holding sample()'s values.
const QByteArray kSampleValues =
    "chkSubfolders=1\r\nchkFcontent  =0\r\nchkFnames    =1\r\nchkFsize     =0\r\n"
    "sldFsize     =250\r\nsldFnames    =80\r\nsldCPU       =35\r\n";

// The k-th '=' sign supplies the k-th field whatever its label, so swapped lines load by position.
// With "a==1", the empty value between the first two signs keeps 0, every later value moves one
// field along, and the eighth sign is ignored. Blanks around a value are allowed, and a checkbox
// value of 2 counts as ticked. Values out of range, too large, signed, fractional, empty or not
// decimal keep their defaults. A last value with no line end after it is also not taken: cut to
// "sldCPU       =3", the field keeps 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsParseTest,
    ::testing::Values(
        ParseCase{"FullFile", "Do not mess with this file\r\n\r\n[Options]\r\n\r\n" + kSampleValues + "\r\n",
                  sample()},
        ParseCase{"NoHeaderLines", kSampleValues, sample()},
        ParseCase{"LabelsWithoutBlanks",
                  "chkSubfolders=1\nchkFcontent=0\nchkFnames=1\nchkFsize=0\nsldFsize=250\nsldFnames="
                  "80\nsldCPU=35\n",
                  sample()},
        ParseCase{"LineFeedsAlone", QByteArray(kSampleValues).replace("\r\n", "\n"), sample()},
        ParseCase{"BlanksAroundValue", "a= 1 \r\nb=0\r\nc=0\r\nd=0\r\ne=0\r\nf=100\r\ng=100\r\n",
                  with(&Options::chkSubfolders, 1)},
        ParseCase{"SwappedLinesLoadByPosition",
                  "sldFsize     =1\r\nchkFcontent  =0\r\nchkFnames    =0\r\nchkFsize     =0\r\n"
                  "chkSubfolders=0\r\nsldFnames    =100\r\nsldCPU       =100\r\n",
                  with(&Options::chkSubfolders, 1)},
        ParseCase{"GreyTickCountsAsTicked", "a=2\nb=0\nc=0\nd=0\ne=0\nf=100\ng=100\n",
                  with(&Options::chkSubfolders, 1)},
        ParseCase{"EmptyFile", "", Options{}},
        ParseCase{"Garbage", QByteArray("\x00\xff\xfe=\x01\x02\n==\n\r\r", 12), Options{}},
        ParseCase{
            "FewerThanSevenSigns", "a=1\nb=1\nc=1\n",
            with(&Options::chkFnames, 1, with(&Options::chkFcontent, 1, with(&Options::chkSubfolders, 1)))},
        ParseCase{"CutShortKeepsTheLastDefault",
                  QByteArray(kSampleValues).left(kSampleValues.indexOf("sldCPU") + 15),
                  with(&Options::sldCPU, 100, sample())},
        ParseCase{"CutBeforeLastSign", QByteArray(kSampleValues).left(kSampleValues.indexOf("sldCPU")),
                  with(&Options::sldCPU, 100, sample())},
        ParseCase{"HugeValues", "a=99999999999999999999999\nb=1\nc=0\nd=0\ne=4294967296\nf=100\ng=100\n",
                  with(&Options::chkFcontent, 1)},
        ParseCase{"OutOfRange", "a=3\nb=0\nc=0\nd=0\ne=1001\nf=101\ng=200\n", Options{}},
        ParseCase{"UpperBounds", "a=1\nb=1\nc=1\nd=1\ne=1000\nf=0\ng=0\n", Options{1, 1, 1, 1, 1000, 0, 0}},
        ParseCase{"NotWholeNumbers", "a=-1\nb=1.5\nc=\nd=x\ne=1 0\nf=+5\ng=0x10\n", Options{}},
        ParseCase{"EqualsInsideValueShiftsTheRest", "a==1\nb=0\nc=0\nd=0\ne=0\nf=100\ng=100\n",
                  Options{0, 1, 0, 0, 0, 0, 100}}),
    [](const auto& test) { return std::string(test.param.name); });

// A missing entry, a folder with the name and a hidden file that holds text all read as absent.
TEST(SettingsFileTest, MissingFolderOrHiddenCountsAsAbsent) {
    TempTree tree;
    EXPECT_FALSE(settings::readSettingsFile(QString::fromStdString(tree.root() + "settings.qzt")));
    tree.folder("settings.qzt");
    EXPECT_FALSE(settings::readSettingsFile(QString::fromStdString(tree.root() + "settings.qzt")));
    tree.file("sub/.settings.qzt", "a=1\n");
    EXPECT_FALSE(settings::readSettingsFile(QString::fromStdString(tree.root() + "sub/.settings.qzt")));
}

// Only the exact-case name is found: with Settings.QZT present, settings.qzt still reads as
// absent.
TEST(SettingsFileTest, NameIsCaseSensitive) {
    TempTree tree;
    tree.file("Settings.QZT", kDefaultFile);
    EXPECT_FALSE(settings::readSettingsFile(QString::fromStdString(tree.root() + "settings.qzt")));
}

// Reading back must give exactly the new bytes, with nothing of the old content left.
TEST(SettingsFileTest, WriteReplacesTheOldFile) {
    TempTree tree;
    const QString path = QString::fromStdString(tree.file("settings.qzt", "old content that is longer"));
    ASSERT_TRUE(settings::writeSettingsFile(path, kDefaultFile));
    EXPECT_EQ(settings::readSettingsFile(path).value_or(""), kDefaultFile);
}

// Two missing levels of parent folders are created by the write.
TEST(SettingsFileTest, WriteCreatesTheFolder) {
    TempTree tree;
    const QString path = QString::fromStdString(tree.root() + "config/zembrel/settings.qzt");
    ASSERT_TRUE(settings::writeSettingsFile(path, kDefaultFile));
    EXPECT_EQ(settings::readSettingsFile(path).value_or(""), kDefaultFile);
}

// Every name in a folder, hidden ones included, in byte order.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    // A folder that cannot be opened gives an empty list instead of a failure.
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir))
            if (std::string_view(entry->d_name) != "." && std::string_view(entry->d_name) != "..")
                names.emplace_back(entry->d_name);
        closedir(dir);
    }
    // Sorting makes the comparison independent of readdir's order.
    std::sort(names.begin(), names.end());
    return names;
}

// Type bits of the entry itself, not of a link's target (lstat), or 0 when nothing is there; this
// tells a link from a regular file after a save.
mode_t kindAt(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

// What stands at the file's name, or beside it, when the settings are saved into app/; outside/
// holds one file that no save may touch.
struct SaveCase {
    const char* name;
    // Builds what stands at or beside app/settings.qzt before the save.
    std::function<void(TempTree&, const std::string& app)> put;
    // Whether writeSettingsFile must report success.
    bool saved;
    // Every name app/ must hold afterwards, sorted, hidden ones included.
    std::vector<std::string> appAfter;
};

void PrintTo(const SaveCase& c, std::ostream* out) {
    *out << c.name;
}

class SettingsSaveTest : public ::testing::TestWithParam<SaveCase> {};

// After any save, outside/ must still hold only victim with "keep" inside, so a link at the name
// is replaced rather than written through.
TEST_P(SettingsSaveTest, WritesOnlyItsOwnFolderAndNeverThroughALink) {
    const SaveCase& c = GetParam();
    TempTree tree;
    tree.file("outside/victim", "keep");
    const std::string app = tree.folder("app");
    const std::string path = app + "settings.qzt";
    c.put(tree, app);
    // Taken before the save, so a refused save can be checked for leaving the entry's kind
    // unchanged.
    const mode_t kindBefore = kindAt(path);

    EXPECT_EQ(settings::writeSettingsFile(QString::fromStdString(path), kDefaultFile), c.saved);

    EXPECT_EQ(namesIn(tree.root() + "outside"), std::vector<std::string>{"victim"});
    EXPECT_EQ(settings::readSettingsFile(QString::fromStdString(tree.root() + "outside/victim")).value_or(""),
              "keep");
    EXPECT_EQ(namesIn(app), c.appAfter);
    if (c.saved) {
        EXPECT_EQ(kindAt(path), mode_t{S_IFREG});
        EXPECT_EQ(settings::readSettingsFile(QString::fromStdString(path)).value_or(""), kDefaultFile);
    } else {
        EXPECT_EQ(kindAt(path), kindBefore);
    }
}

// symlink stores the target as given, so "../outside/..." resolves relative to app/.
void linkAt(const std::string& path, const char* target) {
    ASSERT_EQ(symlink(target, path.c_str()), 0);
}

// A link to a file, to nothing or to a folder is replaced by a regular file, and outside/ is left
// alone. A folder or FIFO at the name makes the save fail and stays as it was. Of the leftovers,
// the two with a hex suffix are removed, even the one that is a link, while
// .settings.qzt.save-notes is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsSaveTest,
    ::testing::Values(
        SaveCase{"NoFileYet", [](TempTree&, const std::string&) {}, true, {"settings.qzt"}},
        SaveCase{"LinkToAFileElsewhere",
                 [](TempTree&, const std::string& app) { linkAt(app + "settings.qzt", "../outside/victim"); },
                 true,
                 {"settings.qzt"}},
        SaveCase{
            "DanglingLink",
            [](TempTree&, const std::string& app) { linkAt(app + "settings.qzt", "../outside/created"); },
            true,
            {"settings.qzt"}},
        SaveCase{"LinkToAFolderElsewhere",
                 [](TempTree&, const std::string& app) { linkAt(app + "settings.qzt", "../outside"); },
                 true,
                 {"settings.qzt"}},
        SaveCase{"FolderIsLeftAlone",
                 [](TempTree& tree, const std::string&) { tree.file("app/settings.qzt/keep", "x"); },
                 false,
                 {"settings.qzt"}},
        SaveCase{"FifoIsLeftAlone",
                 [](TempTree&, const std::string& app) {
                     ASSERT_EQ(mkfifo((app + "settings.qzt").c_str(), 0600), 0);
                 },
                 false,
                 {"settings.qzt"}},
        SaveCase{"TemporariesOfAKilledSaveAreRemoved",
                 [](TempTree& tree, const std::string& app) {
                     tree.file("app/.settings.qzt.save-0123abcd", "half");
                     linkAt(app + ".settings.qzt.save-89abcdef", "../outside/victim");
                     tree.file("app/.settings.qzt.save-notes", "a file of the user's");
                 },
                 true,
                 {".settings.qzt.save-notes", "settings.qzt"}}),
    [](const auto& test) { return std::string(test.param.name); });

// Replacing keeps the old file's mode bits, 0640 here, as read back through stat.
TEST(SettingsFileTest, ReplacingKeepsTheFilesPermissions) {
    TempTree tree;
    const std::string path = tree.file("settings.qzt", "old");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(settings::writeSettingsFile(QString::fromStdString(path), kDefaultFile));
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// Only the ending of the path is checked, so the test holds wherever the folder lies.
TEST(SettingsFileTest, LocationIsNamedSettingsQzt) {
    EXPECT_TRUE(settings::settingsFileLocation().endsWith("/settings.qzt"));
}

} // namespace
