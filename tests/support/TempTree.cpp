#include "TempTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

std::string TempTree::file(const std::string& relative, const QByteArray& bytes) {
    const std::string path = root() + relative;
    const QString name = QString::fromStdString(path);
    QDir().mkpath(QFileInfo(name).path());
    QFile out(name);
    if (out.open(QIODevice::WriteOnly)) out.write(bytes);
    return path;
}

std::string TempTree::folder(const std::string& relative) {
    const std::string path = root() + relative;
    QDir().mkpath(QString::fromStdString(path));
    return path.back() == '/' ? path : path + "/";
}
