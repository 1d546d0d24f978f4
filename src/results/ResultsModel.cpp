#include "results/ResultsModel.h"

#include "platform/NativePath.h"
#include "results/IconList.h"

#include <QBrush>
#include <QFont>
#include <optional>

namespace results {
namespace {

constexpr int kColumns = 5;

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

// One row as stored: its values, its group color and the number of its icon in the icon list.
struct ResultsModel::Impl {
    struct Entry {
        ResultRow row;
        std::uint32_t icon;
        GroupColor color;
    };

    std::vector<Entry> entries;
    IconList icons;
    // The icon that FileIconIndex fetched last, waiting for the row of the same path.
    std::string pendingPath;
    std::uint32_t pendingIcon = IconList::kNoIcon;
    IconProvider provider;
    std::optional<QFont> boldFont;

    bool valid(std::int64_t position) const {
        return position >= 1 && position <= static_cast<std::int64_t>(entries.size());
    }
    const Entry& at(std::int64_t position) const { return entries[static_cast<size_t>(position - 1)]; }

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
    for (std::int64_t position = count(); position >= 1; --position)
        if (d->at(position).row.path == path) return position;
    return -1;
}

void ResultsModel::FileIconIndex(const std::string& path) {
    d->pendingPath = path;
    d->pendingIcon = d->provider ? d->icons.add(d->provider(path)) : IconList::kNoIcon;
}

void ResultsModel::AddResultRow(std::int64_t position, GroupColor color, ResultRow row) {
    if (position < 1 || position > count() + 1) return;
    const std::uint32_t icon = row.path == d->pendingPath ? d->pendingIcon : IconList::kNoIcon;
    d->pendingPath.clear();
    d->pendingIcon = IconList::kNoIcon;
    const int index = static_cast<int>(position - 1);
    beginInsertRows(QModelIndex(), index, index);
    d->entries.insert(d->entries.begin() + index, Impl::Entry{std::move(row), icon, color});
    endInsertRows();
}

void ResultsModel::removeResultRow(std::int64_t position) {
    if (!d->valid(position)) return;
    const int index = static_cast<int>(position - 1);
    beginRemoveRows(QModelIndex(), index, index);
    d->entries.erase(d->entries.begin() + index);
    endRemoveRows();
}

void ResultsModel::clearResults() {
    beginResetModel();
    std::vector<Impl::Entry>().swap(d->entries);
    d->icons.clear();
    d->pendingPath.clear();
    d->pendingIcon = IconList::kNoIcon;
    endResetModel();
}

std::int64_t ResultsModel::count() const {
    return static_cast<std::int64_t>(d->entries.size());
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
    return parent.isValid() ? 0 : static_cast<int>(d->entries.size());
}

int ResultsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !d->valid(index.row() + 1) || index.column() >= kColumns) return {};
    const Impl::Entry& entry = d->at(index.row() + 1);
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
