/*
 * Reads the GigE side of the SDK for the network tools: transport layers of GigE or mixed type,
 * the GigE interfaces of one transport layer, and the devices on one interface. Each device is
 * read by setting the interface's DeviceSelector and then reading the Device features it selects.
 * Every read clears its output first and reports a failure as a translated text plus a code in
 * Failure. LyrErrorSuccess as that code marks a failure that no SDK call returned. The system
 * reference serves the transport layer list and the lookup of cameras by ID.
 */
#include "GigEModuleReader.h"

#include <QCoreApplication>

namespace
{
// The type of value picks the GetValue overload. A lookup error is returned unchanged, so the
// caller cannot tell a missing feature from a failed read.
template <typename T>
LyrErrorType readFeature(LyrApi::FeatureContainer& module, const char* sName, T& value)
{
    LyrApi::FeaturePtr feature;
    const LyrErrorType error = module.GetFeatureByName(sName, feature);
    return error != LyrErrorSuccess ? error : feature->GetValue(value);
}

// Translates in the context "GigEModuleReader".
QString tr(const char* sText)
{
    return QCoreApplication::translate("GigEModuleReader", sText);
}
} // namespace

GigEModuleReader::GigEModuleReader(LyrApi::LyrSystem& system)
    : m_System(system)
{
}

// Both outputs grow together, so names[i] is the name of transportLayers[i] and a combo index
// selects the layer. Other layer types are skipped; a failed GetType or GetName ends the read,
// leaving what was collected so far.
bool GigEModuleReader::readTransportLayers(LyrApi::TransportLayerPtrVector& transportLayers, QStringList& names,
                                           Failure& failure) const
{
    transportLayers.clear();
    names.clear();
    LyrApi::TransportLayerPtrVector found;
    LyrErrorType error = m_System.GetTransportLayers(found);
    if (error != LyrErrorSuccess)
    {
        failure = {tr("Failed to retrieve Transport Layers!"), error};
        return false;
    }
    for (const auto& transportLayer : found)
    {
        LyrApi::LyrTransportLayerType type = LyrApi::LyrTransportLayerTypeUnknown;
        error = transportLayer->GetType(type);
        if (error != LyrErrorSuccess)
        {
            failure = {tr("Failed to retrieve Transport Layers. Unable to determine Transport Layer type"), error};
            return false;
        }
        if (type != LyrApi::LyrTransportLayerTypeGEV && type != LyrApi::LyrTransportLayerTypeMixed)
        {
            continue;
        }
        std::string sName;
        error = transportLayer->GetName(sName);
        if (error != LyrErrorSuccess)
        {
            failure = {tr("Failed to retrieve Transport Layers. GetName() failed"), error};
            return false;
        }
        transportLayers.push_back(transportLayer);
        names << QString::fromStdString(sName);
    }
    return true;
}

bool GigEModuleReader::readInterfaces(const LyrApi::TransportLayerPtr& transportLayer,
                                      std::vector<std::unique_ptr<InterfaceInfo>>& interfaces, Failure& failure) const
{
    interfaces.clear();
    if (!transportLayer)
    {
        failure = {tr("Failed to get interfaces: invalid transport layer (NULL)."), LyrErrorInternalFault};
        return false;
    }
    LyrApi::InterfacePtrVector found;
    const LyrErrorType error = transportLayer->GetInterfaces(found);
    if (error != LyrErrorSuccess)
    {
        failure = {tr("Failed to get available Interfaces"), error};
        return false;
    }
    // An interface whose type or ID cannot be read, or that is not GEV, is skipped rather than
    // failing the read.
    for (const auto& iface : found)
    {
        LyrApi::LyrInterfaceType type = LyrApi::LyrTransportLayerTypeUnknown;
        std::string sID;
        if (iface->GetType(type) == LyrErrorSuccess && type == LyrApi::LyrTransportLayerTypeGEV
            && iface->GetID(sID) == LyrErrorSuccess)
        {
            auto info = std::make_unique<InterfaceInfo>();
            info->sID = QString::fromStdString(sID);
            info->iface = iface;
            interfaces.push_back(std::move(info));
        }
    }
    if (interfaces.empty())
    {
        // An empty result is a failure; the text tells "no interfaces at all" apart from "none of
        // GigE type".
        failure = {found.empty() ? tr("No Interfaces found") : tr("No GigE Interfaces found"), LyrErrorSuccess};
        return false;
    }
    return true;
}

