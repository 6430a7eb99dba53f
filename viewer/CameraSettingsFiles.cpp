#include "CameraSettingsFiles.h"

#include "AtomicFile.h"
#include "DeviceWorker.h"
#include "Helper.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryFile>
#include <QXmlStreamReader>

namespace
{
const char* const kSaveTitle = QT_TRANSLATE_NOOP("CameraSettingsFiles", "Save Camera Settings");
const char* const kLoadTitle = QT_TRANSLATE_NOOP("CameraSettingsFiles", "Load Camera Settings");
const QString kSuffix = QStringLiteral(".xml");
// The message box names at most this many features; the log names them all.
const int kListedFailures = 10;

// The SDK's persistence record: what is saved, which modules, replay passes, logging.
const LyrApi::LyrFeaturePersistSettings kPersistSettings{2, 28, 10, 4};

void showMessage(QMessageBox::Icon icon, const QString& sTitle, const QString& sText)
{
    QMessageBox box(icon, sTitle, sText);
    box.exec();
}

// True unless the answer is No.
bool ask(const QString& sTitle, const QString& sText)
{
    QMessageBox box(QMessageBox::Warning, sTitle, sText, QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() != QMessageBox::No;
}

struct FileModel
{
    // False when the file is no well-formed XML up to the "CameraInfo" element.
    bool bReadable = true;
    bool bFound = false;
    QString sModel;
};

// The "Model" attribute of the first "CameraInfo" element.
FileModel readModel(QFile& file)
{
    FileModel result;
    QXmlStreamReader reader(&file);
    while (!reader.atEnd())
    {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("CameraInfo"))
        {
            for (const QXmlStreamAttribute& attribute : reader.attributes())
            {
                if (attribute.name() == QLatin1String("Model"))
                {
                    result.bFound = true;
                    result.sModel = attribute.value().toString();
                    break;
                }
            }
            return result;
        }
    }
    result.bReadable = !reader.hasError();
    return result;
}

QString errorText(LyrErrorType error)
{
    return QString::number(error) + QStringLiteral(" ") + Helper::mapReturnCodeToString(error);
}

QString featureKey(const LyrApi::LyrSettingsFailure& failure)
{
    return QString::fromStdString(failure.module) + QStringLiteral("/") + QString::fromStdString(failure.feature);
}

QString failureList(const std::vector<LyrApi::LyrSettingsFailure>& failures)
{
    QStringList lines;
    for (const LyrApi::LyrSettingsFailure& failure : failures)
    {
        if (lines.size() == kListedFailures)
        {
            lines.append(CameraSettingsFiles::tr("... and %1 more (see the log)").arg(failures.size() - kListedFailures));
            break;
        }
        lines.append(featureKey(failure) + QStringLiteral(": ") + Helper::mapReturnCodeToString(failure.error));
    }
    return lines.join(QStringLiteral("\n"));
}

QString failureLog(const std::vector<LyrApi::LyrSettingsFailure>& failures)
{
    QStringList items;
    for (const LyrApi::LyrSettingsFailure& failure : failures)
    {
        items.append(featureKey(failure) + QStringLiteral(" (") + errorText(failure.error) + QStringLiteral(")"));
    }
    return items.join(QStringLiteral(", "));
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
    m_bBusy = bBusy;
    emit busyChanged(bBusy);
}

CameraSettingsFiles::~CameraSettingsFiles()
{
    delete m_Dialog;
}

QString CameraSettingsFiles::chooseFile(const QString& sTitle, bool bSave)
{
    delete m_Dialog;
    m_Dialog = new QFileDialog(m_Window, sTitle, QDir::home().absolutePath());
    m_Dialog->setWindowFlags(m_Window->windowFlags()
                             & ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinimizeButtonHint
                                 | Qt::WindowMaximizeButtonHint));
    m_Dialog->setOption(QFileDialog::DontUseNativeDialog);
    m_Dialog->setNameFilter(QStringLiteral("*.xml"));
    m_Dialog->selectNameFilter(QStringLiteral("*.xml"));
    m_Dialog->setAcceptMode(bSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The suffix is added before the dialog asks about replacing a file, so the question names
    // the file that is written.
    m_Dialog->setDefaultSuffix(kSuffix.mid(1));
    if (!bSave)
    {
        m_Dialog->setFileMode(QFileDialog::ExistingFile);
    }
    if (m_Dialog->exec() != QDialog::Accepted || m_Dialog.isNull())
    {
        return QString();
    }
    emit directoryChosen(m_Dialog->directory().absolutePath());
    const QStringList files = m_Dialog->selectedFiles();
    delete m_Dialog;
    if (files.isEmpty())
    {
        showMessage(QMessageBox::Critical, sTitle, tr("No file selected"));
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
        showMessage(QMessageBox::Critical, tr(kSaveTitle), tr("Camera must be opened in FULL ACCESS mode to use this feature"));
        return;
    }
    QString sFileName = chooseFile(tr(kSaveTitle), true);
    if (sFileName.isEmpty())
    {
        return;
    }
    if (!sFileName.endsWith(kSuffix))
    {
        sFileName += kSuffix;
    }

    // The SDK writes a new file beside the chosen one; it replaces the chosen one only when whole
    // or when the user keeps it, so the earlier file survives everything else.
    QTemporaryFile written(QFileInfo(sFileName).absolutePath() + QStringLiteral("/.")
                           + QFileInfo(sFileName).fileName() + QStringLiteral(".XXXXXX"));
    written.setAutoRemove(false);
    if (!written.open())
    {
        showMessage(QMessageBox::Warning, tr(kSaveTitle),
                    tr("The settings cannot be saved:\n%1: %2").arg(sFileName, written.errorString()));
        return;
    }
    const QString sWritten = written.fileName();
    written.close();

    setBusy(true);
    m_Worker.post(
        this,
        [camera = m_pCam, sPath = sWritten.toUtf8()] {
            SettingsResult result;
            result.error = camera->SaveSettings(sPath.constData(), &kPersistSettings, result.failures, true);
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
    if (error != LyrErrorSuccess && failures.empty())
    {
        QFile::remove(sWritten);
        showMessage(QMessageBox::Warning, tr(kSaveTitle),
                    tr("There have been errors during saving feature values.\n") + tr("[Error code: %1]\n").arg(error)
                        + tr("[file: %1]").arg(sFileName));
        emit logging(QStringLiteral("ERROR: SaveCameraSettings returned: ") + QString::number(error)
                     + QStringLiteral(". For details activate LyrCore logging and check out LyrCameraSettingsSave.log"));
        return;
    }
    if (!failures.empty())
    {
        emit logging(QStringLiteral("ERROR: SaveCameraSettings could not read: ") + failureLog(failures));
        const bool bKeep = ask(tr(kSaveTitle), tr("These features could not be read from the camera:\n%1\n\n"
                                                  "Save the settings without them to\n'%2'?\n"
                                                  "No keeps the file as it was.")
                                                   .arg(failureList(failures), sFileName));
        if (!bKeep)
        {
            QFile::remove(sWritten);
            emit logging(QStringLiteral("Camera settings not saved; ") + sFileName + QStringLiteral(" is as it was"));
            return;
        }
    }
    QString sProblem;
    if (!AtomicFile::replace(sWritten, sFileName, sProblem))
    {
        QFile::remove(sWritten);
        showMessage(QMessageBox::Warning, tr(kSaveTitle), tr("The settings cannot be saved:\n%1").arg(sProblem));
        emit logging(QStringLiteral("ERROR: SaveCameraSettings: ") + sProblem);
        return;
    }
    if (!failures.empty())
    {
        showMessage(QMessageBox::Warning, tr(kSaveTitle),
                    tr("Saved device settings to\n'%1'\nwithout the features that could not be read.").arg(sFileName));
        return;
    }
    showMessage(QMessageBox::Information, tr(kSaveTitle), tr("Successfully saved device settings to\n'") + sFileName + "'");
}

bool CameraSettingsFiles::proceedWithModel(const QString& sFileName)
{
    QFile file(sFileName);
    if (!file.open(QIODevice::ReadOnly))
    {
        showMessage(QMessageBox::Critical, tr(kLoadTitle), tr("Could not open xml file."));
        return false;
    }
    const FileModel fileModel = readModel(file);
    file.close();
    // A file that is no XML has no model to compare; the SDK refuses it before writing anything.
    if (!fileModel.bReadable)
    {
        return true;
    }

    const QString sCannotValidate =
        tr("Could not validate camera model.\nDo you want to proceed loading settings to selected camera ?");
    if (!fileModel.bFound)
    {
        return ask(tr(kLoadTitle), sCannotValidate);
    }
    std::string cameraModel;
    if (m_pCam->GetModel(cameraModel) != LyrErrorSuccess)
    {
        return ask(tr(kLoadTitle), sCannotValidate);
    }
    const QString sCameraModel = QString::fromStdString(cameraModel);
    if (fileModel.sModel == sCameraModel)
    {
        return true;
    }
    return ask(tr(kLoadTitle), tr("Selected camera model is different from xml file.\n")
                               + tr("[camera: %1]\n").arg(sCameraModel) + tr("[xml: %1]\n\n").arg(fileModel.sModel)
                               + tr("Do you want to proceed loading operation ?"));
}

void CameraSettingsFiles::load()
{
    if (m_bBusy)
    {
        return;
    }
    if (!m_bFullAccess)
    {
        showMessage(QMessageBox::Critical, tr(kLoadTitle), tr("Camera must be opened in FULL ACCESS mode to use this feature"));
        return;
    }
    const QString sFileName = chooseFile(tr(kLoadTitle), false);
    if (sFileName.isEmpty())
    {
        return;
    }
    if (!sFileName.endsWith(kSuffix))
    {
        showMessage(QMessageBox::Critical, tr(kLoadTitle), tr("Invalid xml file selected.\nFile must be of type '*.xml'"));
        return;
    }
    if (!proceedWithModel(sFileName))
    {
        return;
    }

    setBusy(true);
    m_Worker.post(
        this,
        [camera = m_pCam, sPath = sFileName.toUtf8()] {
            SettingsResult result;
            result.error = camera->LoadSettings(sPath.constData(), &kPersistSettings, result.failures);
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
        QString sText = tr("There have been errors during loading of feature values.\n")
                        + tr("[Error code: %1]\n").arg(error) + tr("[file: %1]").arg(sFileName);
        if (!failures.empty())
        {
            sText += failures.front().refusedBeforeWriting ? tr("\n\nThe file was refused, no value was written:\n")
                                                           : tr("\n\nFeatures not set:\n");
            sText += failureList(failures);
        }
        showMessage(QMessageBox::Warning, tr(kLoadTitle), sText);
        emit logging(QStringLiteral("ERROR: LoadCameraSettings returned: ") + QString::number(error)
                     + QStringLiteral(". For details activate LyrCore logging and check out LyrCameraSettingsLoad.log"));
        if (!failures.empty())
        {
            emit logging(QStringLiteral("ERROR: Features not set from ") + sFileName + QStringLiteral(": ")
                         + failureLog(failures));
        }
        return;
    }
    showMessage(QMessageBox::Information, tr(kLoadTitle), tr("Successfully loaded device settings\nfrom '%1'").arg(sFileName));
}
