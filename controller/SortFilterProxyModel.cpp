/*
 * Filters the feature tree with the filter regular expression on the filter key column and role,
 * letting the children of a matching row through.
 */
#include "SortFilterProxyModel.h"

SortFilterProxyModel::SortFilterProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setRecursiveFilteringEnabled(true);
}

bool SortFilterProxyModel::filterAcceptsRow(int nSourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(nSourceRow, filterKeyColumn(), sourceParent);
    if (!index.isValid())
    {
        return QSortFilterProxyModel::filterAcceptsRow(nSourceRow, sourceParent);
    }
    const QRegExp expression = filterRegExp();
    if (index.data(filterRole()).toString().contains(expression))
    {
        return true;
    }
    // Only the direct parent is tested, so a row two levels under a matching category passes only
    // on its own text or its parent's.
    return sourceParent.isValid() && sourceParent.data(filterRole()).toString().contains(expression);
}
