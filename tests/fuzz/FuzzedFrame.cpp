/*
 * Builds a frame record from fuzzer input: pixel format, dimensions up to 256, the interpolation
 * flag, then a byte count chosen around the geometry's required size, capped, and filled from
 * whatever input remains.
 */
#include "FuzzedFrame.h"

#include "OvqPixelFormat.h"
#include "PixelFormatChoice.h"
#include "PixelFill.h"

#include <algorithm>
#include <vector>

namespace
{

// Larger frames only slow the run down; the code paths are the same.
constexpr unsigned long long kMaxFrameBytes = 1ull << 20;

unsigned long long chooseSize(FuzzedDataProvider& input, unsigned long long nNeeded)
{
    switch (input.ConsumeIntegralInRange<int>(0, 3))
    {
    case 0:
        return nNeeded;
    case 1:
        // Subtracts at most nNeeded, so a short buffer bottoms out at zero instead of wrapping:
        // nNeeded 10 minus a drawn 30 gives 0.
        return nNeeded - std::min<unsigned long long>(nNeeded, input.ConsumeIntegralInRange<unsigned int>(1, 64));
    case 2:
        return nNeeded + input.ConsumeIntegralInRange<unsigned int>(1, 64);
    default:
        return input.ConsumeIntegral<unsigned int>();
    }
}

} // namespace

tFrameInfo fuzzedFrame(FuzzedDataProvider& input)
{
    const auto format = static_cast<LyrPixelFormatType>(choosePixelFormat(input));
    const unsigned int nWidth = chooseDimension(input, 256);
    const unsigned int nHeight = chooseDimension(input, 256);
    const bool bColorInterpolation = input.ConsumeBool();
    // The cap applies before narrowing to unsigned int, so a default-case draw of 4294967295
    // becomes 1048576.
    const auto nSize = static_cast<unsigned int>(
        std::min(chooseSize(input, Ovq::GetRequiredBufferSize(format, nWidth, nHeight)), kMaxFrameBytes));

    // Allocated with new[], so it needs an array deleter.
    QSharedPointer<unsigned char> data(new unsigned char[nSize], [](unsigned char* p) { delete[] p; });
    fillWithPattern(input.ConsumeRemainingBytes<uint8_t>(), data.data(), nSize);
    return tFrameInfo(BaseFrame(format, nWidth, nHeight, nSize, bColorInterpolation), data);
}
