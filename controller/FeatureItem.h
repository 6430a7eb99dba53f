#pragma once

#include <QStandardItem>
#include <QString>

// One cell of the feature tree. Beside its shown text it remembers which feature and module it
// belongs to, so that a click or a change notification finds its way back to the SDK feature.
class FeatureItem : public QStandardItem
{
public:
    FeatureItem(const QString& sFeatureName, const QString& sDisplayText, const QString& sModuleName);

    QString getFeatureName() const;
    QString getFeatureDisplayName() const;
    QString getModuleName() const;

private:
    QString m_sFeatureName;
    QString m_sModuleName;
};
