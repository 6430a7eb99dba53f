#pragma once

#include "tFrameInfo.h"

#include <LyrApi/LyrApi.h>

// Takes the frames the pipeline copies, beside the display, for a consumer that must never hold
// the pipeline up (a recording). Called on the copy threads, possibly two at once; an
// implementation returns at once and does no device call.
class FrameSink
{
public:
    virtual ~FrameSink() = default;
    // source is the SDK frame the record was copied from, still held by the copy thread.
    virtual void frameCopied(const tFrameInfo& frame, const LyrApi::FramePtr& source) = 0;
};
