/*
 * Maps vendor-name fragments to logo pictures and finds the picture for a pair of vendor names.
 */
#include "VendorIconMap.h"

const std::map<QString, QString>& VendorIconMap::entries()
{
    // Built once on the first call and shared by every later call.
    static const std::map<QString, QString> map{
        {QStringLiteral("Quorvane"), QStringLiteral(":/LyrViewer/Images/stripes_256.png")},
        {QStringLiteral("Tessaly"), QStringLiteral(":/LyrViewer/Images/tessaly_256.png")},
    };
    return map;
}

QString VendorIconMap::findVendor(const QString& sFirst, const QString& sSecond)
{
    for (const auto& [sKey, sPicture] : entries())
    {
        if (sFirst.contains(sKey) && (sSecond.isEmpty() || sSecond.contains(sKey)))
        {
            return sPicture;
        }
    }
    return QString();
}
