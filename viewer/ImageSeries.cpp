/*
 * Runs an image series for one camera. It picks a writer by format, starts acquisition if it is
 * not running, feeds images or frames to the writer, shows progress, and ends on completion,
 * cancel, failure or lack of memory. Raw frames are written by the frame observer; displayed
 * images and 16-bit frames go through SaveImageThread. Every ending stops the writers (m_Kind back
 * to None), then stops only acquisition the series itself started, then emits ended(). The
 * destination and base name persist in QSettings under a key derived from the camera's ID; they
 * are read in the constructor and written in the destructor.
 */
#include "ImageSeries.h"

#include "AcquisitionControl.h"
#include "FrameObserver.h"
#include "GreyImage.h"
#include "SaveImageThread.h"
#include "SavingOptionsDialog.h"
#include "SeriesNaming.h"
#include "TiffSavingChoice.h"

#include <QAction>
#include <QDir>
#include <QMessageBox>
#include <QProgressBar>
#include <QProgressDialog>
#include <QSettings>
#include <QTemporaryFile>

#include <new>

namespace
{
const char* const kSettingsOrganization = "Quorvane";
const char* const kSettingsApplication = "Lyr Viewer";
const QString kNameKeySuffix = QStringLiteral("SaveImageName");
const QString kDefaultName = QStringLiteral("LyrImage");

Qt::WindowFlags dialogFlags(const QWidget* window)
{
    // The options dialog takes the viewer window's flags, without the help, minimize and maximize
    // buttons.
    return window->windowFlags()
           & ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
}
// The camera's own ID names its options, since the display name changes with its address (a
// camera given a new one by Force IP kept none of them). A camera without an ID keeps the name.
QString settingsKeyOf(const LyrApi::CameraPtr& camera, const QString& sDisplayName)
{
    std::string sID;
    if (camera->GetID(sID) != LyrErrorSuccess || sID.empty())
    {
        return sDisplayName;
    }
    // Example: ID "DEV/1" gives "camera DEV_1". A '/' would otherwise make QSettings read the key
    // as a group path.
    return QStringLiteral("camera ") + QString::fromStdString(sID).replace(QLatin1Char('/'), QLatin1Char('_'));
}
} // namespace

ImageSeries::ImageSeries(LyrApi::CameraPtr camera, const QString& sCameraID, FrameObserver& observer,
                         AcquisitionControl& acquisition, const Controls& controls, const ImageWriter& writer)
    : m_pCam(std::move(camera))
    , m_sCameraID(sCameraID)
    , m_sSettingsKey(settingsKeyOf(m_pCam, sCameraID))
    , m_Writer(writer)
    , m_FrameObs(observer)
    , m_Acquisition(acquisition)
    , m_Controls(controls)
    , m_pThread(std::make_unique<SaveImageThread>(writer))
{
    QSettings settings(kSettingsOrganization, kSettingsApplication);
    // Runs before the values are read, so options stored under the display name are found under
    // the new key.
    adoptKeysOfDisplayName(settings);
    const QString sDestination = settings.value(m_sSettingsKey).toString();
    const QString sName = settings.value(m_sSettingsKey + kNameKeySuffix).toString();
    m_OptionsDialog = new SavingOptionsDialog(m_Controls.window, dialogFlags(m_Controls.window),
                                              sDestination.isEmpty() ? QDir::homePath() : sDestination,
                                              sName.isEmpty() ? kDefaultName : sName, m_Writer.IsAvailable());
    connect(m_OptionsDialog, &QDialog::accepted, this, &ImageSeries::optionsAccepted);
    connect(m_pThread.get(), &SaveImageThread::setPosition, this, &ImageSeries::onSaving);
    connect(m_pThread.get(), &SaveImageThread::failed, this, &ImageSeries::onFailure);
    connect(m_pThread.get(), &SaveImageThread::LogMessage, this, &ImageSeries::logging);
    connect(&m_FrameObs, &FrameObserver::rawFileFailed, this, &ImageSeries::onFailure);
    // Stays disabled until updateSaveImagesAction runs after an acquisition change or an accepted
    // options dialog.
    m_Controls.saveImages->setEnabled(false);
}

