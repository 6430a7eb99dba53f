#pragma once

#include <LyrApi/LyrApi.h>

#include <QObject>
#include <QString>

// Reports changes of the tab's features to the GUI thread.
class PluginFeatureObserver : public QObject, public LyrApi::IFeatureObserver
{
    Q_OBJECT

public:
    // Thread: the SDK's notification thread. Reads the name and value and only emits.
    void FeatureChanged(const LyrApi::FeaturePtr& feature) override;

signals:
    void setChangedFeature(QString featureName, QString sValue);
};
