/*
 * Writes a frame's bytes unchanged into an AtomicFile.
 */
#include "RawFrameFile.h"

#include "tFrameInfo.h"

namespace RawFrameFile
{
bool write(const tFrameInfo& frame, const QString& sFileName, AtomicFile::Target mode, QString& sProblem)
{
    AtomicFile file(sFileName, mode);
    if (file.open())
    {
        const qint64 nSize = static_cast<qint64>(frame.Size());
        if (file.device().write(reinterpret_cast<const char*>(frame.Data()), nSize) != nSize)
        {
            file.setError(file.device().errorString());
        }
        // This also runs after a failed write: commit then removes the temporary file, and error()
        // keeps the first reason.
        if (file.commit())
        {
            return true;
        }
    }
    sProblem = file.error();
    return false;
}
} // namespace RawFrameFile
