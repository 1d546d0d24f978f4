#include "results/ResultsModel.h"

#include "platform/NativePath.h"
#include "results/IconList.h"
#include "results/PathIndex.h"
#include "results/RowOrder.h"

#include <QBrush>
#include <QFont>
#include <algorithm>
#include <limits>
#include <optional>

namespace results {
namespace {

constexpr int kColumns = 5;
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

} // namespace

// The rows as stored: each row's values, group color and icon number under a row id that never
// changes, the list order of the ids, and an index of the ids by path.
struct ResultsModel::Impl {
    struct Entry {
        ResultRow row;
        std::uint32_t icon;
        GroupColor color;
    };

    // Every row added since the list was last emptied, by row id; a removed row's entry stays.
    std::vector<Entry> entries;
    RowOrder order;
    PathIndex paths;
    IconList icons;
    // The icon that FileIconIndex fetched last, waiting for the row of the same path.
    std::string pendingPath;
    std::uint32_t pendingIcon = IconList::kNoIcon;
    IconProvider provider;
    std::optional<QFont> boldFont;

    bool batching = false;
    // Rows the views know of; the rest were added since the last publish.
    std::size_t shown = 0;
    // Row ids from here on were added since the last publish.
    std::uint32_t firstUnshownId = 0;
    // The lowest index a row was inserted at since the last publish; at or past `shown` means
    // every new row sits below the shown ones.
    std::size_t lowestInsert = std::numeric_limits<std::size_t>::max();
    // While publish announces new rows: their list indexes in order, and how many are announced.
    std::vector<std::size_t> announcing;
    std::size_t announced = 0;

    void markShown() {
        shown = order.size();
        firstUnshownId = static_cast<std::uint32_t>(entries.size());
        lowestInsert = std::numeric_limits<std::size_t>::max();
    }
    // The indexes of the rows added since the last publish, in list order.
    std::vector<std::size_t> unshownIndexes() const {
        std::vector<std::size_t> indexes;
        indexes.reserve(entries.size() - firstUnshownId);
        for (auto id = firstUnshownId; id < entries.size(); ++id)
            indexes.push_back(order.indexOf(id));
        std::sort(indexes.begin(), indexes.end());
        return indexes;
    }

    // The list index of a row as the views number it; the two differ only while rows are announced.
    std::size_t listIndex(int viewRow) const {
        auto index = static_cast<std::size_t>(viewRow);
        for (std::size_t k = announced; k < announcing.size() && announcing[k] <= index; ++k)
            ++index;
        return index;
    }

    bool valid(std::int64_t position) const {
        return position >= 1 && position <= static_cast<std::int64_t>(order.size());
    }
    std::uint32_t idAt(std::int64_t position) const { return order.at(static_cast<size_t>(position - 1)); }
    const Entry& at(std::int64_t position) const { return entries[idAt(position)]; }

    QString text(const Entry& entry, int column) const {
        switch (column) {
        case 0:
            return platform::displayPath(entry.row.path);
        case 1:
            return FormatByteCount(QString::number(entry.row.size)) + QStringLiteral(" B");
        case 2:
            return QString::number(entry.row.namePercent) + QLatin1Char('%');
        case 3:
            return trueFalse(entry.row.sizeMatch);
        default:
            return trueFalse(entry.row.contentMatch);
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
    // With paths unique among the rows there is one candidate at most; else the last row wins.
    std::int64_t found = -1;
    d->paths.forEachCandidate(path, [&](std::uint32_t id) {
        if (d->entries[id].row.path != path) return;
        found = std::max(found, static_cast<std::int64_t>(d->order.indexOf(id)) + 1);
    });
    return found;
}

void ResultsModel::FileIconIndex(const std::string& path) {
    d->pendingPath = path;
    d->pendingIcon = d->provider ? d->icons.add(d->provider(path)) : IconList::kNoIcon;
}

void ResultsModel::AddResultRow(std::int64_t position, GroupColor color, ResultRow row) {
    if (position < 1 || position > count() + 1 || d->entries.size() >= kMaxRowIds) return;
    const std::uint32_t icon = row.path == d->pendingPath ? d->pendingIcon : IconList::kNoIcon;
    d->pendingPath.clear();
    d->pendingIcon = IconList::kNoIcon;
    const auto id = static_cast<std::uint32_t>(d->entries.size());
    const int index = static_cast<int>(position - 1);
    if (!d->batching) beginInsertRows(QModelIndex(), index, index);
    d->entries.push_back(Impl::Entry{std::move(row), icon, color});
    d->paths.insert(d->entries.back().row.path, id);
    d->order.insert(static_cast<size_t>(index), id);
    if (d->batching) {
        d->lowestInsert = std::min(d->lowestInsert, static_cast<std::size_t>(index));
        return;
    }
    d->markShown();
    endInsertRows();
}

void ResultsModel::removeResultRow(std::int64_t position) {
    if (!d->valid(position)) return;
    publish();
    const int index = static_cast<int>(position - 1);
    beginRemoveRows(QModelIndex(), index, index);
    const std::uint32_t id = d->idAt(position);
    d->paths.erase(d->entries[id].row.path, id);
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
    if (d->shown == d->order.size() || !d->announcing.empty()) return;
    if (d->lowestInsert >= d->shown) {
        beginInsertRows(QModelIndex(), static_cast<int>(d->shown), static_cast<int>(d->order.size() - 1));
        d->markShown();
        endInsertRows();
        return;
    }
    d->announcing = d->unshownIndexes();
    const std::vector<std::size_t>& indexes = d->announcing;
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
    std::vector<std::size_t>().swap(d->announcing);
    d->announced = 0;
    d->markShown();
}

void ResultsModel::clearResults() {
    beginResetModel();
    std::vector<Impl::Entry>().swap(d->entries);
    d->order.clear();
    d->paths.clear();
    d->icons.clear();
    d->pendingPath.clear();
    d->pendingIcon = IconList::kNoIcon;
    d->markShown();
    endResetModel();
}

std::int64_t ResultsModel::count() const {
    return static_cast<std::int64_t>(d->order.size());
}

const ResultRow& ResultsModel::row(std::int64_t position) const {
    return d->at(position).row;
}

GroupColor ResultsModel::rowColor(std::int64_t position) const {
    return d->valid(position) && d->at(position).color == GroupColor::Brown ? GroupColor::Brown
                                                                            : GroupColor::DarkGrey;
}

QStringList ResultsModel::rowTexts(std::int64_t position) const {
    QStringList texts;
    if (!d->valid(position)) return texts;
    for (int column = 0; column < kColumns; ++column)
        texts << d->text(d->at(position), column);
    return texts;
}

QIcon ResultsModel::rowIcon(std::int64_t position) const {
    return d->valid(position) ? d->icons.icon(d->at(position).icon) : QIcon();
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
    const Impl::Entry& entry = d->entries[d->order.at(d->listIndex(index.row()))];
    switch (role) {
    case Qt::DisplayRole:
        return d->text(entry, index.column());
    case Qt::FontRole:
        return d->font();
    case Qt::ForegroundRole:
        return QBrush(toQColor(entry.color));
    case Qt::TextAlignmentRole:
        return alignment(index.column());
    case Qt::DecorationRole:
        return index.column() == 0 ? QVariant(d->icons.icon(entry.icon)) : QVariant();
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
