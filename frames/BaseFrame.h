#pragma once

#include <LyrApi/LyrApi.h>

// The geometry of a frame as the SDK reported it, held by value.
class BaseFrame
{
public:
    BaseFrame() = default;
    // Reads the geometry of an SDK frame; throws as Set does.
    BaseFrame(const LyrApi::FramePtr& frame, bool bUseColorInterpolation);
    BaseFrame(LyrPixelFormatType pixelFormat, unsigned int nWidth, unsigned int nHeight, unsigned int nSize,
              bool bUseColorInterpolation);

    LyrPixelFormatType PixelFormat() const { return m_PixelFormat; }
    unsigned int Width() const { return m_Width; }
    unsigned int Height() const { return m_Height; }
    // The frame's buffer size in bytes, which may be more or less than its geometry implies.
    unsigned int Size() const { return m_Size; }
    bool UseColorInterpolation() const { return m_UseColorInterpolation; }
    void UseColorInterpolation(bool bUseColorInterpolation) { m_UseColorInterpolation = bUseColorInterpolation; }

    // Throws std::invalid_argument for a null frame and std::runtime_error for a frame that is not
    // complete or whose geometry cannot be read.
    void Set(const LyrApi::FramePtr& frame, bool bUseColorInterpolation);

private:
    LyrPixelFormatType m_PixelFormat = LyrPixelFormatType(0);
    unsigned int m_Width = 0;
    unsigned int m_Height = 0;
    unsigned int m_Size = 0;
    bool m_UseColorInterpolation = false;
};
