#pragma once

#include "CameraAccess.h"

#include <LyrApi/LyrApiTypes.h>

#include <QStringList>
#include <QVector>

// What the context menu of a closed camera offers, derived from the SDK's permitted access bits.
struct PermittedAccess
{
    QVector<CameraAccess> access; // full and/or read-only, in that order
    QStringList states; // one "false" per entry: a closed camera is open in no mode
    QString sState;     // "FULL ACCESS", "READ ONLY" or "NO ACCESS": how the tree line looks

    // Interfaces of type 2 (Camera Link) never offer read-only access.
    static PermittedAccess fromBits(int nBits, LyrApi::LyrInterfaceType interfaceType);
    // The open-by-address dialog offers exactly the modes whose bits are set.
    static QVector<CameraAccess> fromBitsOnly(int nBits);
    // The context menu's entry for the mode, translated: only shown, never searched.
    static QString menuText(CameraAccess access);
    // Why a camera that grants no access at all cannot be opened (the tree line's tool tip, the
    // failed open's log line), translated.
    static QString unreachableText();
};
