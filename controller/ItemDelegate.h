#pragma once

#include <QItemDelegate>

// Gives every row of the feature tree the same height, whatever its font or content.
class ItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit ItemDelegate(QObject* parent = nullptr);

    void setRowHeight(quint8 nHeight);
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    quint8 m_nRowHeight = 0;
};
