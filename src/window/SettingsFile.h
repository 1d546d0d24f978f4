#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace settings {

inline const QString kSettingsFileName = QStringLiteral("settings.qzt");

// The seven search options that survive a restart, at their start-up defaults.
struct Options {
    int chkSubfolders = 0;
    int chkFcontent = 0;
    int chkFnames = 0;
    int chkFsize = 0;
    int sldFsize = 0;
    int sldFnames = 100;
    int sldCPU = 100;

    bool operator==(const Options&) const = default;
};

// The file's twelve lines, each ending in CR LF.
QByteArray SerializeSettings(const Options& options);

// Takes the n-th "=" of the text as the value of the n-th option; labels are never compared.
// A value that is missing, not a whole number or out of its control's range keeps its default.
Options ParseSettings(const QByteArray& text, Options defaults = {});

// Where the settings file lives: beside the program when that folder is writable, else in the
// user's configuration folder.
QString settingsFileLocation();

// The file's bytes, or nothing when no regular file of exactly that name is there.
std::optional<QByteArray> readSettingsFile(const QString& path);

// Writes through a temporary file in the same folder renamed over the name, never through a link
// there; false when nothing was saved.
bool writeSettingsFile(const QString& path, const QByteArray& text);

} // namespace settings
