/*
 * Answers questions about a camera by asking its interface's device list and transport layer: its
 * IP address, vendor, tree icon and display name. Both device-list walks select a device index
 * through DeviceSelector and then read features of the selected device, so a selector write must
 * come before each read. buildCameraDisplayName combines model, serial and ID and, for GigE
 * cameras, the address from getIPAddress. The other functions fall back to empty text or the
 * default picture instead of failing.
 */
#include "CameraQueries.h"

#include "Helper.h"
#include "VendorIconMap.h"
#include "ViewerText.h"

#include <QRegularExpression>

namespace
{
const QString sDefaultPicture = QStringLiteral(":/LyrViewer/Images/camera.png");

// Returns the feature and reports the SDK result through error; callers check error before they
// use the feature.
LyrApi::FeaturePtr interfaceFeature(const LyrApi::InterfacePtr& interfacePtr, const char* sName, LyrErrorType& error)
{
    LyrApi::FeaturePtr feature;
    error = interfacePtr->GetFeatureByName(sName, feature);
    return feature;
}
} // namespace

QString failureLine(const QString& sStep, LyrErrorType error)
{
    return ViewerText::withError(sStep + QStringLiteral(" Failed, Error: "), error);
}

LyrErrorType getIPAddress(const LyrApi::CameraPtr& camera, QString& sIPAddress)
{
    std::string sCameraID;
    LyrErrorType error = camera->GetID(sCameraID);
    if (error != LyrErrorSuccess)
    {
        return error;
    }
    LyrApi::InterfacePtr interfacePtr;
    error = camera->GetInterface(interfacePtr);
    if (error != LyrErrorSuccess)
    {
        return error;
    }
    const LyrApi::FeaturePtr selector = interfaceFeature(interfacePtr, "DeviceSelector", error);
    if (error != LyrErrorSuccess)
    {
        return error;
    }
    const LyrApi::FeaturePtr deviceID = interfaceFeature(interfacePtr, "DeviceID", error);
    if (error != LyrErrorSuccess)
    {
        return error;
    }
    const LyrApi::FeaturePtr address = interfaceFeature(interfacePtr, "GevDeviceIPAddress", error);
    if (error != LyrErrorSuccess)
    {
        return error;
    }

    int64_t nMinimum = 0;
    int64_t nMaximum = -1;
    // A negative maximum means the interface lists no devices.
    if (selector->GetRange(nMinimum, nMaximum) != LyrErrorSuccess || nMaximum < 0)
    {
        sIPAddress.clear();
        return LyrErrorNotFound;
    }
    // A device is skipped when its index can't be selected or its ID differs, and also when it
    // matches but its address can't be read.
    for (int64_t nDevice = nMinimum; nDevice <= nMaximum; ++nDevice)
    {
        error = selector->SetValue(nDevice);
        if (error != LyrErrorSuccess)
        {
            continue;
        }
        std::string sID;
        error = deviceID->GetValue(sID);
        if (error != LyrErrorSuccess || sID != sCameraID)
        {
            continue;
        }
        int64_t nAddress = 0;
        error = address->GetValue(nAddress);
        if (error == LyrErrorSuccess)
        {
            sIPAddress = QStringLiteral("(%1)").arg(Helper::IPv4ToString(nAddress));
            break;
        }
    }
    // If no device matches, the result can be the success of the last ID read while sIPAddress
    // stays as it was passed in, so buildCameraDisplayName also checks the address for empty.
    return error;
}

std::string getInterfaceDeviceVendor(const LyrApi::CameraPtr& camera)
{
    std::string sCameraID;
    LyrApi::InterfacePtr interfacePtr;
    if (camera->GetID(sCameraID) != LyrErrorSuccess || camera->GetInterface(interfacePtr) != LyrErrorSuccess)
    {
        return std::string();
    }
    LyrErrorType error = LyrErrorSuccess;
    const LyrApi::FeaturePtr selector = interfaceFeature(interfacePtr, "DeviceSelector", error);
    // DeviceCount is looked up only when DeviceSelector was found, and both must succeed before
    // count is used.
    const LyrApi::FeaturePtr count = error == LyrErrorSuccess ? interfaceFeature(interfacePtr, "DeviceCount", error) : nullptr;
    int64_t nCount = 0;
    if (error != LyrErrorSuccess || count->GetValue(nCount) != LyrErrorSuccess)
    {
        return std::string();
    }
    for (int64_t nDevice = 0; nDevice < nCount; ++nDevice)
    {
        LyrApi::FeaturePtr feature;
        std::string sID;
        // A device counts as the camera when its DeviceID starts with the camera's ID; for
        // example, camera ID "ABC" matches "ABC_1".
        if (selector->SetValue(nDevice) != LyrErrorSuccess
            || interfacePtr->GetFeatureByName("DeviceID", feature) != LyrErrorSuccess
            || feature->GetValue(sID) != LyrErrorSuccess || sID.rfind(sCameraID, 0) != 0)
        {
            continue;
        }
        std::string sVendor;
        if (interfacePtr->GetFeatureByName("DeviceVendorName", feature) == LyrErrorSuccess
            && feature->GetValue(sVendor) == LyrErrorSuccess)
        {
            return sVendor;
        }
        // The first matching device decides: an unreadable vendor name ends the search with empty
        // text.
        return std::string();
    }
    return std::string();
}

