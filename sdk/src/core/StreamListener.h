#pragma once

#include <LyrApi/SharedPointerDefines.h>

#include <cstdint>

namespace LyrApi {
namespace detail {

// A device that fills the application's frames in place. While capture runs, the stream engine
// lends it every frame the application queues, in order; the device hands a filled frame back
// through StreamEngine::Deliver(frame, lending, fill).
//
// Both calls come with the engine's lock held: they must not call back into the engine, nor wait
// for a delivery.
class StreamListener
{
public:
    virtual ~StreamListener() = default;

    // The device may write into the frame's buffer until it is delivered or reclaimed. "lending"
    // goes back with the delivery; a lending that was reclaimed meanwhile is not delivered.
    virtual void Lend(const FramePtr& frame, uint64_t lending) = 0;

    // Takes back every frame lent and not delivered: when this returns the device writes into
    // none of them.
    virtual void Reclaim() = 0;
};

} // namespace detail
} // namespace LyrApi
