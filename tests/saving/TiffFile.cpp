/*
 * Reads a TIFF file back through libtiff for the tests, filling a TiffFile with the first image's
 * tags and all its samples, row by row, and marking it valid only when every row was read.
 */
#include "TiffFile.h"

#include <QFile>

#include <tiffio.h>

#include <vector>

TiffFile TiffFile::read(const QString& sFileName)
{
    TiffFile file;
    TIFF* tif = TIFFOpen(QFile::encodeName(sFileName).constData(), "r");
    if (tif == nullptr)
    {
        // A file that cannot be opened gives a default record with valid false.
        return file;
    }
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &file.width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &file.height);
    // The Defaulted calls fill in libtiff's default when a tag is absent; the other fields stay 0
    // then.
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &file.bitsPerSample);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &file.samplesPerPixel);
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &file.photometric);
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &file.compression);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &file.planar);
    TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &file.resolutionUnit);
    TIFFGetField(tif, TIFFTAG_XRESOLUTION, &file.xResolution);
    TIFFGetField(tif, TIFFTAG_YRESOLUTION, &file.yResolution);

    std::vector<unsigned char> row(static_cast<size_t>(TIFFScanlineSize(tif)));
    bool bComplete = true;
    for (quint32 y = 0; y < file.height && bComplete; ++y)
    {
        // Reading stops at the first row libtiff cannot read, and valid then stays false.
        bComplete = TIFFReadScanline(tif, row.data(), y, 0) == 1;
        const quint32 nCount = file.width * file.samplesPerPixel;
        for (quint32 i = 0; i < nCount && bComplete; ++i)
        {
            // Takes interleaved samples, width times samplesPerPixel per row; 16-bit rows are read
            // as quint16 values, any other depth as single bytes.
            file.samples.append(file.bitsPerSample == 16 ? reinterpret_cast<const quint16*>(row.data())[i] : row[i]);
        }
    }
    TIFFClose(tif);
    file.valid = bComplete;
    return file;
}
