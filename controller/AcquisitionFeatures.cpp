/*
 * Name tests behind the viewer's acquisition handling. Each test compares exactly and
 * case-sensitively against a fixed list that holds the compact spelling and, where the lists
 * include one, the spaced spelling too. isRestartable() is the union of the image size and stream
 * enumeration sets.
 */
#include "AcquisitionFeatures.h"

#include <QStringList>

namespace AcquisitionFeatures
{
bool isImageSize(const QString& sName)
{
    return sName == QLatin1String("Width") || sName == QLatin1String("Height");
}

bool isStreamEnumeration(const QString& sName)
{
    static const QStringList kNames{"PixelFormat", "Pixel Format", "AcquisitionMode", "Acquisition Mode"};
    return kNames.contains(sName);
}

bool isStopCommand(const QString& sName)
{
    static const QStringList kNames{"AcquisitionStop", "Acquisition Stop", "AcquisitionAbort", "Acquisition Abort"};
    return kNames.contains(sName);
}

bool isStartCommand(const QString& sName)
{
    return sName == QLatin1String("AcquisitionStart") || sName == QLatin1String("Acquisition Start");
}

bool isRestartable(const QString& sName)
{
    return isImageSize(sName) || isStreamEnumeration(sName);
}
} // namespace AcquisitionFeatures
