/*
 * Two-column model of names and values, filled once by build() from the feature records. m_Index
 * maps each key to its name item, and m_Records keeps the records by the same key. showValue and
 * setPending change the column-1 sibling of a row's name item.
 */
#include "FeatureTreeModel.h"

#include "FeatureItem.h"
#include "FeatureTreeBuilder.h"
#include "Helper.h"

namespace
{
const QColor kWritableColour(0, 128, 0);
const QColor kReadOnlyColour(135, 135, 135);

void setTextIfChanged(QStandardItem* item, const QString& sText)
{
    // Skipping an equal text keeps repeated polls with the same value from signalling a change.
    if (item != nullptr && item->text() != sText)
    {
        item->setText(sText);
    }
}

void colourByWritability(QStandardItem* item, bool bWritable)
{
    // Green for writable, grey for read-only; the brush is reset only when it differs.
    const QBrush brush(bWritable ? kWritableColour : kReadOnlyColour);
    if (item->foreground() != brush)
    {
        item->setForeground(brush);
    }
}

QStandardItem* valueItemOf(QStandardItemModel& model, const FeatureItem& nameItem)
{
    // Top-level rows have no parent item, so their value cell is looked up under the invisible
    // root.
    QStandardItem* parent = nameItem.parent() != nullptr ? nameItem.parent() : model.invisibleRootItem();
    return parent->child(nameItem.row(), 1);
}
} // namespace

FeatureTreeModel::FeatureTreeModel(QObject* parent)
    : QStandardItemModel(parent)
{
    setColumnCount(2);
    setHorizontalHeaderLabels({tr("Feature "), tr("Value ")});
}

void FeatureTreeModel::build(const FeatureTreeContent& content)
{
    FeatureTreeBuilder builder(*this);
    QString sModule;
    for (const FeatureRecord& record : content.features)
    {
        // beginModule runs whenever the module changes, so a module's records are expected to be
        // consecutive; a module that reappears later places its categories afresh.
        if (record.sModule != sModule)
        {
            builder.beginModule();
            sModule = record.sModule;
        }
        FeatureItem* nameItem =
            builder.addFeature(record.sModule, record.sCategory, record.sName, record.sDisplayName, record.sValue);
        colourByWritability(nameItem, record.bWritable);
        m_Index.add(record.sModule, record.sName, record.sDisplayName, record.feature, nameItem);
        // A later record with the same key replaces the earlier one here.
        m_Records.insert(FeatureIndex::key(record.sModule, record.sName), record);
    }
    m_bBuilt = true;
}

bool FeatureTreeModel::isBuilt() const
{
    return m_bBuilt;
}

const FeatureIndex& FeatureTreeModel::index() const
{
    return m_Index;
}

const FeatureRecord* FeatureTreeModel::record(const QString& sKey) const
{
    const auto it = m_Records.constFind(sKey);
    // The pointer refers into m_Records, which only build() changes.
    return it != m_Records.constEnd() ? &*it : nullptr;
}

const FeatureRecord* FeatureTreeModel::find(const QString& sKey) const
{
    const FeatureItem* nameItem = m_Index.row(sKey);
    // The row comes from the index, and the key is rebuilt from that row's module and SDK name, so
    // the returned record belongs to whichever row the index gives for sKey.
    return nameItem != nullptr ? record(FeatureIndex::key(nameItem->getModuleName(), nameItem->getFeatureName())) : nullptr;
}

void FeatureTreeModel::showValue(const FeatureRecord& record, const QString& sValue, bool bEditable)
{
    FeatureItem* nameItem = m_Index.row(FeatureIndex::key(record.sModule, record.sName));
    if (nameItem == nullptr)
    {
        return;
    }
    QString sShown = sValue;
    // The IPv4 form takes precedence; the MAC form applies only to display names containing "MAC
    // Address".
    if (Helper::needsIPv4Format(record.sDisplayName, record.sRepresentation))
    {
        sShown = Helper::displayValueToIPv4(sValue);
    }
    else if (record.sDisplayName.contains(QLatin1String("MAC Address")))
    {
        sShown = Helper::displayValueToMAC(sValue);
    }
    setTextIfChanged(valueItemOf(*this, *nameItem), sShown);
    // The colour goes on the name item; the value item only gets its text.
    colourByWritability(nameItem, bEditable);
}

void FeatureTreeModel::setPending(const QString& sKey, bool bPending)
{
    const FeatureItem* nameItem = m_Index.row(sKey);
    QStandardItem* valueItem = nameItem != nullptr ? valueItemOf(*this, *nameItem) : nullptr;
    if (valueItem == nullptr)
    {
        return;
    }
    QFont font = valueItem->font();
    // The font is set only when the italic state actually differs.
    if (font.italic() != bPending)
    {
        font.setItalic(bPending);
        valueItem->setFont(font);
    }
}
