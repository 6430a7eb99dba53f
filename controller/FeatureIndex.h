#pragma once

#include <LyrApi/LyrApi.h>

#include <QHash>
#include <QString>

class FeatureItem;

// The shown features of one tree, looked up by their key module/featureName (or by
// module/displayName, the key change notifications of other sources may carry). Filled while the
// tree is built and read-only afterwards, so that a polling pass may read it from a pool thread.
class FeatureIndex
{
public:
    static QString key(const QString& sModuleName, const QString& sName);
    // Splits a key at its first "/": module names hold no slash, feature names may.
    static void splitKey(const QString& sKey, QString& sModuleName, QString& sName);

    void add(const QString& sModuleName, const QString& sFeatureName, const QString& sDisplayName,
             const LyrApi::FeaturePtr& feature, FeatureItem* nameItem);

    LyrApi::FeaturePtr feature(const QString& sKey) const;
    LyrApi::FeaturePtr featureByDisplayName(const QString& sDisplayKey) const;
    QString displayName(const QString& sKey) const;
    // The column-0 item of the feature's row, found by key or else by display-name key; null when
    // the tree does not show it.
    FeatureItem* row(const QString& sKey) const;
    const QHash<QString, LyrApi::FeaturePtr>& features() const;

private:
    QHash<QString, LyrApi::FeaturePtr> m_FeaturesByName;
    QHash<QString, LyrApi::FeaturePtr> m_FeaturesByDisplayName;
    QHash<QString, QString> m_DisplayNames;
    QHash<QString, FeatureItem*> m_RowsByName;
    QHash<QString, FeatureItem*> m_RowsByDisplayName;
};
