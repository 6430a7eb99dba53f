#pragma once

#include <QStringList>
#include <QVector>
#include <QWidget>

class BaseTabPluginWidget;
class FeatureManager;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;

// The "Output" group (one row per output line: source, inversion, status and, with user outputs,
// the user output and its value) and the "Selectable Output" group (the direction of each line
// that can switch). Per-line features sit behind a selector: the line family (LineSelector with
// LineSource, LineInverter, LineStatus) or, where that is missing, the output family
// (LineOutSelector or SyncOutSelector with ...Source, ...Polarity and the ...Levels bit mask).
// Every write shows the camera's value read back.
class OutputLinesGroup : public QWidget
{
    Q_OBJECT

public:
    OutputLinesGroup(BaseTabPluginWidget& tab, QWidget* parent);

    const QStringList& outputLines() const;
    bool hasSelectableLines() const;

    void updateOutSource();
    void updateOutInvert();
    void updateOutStatus();
    void updateSyncLevels();
    void updateUserOutSelector();
    void updateUserOutValue();
    void updateOptionalOut();
    // A line may have changed direction: when the output lines differ, the rows are built again.
    void rebuild();
    void setSignalsBlocked(bool bBlocked);

private:
    struct OutputRow
    {
        QLabel* name = nullptr;
        QComboBox* source = nullptr;
        QComboBox* userOutput = nullptr;
        QCheckBox* invert = nullptr;
        QCheckBox* status = nullptr;
        QCheckBox* userValue = nullptr;
    };

    QStringList GetOutputs() const;
    QStringList GetOptionalOutputs() const;
    void createOutputLabels();
    void createOutput();
    void createOptionalOutputs();
    void enableRowControls(OutputRow& row) const;

    void OnComboOutSourceChanged(int nRow);
    void OnCBOutInvertChanged(int nRow);
    void OnCBOutStatusChanged(int nRow);
    void OnCBOutUserValueChanged(int nRow, int nState);
    void SetOnCBOutUserValueChanged(int nRow, int nState);
    void OnComboOptionalOutChanged(int nLine);

    QStringList selectorNames() const;
    QStringList sourceNames() const;

    BaseTabPluginWidget& m_Tab;
    const FeatureManager& m_Features;
    bool m_bLineFamily;
    bool m_bUserOutputs;
    bool m_bLevels;
    QGroupBox* m_OutputBox;
    QGridLayout* m_OutputGrid;
    QGroupBox* m_SelectableBox;
    QGridLayout* m_SelectableGrid;
    QStringList m_OutputLines;
    QVector<OutputRow> m_Rows;
    QLabel* m_LevelsLabel = nullptr;
    QLineEdit* m_LevelsField = nullptr;
    QStringList m_SelectableLines;
    QVector<QComboBox*> m_SelectableCombos;
};
