#pragma once

#include "AtomicFile.h"

#include <QString>

class ILogTarget;
class QImage;
class TiffLibrary;
class tFrameInfo;

// Writes one image to one file: an unconverted frame as TIFF with up to 16 bits per sample, or a
// converted image in any format Qt writes. It keeps nothing between files and may run on several
// threads at once for different files. Every file is written through AtomicFile: it appears
// whole or not at all, and a failure leaves an earlier file of that name as it was.
class ImageWriter
{
public:
    // Fast trades file size for time where a format compresses (PNG at the lowest zlib level,
    // which still keeps every value): a series must keep up with the camera.
    enum class Compression
    {
        Default,
        Fast
    };

    // The library must outlive the writer.
    explicit ImageWriter(const TiffLibrary& tiff);
    // The program's libtiff binding.
    ImageWriter();

    bool IsAvailable() const;

    // A grey or Bayer frame. Deeper samples are scaled to the full 16-bit range; a Bayer mosaic is
    // demosaiced to RGB when the frame's colour interpolation is on and written as grey samples
    // otherwise. On failure the reason, naming the file, goes to log, which may be null.
    bool WriteTiff(const tFrameInfo& frame, const QString& sFileName, ILogTarget* log,
                   AtomicFile::Target mode = AtomicFile::Target::Replace) const;
    // As above; on failure sProblem names the file and says why.
    bool WriteTiff(const tFrameInfo& frame, const QString& sFileName, QString& sProblem, AtomicFile::Target mode) const;

    // The format comes from the file name's suffix. On failure sProblem names the file and says why.
    static bool WriteImage(const QImage& image, const QString& sFileName, QString& sProblem,
                           AtomicFile::Target mode = AtomicFile::Target::Replace,
                           Compression compression = Compression::Default);

private:
    bool writeTiffFile(const tFrameInfo& frame, AtomicFile& file) const;

    const TiffLibrary& m_Tiff;
};
