#pragma once

#include <QSortFilterProxyModel>

// The filter of the feature tree. A row passes when its own text or its parent's text matches,
// so that every feature of a matching category stays visible; with recursive filtering a category
// also passes when one of its descendants does.
class SortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit SortFilterProxyModel(QObject* parent = nullptr);

protected:
    bool filterAcceptsRow(int nSourceRow, const QModelIndex& sourceParent) const override;
};
