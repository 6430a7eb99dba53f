#pragma once

#include "TiffFrameLayout.h"
#include "tFrameInfo.h"

#include <QString>

#include <vector>

// The samples of one frame as the strips of a TIFF file: bands of whole rows, uncompressed, in
// host byte order. The frame's own bytes are only read: other holders of the record share them.
class TiffPixels
{
public:
    // frame must hold the bytes layout was described from, and outlive this object.
    TiffPixels(const tFrameInfo& frame, const TiffFrameLayout& layout);

    // Rows per strip: bands of about a megabyte, so that the file is written in few large writes.
    unsigned int rowsPerStrip() const { return m_nRowsPerStrip; }
    unsigned int stripCount() const { return (m_Layout.height + m_nRowsPerStrip - 1) / m_nRowsPerStrip; }
    unsigned long long stripBytes(unsigned int nStrip) const;

    // Does the work that needs the whole image (demosaicing, unpacking). False with the reason
    // when the transform library refuses; throws std::bad_alloc when memory runs out.
    bool prepare(QString& sProblem);

    // The bytes of strip nStrip, valid until the next call. Samples that need no scaling come
    // straight from the frame; libtiff only reads a raw strip.
    const unsigned char* strip(unsigned int nStrip);

private:
    bool transform(uint32_t nPixelLayout, QString& sProblem);

    const tFrameInfo& m_Frame;
    const TiffFrameLayout m_Layout;
    // Left shift that brings the significant bits to the top of a 16-bit sample.
    const unsigned int m_Shift;
    const unsigned int m_nRowsPerStrip;
    // The whole converted image, when the frame needed a transform.
    std::vector<unsigned char> m_Image;
    // One strip of 16-bit samples scaled from the frame's words.
    std::vector<uint16_t> m_Strip;
};