ImageSeries::~ImageSeries()
{
    endForClosing();
    QSettings settings(kSettingsOrganization, kSettingsApplication);
    settings.setValue(m_sSettingsKey, m_OptionsDialog->destination());
    // The base name is saved only when this object started a series, and never as an empty string;
    // the destination is always saved.
    if (m_bSeriesStarted && !m_OptionsDialog->baseName().isEmpty())
    {
        settings.setValue(m_sSettingsKey + kNameKeySuffix, m_OptionsDialog->baseName());
    }
}

void ImageSeries::adoptKeysOfDisplayName(QSettings& settings) const
{
    // Nothing moves when the key is the display name (a camera without an ID), when the ID key
    // already holds a value, or when nothing is stored under the display name.
    if (m_sSettingsKey == m_sCameraID || settings.contains(m_sSettingsKey) || !settings.contains(m_sCameraID))
    {
        return;
    }
    for (const QString& sSuffix : {QString(), kNameKeySuffix})
    {
        if (settings.contains(m_sCameraID + sSuffix))
        {
            // Each of the two entries, destination and name, is copied to the new key and removed
            // from the old one.
            settings.setValue(m_sSettingsKey + sSuffix, settings.value(m_sCameraID + sSuffix));
            settings.remove(m_sCameraID + sSuffix);
        }
    }
}

bool ImageSeries::isActive() const
{
    return m_Kind != Kind::None;
}

void ImageSeries::showOptions()
{
    m_OptionsDialog->open();
}

void ImageSeries::optionsAccepted()
{
    m_bDestinationRefused = false;
    updateSaveImagesAction();
}

void ImageSeries::updateSaveImagesAction()
{
    // Enabled only with a count of at least 1, no series running, and no refused destination. A
    // refusal lasts until the options are accepted again.
    m_Controls.saveImages->setEnabled(m_OptionsDialog->numberOfImages() >= 1 && !isActive() && !m_bDestinationRefused);
}

void ImageSeries::onAcquisitionRunning(bool bIsRunning)
{
    m_bAcquisitionRunning = bIsRunning;
    updateSaveImagesAction();
}

bool ImageSeries::isDestinationWritable() const
{
    // A file of our own making: a fixed name could be a user's file, which the test would delete.
    QTemporaryFile probe(QDir(m_OptionsDialog->destination()).filePath(QStringLiteral(".lyrviewer-write-test-XXXXXX")));
    // The temporary file is removed when probe goes out of scope, so the test leaves nothing
    // behind.
    return probe.open();
}

bool ImageSeries::savesSixteenBitTiff(const QString& sFormat) const
{
    return m_Writer.IsAvailable() && m_Controls.allow16BitTiff->isChecked()
           && sFormat.contains(QStringLiteral(".tif")) && TiffSavingChoice::isDeepFormat(m_pCam);
}

