/*
 * Holds the shared pieces for saving and loading settings files: the ".xml" suffix rule, the
 * reading of the file's camera model, and every user and log text. The user texts go through tr(),
 * but the log texts are built from QStringLiteral and stay untranslated. Failure lists come in two
 * forms: failureList keeps the user text short, and failureLog names every feature on one line.
 * readModel opens and parses the file on its own, independent of the SDK calls that save or load
 * it.
 */
#include "CameraSettingsText.h"

#include "Helper.h"

#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>

namespace
{
const QString kSuffix = QStringLiteral(".xml");
// The failure text names at most this many features; the log names them all.
const int kListedFailures = 10;

// Builds "module/feature", which is the key both failure forms start each entry with.
QString featureKey(const LyrApi::LyrSettingsFailure& failure)
{
    return QString::fromStdString(failure.module) + QStringLiteral("/") + QString::fromStdString(failure.feature);
}

// Gives the numeric code followed by its text, for example "N name", so the log keeps the code the
// user text leaves out.
QString errorText(LyrErrorType error)
{
    return QString::number(error) + QStringLiteral(" ") + Helper::mapReturnCodeToString(error);
}

// The check runs before each append, so exactly 10 failures give 10 lines. With 13 failures, 10
// lines are followed by "... and 3 more (see the log)", and the loop stops there.
QString failureList(const std::vector<LyrApi::LyrSettingsFailure>& failures)
{
    QStringList lines;
    for (const LyrApi::LyrSettingsFailure& failure : failures)
    {
        if (lines.size() == kListedFailures)
        {
            lines.append(CameraSettingsText::tr("... and %1 more (see the log)").arg(failures.size() - kListedFailures));
            break;
        }
        lines.append(featureKey(failure) + QStringLiteral(": ") + Helper::mapReturnCodeToString(failure.error));
    }
    return lines.join(QStringLiteral("\n"));
}

// Names every failure with its code, joined by ", ", with no limit.
QString failureLog(const std::vector<LyrApi::LyrSettingsFailure>& failures)
{
    QStringList items;
    for (const LyrApi::LyrSettingsFailure& failure : failures)
    {
        items.append(featureKey(failure) + QStringLiteral(" (") + errorText(failure.error) + QStringLiteral(")"));
    }
    return items.join(QStringLiteral(", "));
}
} // namespace

const LyrApi::LyrFeaturePersistSettings CameraSettingsText::kPersistSettings{2, 28, 10, 4};

QString CameraSettingsText::saveTitle()
{
    return tr("Save Camera Settings");
}

QString CameraSettingsText::loadTitle()
{
    return tr("Load Camera Settings");
}

// endsWith is case-sensitive here, so "a.XML" becomes "a.XML.xml", while "a.xml" is kept as it is.
QString CameraSettingsText::withSuffix(const QString& sFileName)
{
    return hasSuffix(sFileName) ? sFileName : sFileName + kSuffix;
}

bool CameraSettingsText::hasSuffix(const QString& sFileName)
{
    return sFileName.endsWith(kSuffix);
}

QString CameraSettingsText::defaultSuffix()
{
    // Drops the leading dot, giving "xml".
    return kSuffix.mid(1);
}

// Only the first "CameraInfo" element is looked at, and parsing stops there. If that element lacks
// a Model attribute, the result has bFound false with bReadable still true. A file that cannot be
// opened returns with bOpened false and nothing else set.
CameraSettingsText::FileModel CameraSettingsText::readModel(const QString& sFileName)
{
    FileModel result;
    QFile file(sFileName);
    if (!file.open(QIODevice::ReadOnly))
    {
        return result;
    }
    result.bOpened = true;
    QXmlStreamReader reader(&file);
    while (!reader.atEnd())
    {
        reader.readNext();
        // name() is the element's local name, so any namespace prefix is ignored.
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
            // Returns without checking parse errors, because the file was readable up to this
            // element; later damage is not seen.
            return result;
        }
    }
    // Reached only when no "CameraInfo" element exists. A parse error then marks the file
    // unreadable, while a well-formed file without the element leaves bFound false.
    result.bReadable = !reader.hasError();
    return result;
}

QString CameraSettingsText::fullAccessRequired()
{
    return tr("Camera must be opened in FULL ACCESS mode to use this feature");
}

QString CameraSettingsText::noFileSelected()
{
    return tr("No file selected");
}

QString CameraSettingsText::invalidSuffix()
{
    return tr("Invalid xml file selected.\nFile must be of type '*.xml'");
}

QString CameraSettingsText::cannotOpen()
{
    return tr("Could not open xml file.");
}

