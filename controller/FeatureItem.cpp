/*
 * A read-only tree cell whose text is the display name. The feature name and module name are kept
 * beside it, and the display-name getter returns the cell's current text.
 */
#include "FeatureItem.h"

FeatureItem::FeatureItem(const QString& sFeatureName, const QString& sDisplayText, const QString& sModuleName)
    : QStandardItem(sDisplayText)
    , m_sFeatureName(sFeatureName)
    , m_sModuleName(sModuleName)
{
    setEditable(false);
}

QString FeatureItem::getFeatureName() const
{
    return m_sFeatureName;
}

QString FeatureItem::getFeatureDisplayName() const
{
    return text();
}

QString FeatureItem::getModuleName() const
{
    return m_sModuleName;
}
