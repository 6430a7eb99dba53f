#pragma once

#include <LyrApi/LyrApi.h>

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class EventBatch;
class FeatureObserver;

// What the SDK holds for a FeatureObserver: a plain object, so that the SDK may let go of its
// last reference on any of its threads (a notification that copied the observer list keeps it
// past the unregistering). It reads each change on the SDK's notification thread and posts the
// result to the FeatureObserver, which is looked at only on the GUI thread and may be gone by
// then: the result is then dropped.
//
// It also keeps the module's event lines for the event features the user switched on, and sends
// them as a batch when the shared EventBatch count closes one. The lines, the switched-on names
// and the running flag are guarded by the EventBatch's lock.
class FeatureObserverAdapter final : public LyrApi::IFeatureObserver
{
public:
    FeatureObserverAdapter(LyrApi::FeatureContainerPtr module, QString sModuleName, std::shared_ptr<EventBatch> batch,
                           FeatureObserver* target);

    // SDK notification thread. Drops notifications whose writability or value cannot be read.
    void FeatureChanged(const LyrApi::FeaturePtr& feature) override;

    // Any thread.
    void enableEventFeature(const QString& sFeatureName, bool bEnabled);
    bool isEventRunning() const;
    bool isEventFeature(const QString& sFeatureName) const;
    // The lines so far, however few; the module is no longer waiting to send.
    QStringList takeLines();

private:
    void sendEventLine(const QString& sName, const LyrApi::FeaturePtr& feature);
    QString eventLine(const QString& sName, int64_t nIdentifier) const;
    // Runs call on the GUI thread while the target lives.
    void post(std::function<void(FeatureObserver&)> call) const;

    const LyrApi::FeatureContainerPtr m_Container;
    const QString m_sModuleName;
    const std::shared_ptr<EventBatch> m_Batch;
    const QPointer<FeatureObserver> m_Target;
    QStringList m_EventLines;
    QStringList m_EventFeatures;
    bool m_bEventRunning = false;
};
