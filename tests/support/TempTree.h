#pragma once
#include <QByteArray>
#include <QTemporaryDir>
#include <string>

// A small folder tree built inside a test.
class TempTree {
public:
    TempTree() { dir_.setAutoRemove(true); }
    // Names that are not text defeat QTemporaryDir's own clean-up: remove byte-wise first.
    ~TempTree();
    // The root folder, ending in a separator.
    std::string root() const { return dir_.path().toStdString() + "/"; }
    // Creates a file (and its folders) with the given bytes; relative to the root.
    std::string file(const std::string& relative, const QByteArray& bytes = "x");
    std::string folder(const std::string& relative);

private:
    QTemporaryDir dir_;
};
