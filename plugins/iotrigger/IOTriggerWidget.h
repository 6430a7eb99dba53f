#pragma once

#include "BaseTabPluginWidget.h"

class OutputLinesGroup;
class QuickSettings;
class TriggerInputGroup;

// The "Trigger IO" tab: trigger inputs with quick settings, output lines and lines whose
// direction can switch, for cameras of the line family (LineSelector ...) and of the output
// family (SyncOut... / LineOut... with a levels mask).
class IOTriggerWidget : public BaseTabPluginWidget
{
    Q_OBJECT

public:
    // Throws TENotSupported when the camera has none of the tab's features; parent then keeps no
    // name and no child.
    IOTriggerWidget(const QSharedPointer<QVector<LyrApi::FeaturePtr>>& features, QWidget* parent);

public slots:
    void camIsStreaming(bool bStreaming);

protected:
    void updateInit() override;

private:
    void SetConnectionsDisabled(bool bDisabled);
    void refreshOutputs(const QStringList& changed);

    bool m_bHasLevels;
    OutputLinesGroup* m_Outputs = nullptr;
    TriggerInputGroup* m_TriggerInput = nullptr;
};
