#pragma once
#include <QAbstractTableModel>
#include <QIcon>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace results {

// Group colors as the program stores them: 0x00BBGGRR.
enum class GroupColor : std::uint32_t { Brown = 0x004080, DarkGrey = 0x404040 };

// The values a result row is made of; its four column texts are derived from them.
struct ResultRow {
    std::string path;
    std::int64_t size = 0;
    int namePercent = 0;
    bool sizeMatch = false;
    bool contentMatch = false;
};

// Works out a name percentage from the names of a pair, the earlier file's first.
using PercentOfNames = int (*)(std::string_view first, std::string_view second);

// The names a row's percentage comes from, for a pass that leaves the working out to the first time
// the row is read: of a pass's rows, few are ever shown.
struct PercentLater {
    std::string_view first;
    std::string_view second;
    PercentOfNames percentOf = nullptr;
};

// A row's values besides its path.
struct RowValues {
    std::int64_t size = 0;
    int namePercent = 0;
    bool sizeMatch = false;
    bool contentMatch = false;
    // When given to a row being added, namePercent is worked out from it instead.
    PercentLater later{};
};

// A path as its folder, up to and including the last separator, and the name after it; the
// comparison hands its files over this way, so no path is put together for a row.
struct PathParts {
    std::string_view folder;
    std::string_view name;
};

PathParts splitPath(std::string_view path);
// Whether the two name one path, however each is split.
bool samePath(const PathParts& a, const PathParts& b);

// The results list: one row per duplicate file, addressed by 1-based position like the list
// control it stands for. Columns: "Path\File", "Size", "Match Name", "Match Size", "Match Content".
class ResultsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Hands over a row's icon that was not known at once; called on the window's thread, never from
    // inside the provider.
    using IconAnswer = std::function<void(const QIcon& icon)>;
    // A file's icon when it is known at once; else nothing, and the icon comes through `later`
    // once the disk has answered, the row showing none meanwhile.
    using IconProvider = std::function<std::optional<QIcon>(const std::string& path, IconAnswer later)>;
    // A row as long as it is listed; it names the row wherever later inserts move it.
    using RowId = std::uint32_t;
    static constexpr RowId kNoRow = 0xFFFFFFFFu;
    // A folder's number among the rows' folders, or no number.
    using FolderNumber = std::uint32_t;
    static constexpr FolderNumber kNoFolder = 0xFFFFFFFFu;

    explicit ResultsModel(QObject* parent = nullptr);
    ~ResultsModel() override;

    void setIconProvider(IconProvider provider);

    // Position of the row whose path equals this one exactly, or -1.
    std::int64_t FindResultRow(std::string_view path) const;
    // Adds the file's icon to the icon list under its path, for the next AddResultRow; an icon that
    // comes later goes to that row if it is still listed then.
    void FileIconIndex(const std::string& path);
    // Inserts a row at a 1-based position; one past the last row appends.
    void AddResultRow(std::int64_t position, GroupColor color, ResultRow row);

    // The same three steps for a pass that adds many rows: the row of a path, or kNoRow.
    RowId findRow(const PathParts& path) const;
    GroupColor colorOf(RowId row) const;
    void FileIconIndex(const PathParts& path);
    // The folder's number, kept until the list is emptied; a pass adding many rows of one folder
    // hands it to addRowAbove instead of the folder being looked up for each row.
    FolderNumber folderNumber(std::string_view folder);
    // Names of rows added from now on that lie in `names` are kept there instead of copied; the list
    // holds on to the buffer until it is emptied.
    void lendNames(std::shared_ptr<const std::string> names);
    // Inserts a row just above a listed row, or appends it when `below` is kNoRow; returns the new
    // row, or kNoRow when the list is full. A folder number given must be that of path.folder.
    RowId addRowAbove(RowId below, GroupColor color, const PathParts& path, const RowValues& values,
                      FolderNumber folder = kNoFolder);
    // Shows pending rows first, so the views remove the row they know.
    void removeResultRow(std::int64_t position);
    // Empties the rows and the icon list.
    void clearResults();
    // How many times the list was emptied: folder numbers stay good while this stays the same.
    std::uint64_t emptyings() const;

    // Between beginBatch and endBatch the views hear of added rows only at publish(), so a pass
    // pays one notification per yield instead of one per row; count, row and FindResultRow see
    // every row at once. The views' selection and current row stay on the same files.
    void beginBatch();
    void publish();
    void endBatch();

    std::int64_t count() const;
    ResultRow row(std::int64_t position) const;
    GroupColor rowColor(std::int64_t position) const;
    // The five column texts of a row, in column order.
    QStringList rowTexts(std::int64_t position) const;
    // The icon the row shows; a null icon when its file had none.
    QIcon rowIcon(std::int64_t position) const;
    // Distinct icons held by the icon list.
    std::size_t iconCount() const;

    // The rows the views have been told of.
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // The tree view asks for every row's index at each layout; this skips two virtual calls.
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void iconArrived(std::uint64_t ticket, const QIcon& icon);
    RowId insertAt(std::size_t index, GroupColor color, const PathParts& path, const RowValues& values,
                   FolderNumber folder = kNoFolder);

    struct Impl;
    std::unique_ptr<Impl> d;
};

// "1234567" -> "1,234,567"; a leading "-" stays in front of the grouped digits.
QString FormatByteCount(const QString& digits);

QColor toQColor(GroupColor color);

} // namespace results
