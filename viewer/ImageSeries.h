#pragma once

#include "ImageWriter.h"
#include "tFrameInfo.h"

#include <LyrApi/LyrApi.h>

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class AcquisitionControl;
class FrameObserver;
class QAction;
class QSettings;
class QProgressDialog;
class SaveImageThread;
class SavingOptionsDialog;
class QWidget;

// The image series of one viewer window: its options, its start, the progress while it runs and
// its end. A series saves the next N displayed images, the next N unconverted frames as 16-bit
// TIFF, or the next N raw frames. It starts acquisition when the camera is not streaming yet and
// then stops it again after the last file; a series started while streaming leaves the stream
// running. Its files get a base name none of whose N names exists yet, and the first file that
// cannot be written ends the series with a report of how many were written. GUI thread only.
class ImageSeries : public QObject
{
    Q_OBJECT

public:
    struct Controls
    {
        QAction* saveImages;
        QAction* saveOptions;
        QAction* allow16BitTiff;
        QAction* freerun;
        // Parent of the dialogs, which it blocks while the series shows progress.
        QWidget* window;
    };

    // The observer, the acquisition control and the controls must outlive this object. The
    // destination and name of the last series come from the viewer settings under the camera's
    // identifier.
    ImageSeries(LyrApi::CameraPtr camera, const QString& sCameraID, FrameObserver& observer,
                AcquisitionControl& acquisition, const Controls& controls, const ImageWriter& writer);
    // Ends a running series as endForClosing does and keeps the options for the next window.
    ~ImageSeries() override;

    bool isActive() const;

    // Shows the options dialog without blocking.
    void showOptions();
    // Starts acquisition and the series as the options say.
    void start();
    // A displayed image; saved while an 8-bit series runs.
    void onImageShown(const QImage& image);
    // An unconverted frame; saved while a 16-bit series runs.
    void onFullBitDepthFrame(const tFrameInfo& frame);
    // This many files of the series are written whole, by the saving thread or as raw files.
    void onSaving(unsigned int nPos);
    // A file of the series could not be written; the reason names it.
    void onFailure(const QString& sReason);
    // A series may start whether or not the camera streams.
    void onAcquisitionRunning(bool bIsRunning);
    // The window goes: the file under way is finished, nothing further is written.
    void endForClosing();

signals:
    void logging(const QString& sMessage);
    // The series has ended, complete or not; what it switched for itself is to be set back.
    void ended();

private:
    // Moves options stored under the display name (as earlier versions did) to the camera's key.
    void adoptKeysOfDisplayName(QSettings& settings) const;
    enum class Kind
    {
        None,
        Images,
        Frames,
        RawFrames
    };

    bool isDestinationWritable() const;
    bool savesSixteenBitTiff(const QString& sFormat) const;
    void optionsAccepted();
    void showProgress(unsigned int nPos);
    void complete();
    void cancel();
    void abandon(const QString& sReason);
    // Stops the writers; the files of the series written whole.
    unsigned int stopAndCount();
    // Stops the writers of the series; the file under way is finished first.
    void stopWriters();
    void stopAcquisition();
    void updateSaveImagesAction();

    LyrApi::CameraPtr m_pCam;
    const QString m_sCameraID;
    const QString m_sSettingsKey;
    const ImageWriter m_Writer;
    FrameObserver& m_FrameObs;
    AcquisitionControl& m_Acquisition;
    Controls m_Controls;
    SavingOptionsDialog* m_OptionsDialog = nullptr;
    QPointer<QProgressDialog> m_Progress;
    std::unique_ptr<SaveImageThread> m_pThread;

    Kind m_Kind = Kind::None;
    unsigned int m_nImagesToSave = 0;
    unsigned int m_nImagesCounted = 0;
    unsigned int m_nRawFilesWritten = 0;
    // Taken at the first image of a series, for this window alone.
    bool m_bSaveAsGrey = false;
    bool m_bSeriesStarted = false;
    bool m_bDestinationRefused = false;
    bool m_bAcquisitionRunning = false;
    // The series started the stream, so its end stops it.
    bool m_bStartedAcquisition = false;
};
