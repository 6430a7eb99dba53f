/*
 * Implements the public C entry points. Three setters fill a LyrImage record for a pixel format:
 * one looks the format up by code, one by a name from a short list, and one by a destination
 * layout and depth, taking the size from an input image. LyrImageTransform checks the parameter
 * list, builds a TransformJob from the two image records and runs it through TransformRunner with
 * the active kernel table. Every lookup or validation failure comes back as LyrErrorBadParameter.
 */
#include <LyrImageTransform/LyrImageTransform.h>

#include "ImageRecord.h"
#include "KernelTable.h"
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

// LyrSetImageInfoFromString recognises only these three names, matched exactly with strcmp, so
// case and spelling must agree.
constexpr DestinationName kDestinationNames[] = {
    {"BGRA32", LyrPixelFormatBgra8},
    {"BGR24", LyrPixelFormatBgr8},
    {"Mono8_REC601", LyrPixelFormatMono8},
};

// Shared tail of the three setters: a failed lookup (null format) or a record whose Size field
// differs from sizeof(LyrImage) is rejected before ImageRecord::describe fills the record.
LyrErrorType describe(const PixelFormatInfo* format, uint32_t width, uint32_t height, LyrImage* image)
{
    if (format == nullptr || image == nullptr || image->Size != sizeof(LyrImage))
    {
        return LyrErrorBadParameter;
    }
    return ImageRecord::describe(*format, width, height, *image) ? LyrErrorSuccess : LyrErrorBadParameter;
}

// Accepts only thread-count entries, and any other Type fails the whole call. With several entries
// the last value wins, and with none the count stays 1. A null array is allowed only when count is
// zero.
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
    // The input must be a known format even though only its width and height carry over; the
    // output format comes from layout and bitsPerSample alone.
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
    TransformJob job;
    // The job runs only when both the parameters and the two image records pass their checks.
    if (!readThreadCount(parameters, parameterCount, threads) || !TransformJob::fromRecords(source, destination, job))
    {
        return LyrErrorBadParameter;
    }
    return TransformRunner::run(job, threads, activeKernels());
}
