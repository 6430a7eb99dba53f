#pragma once

#include <QString>

class ILogTarget;
class QImage;
class TiffLibrary;
class tFrameInfo;

// Writes one image to one file: an unconverted frame as TIFF with up to 16 bits per sample, or a
// converted image in any format Qt writes. It keeps nothing between files and may run on several
// threads at once for different files. A file that cannot be completed is removed, so a file
// that exists is a whole image.
class ImageWriter
{
public:
    // The library must outlive the writer.
    explicit ImageWriter(const TiffLibrary& tiff);
    // The program's libtiff binding.
    ImageWriter();

    bool IsAvailable() const;

    // A grey or Bayer frame. Deeper samples are scaled to the full 16-bit range; a Bayer mosaic is
    // demosaiced to RGB when the frame's colour interpolation is on and written as grey samples
    // otherwise. On failure the reason goes to log, which may be null.
    bool WriteTiff(const tFrameInfo& frame, const QString& sFileName, ILogTarget* log) const;

    // The format comes from the file name's suffix. On failure sProblem says why.
    static bool WriteImage(const QImage& image, const QString& sFileName, QString& sProblem);

private:
    bool writeTiffFile(const tFrameInfo& frame, const QString& sFileName, QString& sProblem) const;

    const TiffLibrary& m_Tiff;
};
