#include "results/ResultsModel.h"

#include "platform/NativePath.h"
#include "results/IconList.h"
#include "results/PathIndex.h"
#include "results/RowOrder.h"
#include "results/RowStore.h"

#include <QBrush>
#include <QFont>
#include <QPointer>
#include <algorithm>
#include <optional>
#include <unordered_map>

namespace results {
namespace {

constexpr int kColumns = 5;
static_assert(ResultsModel::kNoFolder == FolderIds::kNone);
// Row ids are 32-bit and the view counts rows in an int.
constexpr std::size_t kMaxRowIds = 0x7FFFFFFF;

const QString& caption(int column) {
    static const QString captions[kColumns] = {QStringLiteral("Path\\File"), QStringLiteral("Size"),
                                               QStringLiteral("Match Name"), QStringLiteral("Match Size"),
                                               QStringLiteral("Match Content")};
    return captions[column];
}

QString trueFalse(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QVariant alignment(int column) {
    const Qt::Alignment horizontal = column == 0 ? Qt::AlignLeft : Qt::AlignRight;
    return QVariant::fromValue(int(horizontal | Qt::AlignVCenter));
}

// The path index's key: the folder's number and the name's bytes.
std::uint32_t keyHash(std::uint32_t folder, std::string_view name) {
    std::uint64_t hash = std::hash<std::string_view>{}(name) ^ (std::uint64_t{folder} * 0x9E3779B97F4A7C15u);
    hash ^= hash >> 29;
    hash *= 0xBF58476D1CE4E5B9u;
    return static_cast<std::uint32_t>(hash >> 32);
}

bool samePath(const std::string& path, const PathParts& parts) {
    return path.size() == parts.folder.size() + parts.name.size() && path.starts_with(parts.folder) &&
           path.ends_with(parts.name);
}

} // namespace

PathParts splitPath(std::string_view path) {
    return PathParts{platform::folderOf(path), platform::nameOf(path)};
}

bool samePath(const PathParts& a, const PathParts& b) {
    if (a.folder.size() + a.name.size() != b.folder.size() + b.name.size()) return false;
    if (a.folder.size() == b.folder.size()) return a.folder == b.folder && a.name == b.name;
    return (std::string(a.folder) += a.name) == (std::string(b.folder) += b.name);
}

// The rows as stored: each row's values under a row id that never changes, the list order of the
// ids, and an index of the ids by path.
struct ResultsModel::Impl {
    RowStore store;
    RowOrder order;
    PathIndex paths;
    IconList icons;
    // The path and icon that FileIconIndex fetched last, waiting for the row of the same path.
    std::string pendingPath;
    std::uint32_t pendingIcon = IconList::kNoIcon;
    // The icon FileIconIndex is still waiting for, by its ticket; 0 for none.
    std::uint64_t pendingTicket = 0;
    std::uint64_t lastTicket = 0;
    // Listed rows whose icon is still to come, by ticket; a ticket not here is answered to no row.
    std::unordered_map<std::uint64_t, RowId> awaiting;
    // Where a path is put together again when its name holds a separator.
    mutable std::string joined;
    IconProvider provider;
    std::optional<QFont> boldFont;
    std::uint64_t emptyings = 0;

    bool batching = false;
    // Rows the views know of; the rest were added since the last publish.
    std::size_t shown = 0;
    // Row ids from here on were added since the last publish.
    std::uint32_t firstUnshownId = 0;
    // Whether a row added since the last publish stands above a shown one; if not, every new row
    // sits below the shown ones.
    bool insertedAmongShown = false;
    // The list indexes of the rows the views have not been told of, in order; worked out when a
    // view reads rows while some of them stand among the shown ones.
    mutable std::vector<std::size_t> hidden;
    mutable bool hiddenStale = true;
    // While publish tells the views of the hidden rows: how many of them it has told.
    bool announcing = false;
    std::size_t announced = 0;

    void markShown() {
        shown = order.size();
        firstUnshownId = store.size();
        insertedAmongShown = false;
        hiddenStale = true;
    }
    const std::vector<std::size_t>& hiddenIndexes() const {
        if (!hiddenStale) return hidden;
        hidden.clear();
        for (auto id = firstUnshownId; id < store.size(); ++id)
            hidden.push_back(order.indexOf(id));
        std::sort(hidden.begin(), hidden.end());
        hiddenStale = false;
        return hidden;
    }

