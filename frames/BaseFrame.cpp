/*
 * Holds a frame's pixel format, size and buffer size. They are either read from an SDK frame
 * through Set, which checks the frame first, or taken as given by the second constructor without
 * any checks.
 */
#include "BaseFrame.h"

#include <stdexcept>

BaseFrame::BaseFrame(const LyrApi::FramePtr& frame, bool bUseColorInterpolation)
{
    Set(frame, bUseColorInterpolation);
}

BaseFrame::BaseFrame(LyrPixelFormatType pixelFormat, unsigned int nWidth, unsigned int nHeight, unsigned int nSize,
                     bool bUseColorInterpolation)
    : m_PixelFormat(pixelFormat)
    , m_Width(nWidth)
    , m_Height(nHeight)
    , m_Size(nSize)
    , m_UseColorInterpolation(bUseColorInterpolation)
{
}

void BaseFrame::Set(const LyrApi::FramePtr& frame, bool bUseColorInterpolation)
{
    if (!frame)
    {
        throw std::invalid_argument("null pointer received");
    }
    // The interpolation flag is stored before any check can throw, so a failed Set still keeps the
    // new flag.
    m_UseColorInterpolation = bUseColorInterpolation;
    LyrApi::LyrFrameStatusType status = LyrApi::LyrFrameStatusInvalid;
    if (frame->GetReceiveStatus(status) != LyrErrorSuccess)
    {
        throw std::runtime_error("frame status not readable");
    }
    if (status != LyrApi::LyrFrameStatusComplete)
    {
        throw std::runtime_error("frame status not complete");
    }
    // Fields are read one by one into the members. If a later read fails, earlier members already
    // hold the new frame's values, for example a new width alongside the old height.
    if (frame->GetPixelFormat(m_PixelFormat) != LyrErrorSuccess)
    {
        throw std::runtime_error("could not get pixel format from frame");
    }
    if (frame->GetWidth(m_Width) != LyrErrorSuccess)
    {
        throw std::runtime_error("could not get width from frame");
    }
    if (frame->GetHeight(m_Height) != LyrErrorSuccess)
    {
        throw std::runtime_error("could not get height from frame");
    }
    if (frame->GetBufferSize(m_Size) != LyrErrorSuccess)
    {
        throw std::runtime_error("could not get buffer size from frame");
    }
}
