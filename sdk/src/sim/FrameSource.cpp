/*
 * Renders the test picture into m_Picture when the format or size changes or after Release. It
 * packs one black and one white stamp block row for the format at the same time. Produce builds
 * each output row by copying the picture row from a scroll offset to its end and then from its
 * start. Stamp then overwrites the top left corner with the frame number's bits. All packing goes
 * through PixelPacker with the format's PixelFormatTable entry; an unknown format leaves the
 * picture all zero.
 */
#include "FrameSource.h"

#include "PixelFormatTable.h"
#include "PixelPacker.h"

#include <algorithm>
#include <cstring>

namespace LyrApi {
namespace sim {

namespace {

constexpr uint32_t kScrollPixels = 8;
constexpr uint32_t kStampBlock = 16;
constexpr uint32_t kStampBits = 32;

void PatternPixel(uint32_t x, uint32_t y, uint32_t width, uint32_t height, uint16_t* rgb)
{
    static const uint16_t kBars[8][3] = {
        {0xFFFF, 0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF, 0}, {0, 0xFFFF, 0xFFFF}, {0, 0xFFFF, 0},
        {0xFFFF, 0, 0xFFFF},      {0xFFFF, 0, 0},      {0, 0, 0xFFFF},      {0, 0, 0},
    };
    // Splits rows into thirds. At a height of 480, y from 0 to 159 draws bars, 160 to 319 the grey
    // ramp, and the rest the disc.
    const uint32_t band = y * 3 / std::max<uint32_t>(height, 1);
    if (band == 0)
    {
        // x * 8 / width picks one of eight equal bars; at width 640, x 100 gives bar 1.
        const uint16_t* bar = kBars[x * 8 / width];
        std::copy(bar, bar + 3, rgb);
        return;
    }
    if (band == 1)
    {
        // The ramp reaches 0xFFFF at the last column. The max with 1 keeps a width of 1 from
        // dividing by zero.
        const uint16_t grey = static_cast<uint16_t>(uint64_t(x) * 0xFFFF / std::max<uint32_t>(width - 1, 1));
        rgb[0] = rgb[1] = rgb[2] = grey;
        return;
    }
    const int64_t centreX = width / 4;
    const int64_t centreY = height * 5 / 6;
    // At 640 x 480 the disc sits at (160, 400) with radius min(68, 80) = 68. The floor of 1 keeps
    // tiny images from getting a zero radius.
    const int64_t radius = std::max<int64_t>(std::min<int64_t>(height / 7, width / 8), 1);
    const int64_t dx = int64_t(x) - centreX;
    const int64_t dy = int64_t(y) - centreY;
    const bool inside = dx * dx + dy * dy <= radius * radius;
    rgb[0] = inside ? 0xFFFF : 0x2000;
    rgb[1] = inside ? 0x9000 : 0x2000;
    rgb[2] = inside ? 0x1000 : 0x2800;
}

} // namespace

uint32_t FrameSource::ImageSize(LyrPixelFormatType format, uint32_t width, uint32_t height)
{
    return PixelFormatTable::RowBytes(format, width) * height;
}

void FrameSource::Render(LyrPixelFormatType format, uint32_t width, uint32_t height)
{
    m_Format = format;
    m_Width = width;
    m_Height = height;
    const PixelFormatTable::Entry* entry = PixelFormatTable::Find(format);
    const uint32_t rowBytes = PixelFormatTable::RowBytes(format, width);
    // A new vector, not assign: the picture of a smaller format must not keep a larger one's memory.
    m_Picture = std::vector<uint8_t>(size_t(rowBytes) * height, 0);
    if (entry == nullptr)
        return;
    // The stamp blocks are packed once here, so Stamp only copies bytes. Their length is the row
    // bytes of 16 pixels in this format.
    const uint32_t blockBytes = PixelFormatTable::RowBytes(format, kStampBlock);
    const std::vector<uint16_t> black(size_t(kStampBlock) * 3, 0);
    const std::vector<uint16_t> white(size_t(kStampBlock) * 3, 0xFFFF);
    m_Black.assign(blockBytes, 0);
    m_White.assign(blockBytes, 0);
    PixelPacker::PackRow(*entry, black.data(), kStampBlock, 0, m_Black.data());
    PixelPacker::PackRow(*entry, white.data(), kStampBlock, 0, m_White.data());
    std::vector<uint16_t> rgb(size_t(width) * 3);
    for (uint32_t y = 0; y < height; ++y)
    {
        for (uint32_t x = 0; x < width; ++x)
            PatternPixel(x, y, width, height, &rgb[size_t(x) * 3]);
        PixelPacker::PackRow(*entry, rgb.data(), width, y, &m_Picture[size_t(y) * rowBytes]);
    }
}

void FrameSource::Release()
{
    m_Picture = std::vector<uint8_t>();
}

size_t FrameSource::HeldBytes() const
{
    return m_Picture.capacity();
}

void FrameSource::Produce(LyrPixelFormatType format, uint32_t width, uint32_t height, uint64_t frameNumber, uint8_t* out,
                          uint32_t outSize)
{
    if (format != m_Format || width != m_Width || height != m_Height || m_Picture.empty())
        Render(format, width, height);
    const uint32_t rowBytes = PixelFormatTable::RowBytes(format, width);
    if (rowBytes == 0)
        return;
    // Example: width 640 and frame 100 give a shift of 800 % 640 = 160. If a row holds 640 bytes,
    // the offset is 160, so each output row starts at picture byte 160 and wraps round. The
    // picture moves left 8 pixels per frame.
    const uint32_t shift = static_cast<uint32_t>((frameNumber * kScrollPixels) % width);
    const uint32_t offset = static_cast<uint32_t>(uint64_t(rowBytes) * shift / width);
    const uint8_t* source = m_Picture.data();
    uint32_t written = 0;
    for (uint32_t y = 0; y < height && written < outSize; ++y)
    {
        const uint8_t* row = source + size_t(y) * rowBytes;
        // The two pieces add up to rowBytes, so output rows stay contiguous. The min with the
        // remaining space stops the copy exactly at outSize.
        const uint32_t first = std::min(rowBytes - offset, outSize - written);
        std::memcpy(out + written, row + offset, first);
        written += first;
        const uint32_t second = std::min(offset, outSize - written);
        std::memcpy(out + written, row, second);
        written += second;
    }
    Stamp(width, height, rowBytes, frameNumber, out, outSize);
}

void FrameSource::Stamp(uint32_t width, uint32_t height, uint32_t rowBytes, uint64_t frameNumber, uint8_t* out,
                        uint32_t outSize) const
{
    const uint32_t blockBytes = static_cast<uint32_t>(m_White.size());
    // Uses one 16-pixel block per bit, as many as fit across: a width of 320 shows only 20 bits.
    const uint32_t bits = std::min(kStampBits, width / kStampBlock);
    for (uint32_t y = 0; y < std::min(kStampBlock, height); ++y)
    {
        for (uint32_t bit = 0; bit < bits; ++bit)
        {
            const size_t start = size_t(y) * rowBytes + size_t(bit) * blockBytes;
            // Returning instead of skipping works because later blocks in this row, and all later
            // rows, lie further into the buffer.
            if (start + blockBytes > outSize)
                return;
            const std::vector<uint8_t>& block = ((frameNumber >> bit) & 1) ? m_White : m_Black;
            std::memcpy(out + start, block.data(), blockBytes);
        }
    }
}

} // namespace sim
} // namespace LyrApi
