/*
 * Picks a splash picture by matching the vendor name first and then the model name; a vendor that
 * matches neither rule gets an empty path.
 */
#include "SplashPicture.h"

namespace
{
const QString sMaker = QStringLiteral("Quorvane");
const QString sOtherVendor = QStringLiteral("Tessaly Optics");
const QString sMakerDefault = QStringLiteral(":/LyrViewer/Images/stripes.png");

SplashPicture makerPicture(const QString& sModel)
{
    // Order matters: the first family that matches wins.
    if (sModel.startsWith(QStringLiteral("Lyra G-")))
    {
        return {QStringLiteral(":/LyrViewer/Images/splash_lyra.png"), false};
    }
    if (sModel.contains(QStringLiteral("Vela 1800"))
        && (sModel.contains(QStringLiteral(" U-")) || sModel.contains(QStringLiteral(" C-"))))
    {
        return {QStringLiteral(":/LyrViewer/Images/splash_vela.png"), false};
    }
    // Any other model of the maker, an empty model among them, falls back to the generic picture,
    // which is the only one with a dark message.
    return {sMakerDefault, true};
}
} // namespace

SplashPicture SplashPicture::choose(const QString& sVendor, const QString& sModel)
{
    if (sVendor.contains(sMaker))
    {
        return makerPicture(sModel);
    }
    if (sVendor.contains(sOtherVendor) && sModel.startsWith(QStringLiteral("Orbit ")))
    {
        return {QStringLiteral(":/LyrViewer/Images/splash_orbit.png"), false};
    }
    return {};
}
