#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

class FeatureItem;
class QStandardItem;
class QStandardItemModel;

// Arranges feature rows by their category paths: a module row at the top, a row per category
// segment below it, the feature under its deepest segment. A segment name is placed once per
// depth and module; a feature or category goes under the first row of that name whose own parent
// is the expected one, or under the last row of that name when none is. Rows are indexed by text,
// so placing a feature costs about the same however large the tree already is.
class FeatureTreeBuilder
{
public:
    explicit FeatureTreeBuilder(QStandardItemModel& model);

    // Category names placed so far are forgotten: each module builds its own branch.
    void beginModule();
    // An empty category counts as "/". Returns the feature's column-0 item; the value item is
    // its sibling in column 1.
    FeatureItem* addFeature(const QString& sModuleName, const QString& sCategory, const QString& sFeatureName,
                            const QString& sDisplayName, const QString& sValue);

private:
    // Among the rows named sName, in the order of a depth-first walk of the model: the first of
    // the module whose parent is named sGrandParent, else the last one.
    QStandardItem* chooseParent(const QString& sName, const QString& sGrandParent, const QString& sModuleName) const;
    void appendRow(QStandardItem* parent, FeatureItem* nameItem, FeatureItem* valueItem);
    void remember(FeatureItem* item);

    QStandardItemModel& m_Model;
    QVector<QSet<QString>> m_PlacedByDepth;
    // Column-0 items of every row by their text, kept in depth-first order.
    QHash<QString, QVector<FeatureItem*>> m_ItemsByText;
};
