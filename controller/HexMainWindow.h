#pragma once

#include <LyrApi/LyrApi.h>

#include <QMainWindow>

class HexEdit;
class HexOptionDialog;
class QAction;
class QLabel;

// The raw data editor: the bytes of one raw feature in a HexEdit, read once at opening; "Save"
// writes them back and shows what the camera then holds. A feature that cannot be written opens
// read-only with Save disabled, so that its bytes can still be looked at. Window-modal to its
// parent; deletes itself when closed and keeps its position and size in the editor's settings.
// Closing with bytes that differ from the camera's last known ones asks whether to save them,
// discard them or go on editing.
class HexMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    HexMainWindow(QWidget* parent, Qt::WindowFlags flags, const QString& sTitle, bool bReadOnly,
                  LyrApi::FeaturePtr feature);

    void setData(const QByteArray& data);
    HexEdit* hexEdit() const;

public slots:
    // True when the camera took the bytes.
    bool save();
    void settingsAccepted();
    void setAddress(int nAddress);
    void setSize(int nSize);
    void setOverwriteMode(bool bOverwrite);
    void showOptionsDialog();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The edits differ from the bytes the camera holds, as far as this window knows them.
    bool hasUnsavedEdits() const;
    // At the pointer, yet whole on the pointer's screen.
    void keepOnScreen();
    void createActions();
    void createStatusBar();
    void readSettings();
    void writeSettings();

    LyrApi::FeaturePtr m_pFeature;
    bool m_bFeatureReadOnly;
    HexEdit* m_HexEdit;
    QByteArray m_CameraBytes;
    HexOptionDialog* m_OptionDialog;
    QAction* m_SaveAction = nullptr;
    QAction* m_UndoAction = nullptr;
    QAction* m_RedoAction = nullptr;
    QAction* m_SettingsAction = nullptr;
    QLabel* m_AddressLabel = nullptr;
    QLabel* m_SizeLabel = nullptr;
    QLabel* m_ModeLabel = nullptr;
};
