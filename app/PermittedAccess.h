#pragma once

#include <LyrApi/LyrApiTypes.h>

#include <QStringList>

// What the context menu of a closed camera offers, derived from the SDK's permitted access bits.
struct PermittedAccess
{
    QStringList access; // "Open FULL ACCESS" and/or "Open READ ONLY" (translated), in that order
    QStringList states; // one "false" per entry: a closed camera is open in no mode
    QString sState;     // "FULL ACCESS", "READ ONLY" or "NO ACCESS": how the tree line looks

    // Interfaces of type 2 (Camera Link) never offer read-only access.
    static PermittedAccess fromBits(int nBits, LyrApi::LyrInterfaceType interfaceType);
    // The open-by-address dialog offers exactly the modes whose bits are set.
    static QStringList fromBitsOnly(int nBits);
};