bool GigEModuleReader::readDevices(InterfaceInfo& info, Failure& failure) const
{
    // Replaced first, so after a failure the interface holds an empty, non-null list.
    info.devices = std::make_unique<std::vector<std::unique_ptr<DeviceInfo>>>();
    LyrApi::FeaturePtr command;
    // Running DeviceUpdateList first makes DeviceCount reflect the network as it is now.
    LyrErrorType error = info.iface->GetFeatureByName("DeviceUpdateList", command);
    if (error == LyrErrorSuccess)
    {
        error = command->RunCommand();
    }
    if (error != LyrErrorSuccess)
    {
        failure = {tr("Failed to update the device list of '%1'").arg(info.sID), error};
        return false;
    }
    int64_t nCount = 0;
    error = readFeature(*info.iface, "DeviceCount", nCount);
    if (error != LyrErrorSuccess)
    {
        failure = {tr("Failed to read the device count of '%1'").arg(info.sID), error};
        return false;
    }
    // A device whose features cannot be read is skipped, so a list position can differ from its
    // selector. For example, with count 3 and selector 1 failing, positions 0 and 1 hold selectors
    // 0 and 2; nDeviceSelector keeps the real value.
    for (int64_t nSelector = 0; nSelector < nCount; ++nSelector)
    {
        auto device = std::make_unique<DeviceInfo>();
        if (readDevice(info.iface, nSelector, *device))
        {
            info.devices->push_back(std::move(device));
        }
    }
    return true;
}

bool GigEModuleReader::readDevice(const LyrApi::InterfacePtr& iface, qint64 nSelector, DeviceInfo& device) const
{
    LyrApi::FeaturePtr selector;
    // Setting DeviceSelector makes the Device features below describe that one device, so it has
    // to come first.
    if (iface->GetFeatureByName("DeviceSelector", selector) != LyrErrorSuccess
        || selector->SetValue(static_cast<int64_t>(nSelector)) != LyrErrorSuccess)
    {
        return false;
    }
    std::string sID;
    std::string sModel;
    std::string sAccess;
    int64_t nMAC = 0;
    int64_t nIP = 0;
    int64_t nMask = 0;
    if (readFeature(*iface, "DeviceID", sID) != LyrErrorSuccess || readFeature(*iface, "DeviceModelName", sModel) != LyrErrorSuccess
        || readFeature(*iface, "DeviceAccessStatus", sAccess) != LyrErrorSuccess
        || readFeature(*iface, "GevDeviceMACAddress", nMAC) != LyrErrorSuccess
        || readFeature(*iface, "GevDeviceIPAddress", nIP) != LyrErrorSuccess
        || readFeature(*iface, "GevDeviceSubnetMask", nMask) != LyrErrorSuccess)
    {
        return false;
    }
    // The DeviceInfo is written only after all six reads have succeeded, so a refused device
    // leaves it untouched.
    device.nDeviceSelector = nSelector;
    device.sID = QString::fromStdString(sID);
    // An ID the SDK cannot resolve leaves camera null instead of refusing the device.
    if (m_System.GetCameraByID(sID.c_str(), device.camera) != LyrErrorSuccess)
    {
        device.camera.reset();
    }
    device.sModelName = QString::fromStdString(sModel);
    device.sAccessStatus = QString::fromStdString(sAccess);
    device.nMACAddress = nMAC;
    device.nIPAddress = nIP;
    device.nSubnetMask = nMask;
    return true;
}
