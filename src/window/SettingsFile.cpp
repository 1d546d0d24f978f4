/*
 * Reads and writes the options file. A fixed table gives each option its label, its field and its
 * range; serializing walks the table writing label=value lines, and parsing walks it again, taking
 * successive "=" signs in the same order. Separate helpers find the file's place, read a bounded
 * start of a regular file and write through platform::replaceFile.
 */
#include "window/SettingsFile.h"

#include "platform/FileSystem.h"
#include "platform/NativePath.h"
#include "platform/ReplaceFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <array>

namespace settings {
namespace {

// One option: its label as written, a pointer to its field in Options, and the inclusive range a
// parsed value must lie in; a max of 2 marks a check box.
struct Entry {
    const char* label;
    int Options::*value;
    int min;
    int max;
};

// File order; each label is padded to 13 characters so every "=" stands in column 14.
constexpr std::array<Entry, 7> kEntries = {{
    {"chkSubfolders", &Options::chkSubfolders, 0, 2},
    {"chkFcontent  ", &Options::chkFcontent, 0, 2},
    {"chkFnames    ", &Options::chkFnames, 0, 2},
    {"chkFsize     ", &Options::chkFsize, 0, 2},
    {"sldFsize     ", &Options::sldFsize, 0, 1000},
    {"sldFnames    ", &Options::sldFnames, 0, 100},
    {"sldCPU       ", &Options::sldCPU, 0, 100},
}};

// A file larger than this is not a settings file; only its start is read.
constexpr qint64 kMaxReadBytes = 1 << 20;

bool isCheckBox(const Entry& entry) {
    return entry.max == 2;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The whole number in a value text, or nothing when the text holds anything else.
std::optional<qint64> wholeNumber(QByteArrayView text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    // At most twelve digits keeps the number far below qint64's limit, so the loop cannot
    // overflow; an empty or all-blank value is rejected.
    if (first == last || last - first > 12) return std::nullopt;
    qint64 number = 0;
    for (qsizetype i = first; i < last; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        number = number * 10 + (text[i] - '0');
    }
    return number;
}

} // namespace

QByteArray SerializeSettings(const Options& options) {
    QByteArray text = "Do not mess with this file\r\n\r\n[Options]\r\n\r\n";
    for (const Entry& entry : kEntries) {
        int value = options.*entry.value;
        // The check boxes are two-state: anything ticked is written as 1.
        if (isCheckBox(entry)) value = value != 0 ? 1 : 0;
        text += entry.label;
        text += '=';
        text += QByteArray::number(value);
        text += "\r\n";
    }
    text += "\r\n";
    return text;
}

Options ParseSettings(const QByteArray& text, Options defaults) {
    Options options = defaults;
    qsizetype from = 0;
    for (const Entry& entry : kEntries) {
        // Searching from just past the previous "=" ties each option to its position, not its
        // label: a text with only three "=" fills the first three options and leaves the rest at
        // their defaults.
        const qsizetype equals = text.indexOf('=', from);
        if (equals < 0) break;
        from = equals + 1;
        const qsizetype lineEnd = text.indexOf('\n', from);
        // A value with no line feed behind it may have been cut short.
        if (lineEnd < 0) break;
        const auto number = wholeNumber(QByteArrayView(text).sliced(from, lineEnd - from));
        // An out-of-range value, such as sldFnames=150 or a check box of 3, is skipped with
        // continue, so the next option still reads the next "=".
        if (!number || *number < entry.min || *number > entry.max) continue;
        // A grey tick counts as ticked.
        options.*entry.value = isCheckBox(entry) ? (*number != 0 ? 1 : 0) : static_cast<int>(*number);
    }
    return options;
}

QString settingsFileLocation() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QFileInfo folder(programFolder);
    if (!programFolder.isEmpty() && folder.isDir() && folder.isWritable())
        return QDir(programFolder).filePath(kSettingsFileName);
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QDir(userFolder).filePath(kSettingsFileName);
}

std::optional<QByteArray> readSettingsFile(const QString& path) {
    const std::string native = platform::nativePath(path);
    const std::string_view name = platform::nameOf(native);
    const auto status = platform::pathStatus(native);
    // A name starting with a dot, a path that cannot be examined or a folder gives nothing.
    if (name.empty() || name.front() == '.' || !status || status->folder) return std::nullopt;
    const platform::ReadOnlyFile file(native);
    if (!file.isOpen()) return std::nullopt;
    // The buffer is the file's length capped at 1 MiB and is then cut to what readAt returned, so
    // a short read gives a shorter text rather than trailing zeros.
    QByteArray text(static_cast<qsizetype>(std::min<qint64>(file.length(), kMaxReadBytes)), '\0');
    text.resize(static_cast<qsizetype>(file.readAt(0, text.data(), static_cast<size_t>(text.size()))));
    return text;
}

bool writeSettingsFile(const QString& path, const QByteArray& text) {
    // Makes the folder first, since the user's configuration folder may not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return platform::replaceFile(platform::nativePath(path),
                                 std::string_view(text.constData(), static_cast<size_t>(text.size())));
}

} // namespace settings
