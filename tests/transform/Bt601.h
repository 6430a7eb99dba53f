/*
 * Converts between RGB and full-range YCbCr in double precision and rounds each result to an
 * integer clamped to a range. The encoder uses the forward direction to build YUV frames, and the
 * expectations use the inverse direction to predict the RGB a conversion must give.
 */
#pragma once

#include <cmath>

// Full-range BT.601 in double precision, the yardstick for the library's fixed-point arithmetic.
namespace Bt601
{

inline int clampTo(double v, int maximum)
{
    // std::lround rounds halves away from zero before clamping to 0..maximum, so clampTo(255.6,
    // 255) gives 255 and clampTo(-0.4, 255) gives 0.
    const long rounded = std::lround(v);
    return rounded < 0 ? 0 : (rounded > maximum ? maximum : int(rounded));
}

inline double luma(double r, double g, double b)
{
    return 0.299 * r + 0.587 * g + 0.114 * b;
}

inline double cb(double r, double g, double b)
{
    return 128.0 - 0.168736 * r - 0.331264 * g + 0.5 * b;
}

inline double cr(double r, double g, double b)
{
    return 128.0 + 0.5 * r - 0.418688 * g - 0.081312 * b;
}

inline int red(int y, int, int v)
{
    return clampTo(y + 1.402 * (v - 128), 255);
}

inline int green(int y, int u, int v)
{
    return clampTo(y - 0.344136 * (u - 128) - 0.714136 * (v - 128), 255);
}

inline int blue(int y, int u, int)
{
    return clampTo(y + 1.772 * (u - 128), 255);
}

} // namespace Bt601
