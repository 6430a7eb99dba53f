/*
 * Numbers the cameras of every transport layer at construction and resolves a CAM argument to one
 * entry. Vendor, IP and MAC come only from the interfaces' device lists. readDeviceLists reads
 * those lists once per catalog, and find calls it only for an argument that parses as an IP or MAC
 * address. find tries an index first, then matches each entry by ID, extended ID, serial number,
 * IP or MAC, and falls back to GetCameraByID when nothing matches. Matches spanning more than one
 * device ID are rejected.
 */
#include "CameraCatalog.h"

#include "CliError.h"
#include "Helper.h"

#include <QStringList>

#include <map>
#include <set>

namespace
{
// A failed SDK read gives an empty text, so a reused string never carries the previous camera's
// value into the column.
QString text(LyrErrorType error, const std::string& value)
{
    return error == LyrErrorSuccess ? QString::fromStdString(value) : QString();
}

struct ListedDevice
{
    QString sVendor;
    QString sIP;
    QString sMAC;
};

// Returns the error of the lookup if it fails, otherwise the error of the read.
template <typename T>
LyrErrorType readFeature(LyrApi::FeatureContainer& module, const char* sName, T& value)
{
    LyrApi::FeaturePtr feature;
    const LyrErrorType error = module.GetFeatureByName(sName, feature);
    return error != LyrErrorSuccess ? error : feature->GetValue(value);
}

// What an interface's device list tells of its devices without opening them, keyed by
// "<interface ID>/<device ID>". A list that cannot be read adds nothing: the columns stay empty.
void readDeviceList(const LyrApi::InterfacePtr& iface, std::map<QString, ListedDevice>& devices)
{
    std::string sInterface;
    LyrApi::FeaturePtr update;
    LyrApi::FeaturePtr selector;
    int64_t nCount = 0;
    // Every step must succeed in this order; the DeviceUpdateList command refreshes the list
    // before DeviceCount is read.
    if (iface->GetID(sInterface) != LyrErrorSuccess || iface->GetFeatureByName("DeviceUpdateList", update) != LyrErrorSuccess
        || update->RunCommand() != LyrErrorSuccess || readFeature(*iface, "DeviceCount", nCount) != LyrErrorSuccess
        || iface->GetFeatureByName("DeviceSelector", selector) != LyrErrorSuccess)
    {
        return;
    }
    // The selector chooses which device the Device* features describe; a device whose selection or
    // ID read fails is skipped.
    for (int64_t nSelector = 0; nSelector < nCount; ++nSelector)
    {
        std::string sID;
        if (selector->SetValue(nSelector) != LyrErrorSuccess || readFeature(*iface, "DeviceID", sID) != LyrErrorSuccess)
        {
            continue;
        }
        ListedDevice device;
        std::string sVendor;
        int64_t nIP = 0;
        int64_t nMAC = 0;
        // Each column is read on its own, so a missing feature empties only that column, as with
        // the Gev features on a non-GigE interface.
        if (readFeature(*iface, "DeviceVendorName", sVendor) == LyrErrorSuccess)
        {
            device.sVendor = QString::fromStdString(sVendor);
        }
        if (readFeature(*iface, "GevDeviceIPAddress", nIP) == LyrErrorSuccess)
        {
            device.sIP = Helper::IPv4ToString(nIP);
        }
        if (readFeature(*iface, "GevDeviceMACAddress", nMAC) == LyrErrorSuccess)
        {
            device.sMAC = Helper::MACToString(nMAC);
        }
        // A device ID listed twice on one interface keeps the last values read.
        devices[QString::fromStdString(sInterface) + QLatin1Char('/') + QString::fromStdString(sID)] = device;
    }
}

// MACs are compared as numbers, so separators and letter case do not matter; a negative result
// means the text does not parse.
bool sameMAC(const QString& sEntry, const QString& sWanted)
{
    const qint64 nWanted = Helper::StringToMAC(sWanted);
    return !sEntry.isEmpty() && nWanted >= 0 && Helper::StringToMAC(sEntry) == nWanted;
}
} // namespace

// Indices run across all transport layers in the order listed, so a camera reached through two
// layers gets two indices.
CameraCatalog::CameraCatalog(LyrApi::LyrSystem& system)
    : m_System(system)
{
    LyrApi::TransportLayerPtrVector transportLayers;
    checkSdk(system.GetTransportLayers(transportLayers), QStringLiteral("Cannot list the transport layers"));
    int nIndex = 0;
    for (const LyrApi::TransportLayerPtr& transportLayer : transportLayers)
    {
        std::string sName;
        const QString sTransportLayer = text(transportLayer->GetName(sName), sName);
        LyrApi::CameraPtrVector cameras;
        checkSdk(transportLayer->GetCameras(cameras), QStringLiteral("Cannot list the cameras of %1").arg(sTransportLayer));
        for (const LyrApi::CameraPtr& camera : cameras)
        {
            Entry entry;
            entry.nIndex = nIndex++;
            entry.camera = camera;
            entry.sTransportLayer = sTransportLayer;
            std::string value;
            entry.sID = text(camera->GetID(value), value);
            entry.sExtendedID = text(camera->GetExtendedID(value), value);
            entry.sModel = text(camera->GetModel(value), value);
            entry.sSerial = text(camera->GetSerialNumber(value), value);
            entry.sInterface = text(camera->GetInterfaceID(value), value);
            LyrApi::LyrAccessModeType permitted = LyrApi::LyrAccessModeNone;
            // An unreadable access mode stays None, which accessText reports as not reachable.
            if (camera->GetPermittedAccess(permitted) == LyrErrorSuccess)
            {
                entry.permitted = permitted;
            }
            m_Entries.push_back(entry);
        }
    }
}

