#pragma once
#include <QFileIconProvider>
#include <QIcon>
#include <QMimeDatabase>
#include <string>
#include <string_view>
#include <unordered_map>

// The small icon of a result row's file, from the desktop's icon theme.
class FileIconSource {
public:
    FileIconSource();
    // A null icon when the file cannot be found; that answer is never kept for its type.
    QIcon icon(const std::string& path);

private:
    struct BytesHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>{}(bytes); }
    };

    QIcon lookUp(const std::string& path);
    QIcon iconOfType(const QString& name);

    QFileIconProvider provider_;
    QMimeDatabase mimeTypes_;
    // Files of one suffix share their icon, so a long list asks the theme once per kind; the key is
    // the suffix's own bytes, so a row of a known kind costs no conversion.
    std::unordered_map<std::string, QIcon, BytesHash, std::equal_to<>> bySuffix_;
};
