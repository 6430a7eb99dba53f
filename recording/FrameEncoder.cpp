/*
 * Picks the raw dump writer for the RawDump codec and the video file writer for every other codec.
 */
#include "FrameEncoder.h"

#include "RawDumpEncoder.h"
#include "VideoFileEncoder.h"

std::unique_ptr<FrameEncoder> FrameEncoder::create(const RecordingOptions& options)
{
    if (options.codec == RecordingOptions::Codec::RawDump)
    {
        return std::make_unique<RawDumpEncoder>();
    }
    return std::make_unique<VideoFileEncoder>();
}
