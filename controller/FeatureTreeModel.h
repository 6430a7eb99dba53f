#pragma once

#include "FeatureIndex.h"
#include "FeatureTreeReader.h"

#include <QHash>
#include <QStandardItemModel>

class FeatureItem;

// The rows of the feature tree: a module row at the top, category rows below it, a feature row
// (name, value) under its deepest category. Built on the GUI thread from content the device worker
// read; a value shown later is formatted as at the build (IPv4 dotted, MAC with colons) and the
// name is coloured green when a click can edit the feature, grey otherwise.
class FeatureTreeModel : public QStandardItemModel
{
    Q_OBJECT

public:
    explicit FeatureTreeModel(QObject* parent);

    void build(const FeatureTreeContent& content);
    bool isBuilt() const;

    const FeatureIndex& index() const;
    // By key module/featureName or module/displayName; null when the tree does not show it.
    const FeatureRecord* find(const QString& sKey) const;
    const FeatureRecord* record(const QString& sKey) const;

    // Shows a value the camera gave in the feature's row.
    void showValue(const FeatureRecord& record, const QString& sValue, bool bEditable);
    // Marks the value cell while a read or write of the feature is pending on the device worker.
    void setPending(const QString& sKey, bool bPending);

private:
    FeatureIndex m_Index;
    QHash<QString, FeatureRecord> m_Records;
    bool m_bBuilt = false;
};
