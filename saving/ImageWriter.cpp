#include "ImageWriter.h"

#include "ILogTarget.h"
#include "SavingLogCategory.h"
#include "TiffFrameLayout.h"
#include "TiffLibrary.h"
#include "TiffPixels.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

#include <cerrno>
#include <new>

namespace
{
// TIFF tags and their values, as the TIFF 6.0 standard numbers them.
constexpr uint32_t kImageWidth = 256;
constexpr uint32_t kImageLength = 257;
constexpr uint32_t kBitsPerSample = 258;
constexpr uint32_t kCompression = 259;
constexpr uint32_t kPhotometric = 262;
constexpr uint32_t kSamplesPerPixel = 277;
constexpr uint32_t kRowsPerStrip = 278;
constexpr uint32_t kXResolution = 282;
constexpr uint32_t kYResolution = 283;
constexpr uint32_t kPlanarConfiguration = 284;
constexpr uint32_t kResolutionUnit = 296;
constexpr int kCompressionNone = 1;
constexpr int kPhotometricMinIsBlack = 1;
constexpr int kPhotometricRgb = 2;
constexpr int kPlanarContiguous = 1;
constexpr int kResolutionUnitNone = 1;

// libtiff reads 16-bit tag values as int and resolutions as double from its variadic arguments.
bool writeTags(const TiffLibrary& tiff, TiffLibrary::TiffHandle* tif, const TiffFrameLayout& layout,
               unsigned int nRowsPerStrip)
{
    return tiff.setField(tif, kImageWidth, static_cast<uint32_t>(layout.width)) != 0
           && tiff.setField(tif, kImageLength, static_cast<uint32_t>(layout.height)) != 0
           && tiff.setField(tif, kCompression, kCompressionNone) != 0
           && tiff.setField(tif, kXResolution, 1.0) != 0 && tiff.setField(tif, kYResolution, 1.0) != 0
           && tiff.setField(tif, kResolutionUnit, kResolutionUnitNone) != 0
           && tiff.setField(tif, kPlanarConfiguration, kPlanarContiguous) != 0
           && tiff.setField(tif, kBitsPerSample, static_cast<int>(layout.bitsPerSample)) != 0
           && tiff.setField(tif, kSamplesPerPixel, static_cast<int>(layout.samplesPerPixel)) != 0
           && tiff.setField(tif, kPhotometric, layout.isGrey() ? kPhotometricMinIsBlack : kPhotometricRgb) != 0
           && tiff.setField(tif, kRowsPerStrip, static_cast<uint32_t>(nRowsPerStrip)) != 0;
}

void report(ILogTarget* log, const QString& sMessage)
{
    if (log != nullptr)
    {
        log->Log(sMessage);
    }
}
} // namespace

ImageWriter::ImageWriter(const TiffLibrary& tiff)
    : m_Tiff(tiff)
{
}

ImageWriter::ImageWriter()
    : ImageWriter(TiffLibrary::Get())
{
}

bool ImageWriter::IsAvailable() const
{
    return m_Tiff.Valid();
}

bool ImageWriter::WriteTiff(const tFrameInfo& frame, const QString& sFileName, ILogTarget* log,
                            AtomicFile::Target mode) const
{
    QString sProblem;
    if (WriteTiff(frame, sFileName, sProblem, mode))
    {
        return true;
    }
    report(log, QStringLiteral("error could not write TIFF file ") + sProblem);
    return false;
}

bool ImageWriter::WriteTiff(const tFrameInfo& frame, const QString& sFileName, QString& sProblem,
                            AtomicFile::Target mode) const
{
    AtomicFile file(sFileName, mode);
    try
    {
        if (writeTiffFile(frame, file) && file.commit())
        {
            return true;
        }
    }
    catch (const std::bad_alloc& exception)
    {
        qCDebug(lcSaving) << "bad_alloc caught:" << exception.what();
        file.setError(QStringLiteral("not enough memory"));
    }
    sProblem = file.error();
    return false;
}

bool ImageWriter::writeTiffFile(const tFrameInfo& frame, AtomicFile& file) const
{
    QString sProblem;
    if (!m_Tiff.Valid())
    {
        file.setError(m_Tiff.problem());
        return false;
    }
    TiffFrameLayout layout;
    if (!TiffFrameLayout::describe(frame, layout, sProblem))
    {
        file.setError(sProblem);
        return false;
    }
    // Everything that can fail without touching the disk comes first.
    TiffPixels pixels(frame, layout);
    if (!pixels.prepare(sProblem))
    {
        file.setError(sProblem);
        return false;
    }
    if (!file.open())
    {
        return false;
    }

    // libtiff writes the header at once, so a full disk may already show here.
    errno = 0;
    TiffLibrary::TiffHandle* tif = m_Tiff.open(QFile::encodeName(file.temporaryName()).constData(), "w");
    if (tif == nullptr)
    {
        file.setError(errno != 0 ? AtomicFile::systemError(errno) : QStringLiteral("could not open the file for writing"));
        return false;
    }
    bool bWritten = writeTags(m_Tiff, tif, layout, pixels.rowsPerStrip());
    if (!bWritten)
    {
        file.setError(QStringLiteral("could not write the TIFF tags"));
    }
    // Uncompressed samples in the host's byte order are their own encoding: each strip goes to
    // the file as it is, without another copy inside libtiff, which only reads it.
    for (unsigned int nStrip = 0; bWritten && nStrip < pixels.stripCount(); ++nStrip)
    {
        const long nBytes = static_cast<long>(pixels.stripBytes(nStrip));
        errno = 0;
        bWritten = m_Tiff.writeRawStrip(tif, nStrip, const_cast<unsigned char*>(pixels.strip(nStrip)), nBytes) == nBytes;
        if (!bWritten)
        {
            file.setError(errno != 0 ? AtomicFile::systemError(errno) : QStringLiteral("could not write strip %1").arg(nStrip));
        }
    }
    // Closing does not say whether the last strip and the directory reached the file; flushing does.
    errno = 0;
    if (bWritten && m_Tiff.flush(tif) != 1)
    {
        bWritten = false;
        file.setError(errno != 0 ? AtomicFile::systemError(errno) : QStringLiteral("could not complete the file"));
    }
    m_Tiff.close(tif);
    return bWritten;
}

bool ImageWriter::WriteImage(const QImage& image, const QString& sFileName, QString& sProblem, AtomicFile::Target mode,
                             Compression compression)
{
    AtomicFile file(sFileName, mode);
    if (file.open())
    {
        QImageWriter writer(&file.device(), QFileInfo(sFileName).suffix().toLower().toLatin1());
        if (compression == Compression::Fast)
        {
            // zlib's level 1: several times faster than the default level on camera images.
            writer.setCompression(1);
        }
        if (!writer.write(image))
        {
            // Ignored when the disk refused the bytes: the file has the system's reason already.
            file.setError(writer.errorString());
        }
        if (file.commit())
        {
            return true;
        }
    }
    sProblem = file.error();
    return false;
}
