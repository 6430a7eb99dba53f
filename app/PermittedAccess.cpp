/*
 * Turns the SDK's permitted-access bits into the modes that a camera's menu or the open-by-address
 * dialog offers, with a matching list of open states and a tree-line text. It also supplies the
 * translated texts shown for those modes. fromBits serves the tree and applies the interface rule;
 * fromBitsOnly maps the bits one to one.
 */
#include "PermittedAccess.h"

#include <QCoreApplication>

QString PermittedAccess::menuText(CameraAccess access)
{
    return access == CameraAccess::Full ? QCoreApplication::translate("MainWindow", "Open FULL ACCESS")
                                        : QCoreApplication::translate("MainWindow", "Open READ ONLY");
}

QString PermittedAccess::unreachableText()
{
    return QCoreApplication::translate("MainWindow",
                                       "The camera cannot be reached from this computer: its IP address is outside "
                                       "the subnet of the network it was found on. Give it an address in that subnet "
                                       "with Force IP");
}

PermittedAccess PermittedAccess::fromBits(int nBits, LyrApi::LyrInterfaceType interfaceType)
{
    const bool bCameraLink = interfaceType == LyrApi::LyrTransportLayerTypeCL;
    // Full comes from the full bit, or from a value equal to the exclusive mode alone. Off Camera
    // Link, full also brings read-only: a full bit gives {Full, ReadOnly}, two "false" states and
    // "FULL ACCESS". On Camera Link, the read bit alone gives no mode and "NO ACCESS".
    const bool bFull = (nBits & LyrApi::LyrAccessModeFull) != 0 || nBits == LyrApi::LyrAccessModeExclusive;
    const bool bReadOnly = !bCameraLink && (bFull || (nBits & LyrApi::LyrAccessModeRead) != 0);

    PermittedAccess result;
    if (bFull)
    {
        result.access << CameraAccess::Full;
        result.states << QStringLiteral("false");
    }
    if (bReadOnly)
    {
        result.access << CameraAccess::ReadOnly;
        result.states << QStringLiteral("false");
    }
    result.sState = bFull ? QStringLiteral("FULL ACCESS")
                          : (bReadOnly ? QStringLiteral("READ ONLY") : QStringLiteral("NO ACCESS"));
    return result;
}

QVector<CameraAccess> PermittedAccess::fromBitsOnly(int nBits)
{
    QVector<CameraAccess> access;
    // Unlike fromBits, a full bit here adds no read-only mode, and neither the exclusive value nor
    // the interface type plays a part.
    if ((nBits & LyrApi::LyrAccessModeFull) != 0)
    {
        access << CameraAccess::Full;
    }
    if ((nBits & LyrApi::LyrAccessModeRead) != 0)
    {
        access << CameraAccess::ReadOnly;
    }
    return access;
}
