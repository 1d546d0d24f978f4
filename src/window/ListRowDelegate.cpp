#include "window/ListRowDelegate.h"

void ListRowDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    // The view's icon size: the base sizes the room by the icon itself, which is none for an empty one.
    const QSize iconRoom = option->decorationSize;
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.column() != 0 || !option->icon.isNull()) return;
    option->features |= QStyleOptionViewItem::HasDecoration;
    option->decorationSize = iconRoom;
}
