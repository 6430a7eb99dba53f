/*
 * Maps a --format name to a file kind and writes each grabbed frame to its numbered series file.
 * Raw frames go through RawFrameFile and TIFF through the ImageWriter member. PNG and BMP first
 * convert the frame to a display image, which is reduced to grey for grey cameras. Every write
 * uses CreateNew, so an existing file is never replaced.
 */
#include "GrabFiles.h"

#include "CliError.h"
#include "DisplayImage.h"
#include "GreyImage.h"
#include "RawFrameFile.h"
#include "SeriesNaming.h"

GrabFiles::Format GrabFiles::parseFormat(const QString& sName)
{
    if (sName == QLatin1String("png"))
    {
        return Format::Png;
    }
    if (sName == QLatin1String("bmp"))
    {
        return Format::Bmp;
    }
    if (sName == QLatin1String("tiff"))
    {
        return Format::Tiff;
    }
    if (sName == QLatin1String("tiff16"))
    {
        return Format::Tiff16;
    }
    if (sName == QLatin1String("raw"))
    {
        return Format::Raw;
    }
    // Names are compared exactly, so 'PNG' or 'tif' are refused with a usage error.
    throw CliError::usage(QStringLiteral("--format must be png, bmp, tiff, tiff16 or raw, not '%1'").arg(sName));
}

QString GrabFiles::suffix(Format format)
{
    switch (format)
    {
    case Format::Png: return QStringLiteral(".png");
    case Format::Bmp: return QStringLiteral(".bmp");
    case Format::Tiff:
    case Format::Tiff16: return QStringLiteral(".tif");
    case Format::Raw: break;
    }
    // Raw, and any value outside the enum, gets SeriesNaming::kRawFormat as its suffix.
    return SeriesNaming::kRawFormat;
}

GrabFiles::GrabFiles(Format format, const QString& sDirectory, const QString& sBaseName, bool bGrey)
    : m_Format(format)
    , m_sDirectory(sDirectory)
    , m_sBaseName(sBaseName)
    , m_bGrey(bGrey)
{
}

QString GrabFiles::fileName(unsigned int nIndex) const
{
    // The name depends only on the constant members and nIndex, so concurrent calls for different
    // indices need no lock.
    return SeriesNaming::fileName(m_sDirectory, m_sBaseName, nIndex, suffix(m_Format));
}

bool GrabFiles::write(unsigned int nIndex, const tFrameInfo& frame, QString& sProblem) const
{
    // Created new, never over a file that appeared after the name was chosen, as in the viewer.
    const AtomicFile::Target mode = AtomicFile::Target::CreateNew;
    const QString sFileName = fileName(nIndex);
    switch (m_Format)
    {
    case Format::Raw: return RawFrameFile::write(frame, sFileName, mode, sProblem);
    case Format::Tiff:
    case Format::Tiff16: return m_Writer.WriteTiff(frame, sFileName, sProblem, mode);
    case Format::Png:
    case Format::Bmp: break;
    }
    // When the conversion fails, DisplayImage leaves its reason in sFormat, and that reason
    // becomes part of sProblem next to the file name.
    QString sFormat;
    const QImage image = DisplayImage::fromFrame(frame, sFormat);
    if (image.isNull())
    {
        sProblem = QStringLiteral("%1: %2").arg(sFileName, sFormat);
        return false;
    }
    // Grey cameras are reduced before writing, so their PNG and BMP files hold one 8-bit channel.
    return ImageWriter::WriteImage(m_bGrey ? GreyImage::reduce(image) : image, sFileName, sProblem, mode,
                                   ImageWriter::Compression::Fast);
}
