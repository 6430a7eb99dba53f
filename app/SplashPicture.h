#pragma once

#include <QString>

// Which splash picture shows while a camera of a given vendor and model opens.
struct SplashPicture
{
    QString sPath; // empty: no picture known for this vendor
    // The maker's generic picture is light, so its message is drawn in black; every other picture
    // takes white.
    bool bDarkMessage = false;

    static SplashPicture choose(const QString& sVendor, const QString& sModel);
};