    // The list index of the row the views know at this row: the hidden rows are skipped. With
    // every hidden row below the shown ones the two are the same.
    std::size_t listIndex(int viewRow) const {
        const auto row = static_cast<std::size_t>(viewRow);
        if (!insertedAmongShown) return row;
        const std::vector<std::size_t>& rows = hiddenIndexes();
        // Hidden row k stands above the row when fewer than row + 1 shown rows precede it.
        std::size_t low = announced;
        std::size_t high = rows.size();
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (rows[middle] - (middle - announced) <= row)
                low = middle + 1;
            else
                high = middle;
        }
        return row + (low - announced);
    }

    bool valid(std::int64_t position) const {
        return position >= 1 && position <= static_cast<std::int64_t>(order.size());
    }
    std::uint32_t idAt(std::int64_t position) const { return order.at(static_cast<size_t>(position - 1)); }

    // The split a full path of the same bytes gets, whatever the caller took for the name.
    PathParts canonical(const PathParts& path) const {
        if (path.name.find(platform::kSeparator) == std::string_view::npos) return path;
        joined.assign(path.folder);
        joined.append(path.name);
        return splitPath(joined);
    }

    // Of the rows of a path, the one standing lowest; with paths unique there is one at most.
    std::uint32_t find(const PathParts& path) const {
        const std::uint32_t folder = store.findFolder(path.folder);
        if (folder == FolderIds::kNone) return kNoRow;
        std::uint32_t found = kNoRow;
        paths.forEachCandidate(keyHash(folder, path.name), [&](std::uint32_t id) {
            if (store.folderId(id) != folder || store.name(id) != path.name) return;
            if (found == kNoRow || order.indexOf(id) > order.indexOf(found)) found = id;
        });
        return found;
    }

    void forgetPendingIcon() {
        pendingPath.clear();
        pendingIcon = IconList::kNoIcon;
        pendingTicket = 0;
    }

    std::uint32_t keep(const PathParts& path, const RowValues& values, GroupColor color,
                       FolderNumber folder) {
        const bool forThisRow = samePath(pendingPath, path);
        const std::uint32_t id =
            store.add(path, values, color, forThisRow ? pendingIcon : IconList::kNoIcon, folder);
        if (forThisRow && pendingTicket != 0) awaiting.emplace(pendingTicket, id);
        forgetPendingIcon();
        paths.insert(keyHash(store.folderId(id), path.name), id);
        return id;
    }

    // Where the views show a listed row, or nothing while they have not been told of it.
    std::optional<int> viewRowOf(RowId id) const {
        if (id >= firstUnshownId) return std::nullopt;
        const std::size_t index = order.indexOf(id);
        if (!insertedAmongShown) return static_cast<int>(index);
        const std::vector<std::size_t>& rows = hiddenIndexes();
        const auto hiddenAbove = std::lower_bound(rows.begin(), rows.end(), index) - rows.begin();
        return static_cast<int>(index - static_cast<std::size_t>(hiddenAbove));
    }

    QString text(std::uint32_t id, int column) const {
        const RowValues values = store.values(id);
        switch (column) {
        case 0:
            return platform::displayPath(store.path(id));
        case 1:
            return FormatByteCount(QString::number(values.size)) + QStringLiteral(" B");
        case 2:
            return QString::number(values.namePercent) + QLatin1Char('%');
        case 3:
            return trueFalse(values.sizeMatch);
        default:
            return trueFalse(values.contentMatch);
        }
    }

