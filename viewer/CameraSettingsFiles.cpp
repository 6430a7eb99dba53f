/*
 * Saves and loads all of the camera's settings through XML files, with the SDK calls posted to the
 * camera's worker. Both save and load first reject a second request while busy and refuse without
 * full access. Then they take a file from chooseFile and post the SDK call. Its result comes back
 * to the GUI side, where reportSaved or reportLoaded shows it before busy is cleared. A save goes
 * to a hidden temporary file beside the target and reaches the chosen name only through
 * AtomicFile::replace. A load is first checked against the camera model by proceedWithModel.
 */
#include "CameraSettingsFiles.h"

#include "AtomicFile.h"
#include "CameraSettingsText.h"
#include "DeviceWorker.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryFile>

namespace
{
void showMessage(QMessageBox::Icon icon, const QString& sTitle, const QString& sText)
{
    // exec is modal: the caller waits until the box is closed.
    QMessageBox box(icon, sTitle, sText);
    box.exec();
}

// True unless the answer is No.
bool ask(const QString& sTitle, const QString& sText)
{
    QMessageBox box(QMessageBox::Warning, sTitle, sText, QMessageBox::Yes | QMessageBox::No);
    // No is the default, so pressing Enter declines.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() != QMessageBox::No;
}

// Settings read on the worker: the result and the values that could not be read or applied.
struct SettingsResult
{
    LyrErrorType error = LyrErrorSuccess;
    std::vector<LyrApi::LyrSettingsFailure> failures;
};
} // namespace

CameraSettingsFiles::CameraSettingsFiles(LyrApi::CameraPtr camera, bool bFullAccess, DeviceWorker& worker, QWidget* window)
    : m_pCam(std::move(camera))
    , m_bFullAccess(bFullAccess)
    , m_Worker(worker)
    , m_Window(window)
{
}

bool CameraSettingsFiles::isBusy() const
{
    return m_bBusy;
}

void CameraSettingsFiles::setBusy(bool bBusy)
{
    // Emits on every call, even when the value has not changed.
    m_bBusy = bBusy;
    emit busyChanged(bBusy);
}

CameraSettingsFiles::~CameraSettingsFiles()
{
    // QPointer is null if the window already destroyed its child dialog, so the delete does
    // nothing then.
    delete m_Dialog;
}

QString CameraSettingsFiles::chooseFile(const QString& sTitle, bool bSave)
{
    // Only one dialog exists at a time; any earlier one is discarded.
    delete m_Dialog;
    m_Dialog = new QFileDialog(m_Window, sTitle, QDir::home().absolutePath());
    // The window's own flags, minus the help, minimize and maximize buttons.
    m_Dialog->setWindowFlags(m_Window->windowFlags()
                             & ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinimizeButtonHint
                                 | Qt::WindowMaximizeButtonHint));
    m_Dialog->setOption(QFileDialog::DontUseNativeDialog);
    m_Dialog->setNameFilter(QStringLiteral("*.xml"));
    m_Dialog->selectNameFilter(QStringLiteral("*.xml"));
    m_Dialog->setAcceptMode(bSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The suffix is added before the dialog asks about replacing a file, so the question names
    // the file that is written.
    m_Dialog->setDefaultSuffix(CameraSettingsText::defaultSuffix());
    if (!bSave)
    {
        m_Dialog->setFileMode(QFileDialog::ExistingFile);
    }
    // The QPointer becomes null if the dialog was deleted while exec was still running its event
    // loop, so this check is needed before it is used.
    if (m_Dialog->exec() != QDialog::Accepted || m_Dialog.isNull())
    {
        return QString();
    }
    // Emitted before the selection is checked, so the folder is reported even when no file comes
    // back.
    emit directoryChosen(m_Dialog->directory().absolutePath());
    const QStringList files = m_Dialog->selectedFiles();
    // Deleted as soon as the selection is copied; m_Dialog becomes null.
    delete m_Dialog;
    if (files.isEmpty())
    {
        showMessage(QMessageBox::Critical, sTitle, CameraSettingsText::noFileSelected());
        return QString();
    }
    return files.first();
}

void CameraSettingsFiles::save()
{
    if (m_bBusy)
    {
        return;
    }
    if (!m_bFullAccess)
    {
        showMessage(QMessageBox::Critical, CameraSettingsText::saveTitle(), CameraSettingsText::fullAccessRequired());
        return;
    }
    QString sFileName = chooseFile(CameraSettingsText::saveTitle(), true);
    if (sFileName.isEmpty())
    {
        return;
    }
    sFileName = CameraSettingsText::withSuffix(sFileName);

    // The SDK writes a new file beside the chosen one; it replaces the chosen one only when whole
    // or when the user keeps it, so the earlier file survives everything else.
    QTemporaryFile written(QFileInfo(sFileName).absolutePath() + QStringLiteral("/.")
                           + QFileInfo(sFileName).fileName() + QStringLiteral(".XXXXXX"));
    // The file must outlive this object, because the SDK writes it later; every failure path
    // removes it with QFile::remove. For a chosen /home/u/cam.xml, it is /home/u/.cam.xml.
    // followed by random characters.
    written.setAutoRemove(false);
    if (!written.open())
    {
        showMessage(QMessageBox::Warning, CameraSettingsText::saveTitle(),
                    CameraSettingsText::cannotSave(sFileName + QStringLiteral(": ") + written.errorString()));
        return;
    }
    const QString sWritten = written.fileName();
    // Closed here, so only the path is passed on to the SDK.
    written.close();

    setBusy(true);
    // The path travels as its own UTF-8 copy, and the camera pointer is captured by value, so the
    // worker does not touch members of this object.
    m_Worker.post(
        this,
        [camera = m_pCam, sPath = sWritten.toUtf8()] {
            SettingsResult result;
            result.error = camera->SaveSettings(sPath.constData(), &CameraSettingsText::kPersistSettings, result.failures, true);
            return result;
        },
        [this, sFileName, sWritten](SettingsResult result) {
            reportSaved(sFileName, sWritten, result.error, result.failures);
            setBusy(false);
        });
}

