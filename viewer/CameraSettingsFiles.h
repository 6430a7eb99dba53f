#pragma once

#include <LyrApi/LyrApi.h>

#include <QObject>
#include <QPointer>
#include <QString>

class DeviceWorker;
class QFileDialog;
class QWidget;

// "Save camera settings" and "Load camera settings": all feature values of the camera in an XML
// file written and read by the SDK. Loading first compares the file's camera model with the
// camera's and asks before loading another model's file. The SDK writes or reads the file on the
// camera's worker; meanwhile the object is busy and refuses another save or load. A save goes to a
// new file beside the chosen one and replaces it only when whole, or when the user keeps a file
// without the values that could not be read; otherwise the earlier file stays. Results appear in
// message boxes; SDK failures also go to the window's log. GUI thread only.
class CameraSettingsFiles : public QObject
{
    Q_OBJECT

public:
    // The window must outlive this object; its flags shape the file dialogs.
    CameraSettingsFiles(LyrApi::CameraPtr camera, bool bFullAccess, DeviceWorker& worker, QWidget* window);
    ~CameraSettingsFiles() override;

    void save();
    void load();
    bool isBusy() const;

signals:
    void logging(const QString& sMessage);
    // The folder of the last file dialog, accepted or not with a file.
    void directoryChosen(const QString& sDirectory);
    // From the moment the file goes to the worker until its result is shown.
    void busyChanged(bool bBusy);

private:
    // The chosen file, or an empty text when the dialog was cancelled or a message already told
    // why nothing happens.
    QString chooseFile(const QString& sTitle, bool bSave);
    bool proceedWithModel(const QString& sFileName);
    void setBusy(bool bBusy);
    void reportSaved(const QString& sFileName, const QString& sWritten, LyrErrorType error,
                     const std::vector<LyrApi::LyrSettingsFailure>& failures);
    void reportLoaded(const QString& sFileName, LyrErrorType error, const std::vector<LyrApi::LyrSettingsFailure>& failures);

    LyrApi::CameraPtr m_pCam;
    const bool m_bFullAccess;
    DeviceWorker& m_Worker;
    bool m_bBusy = false;
    QWidget* m_Window;
    QPointer<QFileDialog> m_Dialog;
};
