/*
 * Lists each transport layer, its interfaces and the catalogued cameras under each interface,
 * building printed lines and a JSON document side by side. The catalog reads its device lists
 * once, before the walk over the layers. Cameras are then matched to an interface by the layer's
 * name and the interface's ID as text. The JSON "cameras" array takes every catalog entry, whether
 * or not it matched an interface printed above. Nothing is printed here; the lines and the
 * document wait in Output until it is flushed.
 */
#include "ListCommand.h"

#include "CameraCatalog.h"
#include "CliError.h"
#include "Invocation.h"
#include "Output.h"
#include "SdkSession.h"

namespace ListCommand
{
namespace
{
QString typeName(int nType)
{
    switch (nType)
    {
    case LyrApi::LyrTransportLayerTypeGEV: return QStringLiteral("GigE Vision");
    case LyrApi::LyrTransportLayerTypeU3V: return QStringLiteral("USB3 Vision");
    case LyrApi::LyrTransportLayerTypeCustom: return QStringLiteral("CSI-2");
    case LyrApi::LyrTransportLayerTypeMixed: return QStringLiteral("mixed");
    default: return QStringLiteral("type %1").arg(nType);
    }
}

// Either the full or the exclusive bit counts as "free". Without them, the read bit gives
// "read-only", and otherwise "none". For example, a camera that permits only LyrAccessModeRead is
// reported as "read-only".
QString accessKey(LyrApi::LyrAccessModeType permitted)
{
    if (permitted & (LyrApi::LyrAccessModeFull | LyrApi::LyrAccessModeExclusive))
    {
        return QStringLiteral("free");
    }
    return (permitted & LyrApi::LyrAccessModeRead) ? QStringLiteral("read-only") : QStringLiteral("none");
}

nlohmann::json cameraJson(const CameraCatalog::Entry& entry)
{
    return {{"index", entry.nIndex},
            {"id", entry.sID.toStdString()},
            {"extendedId", entry.sExtendedID.toStdString()},
            {"model", entry.sModel.toStdString()},
            {"serialNumber", entry.sSerial.toStdString()},
            {"vendor", entry.sVendor.toStdString()},
            {"transportLayer", entry.sTransportLayer.toStdString()},
            {"interface", entry.sInterface.toStdString()},
            {"ip", entry.sIP.toStdString()},
            {"mac", entry.sMAC.toStdString()},
            {"access", accessKey(entry.permitted).toStdString()}};
}
} // namespace

// The catalog must be read before the loop below, because every interface scans its entries to
// find the cameras it lists.
void run(SdkSession& sdk, const Invocation& invocation, Output& output)
{
    invocation.expectArguments(0);
    CameraCatalog catalog(sdk.system());
    catalog.readDeviceLists();
    LyrApi::TransportLayerPtrVector transportLayers;
    checkSdk(sdk.system().GetTransportLayers(transportLayers), QStringLiteral("Cannot list the transport layers"));
    nlohmann::json layersJson = nlohmann::json::array();
    for (const LyrApi::TransportLayerPtr& transportLayer : transportLayers)
    {
        std::string sName;
        std::string sID;
        LyrApi::LyrTransportLayerType type = LyrApi::LyrTransportLayerTypeUnknown;
        // Only the name is required; a failed ID or type read is ignored. That leaves an empty ID,
        // or the Unknown type, which typeName prints as "type" plus its number.
        checkSdk(transportLayer->GetName(sName), QStringLiteral("Cannot read a transport layer's name"));
        static_cast<void>(transportLayer->GetID(sID));
        static_cast<void>(transportLayer->GetType(type));
        const QString sLayer = QString::fromStdString(sName);
        output.line(QStringLiteral("%1 (%2)").arg(sLayer, typeName(type)));
        nlohmann::json interfacesJson = nlohmann::json::array();
        LyrApi::InterfacePtrVector interfaces;
        // A layer whose interfaces cannot be listed throws and ends the whole command, so nothing
        // is printed for the layers already walked.
        checkSdk(transportLayer->GetInterfaces(interfaces), QStringLiteral("Cannot list the interfaces of %1").arg(sLayer));
        for (const LyrApi::InterfacePtr& iface : interfaces)
        {
            std::string sInterfaceID;
            std::string sInterfaceName;
            LyrApi::LyrInterfaceType interfaceType = LyrApi::LyrTransportLayerTypeUnknown;
            checkSdk(iface->GetID(sInterfaceID), QStringLiteral("Cannot read an interface ID of %1").arg(sLayer));
            static_cast<void>(iface->GetName(sInterfaceName));
            static_cast<void>(iface->GetType(interfaceType));
            const QString sInterface = QString::fromStdString(sInterfaceID);
            output.line(QStringLiteral("  %1 (%2)").arg(sInterface, typeName(interfaceType)));
            interfacesJson.push_back({{"id", sInterfaceID}, {"name", sInterfaceName}, {"type", typeName(interfaceType).toStdString()}});
            // Every interface scans all entries. An entry whose layer name or interface text
            // matches no printed interface appears in no text line, but it still appears in the
            // JSON.
            for (const CameraCatalog::Entry& entry : catalog.entries())
            {
                if (entry.sTransportLayer != sLayer || entry.sInterface != sInterface)
                {
                    continue;
                }
                // With index 2, ID "cam", model "M" and serial "S", this gives "    2  cam  M
                // serial S". The vendor, then the IP and MAC, and finally the access text follow
                // when present.
                QString sLine = QStringLiteral("    %1  %2  %3  serial %4").arg(entry.nIndex).arg(entry.sID, entry.sModel, entry.sSerial);
                if (!entry.sVendor.isEmpty())
                {
                    sLine += QStringLiteral("  ") + entry.sVendor;
                }
                // The MAC is shown only together with a non-empty IP, so a camera with a MAC but
                // no IP prints neither.
                if (!entry.sIP.isEmpty())
                {
                    sLine += QStringLiteral("  %1  %2").arg(entry.sIP, entry.sMAC);
                }
                output.line(sLine + QStringLiteral("  ") + CameraCatalog::accessText(entry.permitted));
            }
        }
        layersJson.push_back({{"id", sID}, {"name", sName}, {"type", typeName(type).toStdString()}, {"interfaces", interfacesJson}});
    }
    nlohmann::json camerasJson = nlohmann::json::array();
    for (const CameraCatalog::Entry& entry : catalog.entries())
    {
        camerasJson.push_back(cameraJson(entry));
    }
    // Both keys are set even when the arrays are empty, so --json always yields "transportLayers"
    // and "cameras".
    output.document()["transportLayers"] = layersJson;
    output.document()["cameras"] = camerasJson;
}
} // namespace ListCommand
