/*
 * Checks that the main window loads its options from the settings path given to its constructor
 * and writes them back with SaveSettings. Each test gets a fresh temporary path. optionsOf() reads
 * the seven values straight off the controls, so results are compared as the user would see them.
 */
#include "window/frmApp.h"

#include "support/TempTree.h"
#include "window/SettingsFile.h"

#include <QCheckBox>
#include <QFile>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The options as the window's controls hold them.
settings::Options optionsOf(const frmApp& w) {
    // The order must match settings::Options: the four checkboxes, then the size, names and CPU
    // sliders.
    return {w.chkSubfolders->isChecked() ? 1 : 0,
            w.chkFcontent->isChecked() ? 1 : 0,
            w.chkFnames->isChecked() ? 1 : 0,
            w.chkFsize->isChecked() ? 1 : 0,
            w.sldFsize->value(),
            w.sldFnames->value(),
            w.sldCPU->value()};
}

class WindowSettings : public ::testing::Test {
protected:
    TempTree tree;
    QString path = QString::fromStdString(tree.root() + "settings.qzt");
};

TEST_F(WindowSettings, SavedOptionsComeBackAtTheNextStart) {
    {
        // first is destroyed at the closing brace, so the second window starts from the file
        // alone.
        frmApp first(path);
        first.chkSubfolders->setChecked(true);
        first.chkFsize->setChecked(true);
        first.sldFsize->setValue(250);
        first.sldFnames->setValue(80);
        first.sldCPU->setValue(35);
        first.SaveSettings();
    }
    const settings::Options expected{1, 0, 0, 1, 250, 80, 35};
    EXPECT_EQ(contentOf(path), settings::SerializeSettings(expected));
    frmApp second(path);
    EXPECT_EQ(optionsOf(second), expected);
}

TEST_F(WindowSettings, FirstStartUsesDefaultsAndWritesTheDefaultFile) {
    frmApp window(path);
    EXPECT_EQ(optionsOf(window), settings::Options{});
    window.SaveSettings();
    EXPECT_EQ(contentOf(path).size(), 168);
}

// e=5000 and f=-3 are refused and keep 0 and 100, while g=50 is within range and taken.
TEST_F(WindowSettings, AValueTheControlCannotTakeKeepsItsDefault) {
    writeFile(path, "a=1\nb=1\nc=1\nd=1\ne=5000\nf=-3\ng=50\n");
    frmApp window(path);
    EXPECT_EQ(optionsOf(window), (settings::Options{1, 1, 1, 1, 0, 100, 50}));
}

// A folder at the path reads as no file, and saving leaves the folder and its content in place.
TEST_F(WindowSettings, AFolderOfThatNameCountsAsNoFile) {
    tree.file("settings.qzt/inner", "a=1\n");
    frmApp window(path);
    EXPECT_EQ(optionsOf(window), settings::Options{});
    window.SaveSettings();
    EXPECT_TRUE(QFile::exists(path + "/inner"));
}

// plain is a regular file, so nothing can be created under it. SaveSettings must neither fail
// loudly nor change plain's content x.
TEST_F(WindowSettings, UnwritablePlaceIsSkippedSilently) {
    tree.file("plain");
    const QString blocked = QString::fromStdString(tree.root() + "plain/settings.qzt");
    frmApp window(blocked);
    window.SaveSettings();
    EXPECT_EQ(contentOf(QString::fromStdString(tree.root() + "plain")), "x");
}

TEST_F(WindowSettings, WithoutAGivenPathTheUsualPlaceIsUsed) {
    frmApp window;
    EXPECT_EQ(window.settingsPath(), settings::settingsFileLocation());
}

} // namespace