QString CameraSettingsText::cannotValidateModel()
{
    return tr("Could not validate camera model.\nDo you want to proceed loading settings to selected camera ?");
}

QString CameraSettingsText::modelMismatch(const QString& sCameraModel, const QString& sFileModel)
{
    // Each line is a separate tr() string, so translations handle the lines one by one.
    return tr("Selected camera model is different from xml file.\n") + tr("[camera: %1]\n").arg(sCameraModel)
           + tr("[xml: %1]\n\n").arg(sFileModel);
}

QString CameraSettingsText::modelDiffers(const QString& sCameraModel, const QString& sFileModel)
{
    return modelMismatch(sCameraModel, sFileModel) + tr("Do you want to proceed loading operation ?");
}

QString CameraSettingsText::saveFailed(LyrErrorType error, const QString& sFileName)
{
    // The error enum goes through arg() as its number.
    return tr("There have been errors during saving feature values.\n") + tr("[Error code: %1]\n").arg(error)
           + tr("[file: %1]").arg(sFileName);
}

QString CameraSettingsText::saveFailedLog(LyrErrorType error)
{
    return QStringLiteral("ERROR: SaveCameraSettings returned: ") + QString::number(error)
           + QStringLiteral(". For details activate LyrCore logging and check out LyrCameraSettingsSave.log");
}

QString CameraSettingsText::saveSucceeded(const QString& sFileName)
{
    // The file name is appended rather than passed through arg(), so the closing quote follows it
    // directly.
    return tr("Successfully saved device settings to\n'") + sFileName + "'";
}

QString CameraSettingsText::cannotSave(const QString& sProblem)
{
    return tr("The settings cannot be saved:\n%1").arg(sProblem);
}

QString CameraSettingsText::cannotSaveLog(const QString& sProblem)
{
    return QStringLiteral("ERROR: SaveCameraSettings: ") + sProblem;
}

QString CameraSettingsText::unreadFeatures(const std::vector<LyrApi::LyrSettingsFailure>& failures)
{
    // The list is capped by failureList, while unreadFeaturesLog gives the full list.
    return tr("These features could not be read from the camera:\n%1").arg(failureList(failures));
}

QString CameraSettingsText::saveWithoutQuestion(const QString& sFileName)
{
    return tr("Save the settings without them to\n'%1'?\nNo keeps the file as it was.").arg(sFileName);
}

QString CameraSettingsText::unreadFeaturesLog(const std::vector<LyrApi::LyrSettingsFailure>& failures)
{
    return QStringLiteral("ERROR: SaveCameraSettings could not read: ") + failureLog(failures);
}

QString CameraSettingsText::notSavedLog(const QString& sFileName)
{
    return QStringLiteral("Camera settings not saved; ") + sFileName + QStringLiteral(" is as it was");
}

QString CameraSettingsText::savedWithout(const QString& sFileName)
{
    return tr("Saved device settings to\n'%1'\nwithout the features that could not be read.").arg(sFileName);
}

QString CameraSettingsText::loadFailed(LyrErrorType error, const QString& sFileName,
                                       const std::vector<LyrApi::LyrSettingsFailure>& failures)
{
    // Starts with the error code and file, and stays that way when there are no failures to list.
    QString sText = tr("There have been errors during loading of feature values.\n") + tr("[Error code: %1]\n").arg(error)
                    + tr("[file: %1]").arg(sFileName);
    if (failures.empty())
    {
        return sText;
    }
    // Only the first failure's refusedBeforeWriting flag picks the heading, and that heading
    // applies to the whole list.
    sText += failures.front().refusedBeforeWriting ? tr("\n\nThe file was refused, no value was written:\n")
                                                   : tr("\n\nFeatures not set:\n");
    return sText + failureList(failures);
}

QString CameraSettingsText::loadFailedLog(LyrErrorType error)
{
    return QStringLiteral("ERROR: LoadCameraSettings returned: ") + QString::number(error)
           + QStringLiteral(". For details activate LyrCore logging and check out LyrCameraSettingsLoad.log");
}

QString CameraSettingsText::featuresNotSetLog(const QString& sFileName, const std::vector<LyrApi::LyrSettingsFailure>& failures)
{
    // The log line names every feature, unlike loadFailed's capped list.
    return QStringLiteral("ERROR: Features not set from ") + sFileName + QStringLiteral(": ") + failureLog(failures);
}

QString CameraSettingsText::loadSucceeded(const QString& sFileName)
{
    return tr("Successfully loaded device settings\nfrom '%1'").arg(sFileName);
}
