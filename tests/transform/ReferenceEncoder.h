#pragma once

#include "ReferenceFormats.h"
#include "TestPicture.h"

#include <cstdint>
#include <vector>

// Renders a test picture as a camera frame: mosaics, packs and YUV-encodes it exactly as the
// PFNC layouts prescribe, into a buffer of exactly the frame's size (so any over-read trips the
// address sanitizer).
class ReferenceEncoder
{
public:
    struct Yuv
    {
        int y;
        int u;
        int v;
    };

    struct Frame
    {
        std::vector<uint8_t> bytes;
        std::vector<Yuv> yuv; // for YUV formats: the values each pixel was encoded with
    };

    static Frame encode(const ReferenceFormat& format, const TestPicture& picture);

    // The sample a mono or Bayer frame holds at a pixel, with the format's significant bits.
    static int sampleAt(const ReferenceFormat& format, const TestPicture& picture, uint32_t x, uint32_t y);

    // The colour channel a Bayer pattern samples at a pixel: 'R', 'G' or 'B'.
    static char bayerChannel(const ReferenceFormat& format, uint32_t x, uint32_t y);

    // Packs one-sample-per-pixel data as the format does, as one stream over all pixels.
    static std::vector<uint8_t> packSamples(const ReferenceFormat& format, const std::vector<int>& samples);
};
