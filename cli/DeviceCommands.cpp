/*
 * Runs register reads and writes and settings saves and loads on one camera. Both commands check
 * their words first, so usage errors come before any device is touched. They then find the camera
 * through a CameraCatalog over sdk.system() and open it as an OpenedCamera with the invocation's
 * access mode. A register value crosses the wire in the byte order that the camera's transport
 * type selects. Settings loads check the file's model first, and saves treat features the camera
 * could not read as a refusal unless --force is given. Every result goes out both as a text line
 * and as fields of the Output's JSON document.
 */
#include "DeviceCommands.h"

#include "CameraCatalog.h"
#include "CameraSettingsText.h"
#include "CliError.h"
#include "Invocation.h"
#include "OpenedCamera.h"
#include "Output.h"
#include "RegisterText.h"
#include "SdkSession.h"

namespace DeviceCommands
{
namespace
{
// The dialog's fields carry "0x" as a label; on a command line it is typed.
QString withoutHexPrefix(const QString& sText)
{
    // The prefix is matched without regard to case: "0X1f" becomes "1f". Text without the prefix
    // is passed on unchanged.
    return sText.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? sText.mid(2) : sText;
}

// A value with a "0x" prefix is read as hex, anything else as decimal. Both "0x10" and "16" give
// 16. RegisterText's problem text becomes the usage message.
quint32 parseValue(const QString& sText)
{
    quint32 nValue = 0;
    QString sProblem;
    const bool bHex = sText.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    const bool bRead = bHex ? RegisterText::parseHexValue(sText.mid(2), nValue, sProblem)
                            : RegisterText::parseDecimalValue(sText, nValue, sProblem);
    if (!bRead)
    {
        throw CliError::usage(sProblem);
    }
    return nValue;
}

// Gives true only when the interface query succeeds and reports U3V. A failed query counts as
// big-endian.
bool littleEndian(const LyrApi::CameraPtr& camera)
{
    LyrApi::LyrInterfaceType type = LyrApi::LyrTransportLayerTypeUnknown;
    return camera->GetInterfaceType(type) == LyrErrorSuccess && type == LyrApi::LyrTransportLayerTypeU3V;
}

// The address is shown cut to 32 bits. The text line reads "ADDRESS=HEX (DECIMAL)", and the same
// address and hex strings go into the JSON document.
void reportRegister(Output& output, quint64 nAddress, quint32 nValue)
{
    const QString sAddress = QStringLiteral("0x") + RegisterText::paddedHex(static_cast<quint32>(nAddress));
    const QString sHex = QStringLiteral("0x") + RegisterText::paddedHex(nValue);
    output.line(QStringLiteral("%1=%2 (%3)").arg(sAddress, sHex).arg(nValue));
    output.document()["address"] = sAddress.toStdString();
    output.document()["value"] = nValue;
    output.document()["hex"] = sHex.toStdString();
}

// The SDK replaces the file only with a whole one. Values the camera cannot give make the viewer
// ask whether to save without them; `lyr` keeps the earlier file unless told to go on.
void saveSettings(const OpenedCamera& camera, const QString& sFile, bool bForce, Output& output)
{
    // Saving appends the settings suffix when it is missing. Loading instead requires the suffix,
    // as settings checks.
    const QString sFileName = CameraSettingsText::withSuffix(sFile);
    std::vector<LyrApi::LyrSettingsFailure> failures;
    const LyrErrorType error = camera.camera()->SaveSettings(sFileName.toUtf8().constData(),
                                                             &CameraSettingsText::kPersistSettings, failures, bForce);
    // An error with no failure list is a plain refusal by the SDK, reported with its code.
    if (error != LyrErrorSuccess && failures.empty())
    {
        throw CliError::failed(CameraSettingsText::saveFailed(error, sFileName), error);
    }
    // Once failures are listed, bForce alone decides. Without it the command fails and tells the
    // user to retry with --force.
    if (!failures.empty() && !bForce)
    {
        throw CliError::failed(CameraSettingsText::unreadFeatures(failures)
                                   + QStringLiteral("\nNothing was saved; '%1' is as it was. Use --force to save without them.")
                                         .arg(sFileName),
                               error);
    }
    output.document()["file"] = sFileName.toStdString();
    if (failures.empty())
    {
        output.line(CameraSettingsText::saveSucceeded(sFileName));
        return;
    }
    output.line(CameraSettingsText::savedWithout(sFileName));
    output.line(CameraSettingsText::unreadFeatures(failures));
    // Each unread feature is listed in the document as "module/feature".
    nlohmann::json& unread = output.document()["unread"] = nlohmann::json::array();
    for (const LyrApi::LyrSettingsFailure& failure : failures)
    {
        unread.push_back(failure.module + "/" + failure.feature);
    }
}

// The viewer asks before loading another model's file; `lyr` refuses unless told to go on.
void checkModel(const OpenedCamera& camera, const QString& sFileName, bool bForce)
{
    // readModel reports separately whether the file opened, whether it parsed, and whether it
    // names a model.
    const CameraSettingsText::FileModel fileModel = CameraSettingsText::readModel(sFileName);
    // A file that cannot be opened stops the load even with --force.
    if (!fileModel.bOpened)
    {
        throw CliError::failed(CameraSettingsText::cannotOpen() + QStringLiteral(" (%1)").arg(sFileName), LyrErrorNotFound);
    }
    // A file that is no XML has no model to compare; the SDK refuses it before writing anything.
    if (!fileModel.bReadable || bForce)
    {
        return;
    }
    std::string cameraModel;
    // A file without a model entry, or a camera that cannot report its model, cannot be compared,
    // so the load is refused.
    if (!fileModel.bFound || camera.camera()->GetModel(cameraModel) != LyrErrorSuccess)
    {
        throw CliError::failed(QStringLiteral("Could not validate camera model. Use --force to load the file anyway."),
                               LyrErrorNotAvailable);
    }
    const QString sCameraModel = QString::fromStdString(cameraModel);
    // The model names must match exactly, including case.
    if (fileModel.sModel != sCameraModel)
    {
        throw CliError::failed(CameraSettingsText::modelMismatch(sCameraModel, fileModel.sModel)
                                   + QStringLiteral("Use --force to load it anyway."),
                               LyrErrorBadParameter);
    }
}

void loadSettings(const OpenedCamera& camera, const QString& sFileName, bool bForce, Output& output)
{
    // The check runs before LoadSettings, so a refused file never reaches the camera.
    checkModel(camera, sFileName, bForce);
    std::vector<LyrApi::LyrSettingsFailure> failures;
    const LyrErrorType error =
        camera.camera()->LoadSettings(sFileName.toUtf8().constData(), &CameraSettingsText::kPersistSettings, failures);
    if (error != LyrErrorSuccess)
    {
        // The failure list is passed into the message together with the SDK code.
        throw CliError::failed(CameraSettingsText::loadFailed(error, sFileName, failures), error);
    }
    output.line(CameraSettingsText::loadSucceeded(sFileName));
    output.document()["file"] = sFileName.toStdString();
}
} // namespace

void registerAccess(SdkSession& sdk, const Invocation& invocation, Output& output)
{
    // Only the mode word is required at this point, so the mode can be checked before the full
    // count.
    invocation.expectArguments(1, true);
    const QString& sMode = invocation.arguments[0];
    if (sMode != QLatin1String("read") && sMode != QLatin1String("write"))
    {
        throw CliError::usage(QStringLiteral("'lyr register' reads or writes, not '%1'. Usage: %2")
                                  .arg(sMode, QStringLiteral("lyr register read|write CAM ADDR [VALUE]")));
    }
    const bool bWrite = sMode == QLatin1String("write");
    // The expected count follows from the indices used below: read takes mode, camera and address
    // (3), and write also takes a value (4).
    invocation.expectArguments(bWrite ? 4 : 3);
    quint64 nAddress = 0;
    QString sProblem;
    if (!RegisterText::parseAddress(withoutHexPrefix(invocation.arguments[2]), nAddress, sProblem))
    {
        throw CliError::usage(sProblem);
    }
    // The value is parsed before the camera is opened, so a bad value fails without any device
    // access.
    const quint32 nWritten = bWrite ? parseValue(invocation.arguments[3]) : 0;
    CameraCatalog catalog(sdk.system());
    const OpenedCamera camera(catalog.find(invocation.arguments[1]), invocation.access);
    const bool bLittleEndian = littleEndian(camera.camera());
    uint32_t nCompleted = 0;
    if (bWrite)
    {
        // The value is the device's number; its bytes travel in the device's order.
        const std::vector<uint8_t> bytes = RegisterText::toBytes(RegisterText::toDeviceOrder(nWritten, bLittleEndian));
        // nCompleted is filled by the SDK and is not checked here; only the error code decides
        // success.
        const LyrErrorType error = camera.camera()->WriteMemory(nAddress, bytes, nCompleted);
        checkSdk(error, QStringLiteral("Write Memory Failed! (address 0x%1)").arg(RegisterText::paddedHex(static_cast<quint32>(nAddress))));
        reportRegister(output, nAddress, nWritten);
        return;
    }
    // The read buffer holds exactly one register of kRegisterSize bytes.
    std::vector<uint8_t> bytes(RegisterText::kRegisterSize);
    const LyrErrorType error = camera.camera()->ReadMemory(nAddress, bytes, nCompleted);
    checkSdk(error, QStringLiteral("Read Memory Failed! (address 0x%1)").arg(RegisterText::paddedHex(static_cast<quint32>(nAddress))));
    // The same toDeviceOrder step is applied to the bytes read, so reads and writes agree on byte
    // order.
    reportRegister(output, nAddress, RegisterText::toDeviceOrder(RegisterText::fromBytes(bytes), bLittleEndian));
}

void settings(SdkSession& sdk, const Invocation& invocation, Output& output)
{
    // The command takes exactly three words: mode, camera and file.
    invocation.expectArguments(3);
    const QString& sMode = invocation.arguments[0];
    if (sMode != QLatin1String("save") && sMode != QLatin1String("load"))
    {
        throw CliError::usage(QStringLiteral("'lyr settings' saves or loads, not '%1'. Usage: %2")
                                  .arg(sMode, QStringLiteral("lyr settings save|load CAM FILE")));
    }
    const bool bLoad = sMode == QLatin1String("load");
    const QString& sFile = invocation.arguments[2];
    // Only loads need the suffix already present, because saves add it through withSuffix.
    if (bLoad && !CameraSettingsText::hasSuffix(sFile))
    {
        throw CliError::usage(CameraSettingsText::invalidSuffix());
    }
    // Both saving and loading are refused in read-only mode, before the camera is opened.
    if (invocation.access == LyrApi::LyrAccessModeRead)
    {
        throw CliError::failed(CameraSettingsText::fullAccessRequired(), LyrErrorInvalidAccess);
    }
    CameraCatalog catalog(sdk.system());
    const OpenedCamera camera(catalog.find(invocation.arguments[1]), invocation.access);
    output.document()["camera"] = camera.id().toStdString();
    if (bLoad)
    {
        // Only the presence of --force counts; it carries no value.
        loadSettings(camera, sFile, invocation.has(QStringLiteral("force")), output);
    }
    else
    {
        saveSettings(camera, sFile, invocation.has(QStringLiteral("force")), output);
    }
}
} // namespace DeviceCommands