void CameraSettingsFiles::reportSaved(const QString& sFileName, const QString& sWritten, LyrErrorType error,
                                      const std::vector<LyrApi::LyrSettingsFailure>& failures)
{
    // An error with no failure list means nothing usable was written. An error that comes with
    // failures instead falls through to the question below.
    if (error != LyrErrorSuccess && failures.empty())
    {
        QFile::remove(sWritten);
        showMessage(QMessageBox::Warning, CameraSettingsText::saveTitle(), CameraSettingsText::saveFailed(error, sFileName));
        emit logging(CameraSettingsText::saveFailedLog(error));
        return;
    }
    if (!failures.empty())
    {
        emit logging(CameraSettingsText::unreadFeaturesLog(failures));
        const bool bKeep = ask(CameraSettingsText::saveTitle(), CameraSettingsText::unreadFeatures(failures) + QStringLiteral("\n\n")
                                                                    + CameraSettingsText::saveWithoutQuestion(sFileName));
        // Declining removes the partial file, so the earlier file stays untouched.
        if (!bKeep)
        {
            QFile::remove(sWritten);
            emit logging(CameraSettingsText::notSavedLog(sFileName));
            return;
        }
    }
    QString sProblem;
    // A kept partial file also replaces the target through this step.
    if (!AtomicFile::replace(sWritten, sFileName, sProblem))
    {
        QFile::remove(sWritten);
        showMessage(QMessageBox::Warning, CameraSettingsText::saveTitle(), CameraSettingsText::cannotSave(sProblem));
        emit logging(CameraSettingsText::cannotSaveLog(sProblem));
        return;
    }
    // A kept partial file ends with a warning instead of the success message.
    if (!failures.empty())
    {
        showMessage(QMessageBox::Warning, CameraSettingsText::saveTitle(), CameraSettingsText::savedWithout(sFileName));
        return;
    }
    showMessage(QMessageBox::Information, CameraSettingsText::saveTitle(), CameraSettingsText::saveSucceeded(sFileName));
}

bool CameraSettingsFiles::proceedWithModel(const QString& sFileName)
{
    const CameraSettingsText::FileModel fileModel = CameraSettingsText::readModel(sFileName);
    if (!fileModel.bOpened)
    {
        // The file could not even be opened for reading its model.
        showMessage(QMessageBox::Critical, CameraSettingsText::loadTitle(), CameraSettingsText::cannotOpen());
        return false;
    }
    // A file that is no XML has no model to compare; the SDK refuses it before writing anything.
    if (!fileModel.bReadable)
    {
        return true;
    }
    std::string cameraModel;
    // A file without a model, or a camera whose model cannot be read, leaves the choice to the
    // user.
    if (!fileModel.bFound || m_pCam->GetModel(cameraModel) != LyrErrorSuccess)
    {
        return ask(CameraSettingsText::loadTitle(), CameraSettingsText::cannotValidateModel());
    }
    const QString sCameraModel = QString::fromStdString(cameraModel);
    // Exact text comparison: any difference in spelling counts as another model.
    if (fileModel.sModel == sCameraModel)
    {
        return true;
    }
    return ask(CameraSettingsText::loadTitle(), CameraSettingsText::modelDiffers(sCameraModel, fileModel.sModel));
}

void CameraSettingsFiles::load()
{
    if (m_bBusy)
    {
        return;
    }
    if (!m_bFullAccess)
    {
        showMessage(QMessageBox::Critical, CameraSettingsText::loadTitle(), CameraSettingsText::fullAccessRequired());
        return;
    }
    const QString sFileName = chooseFile(CameraSettingsText::loadTitle(), false);
    if (sFileName.isEmpty())
    {
        return;
    }
    // A name typed into the dialog can bypass the *.xml filter, so the suffix is checked again
    // here.
    if (!CameraSettingsText::hasSuffix(sFileName))
    {
        showMessage(QMessageBox::Critical, CameraSettingsText::loadTitle(), CameraSettingsText::invalidSuffix());
        return;
    }
    if (!proceedWithModel(sFileName))
    {
        return;
    }

    // Busy stays set until the result box has been closed, because setBusy(false) runs after the
    // report.
    setBusy(true);
    m_Worker.post(
        this,
        [camera = m_pCam, sPath = sFileName.toUtf8()] {
            SettingsResult result;
            result.error = camera->LoadSettings(sPath.constData(), &CameraSettingsText::kPersistSettings, result.failures);
            return result;
        },
        [this, sFileName](SettingsResult result) {
            reportLoaded(sFileName, result.error, result.failures);
            setBusy(false);
        });
}

void CameraSettingsFiles::reportLoaded(const QString& sFileName, LyrErrorType error,
                                       const std::vector<LyrApi::LyrSettingsFailure>& failures)
{
    if (error != LyrErrorSuccess)
    {
        showMessage(QMessageBox::Warning, CameraSettingsText::loadTitle(), CameraSettingsText::loadFailed(error, sFileName, failures));
        emit logging(CameraSettingsText::loadFailedLog(error));
        // The failure list is logged only together with an error; on success it is not reported.
        if (!failures.empty())
        {
            emit logging(CameraSettingsText::featuresNotSetLog(sFileName, failures));
        }
        return;
    }
    showMessage(QMessageBox::Information, CameraSettingsText::loadTitle(), CameraSettingsText::loadSucceeded(sFileName));
}
