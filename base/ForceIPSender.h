#pragma once

#include "ForceIPCommand.h"

#include <LyrApi/LyrApi.h>

#include <QCoreApplication>
#include <QString>

// The steps of a Force IP command that the dialog and `lyr force-ip` share: reading the typed
// addresses, writing them to the transport layer's or interface's force-IP features and sending.
// The texts keep the dialog's translation context. Any thread; the SDK calls may block briefly.
class ForceIPSender
{
    Q_DECLARE_TR_FUNCTIONS(ForceIPDialog)

public:
    struct Failure
    {
        QString sText;
        // The SDK's code; 0 when the text says all.
        int nCode = 0;
    };

    // The IP address, subnet mask and gateway, and with bByMAC the MAC address too, in that order;
    // the first invalid one is the failure (LyrErrorBadParameter).
    static bool readAddresses(const QString& sMAC, const QString& sIP, const QString& sMask, const QString& sGateway,
                              bool bByMAC, ForceIPCommand& command, Failure& failure);

    // "'<name>' System module" for the command's transport layer, "Interface module" without one.
    static QString moduleName(const ForceIPCommand& command);
    // Every feature is looked up before the first write, so a module that lacks one is left as it
    // was. By MAC through the transport layer, otherwise the interface's device selector value.
    static bool write(const ForceIPCommand& command, LyrApi::FeatureContainer& module, Failure& failure);
    static bool send(const ForceIPCommand& command, LyrApi::FeatureContainer& module, Failure& failure);
    static QString sentText();
};