void ImageSeries::start()
{
    if (isActive())
    {
        return;
    }
    if (!isDestinationWritable())
    {
        m_bDestinationRefused = true;
        updateSaveImagesAction();
        QMessageBox::warning(m_Controls.window, QStringLiteral(" Lyr Viewer"),
                             tr("<Save Image Options> ")
                                 + tr("No permission to write to destination path. Please select another one! "));
        return;
    }

    const QString sDestination = m_OptionsDialog->destination();
    const QString sFormat = m_OptionsDialog->format();
    m_nImagesToSave = m_OptionsDialog->numberOfImages();
    m_nImagesCounted = 0;
    m_nRawFilesWritten = 0;
    // A zero count returns with m_Kind still None, so no series becomes active.
    if (m_nImagesToSave == 0)
    {
        return;
    }
    // Decides whether the destructor stores the base name.
    m_bSeriesStarted = true;
    // Chosen now, not when the options were accepted: an earlier series, or another program,
    // may have taken the names since.
    const QString sBaseName =
        SeriesNaming::freeBaseName(sDestination, m_OptionsDialog->baseName(), sFormat, m_nImagesToSave);
    emit logging(tr("Image series: %1 files from %2 on")
                     .arg(m_nImagesToSave)
                     .arg(SeriesNaming::fileName(sDestination, sBaseName, 1, sFormat)));

    // Raw frames are written by the frame observer itself; every other format goes through the
    // save thread.
    if (sFormat == SeriesNaming::kRawFormat)
    {
        m_Kind = Kind::RawFrames;
        m_FrameObs.saveRawData(m_nImagesToSave, sDestination, sBaseName);
    }
    else
    {
        m_Kind = savesSixteenBitTiff(sFormat) ? Kind::Frames : Kind::Images;
        m_pThread->SetNumberToSave(m_nImagesToSave);
        m_pThread->SetPath(sDestination);
        m_pThread->SetBaseName(sBaseName);
        m_pThread->SetSaveFormat(sFormat);
        m_pThread->SetSave16Bit(m_Kind == Kind::Frames);
        m_pThread->StartProcessing();
        m_pThread->start();
    }
    // Full-bit-depth frames are requested only for a 16-bit TIFF series.
    m_FrameObs.enableFullBitDepthTransfer(m_Kind == Kind::Frames);
    m_Controls.saveImages->setEnabled(false);

    // Remembers whether the series starts acquisition itself, so stopAcquisition later stops only
    // what it started.
    m_bStartedAcquisition = !m_bAcquisitionRunning;
    if (m_bStartedAcquisition)
    {
        // The freerun check is set only if the camera can stream; after the toggle, the check
        // tells whether acquisition is running.
        m_Controls.freerun->setChecked(m_Acquisition.canStream());
        m_Acquisition.toggleFreerun();
    }
    m_Controls.freerun->setEnabled(false);
    // An unchecked freerun means no images will come, so the series is abandoned at once.
    if (!m_Controls.freerun->isChecked())
    {
        abandon(tr("Image series not started: acquisition could not start"));
        return;
    }
    // Shown before the first file, so that a series whose images do not come can be cancelled.
    showProgress(0);
}

void ImageSeries::onImageShown(const QImage& image)
{
    // Images that arrive after the count is reached, or during a series of another kind, are
    // dropped.
    if (m_Kind != Kind::Images || m_nImagesCounted >= m_nImagesToSave)
    {
        return;
    }
    try
    {
        ++m_nImagesCounted;
        if (m_nImagesCounted == 1)
        {
            // The grey-or-colour choice is fixed at the first image and kept for the whole series.
            m_bSaveAsGrey = TiffSavingChoice::isGreyFormat(m_pCam);
        }
        m_pThread->Enqueue(m_bSaveAsGrey ? GreyImage::reduce(image) : image, m_nImagesCounted);
    }
    catch (const std::bad_alloc&)
    {
        // The counter was already raised, so the message names the image whose copy or enqueue ran
        // out of memory.
        abandon(tr("Image series abandoned: not enough memory for image %1").arg(m_nImagesCounted));
    }
}

void ImageSeries::onFullBitDepthFrame(const tFrameInfo& frame)
{
    if (m_Kind != Kind::Frames || m_nImagesCounted >= m_nImagesToSave)
    {
        return;
    }
    try
    {
        ++m_nImagesCounted;
        m_pThread->Enqueue(frame, m_nImagesCounted);
    }
    catch (const std::bad_alloc&)
    {
        abandon(tr("Image series abandoned: not enough memory for frame %1").arg(m_nImagesCounted));
    }
}

void ImageSeries::onSaving(unsigned int nPos)
{
    // A report that comes after the series ended, for example from a raw file under way.
    if (!isActive())
    {
        return;
    }
    if (m_Kind == Kind::RawFrames)
    {
        // Raw files are counted from these position reports, since the observer writes them and
        // the thread does not.
        m_nRawFilesWritten = nPos;
    }
    showProgress(nPos);
    // The series completes once the reported position reaches the requested count.
    if (nPos >= m_nImagesToSave)
    {
        complete();
    }
}

unsigned int ImageSeries::stopAndCount()
{
    // Saved first, because stopWriters resets m_Kind to None.
    const Kind kind = m_Kind;
    stopWriters();
    // Counted after the writers stopped: files under way at the stop are in.
    return kind == Kind::RawFrames ? m_nRawFilesWritten : m_pThread->written();
}

