#include "results/ResultsModel.h"

namespace results {

struct ResultsModel::Impl {
    std::vector<ResultRow> rows;
    std::vector<GroupColor> colors;
};

ResultsModel::ResultsModel(QObject* parent) : QAbstractTableModel(parent), d(std::make_unique<Impl>()) {}
ResultsModel::~ResultsModel() = default;
void ResultsModel::setIconProvider(IconProvider) {}
std::int64_t ResultsModel::FindResultRow(std::string_view) const { return -1; }
void ResultsModel::FileIconIndex(const std::string&) {}
void ResultsModel::AddResultRow(std::int64_t, GroupColor, ResultRow) {}
void ResultsModel::removeResultRow(std::int64_t) {}
void ResultsModel::clearResults() {}
std::int64_t ResultsModel::count() const { return 0; }
const ResultRow& ResultsModel::row(std::int64_t position) const { return d->rows[static_cast<size_t>(position - 1)]; }
GroupColor ResultsModel::rowColor(std::int64_t) const { return GroupColor::Brown; }
QStringList ResultsModel::rowTexts(std::int64_t) const { return {}; }
int ResultsModel::rowCount(const QModelIndex&) const { return 0; }
int ResultsModel::columnCount(const QModelIndex&) const { return 5; }
QVariant ResultsModel::data(const QModelIndex&, int) const { return {}; }
QVariant ResultsModel::headerData(int, Qt::Orientation, int) const { return {}; }
Qt::ItemFlags ResultsModel::flags(const QModelIndex&) const { return Qt::ItemIsEnabled | Qt::ItemIsSelectable; }

QString FormatByteCount(const QString& digits) { return digits; }
QColor toQColor(GroupColor) { return {}; }

} // namespace results
