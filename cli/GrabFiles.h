#pragma once

#include "ImageWriter.h"
#include "tFrameInfo.h"

#include <QString>

// The files of one `lyr grab`, written with the viewer's writers and named as its image series.
// write() may run on several threads at once for different indices.
class GrabFiles
{
public:
    enum class Format
    {
        Png,
        Bmp,
        Tiff,
        Tiff16,
        Raw
    };

    // Throws CliError::usage for an unknown format name.
    static Format parseFormat(const QString& sName);
    static QString suffix(Format format);

    // bGrey: the camera's pixel format is grey, so pictures are stored as 8-bit grey like the
    // viewer's series.
    GrabFiles(Format format, const QString& sDirectory, const QString& sBaseName, bool bGrey);

    bool tiffAvailable() const { return m_Writer.IsAvailable(); }
    QString fileName(unsigned int nIndex) const;
    // False with the reason when the file could not be written.
    bool write(unsigned int nIndex, const tFrameInfo& frame, QString& sProblem) const;

private:
    const Format m_Format;
    const QString m_sDirectory;
    const QString m_sBaseName;
    const bool m_bGrey;
    const ImageWriter m_Writer;
};
