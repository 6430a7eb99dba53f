/*
 * Builds the test pictures: a gradient whose three channels each change linearly with x and y, and
 * a picture of one flat colour.
 */
#include "TestPicture.h"

TestPicture TestPicture::gradient(uint32_t width, uint32_t height)
{
    TestPicture picture{width, height, {}};
    picture.pixels.reserve(size_t(width) * height);
    for (uint32_t y = 0; y < height; ++y)
    {
        for (uint32_t x = 0; x < width; ++x)
        {
            const int ix = int(x);
            const int iy = int(y);
            // At (0,0) the pixel is {2000, 30000, 10000}, and each step right adds 300, -250 and
            // 150 to the channels.
            picture.pixels.push_back({2000 + 300 * ix + 200 * iy, 30000 - 250 * ix + 350 * iy,
                                      10000 + 150 * ix + 300 * iy});
        }
    }
    return picture;
}

TestPicture TestPicture::flat(uint32_t width, uint32_t height, Rgb colour)
{
    return TestPicture{width, height, std::vector<Rgb>(size_t(width) * height, colour)};
}
