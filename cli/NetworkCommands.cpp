/*
 * Implements force-IP and action commands on GigE Vision. The sender helpers parse the positional
 * arguments and options and report problems through a Failure record. A parse Failure becomes a
 * usage error, and a Failure while sending becomes a failed error carrying the same code. Force-IP
 * sends through a GigE transport layer, found by the camera's MAC or taken as the first GigE one.
 * Action sends through an interface named by --interface or the first GigE interface. Either
 * command records what it sent in the output document.
 */
#include "NetworkCommands.h"

#include "ActionCommandSender.h"
#include "CameraCatalog.h"
#include "CliError.h"
#include "ForceIPSender.h"
#include "Helper.h"
#include "Invocation.h"
#include "Output.h"
#include "SdkSession.h"

namespace NetworkCommands
{
namespace
{
// A layer whose type cannot be read counts as not GigE, and is skipped rather than failing the
// command.
bool isGigE(const LyrApi::TransportLayerPtr& transportLayer)
{
    LyrApi::LyrTransportLayerType type = LyrApi::LyrTransportLayerTypeUnknown;
    return transportLayer->GetType(type) == LyrErrorSuccess && type == LyrApi::LyrTransportLayerTypeGEV;
}

// The GigE transport layer that lists a camera with this MAC address; otherwise the first one,
// whose force-IP command reaches devices it cannot list (on a foreign subnet) as well.
LyrApi::TransportLayerPtr transportLayerFor(LyrApi::LyrSystem& system, qint64 nMAC)
{
    // Each call builds and reads a fresh catalog, so a camera found here is one the SDK lists at
    // this moment.
    CameraCatalog catalog(system);
    catalog.readDeviceLists();
    for (const CameraCatalog::Entry& entry : catalog.entries())
    {
        LyrApi::TransportLayerPtr transportLayer;
        // Entries without a MAC text are skipped. The entry must also report its transport layer,
        // and that layer must be GigE. An entry matching the MAC on a non-GigE layer falls through
        // to the search below.
        if (!entry.sMAC.isEmpty() && Helper::StringToMAC(entry.sMAC) == nMAC
            && entry.camera->GetTransportLayer(transportLayer) == LyrErrorSuccess && isGigE(transportLayer))
        {
            return transportLayer;
        }
    }
    LyrApi::TransportLayerPtrVector transportLayers;
    checkSdk(system.GetTransportLayers(transportLayers), QStringLiteral("Failed to retrieve Transport Layers!"));
    for (const LyrApi::TransportLayerPtr& transportLayer : transportLayers)
    {
        if (isGigE(transportLayer))
        {
            return transportLayer;
        }
    }
    // This is reached only when the system has no GigE layer at all, neither through a matching
    // camera nor in the full list.
    throw CliError::failed(QStringLiteral("No GigE Vision transport layer found"), LyrErrorNotFound);
}

// An explicit --interface must name an existing ID or the command fails; there is no fallback.
// Without --interface, the first interface of GigE type across the whole system is used.
LyrApi::InterfacePtr actionInterface(LyrApi::LyrSystem& system, const Invocation& invocation)
{
    LyrApi::InterfacePtr iface;
    if (invocation.has(QStringLiteral("interface")))
    {
        const QString sID = invocation.option(QStringLiteral("interface"));
        checkSdk(system.GetInterfaceByID(sID.toUtf8().constData(), iface), QStringLiteral("No interface '%1'").arg(sID));
        return iface;
    }
    LyrApi::InterfacePtrVector interfaces;
    checkSdk(system.GetInterfaces(interfaces), QStringLiteral("Failed to retrieve interfaces"));
    for (const LyrApi::InterfacePtr& candidate : interfaces)
    {
        LyrApi::LyrInterfaceType type = LyrApi::LyrTransportLayerTypeUnknown;
        if (candidate->GetType(type) == LyrErrorSuccess && type == LyrApi::LyrTransportLayerTypeGEV)
        {
            return candidate;
        }
    }
    throw CliError::failed(QStringLiteral("No GigE Vision interface found"), LyrErrorNotFound);
}

// Failures in parsing user input exit with the usage code but keep the helper's error code.
[[noreturn]] void refuse(const ActionCommandSender::Failure& failure)
{
    throw CliError(ExitCode::Usage, failure.sText, failure.nCode);
}

// The schedule the options ask for: none, an absolute time, or a reference camera's time plus
// a delay.
void readSchedule(SdkSession& sdk, const Invocation& invocation, ActionCommandValues& values)
{
    // Both options are checked before any parsing, so giving both is reported even when either
    // value is also malformed.
    const bool bTime = invocation.has(QStringLiteral("time"));
    const bool bDelay = invocation.has(QStringLiteral("delay"));
    if (bTime && bDelay)
    {
        throw CliError::usage(QStringLiteral("--time and --delay exclude each other"));
    }
    ActionCommandSender::Failure failure;
    if (bTime && !ActionCommandSender::readActionTime(invocation.option(QStringLiteral("time")), values.nScheduledTime, failure))
    {
        refuse(failure);
    }
    if (bDelay)
    {
        if (!invocation.has(QStringLiteral("reference")))
        {
            throw CliError::usage(QStringLiteral("--delay needs --reference CAM, the camera whose clock it counts on"));
        }
        // The delay must lie in 0 to 86,400,000 (24 × 3600 × 1000). The default 0 is never used,
        // because this branch runs only when --delay is present.
        const qint64 nDelay = invocation.integerOption(QStringLiteral("delay"), 0, 0, 24 * 3600 * 1000);
        CameraCatalog catalog(sdk.system());
        const CameraCatalog::Entry& reference = catalog.find(invocation.option(QStringLiteral("reference")));
        try
        {
            // Latching the reference camera's clock may throw std::runtime_error. That is turned
            // into a failed error with the internal-fault code and the exception's text appended.
            values.nScheduledTime = ActionCommandSender::scheduledTime(ReferenceTimestamp::Latch(reference.camera), nDelay);
        }
        catch (const std::runtime_error& error)
        {
            throw CliError::failed(ActionCommandSender::referenceFailed() + QStringLiteral(": ") + QString::fromStdString(error.what()),
                                   LyrErrorInternalFault);
        }
    }
    // An absolute --time leaves nScheduledTime as readActionTime parsed it. Without either option,
    // bScheduled stays false.
    values.bScheduled = bTime || bDelay;
}
} // namespace

// The steps run in order: keys, destination, schedule, interface, send. Every usage check
// therefore comes before the interface lookup and before anything goes on the network.
void action(SdkSession& sdk, const Invocation& invocation, Output& output)
{
    invocation.expectArguments(3);
    ActionCommandValues values;
    ActionCommandSender::Failure failure;
    if (!ActionCommandSender::readKeys(invocation.arguments[0], invocation.arguments[1], invocation.arguments[2], values, failure))
    {
        refuse(failure);
    }
    if (invocation.has(QStringLiteral("destination"))
        && !ActionCommandSender::readDestination(invocation.option(QStringLiteral("destination")), values, failure))
    {
        refuse(failure);
    }
    readSchedule(sdk, invocation, values);
    const LyrApi::InterfacePtr iface = actionInterface(sdk.system(), invocation);
    // A send failure is a runtime failure, not a usage error, unlike the parse failures above.
    if (!ActionCommandSender::send(iface, values, failure))
    {
        throw CliError::failed(failure.sText, failure.nCode);
    }
    std::string sInterface;
    // A failed ID read leaves the interface text empty in the JSON; the command still counts as
    // sent.
    static_cast<void>(iface->GetID(sInterface));
    QString sLine = ActionCommandSender::sentText(values.bScheduled);
    if (values.bScheduled)
    {
        // A scheduled command shows its time, e.g. the sent text followed by " (at 123456)".
        sLine += QStringLiteral(" (at %1)").arg(values.nScheduledTime);
    }
    output.line(sLine);
    output.document()["interface"] = sInterface;
    output.document()["deviceKey"] = values.nDeviceKey;
    output.document()["groupKey"] = values.nGroupKey;
    output.document()["groupMask"] = values.nGroupMask;
    output.document()["destination"] = Helper::IPv4ToString(values.nDestination).toStdString();
    output.document()["scheduled"] = values.bScheduled;
    output.document()["scheduledTime"] = values.nScheduledTime;
    output.document()["sent"] = true;
}

void forceIP(SdkSession& sdk, const Invocation& invocation, Output& output)
{
    // The four positional arguments go to readAddresses in order. The MAC it parses then selects
    // the transport layer.
    invocation.expectArguments(4);
    const QStringList& arguments = invocation.arguments;
    ForceIPCommand command;
    ForceIPSender::Failure failure;
    if (!ForceIPSender::readAddresses(arguments[0], arguments[1], arguments[2], arguments[3], true, command, failure))
    {
        throw CliError(ExitCode::Usage, failure.sText, failure.nCode);
    }
    command.transportLayer = transportLayerFor(sdk.system(), command.nMACAddress);
    // The short-circuit matters: send runs only after write has succeeded, and the first failure's
    // text and code are thrown.
    if (!ForceIPSender::write(command, *command.transportLayer, failure) || !ForceIPSender::send(command, *command.transportLayer, failure))
    {
        throw CliError::failed(failure.sText, failure.nCode);
    }
    output.line(ForceIPSender::sentText());
    output.document()["mac"] = Helper::MACToString(command.nMACAddress).toStdString();
    output.document()["ip"] = Helper::IPv4ToString(command.nIPAddress).toStdString();
    output.document()["subnetMask"] = Helper::IPv4ToString(command.nSubnetMask).toStdString();
    output.document()["gateway"] = Helper::IPv4ToString(command.nGateway).toStdString();
    output.document()["sent"] = true;
}
} // namespace NetworkCommands
