#pragma once

#include "RecordingOptions.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// The options of the next recording: folder, name, container, codec, quality, which frames, and
// when it ends. Accepting checks them; what cannot be recorded is said in the dialog, which then
// stays open. The choices are kept in the viewer settings for the next recording. GUI thread.
class RecordingOptionsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit RecordingOptionsDialog(QWidget* parent);

    // The options of an accepted dialog. The file is named after the folder and name with the
    // time of acceptance appended, so that each recording gets a file of its own.
    RecordingOptions options() const { return m_Options; }

    void accept() override;

private:
    void build();
    void load();
    void save() const;
    void chooseFolder();
    void updateEnabled();

    QLineEdit* m_Folder = nullptr;
    QLineEdit* m_Name = nullptr;
    QComboBox* m_Container = nullptr;
    QComboBox* m_Codec = nullptr;
    QSpinBox* m_Quality = nullptr;
    QComboBox* m_Selection = nullptr;
    QSpinBox* m_EveryNth = nullptr;
    QDoubleSpinBox* m_FixedRate = nullptr;
    QDoubleSpinBox* m_Seconds = nullptr;
    QSpinBox* m_Frames = nullptr;
    QSpinBox* m_Megabytes = nullptr;
    QLabel* m_Problem = nullptr;
    RecordingOptions m_Options;
};
