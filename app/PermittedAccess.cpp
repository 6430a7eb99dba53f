#include "PermittedAccess.h"

#include <QCoreApplication>

namespace
{
QString fullAccessText()
{
    return QCoreApplication::translate("MainWindow", "Open FULL ACCESS");
}

QString readOnlyText()
{
    return QCoreApplication::translate("MainWindow", "Open READ ONLY");
}
} // namespace

PermittedAccess PermittedAccess::fromBits(int nBits, LyrApi::LyrInterfaceType interfaceType)
{
    const bool bCameraLink = interfaceType == LyrApi::LyrTransportLayerTypeCL;
    const bool bFull = (nBits & LyrApi::LyrAccessModeFull) != 0 || nBits == LyrApi::LyrAccessModeExclusive;
    const bool bReadOnly = !bCameraLink && (bFull || (nBits & LyrApi::LyrAccessModeRead) != 0);

    PermittedAccess result;
    if (bFull)
    {
        result.access << fullAccessText();
        result.states << QStringLiteral("false");
    }
    if (bReadOnly)
    {
        result.access << readOnlyText();
        result.states << QStringLiteral("false");
    }
    result.sState = bFull ? QStringLiteral("FULL ACCESS")
                          : (bReadOnly ? QStringLiteral("READ ONLY") : QStringLiteral("NO ACCESS"));
    return result;
}

QStringList PermittedAccess::fromBitsOnly(int nBits)
{
    QStringList access;
    if ((nBits & LyrApi::LyrAccessModeFull) != 0)
    {
        access << fullAccessText();
    }
    if ((nBits & LyrApi::LyrAccessModeRead) != 0)
    {
        access << readOnlyText();
    }
    return access;
}
