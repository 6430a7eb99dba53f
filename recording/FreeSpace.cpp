/*
 * Asks statvfs for the blocks left to unprivileged users and multiplies them by the fragment size
 * to get bytes.
 */
#include "FreeSpace.h"

#include <QFile>

#include <sys/statvfs.h>

std::int64_t FreeSpace::available(const QString& sFolder)
{
    struct statvfs status {};
    if (::statvfs(QFile::encodeName(sFolder).constData(), &status) != 0)
    {
        return -1;
    }
    return static_cast<std::int64_t>(status.f_bavail) * static_cast<std::int64_t>(status.f_frsize);
}
