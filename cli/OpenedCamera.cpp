/*
 * Opens a catalogued camera for the length of one command and closes it in the destructor,
 * whatever ends the command. Feature lookups throw an error naming the camera.
 */
#include "OpenedCamera.h"

#include "CliError.h"

OpenedCamera::OpenedCamera(const CameraCatalog::Entry& entry, LyrApi::LyrAccessModeType access)
    : m_Camera(entry.camera)
    , m_sID(entry.sID)
    , m_Access(access)
{
    const LyrErrorType error = m_Camera->Open(access);
    // A refused full or exclusive open of a camera that still permits reading gets its own message
    // pointing to --access read-only. Any other error falls to checkSdk below.
    if (error == LyrErrorInvalidAccess && access != LyrApi::LyrAccessModeRead
        && (entry.permitted & LyrApi::LyrAccessModeRead) != 0)
    {
        throw CliError::failed(QStringLiteral("Cannot open %1 with full access: another application holds it "
                                              "(--access read-only opens it for reading)")
                                   .arg(m_sID),
                               error);
    }
    // A successful open passes through checkSdk. Otherwise the message names the mode asked for:
    // "read-only" for Read, "full" for anything else.
    checkSdk(error, QStringLiteral("Cannot open %1 with %2 access")
                        .arg(m_sID, access == LyrApi::LyrAccessModeRead ? QStringLiteral("read-only") : QStringLiteral("full")));
}

OpenedCamera::~OpenedCamera()
{
    // The close result is dropped, because a destructor cannot report it.
    static_cast<void>(m_Camera->Close());
}

LyrApi::FeaturePtr OpenedCamera::feature(const QString& sName) const
{
    LyrApi::FeaturePtr feature;
    checkSdk(m_Camera->GetFeatureByName(sName.toUtf8().constData(), feature),
             QStringLiteral("%1 has no feature '%2'").arg(m_sID, sName));
    return feature;
}
