/*
 * Owns a frame's aligned buffer and records which stream engine the frame is announced to. The
 * buffer is allocated at construction, unless the mode is alloc-and-announce; then Allocate
 * creates it at the first announcement with the stream's alignment. The observer is guarded by a
 * mutex, and the announcement sits in an atomic pointer claimed by compare-and-swap.
 */
#include "FrameCore.h"

#include <algorithm>
#include <limits>
#include <new>

namespace LyrApi {
namespace detail {

namespace {

uint32_t PowerOfTwoAtLeast(uint32_t value)
{
    uint32_t power = 1;
    // Rounds up to a power of two, capped at 2^30: 3 gives 4, 64 stays 64 and 0 gives 1.
    while (power < value && power < (1u << 30))
        power <<= 1;
    return power;
}

uint32_t ClampSize(int64_t size)
{
    // Zero and negative sizes become 0, and anything above the largest uint32_t is clamped to it.
    if (size <= 0)
        return 0;
    return static_cast<uint32_t>(std::min<int64_t>(size, std::numeric_limits<uint32_t>::max()));
}

} // namespace

FrameCore::FrameCore(int64_t bufferSize, FrameAllocationMode mode, uint32_t alignment)
    : m_Mode(mode)
    , m_Alignment(PowerOfTwoAtLeast(std::max<uint32_t>(alignment, 1)))
    , m_BufferSize(ClampSize(bufferSize))
{
    if (m_Mode != FrameAllocationAllocAndAnnounceFrame && m_BufferSize > 0)
        m_pBuffer = static_cast<uint8_t*>(::operator new(m_BufferSize, std::align_val_t(m_Alignment)));
}

FrameCore::~FrameCore()
{
    Free();
}

void FrameCore::Free()
{
    if (m_pBuffer != nullptr)
        ::operator delete(m_pBuffer, std::align_val_t(m_Alignment));
    m_pBuffer = nullptr;
}

LyrErrorType FrameCore::Allocate(uint32_t streamAlignment)
{
    if (m_pBuffer != nullptr)
        return LyrErrorSuccess;
    if (m_BufferSize == 0)
        return LyrErrorBadParameter;
    // The alignment only grows: a frame asking for 16 on a stream needing 64 gets 64.
    m_Alignment = std::max(m_Alignment, PowerOfTwoAtLeast(std::max<uint32_t>(streamAlignment, 1)));
    // The nothrow form turns an allocation failure into LyrErrorResources rather than an
    // exception.
    m_pBuffer = static_cast<uint8_t*>(::operator new(m_BufferSize, std::align_val_t(m_Alignment), std::nothrow));
    return m_pBuffer != nullptr ? LyrErrorSuccess : LyrErrorResources;
}

void FrameCore::SetObserver(const IFrameObserverPtr& observer)
{
    std::lock_guard<std::mutex> lock(m_ObserverMutex);
    m_pObserver = observer;
}

IFrameObserverPtr FrameCore::Observer() const
{
    std::lock_guard<std::mutex> lock(m_ObserverMutex);
    return m_pObserver;
}

bool FrameCore::ClaimAnnouncement(const void* engine)
{
    const void* expected = nullptr;
    // Succeeds only when no engine holds the frame.
    return m_AnnouncedTo.compare_exchange_strong(expected, engine);
}

void FrameCore::ReleaseAnnouncement(const void* engine)
{
    const void* expected = engine;
    // Clears the claim only if this engine holds it; otherwise nothing changes.
    m_AnnouncedTo.compare_exchange_strong(expected, nullptr);
}

} // namespace detail
} // namespace LyrApi