void ImageSeries::onFailure(const QString& sReason)
{
    if (!isActive())
    {
        return;
    }
    // stopAndCount runs while the report is built, so the writers have stopped and the series is
    // inactive before acquisition stops.
    const QString sReport = tr("Image series stopped: %1 of %2 written, first failure: %3")
                                .arg(stopAndCount())
                                .arg(m_nImagesToSave)
                                .arg(sReason);
    emit logging(sReport);
    stopAcquisition();
    emit ended();
    // Opened window-modal and deleted on close, so this slot returns without waiting for the user.
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Lyr Viewer"), sReport, QMessageBox::Ok,
                                m_Controls.window);
    box->setObjectName(QStringLiteral("seriesFailureBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->open();
}

void ImageSeries::showProgress(unsigned int nPos)
{
    if (m_Progress.isNull())
    {
        // Window-modal and a child of the viewer: it blocks only this camera's window and goes
        // with it.
        m_Progress = new QProgressDialog(m_Controls.window, Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        m_Progress->setWindowTitle(tr("Saving Progress"));
        m_Progress->setWindowModality(Qt::WindowModal);
        auto* bar = new QProgressBar(m_Progress);
        bar->setObjectName(QStringLiteral("saveImagesProgress"));
        m_Progress->setBar(bar);
        // With auto close and auto reset off, the dialog stays up at full value until stopWriters
        // hides it.
        m_Progress->setAutoClose(false);
        m_Progress->setAutoReset(false);
        m_Progress->setMinimumDuration(0);
        // The range runs from 0 to the image count, matching the positions the writers report.
        m_Progress->setRange(0, static_cast<int>(m_nImagesToSave));
        m_Progress->setLabelText(tr("Saving %1 images").arg(m_nImagesToSave));
        connect(m_Progress, &QProgressDialog::canceled, this, &ImageSeries::cancel);
        m_Progress->show();
    }
    m_Progress->setValue(static_cast<int>(nPos));
}

void ImageSeries::complete()
{
    emit logging(tr("Image series complete: %1 of %2 written").arg(stopAndCount()).arg(m_nImagesToSave));
    stopAcquisition();
    emit ended();
}

void ImageSeries::cancel()
{
    if (!isActive())
    {
        return;
    }
    emit logging(tr("Image series cancelled: %1 of %2 written").arg(stopAndCount()).arg(m_nImagesToSave));
    stopAcquisition();
    emit ended();
}

void ImageSeries::abandon(const QString& sReason)
{
    emit logging(sReason);
    // Ends without a written count; the reason alone is logged.
    stopWriters();
    stopAcquisition();
    emit ended();
}

void ImageSeries::endForClosing()
{
    // Closing only stops the writers; acquisition is left as it is, and ended() is not emitted.
    stopWriters();
}

void ImageSeries::stopWriters()
{
    if (!isActive())
    {
        return;
    }
    m_Kind = Kind::None;
    // A zero count with empty names turns off raw writing in the observer. The save thread is then
    // stopped, and wait blocks until it has finished.
    m_FrameObs.saveRawData(0, QString(), QString());
    m_pThread->StopProcessing();
    m_pThread->wait();
    m_nImagesCounted = 0;
    if (!m_Progress.isNull())
    {
        // Disconnected first, so nothing from the closing dialog reaches this series, for example
        // a second cancel.
        m_Progress->disconnect(this);
        m_Progress->hide();
        // Once the dialog is deleted, the guarded pointer becomes null, and the next series builds
        // a fresh dialog.
        m_Progress->deleteLater();
    }
}

void ImageSeries::stopAcquisition()
{
    if (m_bStartedAcquisition)
    {
        m_Controls.freerun->setChecked(false);
        m_Acquisition.toggleFreerun();
        m_bStartedAcquisition = false;
    }
    // Freerun is enabled again whenever the camera can stream, whether or not the series started
    // it.
    m_Controls.freerun->setEnabled(m_Acquisition.canStream());
    updateSaveImagesAction();
}
