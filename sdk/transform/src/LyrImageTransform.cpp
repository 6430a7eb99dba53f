#include <LyrImageTransform/LyrImageTransform.h>

#include "ImageRecord.h"
#include "TransformJob.h"
#include "TransformRunner.h"

#include <cstring>

using namespace LyrTransform;

namespace
{

struct DestinationName
{
    const char* name;
    uint32_t format;
};

constexpr DestinationName kDestinationNames[] = {
    {"BGRA32", LyrPixelFormatBgra8},
    {"BGR24", LyrPixelFormatBgr8},
    {"Mono8_REC601", LyrPixelFormatMono8},
};

LyrErrorType describe(const PixelFormatInfo* format, uint32_t width, uint32_t height, LyrImage* image)
{
    if (format == nullptr || image == nullptr || image->Size != sizeof(LyrImage))
    {
        return LyrErrorBadParameter;
    }
    return ImageRecord::describe(*format, width, height, *image) ? LyrErrorSuccess : LyrErrorBadParameter;
}

bool readThreadCount(const LyrTransformParameter* parameters, uint32_t count, unsigned& threads)
{
    if (count != 0 && parameters == nullptr)
    {
        return false;
    }
    threads = 1;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (parameters[i].Type != LyrTransformParameterThreadCount)
        {
            return false;
        }
        threads = parameters[i].Value;
    }
    return true;
}

bool overlaps(const LyrImage& a, uint64_t aBytes, const LyrImage& b, uint64_t bBytes)
{
    const uintptr_t aBegin = reinterpret_cast<uintptr_t>(a.Data);
    const uintptr_t bBegin = reinterpret_cast<uintptr_t>(b.Data);
    return aBegin < bBegin + bBytes && bBegin < aBegin + aBytes;
}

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

LyrErrorType LyrSetImageInfoFromPixelFormat(uint32_t pixelFormat, uint32_t width, uint32_t height,
                                            LyrImage* image)
{
    return describe(findPixelFormat(pixelFormat), width, height, image);
}

LyrErrorType LyrSetImageInfoFromString(const char* name, uint32_t width, uint32_t height, LyrImage* image)
{
    if (name == nullptr)
    {
        return LyrErrorBadParameter;
    }
    for (const DestinationName& destination : kDestinationNames)
    {
        if (std::strcmp(name, destination.name) == 0)
        {
            return describe(findPixelFormat(destination.format), width, height, image);
        }
    }
    return LyrErrorBadParameter;
}

LyrErrorType LyrSetImageInfoFromInputImage(const LyrImage* input, uint32_t layout, uint32_t bitsPerSample,
                                           LyrImage* output)
{
    if (input == nullptr || input->Size != sizeof(LyrImage) || findPixelFormat(input->PixelFormat) == nullptr)
    {
        return LyrErrorBadParameter;
    }
    return describe(findDestinationFormat(layout, bitsPerSample), input->Width, input->Height, output);
}

LyrErrorType LyrImageTransform(const LyrImage* source, const LyrImage* destination,
                               const LyrTransformParameter* parameters, uint32_t parameterCount)
{
    unsigned threads = 1;
    const PixelFormatInfo* sourceFormat = ImageRecord::validate(source, false);
    const PixelFormatInfo* destinationFormat = ImageRecord::validate(destination, true);
    if (sourceFormat == nullptr || destinationFormat == nullptr ||
        !readThreadCount(parameters, parameterCount, threads) || source->Width != destination->Width ||
        source->Height != destination->Height)
    {
        return LyrErrorBadParameter;
    }
    const uint64_t sourceBytes = ImageRecord::extent(*source, *sourceFormat);
    const uint64_t destinationBytes = ImageRecord::extent(*destination, *destinationFormat);
    if (overlaps(*source, sourceBytes, *destination, destinationBytes))
    {
        return LyrErrorBadParameter;
    }

    TransformJob job;
    job.source = sourceFormat;
    job.destination = destinationFormat;
    job.route = routeFor(*sourceFormat, *destinationFormat);
    job.width = source->Width;
    job.height = source->Height;
    job.sourceData = static_cast<const uint8_t*>(source->Data);
    job.sourceStride = source->Stride;
    job.destinationData = static_cast<uint8_t*>(destination->Data);
    job.destinationStride = destination->Stride;
    job.sixteenBit = destinationFormat->bitsPerSample > 8;
    return TransformRunner::run(job, threads);
}
