/*
 * Checks the addresses of a Force IP command, writes them to a module's features and runs the
 * command that sends them. Callers go readAddresses, then write, then send. All three report
 * through the same Failure, a text plus an SDK code. Where the command goes decides the first
 * value written: with a transport layer it goes by MAC address, otherwise through the
 * DeviceSelector of one interface. moduleName names that module in failure texts.
 */
#include "ForceIPSender.h"

#include "Helper.h"
#include "NetworkInput.h"

namespace
{
const char* const kFeatureSend = "GevDeviceForceIP";
const char* const kFeatureMacAddress = "GevDeviceForceMACAddress";
const char* const kFeatureIpAddress = "GevDeviceForceIPAddress";
const char* const kFeatureSubnetMask = "GevDeviceForceSubnetMask";
const char* const kFeatureGateway = "GevDeviceForceGateway";
const char* const kFeatureDeviceSelector = "DeviceSelector";

// One feature to set: its name, the value, and the text shown for the value if setting it fails.
struct FeatureWrite
{
    const char* sName;
    qint64 nValue;
    QString sValueText;
};

// Gives uppercase hex with "0x", for example 3232235521 gives "0xC0A80001".
QString hexText(qint64 nValue)
{
    return QStringLiteral("0x") + QString::number(nValue, 16).toUpper();
}
} // namespace

bool ForceIPSender::readAddresses(const QString& sMAC, const QString& sIP, const QString& sMask, const QString& sGateway,
                                  bool bByMAC, ForceIPCommand& command, Failure& failure)
{
    // The MAC is checked only when the command goes by MAC; otherwise an unchecked default stands
    // in and its row is skipped.
    const NetworkInput::AddressCheck mac = bByMAC ? NetworkInput::deviceMAC(sMAC) : NetworkInput::AddressCheck();
    const struct
    {
        NetworkInput::AddressCheck check;
        QString sInvalid;
        bool bNeeded;
    } fields[] = {
        {mac, tr("Invalid MAC address given"), bByMAC},
        {NetworkInput::deviceIPv4(sIP), tr("Invalid IP address given"), true},
        {NetworkInput::subnetMask(sMask), tr("Invalid Subnet mask given"), true},
        {NetworkInput::gateway(sGateway), tr("Invalid Gateway given"), true},
    };
    // Fields are checked in table order, so only the first bad one is reported, with its refusal
    // reason in parentheses when there is one. Any refusal carries LyrErrorBadParameter.
    for (const auto& field : fields)
    {
        if (field.bNeeded && !field.check.accepted())
        {
            const QString sReason = field.check.sRefusal.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(field.check.sRefusal);
            failure = Failure{field.sInvalid + sReason, LyrErrorBadParameter};
            return false;
        }
    }
    if (bByMAC)
    {
        command.nMACAddress = mac.nValue;
    }
    // Indices 1 to 3 are the IP, mask and gateway rows of the table above, so reordering the table
    // changes what is stored here.
    command.nIPAddress = fields[1].check.nValue;
    command.nSubnetMask = fields[2].check.nValue;
    command.nGateway = fields[3].check.nValue;
    return true;
}

// Names the transport layer when there is one, falling back to a generic name when its name cannot
// be read.
QString ForceIPSender::moduleName(const ForceIPCommand& command)
{
    if (!command.transportLayer)
    {
        return tr("Interface module");
    }
    std::string sName;
    return QStringLiteral("'%1' System module")
        .arg(command.transportLayer->GetName(sName) == LyrErrorSuccess ? QString::fromStdString(sName) : tr("Transport Layer"));
}

bool ForceIPSender::write(const ForceIPCommand& command, LyrApi::FeatureContainer& module, Failure& failure)
{
    // By MAC through a transport layer, the MAC picks the device; on an interface, the device
    // selector does.
    const FeatureWrite first = command.transportLayer
                                   ? FeatureWrite{kFeatureMacAddress, command.nMACAddress, Helper::MACToString(command.nMACAddress)}
                                   : FeatureWrite{kFeatureDeviceSelector, command.nDeviceSelector,
                                                  QString::number(command.nDeviceSelector)};
    const FeatureWrite writes[] = {
        first,
        {kFeatureIpAddress, command.nIPAddress, hexText(command.nIPAddress)},
        {kFeatureSubnetMask, command.nSubnetMask, hexText(command.nSubnetMask)},
        {kFeatureGateway, command.nGateway, hexText(command.nGateway)},
    };
    // All four features are fetched before any value is set, so a missing feature leaves the
    // module untouched.
    LyrApi::FeaturePtr features[4];
    for (size_t i = 0; i < 4; ++i)
    {
        const LyrErrorType error = module.GetFeatureByName(writes[i].sName, features[i]);
        if (error != LyrErrorSuccess)
        {
            failure = Failure{tr("Failed to get feature '%1' from %2").arg(QString::fromLatin1(writes[i].sName), moduleName(command)),
                              error};
            return false;
        }
    }
    // Values are set in table order; a failure midway leaves the earlier ones already written.
    for (size_t i = 0; i < 4; ++i)
    {
        const LyrErrorType error = features[i]->SetValue(static_cast<int64_t>(writes[i].nValue));
        if (error != LyrErrorSuccess)
        {
            failure = Failure{
                tr("Failed to set value '%1' for feature '%2'").arg(writes[i].sValueText, QString::fromLatin1(writes[i].sName)), error};
            return false;
        }
    }
    return true;
}

bool ForceIPSender::send(const ForceIPCommand& command, LyrApi::FeatureContainer& module, Failure& failure)
{
    LyrApi::FeaturePtr send;
    // A lookup failure and a failed run give the same text, carrying whichever code came back.
    LyrErrorType error = module.GetFeatureByName(kFeatureSend, send);
    if (error == LyrErrorSuccess)
    {
        error = send->RunCommand();
    }
    if (error != LyrErrorSuccess)
    {
        // The addresses are printed as plain decimal numbers, not in address form.
        failure = Failure{tr("Failed to send Force IP command { MAC: %1, IP: %2, Snet: %3, Gw: %4}")
                              .arg(command.nMACAddress)
                              .arg(command.nIPAddress)
                              .arg(command.nSubnetMask)
                              .arg(command.nGateway),
                          error};
        return false;
    }
    return true;
}

QString ForceIPSender::sentText()
{
    return tr("Force IP command has been sent successfully");
}