    const QFont& font() {
        if (!boldFont) {
            boldFont.emplace();
            boldFont->setBold(true);
        }
        return *boldFont;
    }
};

ResultsModel::ResultsModel(QObject* parent) : QAbstractTableModel(parent), d(std::make_unique<Impl>()) {}
ResultsModel::~ResultsModel() = default;

void ResultsModel::setIconProvider(IconProvider provider) {
    d->provider = std::move(provider);
}

std::int64_t ResultsModel::FindResultRow(std::string_view path) const {
    const RowId found = findRow(splitPath(path));
    return found == kNoRow ? -1 : static_cast<std::int64_t>(d->order.indexOf(found)) + 1;
}

ResultsModel::RowId ResultsModel::findRow(const PathParts& path) const {
    return d->find(d->canonical(path));
}

GroupColor ResultsModel::colorOf(RowId row) const {
    return d->store.color(row);
}

void ResultsModel::FileIconIndex(const std::string& path) {
    FileIconIndex(splitPath(path));
}

void ResultsModel::FileIconIndex(const PathParts& path) {
    d->forgetPendingIcon();
    if (!d->provider) return;
    d->pendingPath.assign(path.folder);
    d->pendingPath.append(path.name);
    const std::uint64_t ticket = ++d->lastTicket;
    const std::optional<QIcon> icon =
        d->provider(d->pendingPath, [model = QPointer<ResultsModel>(this), ticket](const QIcon& answer) {
            if (model) model->iconArrived(ticket, answer);
        });
    if (icon)
        d->pendingIcon = d->icons.add(*icon);
    else
        d->pendingTicket = ticket;
}

// Only the row the ticket was given for takes the icon: a row removed or a list emptied since has
// dropped its ticket.
void ResultsModel::iconArrived(std::uint64_t ticket, const QIcon& icon) {
    if (ticket == d->pendingTicket) {
        d->pendingIcon = d->icons.add(icon);
        d->pendingTicket = 0;
        return;
    }
    const auto found = d->awaiting.find(ticket);
    if (found == d->awaiting.end()) return;
    const RowId row = found->second;
    d->awaiting.erase(found);
    d->store.setIcon(row, d->icons.add(icon));
    const std::optional<int> viewRow = d->viewRowOf(row);
    if (!viewRow) return;
    const QModelIndex shown = createIndex(*viewRow, 0);
    emit dataChanged(shown, shown, {Qt::DecorationRole});
}

void ResultsModel::AddResultRow(std::int64_t position, GroupColor color, ResultRow row) {
    if (position < 1 || position > count() + 1 || d->store.size() >= kMaxRowIds) return;
    insertAt(static_cast<std::size_t>(position - 1), color, splitPath(row.path),
             RowValues{row.size, row.namePercent, row.sizeMatch, row.contentMatch});
}

ResultsModel::FolderNumber ResultsModel::folderNumber(std::string_view folder) {
    return d->store.internFolder(folder);
}

void ResultsModel::lendNames(std::shared_ptr<const std::string> names) {
    d->store.lendNames(std::move(names));
}

ResultsModel::RowId ResultsModel::addRowAbove(RowId below, GroupColor color, const PathParts& path,
                                              const RowValues& values, FolderNumber folder) {
    if (d->store.size() >= kMaxRowIds) return kNoRow;
    const PathParts parts = d->canonical(path);
    // A name holding a separator puts the path in another folder than the one numbered.
    if (parts.folder.size() != path.folder.size()) folder = kNoFolder;
    if (below == kNoRow) return insertAt(d->order.size(), color, parts, values, folder);
    // A batch tells the views where rows stand at publish, so the index is not needed now.
    if (!d->batching) return insertAt(d->order.indexOf(below), color, parts, values, folder);
    const RowId row = d->keep(parts, values, color, folder);
    d->order.insertAbove(below, row);
    d->insertedAmongShown = d->insertedAmongShown || below < d->firstUnshownId;
    d->hiddenStale = true;
    return row;
}

ResultsModel::RowId ResultsModel::insertAt(std::size_t index, GroupColor color, const PathParts& path,
                                           const RowValues& values, FolderNumber folder) {
    if (!d->batching) beginInsertRows(QModelIndex(), static_cast<int>(index), static_cast<int>(index));
    const RowId row = d->keep(path, values, color, folder);
    d->order.insert(index, row);
    if (d->batching) {
        d->insertedAmongShown = d->insertedAmongShown || index < d->shown;
        d->hiddenStale = true;
        return row;
    }
    d->markShown();
    endInsertRows();
    return row;
}

void ResultsModel::removeResultRow(std::int64_t position) {
    if (!d->valid(position)) return;
    publish();
    const int index = static_cast<int>(position - 1);
    beginRemoveRows(QModelIndex(), index, index);
    const std::uint32_t id = d->idAt(position);
    d->paths.erase(keyHash(d->store.folderId(id), d->store.name(id)), id);
    std::erase_if(d->awaiting, [id](const auto& wait) { return wait.second == id; });
    d->order.erase(static_cast<size_t>(index));
    d->markShown();
    endRemoveRows();
}

void ResultsModel::beginBatch() {
    d->batching = true;
}

void ResultsModel::endBatch() {
    publish();
    d->batching = false;
}

// Each run of adjacent new rows is one insert, told in list order, so every earlier row is
// already known to the views when a run is announced at its final index.
void ResultsModel::publish() {
    // A view that reacts to an announced run by publishing again has nothing more to hear.
    if (d->shown == d->order.size() || d->announcing) return;
    if (!d->insertedAmongShown) {
        beginInsertRows(QModelIndex(), static_cast<int>(d->shown), static_cast<int>(d->order.size() - 1));
        d->markShown();
        endInsertRows();
        return;
    }
    const std::vector<std::size_t>& indexes = d->hiddenIndexes();
    d->announcing = true;
    for (std::size_t first = 0; first < indexes.size();) {
        std::size_t last = first;
        while (last + 1 < indexes.size() && indexes[last + 1] == indexes[last] + 1)
            ++last;
        beginInsertRows(QModelIndex(), static_cast<int>(indexes[first]), static_cast<int>(indexes[last]));
        d->shown += last - first + 1;
        d->announced = last + 1;
        endInsertRows();
        first = last + 1;
    }
    d->announcing = false;
    d->announced = 0;
    std::vector<std::size_t>().swap(d->hidden);
    d->markShown();
}

void ResultsModel::clearResults() {
    beginResetModel();
    d->store.clear();
    d->order.clear();
    d->paths.clear();
    d->icons.clear();
    d->forgetPendingIcon();
    d->awaiting.clear();
    d->markShown();
    ++d->emptyings;
    endResetModel();
}

std::uint64_t ResultsModel::emptyings() const {
    return d->emptyings;
}

std::int64_t ResultsModel::count() const {
    return static_cast<std::int64_t>(d->order.size());
}

ResultRow ResultsModel::row(std::int64_t position) const {
    if (!d->valid(position)) return {};
    const std::uint32_t id = d->idAt(position);
    const RowValues values = d->store.values(id);
    return ResultRow{d->store.path(id), values.size, values.namePercent, values.sizeMatch,
                     values.contentMatch};
}

GroupColor ResultsModel::rowColor(std::int64_t position) const {
    return d->valid(position) ? d->store.color(d->idAt(position)) : GroupColor::DarkGrey;
}

QStringList ResultsModel::rowTexts(std::int64_t position) const {
    QStringList texts;
    if (!d->valid(position)) return texts;
    for (int column = 0; column < kColumns; ++column)
        texts << d->text(d->idAt(position), column);
    return texts;
}

QIcon ResultsModel::rowIcon(std::int64_t position) const {
    return d->valid(position) ? d->icons.icon(d->store.icon(d->idAt(position))) : QIcon();
}

std::size_t ResultsModel::iconCount() const {
    return d->icons.size();
}

int ResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(d->shown);
}

int ResultsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QModelIndex ResultsModel::index(int row, int column, const QModelIndex& parent) const {
    const bool inside = !parent.isValid() && row >= 0 && static_cast<std::size_t>(row) < d->shown &&
                        column >= 0 && column < kColumns;
    return inside ? createIndex(row, column) : QModelIndex();
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= kColumns) return {};
    const std::uint32_t id = d->order.at(d->listIndex(index.row()));
    switch (role) {
    case Qt::DisplayRole:
        return d->text(id, index.column());
    case Qt::FontRole:
        return d->font();
    case Qt::ForegroundRole:
        return QBrush(toQColor(d->store.color(id)));
    case Qt::TextAlignmentRole:
        return alignment(index.column());
    case Qt::DecorationRole:
        return index.column() == 0 ? QVariant(d->icons.icon(d->store.icon(id))) : QVariant();
    default:
        return {};
    }
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumns) return {};
    if (role == Qt::DisplayRole) return caption(section);
    if (role == Qt::TextAlignmentRole) return alignment(section);
    return {};
}

Qt::ItemFlags ResultsModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QString FormatByteCount(const QString& digits) {
    const bool negative = digits.startsWith(QLatin1Char('-'));
    QString text = negative ? digits.mid(1) : digits;
    for (qsizetype k = 3; k < text.size(); k += 4)
        text = text.left(text.size() - k) + QLatin1Char(',') + text.right(k);
    return negative ? QLatin1Char('-') + text : text;
}

QColor toQColor(GroupColor color) {
    const auto value = static_cast<std::uint32_t>(color);
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

} // namespace results
