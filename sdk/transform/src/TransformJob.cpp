/*
 * Turns a source and destination image record into a conversion job. Both records are validated
 * against their pixel formats, and the pair is refused if the sizes differ or the two buffers
 * share any byte. After that, the job takes the formats, the route its rows will follow, the
 * geometry and strides, the line width and whether writes should bypass the caches.
 */
#include "TransformJob.h"

#include "ImageRecord.h"

namespace LyrTransform
{
namespace
{

// Above this a frame's destination cannot stay in the caches until it is read again, so writing
// it through them only costs a read of every line first.
constexpr uint64_t kStreamedBytes = uint64_t(8) << 20;

// Ranges are half open, so buffers that only touch do not count: a at 100 with 50 bytes and b at
// 150 gives 150 < 150, which is false.
bool overlaps(const LyrImage& a, uint64_t aBytes, const LyrImage& b, uint64_t bBytes)
{
    const uintptr_t aBegin = reinterpret_cast<uintptr_t>(a.Data);
    const uintptr_t bBegin = reinterpret_cast<uintptr_t>(b.Data);
    return aBegin < bBegin + bBytes && bBegin < aBegin + aBytes;
}

// A Bayer source written as mono keeps its raw mosaic samples as grey without demosaicing. Colour,
// and any family outside the switch, takes the colour route.
TransformJob::Route routeFor(const PixelFormatInfo& source, const PixelFormatInfo& destination)
{
    switch (source.family)
    {
    case FormatFamily::Mono:
        return TransformJob::Route::Samples;
    case FormatFamily::Bayer:
        return destination.output == OutputLayoutMono ? TransformJob::Route::Samples
                                                      : TransformJob::Route::Demosaic;
    case FormatFamily::Colour:
        break;
    }
    return TransformJob::Route::Colour;
}

} // namespace

bool TransformJob::fromRecords(const LyrImage* source, const LyrImage* destination, TransformJob& job)
{
    const PixelFormatInfo* sourceFormat = ImageRecord::validate(source, false);
    const PixelFormatInfo* destinationFormat = ImageRecord::validate(destination, true);
    if (sourceFormat == nullptr || destinationFormat == nullptr || source->Width != destination->Width ||
        source->Height != destination->Height)
    {
        return false;
    }
    // Converting in place would read rows that are already overwritten.
    const uint64_t destinationBytes = ImageRecord::extent(*destination, *destinationFormat);
    if (overlaps(*source, ImageRecord::extent(*source, *sourceFormat), *destination, destinationBytes))
    {
        return false;
    }
    job.source = sourceFormat;
    job.destination = destinationFormat;
    job.route = routeFor(*sourceFormat, *destinationFormat);
    job.width = source->Width;
    job.height = source->Height;
    job.sourceData = static_cast<const uint8_t*>(source->Data);
    job.sourceStride = source->Stride;
    job.destinationData = static_cast<uint8_t*>(destination->Data);
    job.destinationStride = destination->Stride;
    // This picks uint16_t lines for any destination deeper than 8 bits, otherwise uint8_t.
    job.sixteenBit = destinationFormat->bitsPerSample > 8;
    // With an 8 MiB threshold, a 4096 x 3000 BGRA destination (about 49 MB) is streamed.
    job.streamed = destinationBytes > kStreamedBytes;
    return true;
}

} // namespace LyrTransform