void CameraCatalog::readDeviceLists()
{
    if (m_bDeviceListsRead)
    {
        return;
    }
    // The flag is set before reading, so lists that fail are not tried again.
    m_bDeviceListsRead = true;
    std::map<QString, ListedDevice> devices;
    std::set<QString> interfacesRead;
    for (Entry& entry : m_Entries)
    {
        LyrApi::InterfacePtr iface;
        // insert(...).second is true only the first time an interface appears, so each interface's
        // list is read once, however many cameras it has.
        if (interfacesRead.insert(entry.sInterface).second && entry.camera->GetInterface(iface) == LyrErrorSuccess && iface)
        {
            readDeviceList(iface, devices);
        }
        // The key is built exactly like readDeviceList's, interface ID and device ID joined by
        // '/'.
        const auto known = devices.find(entry.sInterface + QLatin1Char('/') + entry.sID);
        if (known != devices.end())
        {
            entry.sVendor = known->second.sVendor;
            entry.sIP = known->second.sIP;
            entry.sMAC = known->second.sMAC;
        }
    }
}

const CameraCatalog::Entry& CameraCatalog::find(const QString& sCamera)
{
    // Addresses come from the interfaces' device lists, which are read only when needed.
    if (Helper::StringToIPv4(sCamera) >= 0 || Helper::StringToMAC(sCamera) >= 0)
    {
        readDeviceLists();
    }
    bool bIsIndex = false;
    const int nIndex = sCamera.toInt(&bIsIndex);
    // A plain number is an index when it is one; a serial number of digits otherwise.
    if (bIsIndex && nIndex >= 0 && nIndex < static_cast<int>(m_Entries.size()) && QString::number(nIndex) == sCamera)
    {
        return m_Entries[static_cast<size_t>(nIndex)];
    }
    std::vector<const Entry*> matches;
    QStringList devices;
    for (const Entry& entry : m_Entries)
    {
        // Entries without an IP are excluded from the IP comparison, so an unknown IP never counts
        // as a match.
        const bool bMatch = entry.sID == sCamera || entry.sExtendedID == sCamera || entry.sSerial == sCamera
                            || (!entry.sIP.isEmpty() && entry.sIP == sCamera) || sameMAC(entry.sMAC, sCamera);
        if (!bMatch)
        {
            continue;
        }
        matches.push_back(&entry);
        // Only distinct IDs are counted, so the same camera seen through two transport layers is
        // not an ambiguity.
        if (!devices.contains(entry.sID))
        {
            devices.append(entry.sID);
        }
    }
    // A driver that keeps no device list still finds its cameras by address.
    LyrApi::CameraPtr byAddress;
    // The fallback runs only when nothing matched. The camera it returns is matched to an entry by
    // object or by extended ID; if none fits, the not-found error follows.
    if (matches.empty() && m_System.GetCameraByID(sCamera.toUtf8().constData(), byAddress) == LyrErrorSuccess)
    {
        std::string sExtendedID;
        static_cast<void>(byAddress->GetExtendedID(sExtendedID));
        for (const Entry& entry : m_Entries)
        {
            if (entry.camera == byAddress || entry.sExtendedID == QString::fromStdString(sExtendedID))
            {
                return entry;
            }
        }
    }
    if (matches.empty())
    {
        throw CliError::failed(QStringLiteral("No camera matches '%1'; 'lyr list' shows the cameras").arg(sCamera),
                               LyrErrorNotFound);
    }
    // With one distinct ID the first match is returned, even when several entries matched.
    if (devices.size() > 1)
    {
        QStringList lines;
        for (const Entry* entry : matches)
        {
            lines.append(QStringLiteral("  %1  %2  %3  serial %4").arg(entry->nIndex).arg(entry->sID, entry->sModel, entry->sSerial));
        }
        throw CliError::failed(QStringLiteral("'%1' names more than one camera; use an index or ID of these:\n%2")
                                   .arg(sCamera, lines.join(QLatin1Char('\n'))),
                               LyrErrorAmbiguous);
    }
    return *matches.front();
}

// Full or exclusive access counts as free; read access alone means another application holds the
// camera.
QString CameraCatalog::accessText(LyrApi::LyrAccessModeType permitted)
{
    if (permitted & (LyrApi::LyrAccessModeFull | LyrApi::LyrAccessModeExclusive))
    {
        return QStringLiteral("free");
    }
    if (permitted & LyrApi::LyrAccessModeRead)
    {
        return QStringLiteral("read-only (held by another application)");
    }
    return QStringLiteral("none (not reachable, foreign subnet)");
}
