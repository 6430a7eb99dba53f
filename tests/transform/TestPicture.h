#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Rgb
{
    int r;
    int g;
    int b;
};

// A known picture with 16-bit channels from which every source frame of a test is rendered.
struct TestPicture
{
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<Rgb> pixels;

    // Gentle, different slopes per channel and direction: bilinear demosaicing reproduces a
    // linear ramp inside the picture and strays by at most one step at the border.
    static TestPicture gradient(uint32_t width, uint32_t height);
    static TestPicture flat(uint32_t width, uint32_t height, Rgb colour);

    const Rgb& at(uint32_t x, uint32_t y) const { return pixels[size_t(y) * width + x]; }
};
