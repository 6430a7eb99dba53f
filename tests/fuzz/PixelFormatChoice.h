#pragma once

#include <LyrCommon/LyrPixelFormats.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <iterator>

// Mostly one of the camera pixel formats every layer knows, sometimes any number at all.
inline uint32_t choosePixelFormat(FuzzedDataProvider& input)
{
    const size_t known = std::size(LyrPixelFormats::kTable);
    const size_t index = input.ConsumeIntegralInRange<size_t>(0, known);
    return index < known ? uint32_t(LyrPixelFormats::kTable[index].code) : input.ConsumeIntegral<uint32_t>();
}

// Mostly sizes a frame can have and a conversion can finish quickly, sometimes any number at all.
inline uint32_t chooseDimension(FuzzedDataProvider& input, uint32_t usual)
{
    return input.ConsumeBool() ? input.ConsumeIntegralInRange<uint32_t>(0, usual) : input.ConsumeIntegral<uint32_t>();
}
