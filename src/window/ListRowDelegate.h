#pragma once
#include <QStyledItemDelegate>

// Draws the results list's rows. A row whose file has no icon keeps the icon's room, so it is as high
// as the others (the list takes every row's height from one row) and its text lines up with theirs.
class ListRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
