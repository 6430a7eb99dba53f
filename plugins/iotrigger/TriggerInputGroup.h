#pragma once

#include <QGroupBox>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class BaseTabPluginWidget;
class FeatureManager;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

// The "Trigger - Input" group: trigger, acquisition and exposure controls, each mirroring one
// camera feature, and the quick-setting buttons. Controls whose feature the camera lacks are not
// built. A control's change writes its feature; refreshes run with signals blocked and write
// nothing but the selectors they walk.
class TriggerInputGroup : public QGroupBox
{
    Q_OBJECT

public:
    enum class Control
    {
        Source,
        Activation,
        Selector,
        TriggerMode,
        AcquisitionMode,
        LineSelector,
        ExposureMode,
        ExposureAuto
    };

    // outputLines are removed from the line selector: only inputs feed the trigger.
    TriggerInputGroup(BaseTabPluginWidget& tab, const QStringList& outputLines, QWidget* parent);

    // Null when the camera has no such feature.
    QComboBox* combo(Control control) const;
    QCheckBox* routing() const;

    // Makes the last item with that text current, which writes the feature when the index changes.
    void select(Control control, const QString& sValue);
    void checkRouting();
    void setFrameCount(int nCount);
    // For each trigger selector: select it and switch its trigger off.
    void switchOffEverySelector();
    // The first line whose LineMode reads "Input"; LineSelector is left on it.
    QString firstInput() const;

    void refresh(const QStringList& changed);
    void updateTriggerSelector();
    void setOutputLines(const QStringList& outputLines);
    void setSignalsBlocked(bool bBlocked);
    void keepLockedWhileStreaming();
    void setQuickButtonsDisabled(bool bDisabled);
    // While the camera streams, the trigger and acquisition controls are locked.
    void setStreaming(bool bStreaming);
    bool acquisitionModeEnabled() const;

signals:
    void edgeRequested();
    void levelRequested();
    void bulkRequested();

private:
    QComboBox* addCombo(Control control, const QString& sFeature);
    void buildTriggerBox();
    void buildAcquisitionBox();
    void buildQuickBox();
    void connectControls();
    void onComboChanged(Control control, const QString& sValue);
    void onSelectorChanged(const QString& sValue);
    void onLineSelectorChanged(const QString& sValue);

    void updateCombo(Control control);
    void updateTriggerSource();
    void updateAcquisitionMode();
    void updateAcquisitionFrameCount();
    void updateLineSelector();
    void updateLineRouting();
    void updateExposureMode();

    BaseTabPluginWidget& m_Tab;
    const FeatureManager& m_Features;
    QStringList m_OutputLines;
    QMap<Control, QComboBox*> m_Combos;
    QMap<Control, QString> m_FeatureOf;
    QCheckBox* m_Routing = nullptr;
    QSpinBox* m_FrameCount = nullptr;
    QLabel* m_FrameCountLabel = nullptr;
    QLabel* m_Hint = nullptr;
    bool m_bStreaming = false;
    QPushButton* m_SoftwareTrigger = nullptr;
    QPushButton* m_Edge = nullptr;
    QPushButton* m_Level = nullptr;
    QPushButton* m_Bulk = nullptr;
};
