#pragma once

#include <QObject>

class BaseTabPluginWidget;
class TriggerInputGroup;

// The one-click trigger setups "Edge", "Level" and "Bulk". Each is a sequence of control changes
// on the trigger group, so every step writes its feature exactly as a user's click would. Three
// camera models are told apart by the controls they have: exposure mode with routed lines (A),
// auto exposure with the "other" entry (B), exposure mode without routing (C).
class QuickSettings : public QObject
{
    Q_OBJECT

public:
    QuickSettings(BaseTabPluginWidget& tab, TriggerInputGroup& group);

public slots:
    void OnEdgeMode();
    void OnLevelMode();
    void OnBulkMode();

private:
    void edge();
    void level();
    void bulk();
    void exposureModeTrigger(const char* exposureMode);
    void begin(bool bPauseObserver);
    void end(bool bPauseObserver);
    bool routedModel() const;
    bool autoExposureModel() const;
    bool exposureModeModel() const;
    // Keeps the event loop running, so the camera and the tab settle between steps.
    static void wait(int nMilliseconds);

    BaseTabPluginWidget& m_Tab;
    TriggerInputGroup& m_Group;
};
