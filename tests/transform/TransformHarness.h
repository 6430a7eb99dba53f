#pragma once

#include "TestPicture.h"

#include <LyrImageTransform/LyrImageTransform.h>

#include <string>
#include <vector>

// One way of describing a destination, as the display path and the TIFF writer do.
struct DestinationCase
{
    std::string label;
    std::string name;      // for LyrSetImageInfoFromString; empty: use layout and bits
    uint32_t layout;
    unsigned bits;
    std::string channels;  // byte order of one pixel, "Y" for grey

    bool mono() const { return channels == "Y"; }
    size_t bytesPerPixel() const { return channels.size() * (bits / 8); }
};

const std::vector<DestinationCase>& destinationCases();

// Runs conversions through the public API the way callers do.
class TransformHarness
{
public:
    struct Result
    {
        LyrErrorType code = LyrErrorSuccess;
        LyrImage destination{};
        std::vector<uint8_t> bytes;
    };

    static LyrErrorType describeDestination(const DestinationCase& destination, const LyrImage& source,
                                            LyrImage& image);

    // Converts `frame` (a source of `format`) into `destination` with the given thread count.
    static Result convert(uint32_t format, uint32_t width, uint32_t height, const std::vector<uint8_t>& frame,
                          const DestinationCase& destination, uint32_t threads = 1);

    // The pixel at (x, y): the colour channels, or the grey value in all three for mono outputs.
    static Rgb pixel(const Result& result, const DestinationCase& destination, uint32_t x, uint32_t y);
    static int alpha(const Result& result, uint32_t x, uint32_t y);
};