QString getCameraIconPath(const LyrApi::CameraPtr& camera, const QString& sVendor)
{
    LyrApi::TransportLayerPtr transportLayer;
    std::string sTransportLayerVendor;
    if (camera == nullptr || camera->GetTransportLayer(transportLayer) != LyrErrorSuccess || transportLayer == nullptr
        || transportLayer->GetVendor(sTransportLayerVendor) != LyrErrorSuccess)
    {
        return sDefaultPicture;
    }
    const QString sTLVendor = QString::fromStdString(sTransportLayerVendor);
    // When the icon map doesn't know the transport layer's vendor, looked up with no camera
    // vendor, the result is the default picture.
    if (VendorIconMap::findVendor(sTLVendor, QString()).isEmpty())
    {
        return sDefaultPicture;
    }
    if (!sVendor.isEmpty())
    {
        const QString sPicture = VendorIconMap::findVendor(sTLVendor, sVendor);
        return sPicture.isEmpty() ? sDefaultPicture : sPicture;
    }

    std::string sModel;
    std::string sName;
    const bool bModelRead = camera->GetModel(sModel) == LyrErrorSuccess;
    // The name is read only when the model can't be; when neither can be read, the result is the
    // default picture.
    if (!bModelRead && camera->GetName(sName) != LyrErrorSuccess)
    {
        return sDefaultPicture;
    }
    QString sPicture = bModelRead ? VendorIconMap::findVendor(sTLVendor, QString::fromStdString(sModel)) : QString();
    if (sPicture.isEmpty())
    {
        sPicture = VendorIconMap::findVendor(sTLVendor, QString::fromStdString(sName));
    }
    return sPicture.isEmpty() ? sDefaultPicture : sPicture;
}

LyrErrorType buildCameraDisplayName(const LyrApi::CameraPtr& camera, std::string& sName, QString& sFailure)
{
    std::string sModel;
    std::string sSerial;
    std::string sID;
    LyrErrorType error = camera->GetModel(sModel);
    if (error != LyrErrorSuccess)
    {
        sFailure = failureLine(QStringLiteral("GetModel"), error);
        return error;
    }
    error = camera->GetSerialNumber(sSerial);
    if (error != LyrErrorSuccess)
    {
        sFailure = failureLine(QStringLiteral("GetSerialNumber"), error);
        return error;
    }
    error = camera->GetID(sID);
    if (error != LyrErrorSuccess)
    {
        sFailure = failureLine(QStringLiteral("GetID"), error);
        return error;
    }
    // For example, serial "123" and ID "456" give "-123(456)"; when the ID equals the serial the
    // suffix is just "-123".
    std::string sSuffix = "-" + sSerial;
    if (sID != sSerial)
    {
        sSuffix += "(" + sID + ")";
    }

    LyrApi::LyrInterfaceType type = LyrApi::LyrTransportLayerTypeUnknown;
    error = camera->GetInterfaceType(type);
    if (error != LyrErrorSuccess)
    {
        sFailure = failureLine(QStringLiteral("GetInterfaceType"), error);
        return error;
    }
    // A camera that is not GigE is named model plus suffix, for example "XC-1-123(456)".
    if (type != LyrApi::LyrTransportLayerTypeGEV)
    {
        sName = sModel + sSuffix;
        return LyrErrorSuccess;
    }

    QString sAddress;
    // Without an address the name is the model alone, with no suffix, and the call still succeeds.
    if (getIPAddress(camera, sAddress) != LyrErrorSuccess || sAddress.isEmpty())
    {
        sName = sModel;
        return LyrErrorSuccess;
    }
    QString sNamed = QString::fromStdString(sModel);
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("\\(([^)]+)\\)")).match(sNamed);
    if (match.hasMatch())
    {
        sNamed.replace(match.capturedStart(), match.capturedLength(), sAddress);
    }
    else
    {
        sNamed += sAddress;
    }
    sName = sNamed.toStdString() + sSuffix;
    return LyrErrorSuccess;
}
