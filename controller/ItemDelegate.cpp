/*
 * Keeps the base delegate's width hint and replaces its height with the stored row height, which
 * is zero until setRowHeight is called.
 */
#include "ItemDelegate.h"

ItemDelegate::ItemDelegate(QObject* parent)
    : QItemDelegate(parent)
{
}

void ItemDelegate::setRowHeight(quint8 nHeight)
{
    m_nRowHeight = nHeight;
}

QSize ItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QItemDelegate::sizeHint(option, index);
    size.setHeight(m_nRowHeight);
    return size;
}
