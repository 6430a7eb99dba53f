/*
 * Keeps five hashes that add() fills together. Features and rows are stored by the
 * module/featureName key, and again by the module/displayName key as a fallback. A lookup that
 * misses gives a null pointer or an empty string.
 */
#include "FeatureIndex.h"

QString FeatureIndex::key(const QString& sModuleName, const QString& sName)
{
    return QStringLiteral("%1/%2").arg(sModuleName, sName);
}

void FeatureIndex::splitKey(const QString& sKey, QString& sModuleName, QString& sName)
{
    const int nSlash = sKey.indexOf(QLatin1Char('/'));
    sModuleName = sKey.left(nSlash);
    // Without a slash the whole key is the module and the name is empty. For example,
    // "Camera/Sub/Gain" gives module "Camera" and name "Sub/Gain".
    sName = nSlash < 0 ? QString() : sKey.mid(nSlash + 1);
}

void FeatureIndex::add(const QString& sModuleName, const QString& sFeatureName, const QString& sDisplayName,
                       const LyrApi::FeaturePtr& feature, FeatureItem* nameItem)
{
    const QString sKey = key(sModuleName, sFeatureName);
    const QString sDisplayKey = key(sModuleName, sDisplayName);
    // insert replaces an earlier entry with the same key, so here the last add wins, unlike the
    // display-name rows below.
    m_FeaturesByName.insert(sKey, feature);
    m_FeaturesByDisplayName.insert(sDisplayKey, feature);
    m_DisplayNames.insert(sKey, sDisplayName);
    m_RowsByName.insert(sKey, nameItem);
    // The first row of a display name is the one a search by text would find.
    if (!m_RowsByDisplayName.contains(sDisplayKey))
    {
        m_RowsByDisplayName.insert(sDisplayKey, nameItem);
    }
}

LyrApi::FeaturePtr FeatureIndex::feature(const QString& sKey) const
{
    return m_FeaturesByName.value(sKey);
}

LyrApi::FeaturePtr FeatureIndex::featureByDisplayName(const QString& sDisplayKey) const
{
    return m_FeaturesByDisplayName.value(sDisplayKey);
}

QString FeatureIndex::displayName(const QString& sKey) const
{
    return m_DisplayNames.value(sKey);
}

FeatureItem* FeatureIndex::row(const QString& sKey) const
{
    FeatureItem* item = m_RowsByName.value(sKey);
    // The display-name key is tried only when no feature-name key matches.
    return item != nullptr ? item : m_RowsByDisplayName.value(sKey);
}

const QHash<QString, LyrApi::FeaturePtr>& FeatureIndex::features() const
{
    return m_FeaturesByName;
}
