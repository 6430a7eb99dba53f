#pragma once

#include "ReferenceTimestamp.h"

#include <LyrApi/LyrApi.h>

#include <QCoreApplication>
#include <QString>

// What one action command carries: the keys and mask the cameras compare, when it fires, and
// whether it goes to one address instead of the whole subnet.
struct ActionCommandValues
{
    quint32 nDeviceKey = 0;
    quint32 nGroupKey = 0;
    quint32 nGroupMask = 0;
    bool bScheduled = false;
    // Camera ticks; used when scheduled.
    qint64 nScheduledTime = 0;
    // The broadcast address unless one device is named.
    qint64 nDestination = 0xFFFFFFFFll;
    bool bSingleDevice = false;
};

// The steps of an action command that the dialog and `lyr action` share: reading what the user
// typed, writing the interface's action features and sending. The texts keep the dialog's
// translation context. Any thread; the SDK calls may block briefly.
class ActionCommandSender
{
    Q_DECLARE_TR_FUNCTIONS(ActionCommandDialog)

public:
    struct Failure
    {
        QString sText;
        // The SDK's code, whose text follows the message; 0 when the text says all.
        int nCode = 0;
    };

    // Each a decimal number from 0 to 4294967295.
    static bool readKeys(const QString& sDeviceKey, const QString& sGroupKey, const QString& sGroupMask,
                         ActionCommandValues& values, Failure& failure);
    // An absolute time in camera ticks, decimal.
    static bool readActionTime(const QString& sText, qint64& nTime, Failure& failure);
    static bool readDestination(const QString& sText, ActionCommandValues& values, Failure& failure);
    // The reference camera's latched time plus the delay, in its ticks.
    static qint64 scheduledTime(const ReferenceTimestamp::Latched& latched, qint64 nDelayMs);
    static QString referenceFailed();

    // Writes the keys, the mask, the schedule and the destination to the interface, in that
    // order, and runs its ActionCommand. Nothing is written when the interface lacks a feature.
    static bool send(const LyrApi::InterfacePtr& iface, const ActionCommandValues& values, Failure& failure);
    static QString sentText(bool bScheduled);
};
