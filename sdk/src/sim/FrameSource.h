#pragma once

#include <LyrCommon/LyrCommonTypes.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace LyrApi {
namespace sim {

// The moving test picture of one device: colour bars, a grey ramp and a disc, rendered once per
// format and size and then scrolled sideways by 8 pixels per frame, so that producing a frame is
// a copy of two pieces per row. The frame number is stamped into the top left corner as 32
// black or white blocks of 16 x 16 pixels (least significant bit first).
class FrameSource
{
public:
    static uint32_t ImageSize(LyrPixelFormatType format, uint32_t width, uint32_t height);

    // Writes frame "frameNumber" into out; copies only what fits into outSize bytes.
    void Produce(LyrPixelFormatType format, uint32_t width, uint32_t height, uint64_t frameNumber, uint8_t* out,
                 uint32_t outSize);
    // Frees the rendered picture; the next Produce renders it again.
    void Release();
    // Memory the rendered picture holds, in bytes.
    size_t HeldBytes() const;

private:
    void Render(LyrPixelFormatType format, uint32_t width, uint32_t height);
    void Stamp(uint32_t width, uint32_t height, uint32_t rowBytes, uint64_t frameNumber, uint8_t* out, uint32_t outSize) const;

    LyrPixelFormatType m_Format = LyrPixelFormatMono8;
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    std::vector<uint8_t> m_Picture;
    // One stamp block row (16 pixels) in black and in white.
    std::vector<uint8_t> m_Black;
    std::vector<uint8_t> m_White;
};

} // namespace sim
} // namespace LyrApi
