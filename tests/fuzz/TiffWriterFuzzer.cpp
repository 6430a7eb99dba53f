// The TIFF writer's frame input: records of fuzzed format, geometry, length and colour
// interpolation written to a tmpfs directory through the program's libtiff binding. A write
// either reports success and leaves a file, or reports failure and leaves none.

#include "FuzzedFrame.h"
#include "ImageWriter.h"
#include "TiffLibrary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace
{

QString tiffPath()
{
    static QTemporaryDir* directory = [] {
        auto* made = new QTemporaryDir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/lyr-fuzz-XXXXXX")
                                                                                 : QDir::tempPath() + QStringLiteral("/lyr-fuzz-XXXXXX"));
        if (!made->isValid() || !TiffLibrary::Get().Valid())
        {
            std::abort();
        }
        std::atexit([] { delete directory; });
        return made;
    }();
    return directory->filePath(QStringLiteral("frame.tif"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const QString sPath = tiffPath();
    const bool bWritten = ImageWriter().WriteTiff(fuzzedFrame(input), sPath, nullptr);
    if (bWritten != QFile::exists(sPath))
    {
        std::abort();
    }
    QFile::remove(sPath);
    return 0;
}
