/*
 * Builds the feature tree into a QStandardItemModel, appending rows only. Call beginModule before
 * each module's features. m_PlacedByDepth remembers which segment names the current module already
 * has at each depth. m_ItemsByText lists every column-0 item by its text in depth-first order, so
 * chooseParent finds candidate parents with a hash lookup instead of walking the model.
 */
#include "FeatureTreeBuilder.h"

#include "FeatureItem.h"

#include <QStandardItemModel>

#include <algorithm>

namespace
{
// Row numbers from the top level down: comparing them orders items as a depth-first walk.
QVector<int> rowPath(const QStandardItem* item)
{
    QVector<int> path;
    // Top-level items have no parent item. An item at row 2 under top-level row 0 gives {0, 2};
    // since {0, 2} < {1}, it sorts before row 1's branch.
    for (; item != nullptr; item = item->parent())
    {
        path.prepend(item->row());
    }
    return path;
}

QString segmentName(const QString& sSegment)
{
    // Empty segments, from leading, doubled or trailing slashes, become "/".
    return sSegment.isEmpty() ? QStringLiteral("/") : sSegment;
}
} // namespace

FeatureTreeBuilder::FeatureTreeBuilder(QStandardItemModel& model)
    : m_Model(model)
{
}

void FeatureTreeBuilder::beginModule()
{
    m_PlacedByDepth.clear();
}

FeatureItem* FeatureTreeBuilder::addFeature(const QString& sModuleName, const QString& sCategory,
                                            const QString& sFeatureName, const QString& sDisplayName,
                                            const QString& sValue)
{
    // Module "Camera" with category "/Acq/Trig" gives "/Camera/Acq/Trig", split into "", "Camera",
    // "Acq", "Trig"; an empty category gives "/Camera/", split into "", "Camera", "".
    const QString sPath = QStringLiteral("/%1%2").arg(sModuleName, sCategory.isEmpty() ? QStringLiteral("/") : sCategory);
    // Index 0 is the text before the first slash; depth d is segments[d].
    QStringList segments = sPath.split(QLatin1Char('/'));
    for (QString& sSegment : segments)
    {
        sSegment = segmentName(sSegment);
    }
    // The path starts with a slash, so there are at least two parts and nDeepest is at least 1;
    // segments.at(nDeepest - 1) below is always valid.
    const int nDeepest = segments.size() - 1;
    if (m_PlacedByDepth.size() <= nDeepest)
    {
        m_PlacedByDepth.resize(nDeepest + 1);
    }

    for (int nDepth = 1; nDepth <= nDeepest; ++nDepth)
    {
        const QString& sSegment = segments.at(nDepth);
        // Names are tracked per depth, not per parent: if "Trig" is already placed at depth 3 of
        // this module, a later "/X/Trig" adds no second category row.
        if (m_PlacedByDepth[nDepth].contains(sSegment))
        {
            continue;
        }
        m_PlacedByDepth[nDepth].insert(sSegment);
        auto* categoryItem = new FeatureItem(sSegment, sSegment, sModuleName);
        auto* emptyItem = new FeatureItem(QString(), QString(), QString());
        if (nDepth == 1)
        {
            QFont font = categoryItem->font();
            font.setBold(true);
            categoryItem->setFont(font);
            appendRow(nullptr, categoryItem, emptyItem);
            continue;
        }
        const QString sGrandParent = nDepth >= 2 ? segments.at(nDepth - 2) : QString();
        appendRow(chooseParent(segments.at(nDepth - 1), sGrandParent, sModuleName), categoryItem, emptyItem);
    }

    auto* nameItem = new FeatureItem(sFeatureName, sDisplayName, sModuleName);
    auto* valueItem = new FeatureItem(sFeatureName, sValue, sModuleName);
    // The feature goes under the row named after its deepest segment, preferring one whose parent
    // carries the segment above it.
    appendRow(chooseParent(segments.at(nDeepest), segments.at(nDeepest - 1), sModuleName), nameItem, valueItem);
    return nameItem;
}

QStandardItem* FeatureTreeBuilder::chooseParent(const QString& sName, const QString& sGrandParent,
                                                const QString& sModuleName) const
{
    const auto found = m_ItemsByText.constFind(sName);
    if (found == m_ItemsByText.constEnd() || found->isEmpty())
    {
        // With no candidate the row is appended at top level.
        return nullptr;
    }
    for (FeatureItem* item : *found)
    {
        if (item->getModuleName() == sModuleName && item->parent() != nullptr && item->parent()->text() == sGrandParent)
        {
            return item;
        }
    }
    // The fallback can be a row of another module.
    return found->last();
}

void FeatureTreeBuilder::appendRow(QStandardItem* parent, FeatureItem* nameItem, FeatureItem* valueItem)
{
    if (parent == nullptr)
    {
        m_Model.appendRow({nameItem, valueItem});
    }
    else
    {
        parent->appendRow({nameItem, valueItem});
    }
    remember(nameItem);
}

void FeatureTreeBuilder::remember(FeatureItem* item)
{
    QVector<FeatureItem*>& items = m_ItemsByText[item->text()];
    // Rows are only ever appended, so an item is usually last in walk order; a row appended to
    // an earlier branch goes before the rows of later branches.
    if (items.isEmpty() || rowPath(items.last()) < rowPath(item))
    {
        items.append(item);
        return;
    }
    const QVector<int> path = rowPath(item);
    // upper_bound on the sorted paths finds the slot that keeps the list in walk order.
    const auto position = std::upper_bound(items.begin(), items.end(), path,
                                           [](const QVector<int>& sought, const FeatureItem* other) {
                                               return sought < rowPath(other);
                                           });
    items.insert(position, item);
}
