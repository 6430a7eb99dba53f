#pragma once

#include "TiffFrameLayout.h"
#include "tFrameInfo.h"

#include <QString>

#include <vector>

// The samples of one frame, row by row, as the TIFF file stores them. The frame's own bytes are
// only read: other holders of the record share them.
class TiffPixels
{
public:
    // frame must hold the bytes layout was described from, and outlive this object.
    TiffPixels(const tFrameInfo& frame, const TiffFrameLayout& layout);

    // Does the work that needs the whole image (demosaicing, unpacking). False with the reason
    // when the transform library refuses; throws std::bad_alloc when memory runs out.
    bool prepare(QString& sProblem);

    // Row r in host byte order, valid until the next call. libtiff takes a writable pointer but
    // only changes the row when the file's byte order differs from the host's, which a file it
    // creates never does.
    unsigned char* row(unsigned int nRow);

private:
    bool transform(uint32_t nPixelLayout, QString& sProblem);
    void scaleUp(uint16_t* pSamples, unsigned long long nCount) const;

    const tFrameInfo& m_Frame;
    const TiffFrameLayout m_Layout;
    // Left shift that brings the significant bits to the top of a 16-bit sample.
    const unsigned int m_Shift;
    // The whole converted image, when the frame needed a transform.
    std::vector<unsigned char> m_Image;
    // One row of 16-bit samples scaled from the frame's words.
    std::vector<uint16_t> m_Row;
};
