/*
 * Builds frame records in one of two ways: by copying an SDK frame's pixels into a newly allocated
 * shared buffer, which is split over two thread-pool tasks above the single-copy limit, or by
 * taking over a buffer that already exists.
 */
#include "tFrameInfo.h"

#include "memcpy_threaded.h"

#include <new>
#include <stdexcept>

namespace
{
// Frees with delete[] to match the new[] that allocated the buffer, which QSharedPointer's default
// deleter would not do.
void deleteArray(unsigned char* pData)
{
    delete[] pData;
}
} // namespace

tFrameInfo::tFrameInfo(const LyrApi::FramePtr& frame, bool bUseColorInterpolation)
    : BaseFrame(frame, bUseColorInterpolation)
{
    const uint8_t* pImage = nullptr;
    if (frame->GetImage(pImage) != LyrErrorSuccess || pImage == nullptr)
    {
        throw std::runtime_error("could not get frame data");
    }
    m_Data = QSharedPointer<unsigned char>(new unsigned char[Size()], &deleteArray);
    memcpy_threaded<2>(m_Data.data(), pImage, Size());
}

tFrameInfo::tFrameInfo(const BaseFrame& geometry, QSharedPointer<unsigned char> data)
    : BaseFrame(geometry)
    , m_Data(std::move(data))
{
}
