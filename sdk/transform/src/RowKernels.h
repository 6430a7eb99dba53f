// Row kernels, written as plain loops for the compiler to vectorise. Each kernel translation unit
// includes this file once, inside a namespace of its own and with its own instruction-set flags, so
// no instantiation compiled for AVX2 can be merged into the baseline code. For the same reason the
// kernels use no standard-library templates.

#ifndef LYR_KERNEL_NAMESPACE
#error "a kernel translation unit defines LYR_KERNEL_NAMESPACE before including RowKernels.h"
#endif

#include "KernelTable.h"

#include <cstddef>
#include <cstdint>

namespace LyrTransform
{
namespace LYR_KERNEL_NAMESPACE
{
namespace
{

// Assembles a 16-bit little-endian value from exactly two bytes, p[0] low and p[1] high, whatever
// the host's byte order.
inline uint32_t loadLe16(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8);
}

// Destination rows carry no alignment promise (a caller may raise the stride to any value).
template <typename T>
inline void store(uint8_t* p, T value)
{
    __builtin_memcpy(p, &value, sizeof value);
}

// 8-bit lines keep a sample's most significant 8 bits, 16-bit lines the whole sample.
template <typename T>
inline unsigned lineShift(unsigned bits)
{
    // For example, a 12-bit sample on an 8-bit line shifts right by 4, so 0xFFF becomes 0xFF, and
    // a 16-bit sample shifts by 8; on 16-bit lines the sample keeps its full width.
    return sizeof(T) == 1 ? bits - 8 : 0;
}

// One byte per sample, copied straight through; the bit-depth argument is not used.
template <typename T>
void decodeU8(const uint8_t* base, size_t first, size_t count, unsigned, T* out)
{
    const uint8_t* src = base + first;
    for (size_t i = 0; i < count; ++i)
    {
        out[i] = T(src[i]);
    }
}

// Two little-endian bytes per sample. Bits above `bits` are masked off before the line shift, so
// with bits = 10 on an 8-bit line the value is cut to 0x3FF and then shifted right by 2.
template <typename T>
void decodeU16(const uint8_t* base, size_t first, size_t count, unsigned bits, T* out)
{
    const uint8_t* src = base + 2 * first;
    const uint32_t mask = (1u << bits) - 1u;
    const unsigned shift = lineShift<T>(bits);
    for (size_t i = 0; i < count; ++i)
    {
        out[i] = T((loadLe16(src + 2 * i) & mask) >> shift);
    }
}

// Packed streams: `at` decodes any single pixel, `group` a whole group from its first byte.
struct PackingP10
{
    static constexpr size_t kPixels = 4;
    static constexpr size_t kBytes = 5;
    static constexpr unsigned kBits = 10;
    // Worked case: pixel 3 is at bit 30, so byte 3 with shift 6, and bytes 3 and 4 give (g[3] >>
    // 6) | (g[4] << 2), the same as group's v[3]. Every pixel's two bytes lie inside its own
    // five-byte group.
    static uint32_t at(const uint8_t* base, size_t pixel)
    {
        const size_t bit = pixel * 10;
        return (loadLe16(base + bit / 8) >> (bit % 8)) & 0x3FFu;
    }
    // Four 10-bit samples in five bytes, least significant bits first: the low bits of each byte
    // finish one pixel and its high bits start the next.
    static void group(const uint8_t* g, uint32_t* v)
    {
        v[0] = uint32_t(g[0]) | (uint32_t(g[1] & 0x03u) << 8);
        v[1] = uint32_t(g[1] >> 2) | (uint32_t(g[2] & 0x0Fu) << 6);
        v[2] = uint32_t(g[2] >> 4) | (uint32_t(g[3] & 0x3Fu) << 4);
        v[3] = uint32_t(g[3] >> 6) | (uint32_t(g[4]) << 2);
    }
};

struct PackingP12
{
    static constexpr size_t kPixels = 2;
    static constexpr size_t kBytes = 3;
    static constexpr unsigned kBits = 12;
    // Pixel 1 is at bit 12, so byte 1 with shift 4, giving (g[1] >> 4) | (g[2] << 4), which
    // matches group's v[1].
    static uint32_t at(const uint8_t* base, size_t pixel)
    {
        const size_t bit = pixel * 12;
        return (loadLe16(base + bit / 8) >> (bit % 8)) & 0xFFFu;
    }
    static void group(const uint8_t* g, uint32_t* v)
    {
        v[0] = uint32_t(g[0]) | (uint32_t(g[1] & 0x0Fu) << 8);
        v[1] = uint32_t(g[1] >> 4) | (uint32_t(g[2]) << 4);
    }
};

// A different 12-bit layout: g[0] and g[2] hold each pixel's top eight bits, and g[1] holds both
// low nibbles, pixel 0's in the lower half.
struct PackingP12Packed
{
    static constexpr size_t kPixels = 2;
    static constexpr size_t kBytes = 3;
    static constexpr unsigned kBits = 12;
    static uint32_t at(const uint8_t* base, size_t pixel)
    {
        // Pixel 5 lies in group 2, bytes 6 to 8. Being odd, it takes its high bits from g[2] and
        // its low nibble from the top of g[1].
        const uint8_t* g = base + pixel / 2 * 3;
        return pixel % 2 == 0 ? (uint32_t(g[0]) << 4) | (g[1] & 0x0Fu)
                              : (uint32_t(g[2]) << 4) | uint32_t(g[1] >> 4);
    }
    static void group(const uint8_t* g, uint32_t* v)
    {
        v[0] = (uint32_t(g[0]) << 4) | (g[1] & 0x0Fu);
        v[1] = (uint32_t(g[2]) << 4) | uint32_t(g[1] >> 4);
    }
};

// Whole groups take the fast path; a row that starts or ends inside a group decodes those pixels
// one by one, reading only the bytes they occupy.
template <typename T, typename Packing>
void decodePacked(const uint8_t* base, size_t first, size_t count, unsigned, T* out)
{
    const unsigned shift = lineShift<T>(Packing::kBits);
    size_t i = 0;
    // Head: decode single pixels until the stream position reaches a group boundary. With P10,
    // first = 2 and count = 9, this takes pixels 2 and 3, the group loop takes 4 to 7, and the
    // tail takes 8 to 10. A short row may be used up here, leaving the later loops with nothing to
    // do.
    for (; i < count && (first + i) % Packing::kPixels != 0; ++i)
    {
        out[i] = T(Packing::at(base, first + i) >> shift);
    }
    // Points g at the first byte of the group that holds pixel first + i, which now starts a
    // group.
    const uint8_t* g = base + (first + i) / Packing::kPixels * Packing::kBytes;
    // Runs only while a whole group still fits within count, so the group decoder never reads past
    // the row's last group.
    for (; i + Packing::kPixels <= count; i += Packing::kPixels, g += Packing::kBytes)
    {
        uint32_t v[Packing::kPixels];
        Packing::group(g, v);
        for (size_t k = 0; k < Packing::kPixels; ++k)
        {
            out[i + k] = T(v[k] >> shift);
        }
    }
    for (; i < count; ++i)
    {
        out[i] = T(Packing::at(base, first + i) >> shift);
    }
}

// PixelBytes is the stride between pixels, and R, G and B are byte offsets within one pixel. With
// four-byte pixels the remaining byte is never read.
template <typename T, size_t PixelBytes, size_t R, size_t G, size_t B>
void decodeInterleaved8(const uint8_t* base, size_t first, size_t count, T* __restrict r,
                        T* __restrict g, T* __restrict b)
{
    const uint8_t* src = base + first * PixelBytes;
    for (size_t i = 0; i < count; ++i, src += PixelBytes)
    {
        r[i] = T(src[R]);
        g[i] = T(src[G]);
        b[i] = T(src[B]);
    }
}

// Six bytes per pixel, three little-endian 16-bit channels. On 8-bit lines each channel keeps its
// high byte, because the shift is 8.
template <typename T>
void decodeRgb16(const uint8_t* base, size_t first, size_t count, T* __restrict r,
                        T* __restrict g, T* __restrict b)
{
    const unsigned shift = lineShift<T>(16);
    const uint8_t* src = base + first * 6;
    for (size_t i = 0; i < count; ++i, src += 6)
    {
        r[i] = T(loadLe16(src) >> shift);
        g[i] = T(loadLe16(src + 2) >> shift);
        b[i] = T(loadLe16(src + 4) >> shift);
    }
}

// Clamps to 0..255 whatever T is, so YUV results stay in the 8-bit range on 16-bit lines too.
inline int32_t clampByte(int32_t v)
{
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// Full-range BT.601 in 2.14 fixed point; the shifts round half up.
template <typename T>
inline void yuvToRgb(int32_t y, int32_t u, int32_t v, T& r, T& g, T& b)
{
    // Chroma is centred on 128, so d and e are signed offsets.
    const int32_t d = u - 128;
    const int32_t e = v - 128;
    // Example: v = 255 gives e = 127, and (22970 * 127 + 8192) >> 14 = 178, so red is y + 178
    // before clamping.
    r = T(clampByte(y + ((22970 * e + 8192) >> 14)));
    g = T(clampByte(y + ((-5638 * d - 11700 * e + 8192) >> 14)));
    b = T(clampByte(y + ((29032 * d + 8192) >> 14)));
}

template <typename T>
void decodeYuv444(const uint8_t* base, size_t first, size_t count, T* __restrict r,
                        T* __restrict g, T* __restrict b)
{
    const uint8_t* src = base + first * 3;
    for (size_t i = 0; i < count; ++i, src += 3)
    {
        // Each pixel is stored as U, Y, V, so luma is the middle byte.
        yuvToRgb(src[1], src[0], src[2], r[i], g[i], b[i]);
    }
}

template <typename T>
void decodeYuv422(const uint8_t* base, size_t first, size_t count, T* __restrict r,
                        T* __restrict g, T* __restrict b)
{
    // The pair holding pixel p starts at byte p / 2 * 4 and is laid out U, Y0, V, Y1. The index 1
    // + 2 * (p % 2) picks Y0 or Y1, and both pixels share U and V.
    auto single = [&](size_t i) {
        const size_t p = first + i;
        const uint8_t* q = base + p / 2 * 4;
        yuvToRgb(q[1 + 2 * (p % 2)], q[0], q[2], r[i], g[i], b[i]);
    };
    size_t i = 0;
    // An odd first pixel is decoded alone, which brings the rest of the row onto a pair boundary.
    if (first % 2 != 0 && count > 0)
    {
        single(i++);
    }
    const uint8_t* q = base + (first + i) / 2 * 4;
    for (; i + 2 <= count; i += 2, q += 4)
    {
        yuvToRgb(q[1], q[0], q[2], r[i], g[i], b[i]);
        yuvToRgb(q[3], q[0], q[2], r[i + 1], g[i + 1], b[i + 1]);
    }
    // After the pair loop at most one pixel is left.
    if (i < count)
    {
        single(i);
    }
}

template <typename T>
void decodeYuv411(const uint8_t* base, size_t first, size_t count, T* __restrict r,
                        T* __restrict g, T* __restrict b)
{
    // Each four-pixel group is six bytes, laid out U, Y0, Y1, V, Y2, Y3. The index 1 + k + k / 2
    // maps k = 0, 1, 2, 3 to bytes 1, 2, 4 and 5.
    auto single = [&](size_t i) {
        const size_t p = first + i;
        const size_t k = p % 4;
        const uint8_t* q = base + p / 4 * 6;
        yuvToRgb(q[1 + k + k / 2], q[0], q[3], r[i], g[i], b[i]);
    };
    size_t i = 0;
    // Up to three single pixels bring the position onto a group of four.
    for (; i < count && (first + i) % 4 != 0; ++i)
    {
        single(i);
    }
    const uint8_t* q = base + (first + i) / 4 * 6;
    for (; i + 4 <= count; i += 4, q += 6)
    {
        yuvToRgb(q[1], q[0], q[3], r[i], g[i], b[i]);
        yuvToRgb(q[2], q[0], q[3], r[i + 1], g[i + 1], b[i + 1]);
        yuvToRgb(q[4], q[0], q[3], r[i + 2], g[i + 2], b[i + 2]);
        yuvToRgb(q[5], q[0], q[3], r[i + 3], g[i + 3], b[i + 3]);
    }
    for (; i < count; ++i)
    {
        single(i);
    }
}

// Bilinear demosaic of one row; k is the row's own non-green colour, o the colour of the rows
// above and below. The padded lines make the border pixels mirror their inner neighbours, which
// keeps the Bayer phase and so the colour right up to the edge.
template <typename T, bool GreenEven>
void demosaicRow(const T* __restrict a, const T* __restrict c, const T* __restrict b, size_t width,
                 T* __restrict k, T* __restrict g, T* __restrict o)
{
    // a is the line above, c this row and b the line below. Each line is read at index -1 and at
    // index width, so every line needs one readable element on each side.
    const ptrdiff_t w = ptrdiff_t(width);
    // A green pixel keeps its sample. Its row's colour is the rounded mean of left and right, for
    // example (10 + 13 + 1) >> 1 = 12, and the other colour is the mean of above and below.
    auto green = [&](ptrdiff_t x) {
        g[x] = c[x];
        k[x] = T((uint32_t(c[x - 1]) + c[x + 1] + 1) >> 1);
        o[x] = T((uint32_t(a[x]) + b[x] + 1) >> 1);
    };
    // A non-green pixel gets green from its four direct neighbours and the other colour from its
    // four diagonals; the + 2 rounds half up. The first uint32_t cast widens each sum, and 4 *
    // 65535 + 2 fits.
    auto other = [&](ptrdiff_t x) {
        k[x] = c[x];
        g[x] = T((uint32_t(c[x - 1]) + c[x + 1] + a[x] + b[x] + 2) >> 2);
        o[x] = T((uint32_t(a[x - 1]) + a[x + 1] + b[x - 1] + b[x + 1] + 2) >> 2);
    };
    ptrdiff_t x = 0;
    // Columns go in pairs, and GreenEven decides at compile time which column of each pair is
    // green.
    for (; x + 1 < w; x += 2)
    {
        if (GreenEven)
        {
            green(x);
            other(x + 1);
        }
        else
        {
            other(x);
            green(x + 1);
        }
    }
    // An odd width leaves one last column; its index is even, so it has the same colour as column
    // 0.
    if (x < w)
    {
        if (GreenEven)
        {
            green(x);
        }
        else
        {
            other(x);
        }
    }
}

// The weights sum to 256 (8-bit) or 65536 (16-bit), so equal r, g and b return the same value: for
// 255, (256 * 255 + 128) >> 8 = 255.
template <typename T>
inline T luma(uint32_t r, uint32_t g, uint32_t b)
{
    if (sizeof(T) == 1)
    {
        return T((77 * r + 150 * g + 29 * b + 128) >> 8);
    }
    return T((19595 * r + 38470 * g + 7471 * b + 32768) >> 16);
}

// Blue in the lowest byte, then green, then red, with an opaque 0xFF alpha in the top byte.
inline uint32_t bgraWord(uint32_t r, uint32_t g, uint32_t b)
{
    return b | (g << 8) | (r << 16) | 0xFF000000u;
}

// Layout is a template argument, so the branches resolve at compile time. The three-sample layouts
// write the same value to every slot, so RGB and BGR produce the same bytes.
template <typename T, OutputLayout Layout>
void writeMono(const T* __restrict v, size_t width, uint8_t* __restrict out)
{
    for (size_t i = 0; i < width; ++i)
    {
        if (Layout == OutputLayoutMono)
        {
            // Each sample takes sizeof(T) bytes, so 16-bit lines write two bytes per pixel.
            store<T>(out + i * sizeof(T), v[i]);
        }
        else if (Layout == OutputLayoutBgra)
        {
            store<uint32_t>(out + 4 * i, bgraWord(v[i], v[i], v[i]));
        }
        else
        {
            uint8_t* p = out + 3 * sizeof(T) * i;
            store<T>(p, v[i]);
            store<T>(p + sizeof(T), v[i]);
            store<T>(p + 2 * sizeof(T), v[i]);
        }
    }
}

// Mono reduces each pixel to luma; of the three-sample layouts, only the BGR form swaps red and
// blue.
template <typename T, OutputLayout Layout>
void writePlanar(const T* __restrict r, const T* __restrict g, const T* __restrict b, size_t width,
                 uint8_t* __restrict out)
{
    for (size_t i = 0; i < width; ++i)
    {
        if (Layout == OutputLayoutMono)
        {
            store<T>(out + i * sizeof(T), luma<T>(r[i], g[i], b[i]));
        }
        else if (Layout == OutputLayoutBgra)
        {
            store<uint32_t>(out + 4 * i, bgraWord(r[i], g[i], b[i]));
        }
        else
        {
            uint8_t* p = out + 3 * sizeof(T) * i;
            const bool rgb = Layout == OutputLayoutRgb;
            store<T>(p, rgb ? r[i] : b[i]);
            store<T>(p + sizeof(T), g[i]);
            store<T>(p + 2 * sizeof(T), rgb ? b[i] : r[i]);
        }
    }
}

// Fused BGRA conversions composed from the row kernels in chunks that stay in the first-level
// cache. A kernel unit passes its own, faster pieces where it has them.
constexpr size_t kChunk = 256;

// Example: a count of 600 gives chunks of 256, 256 and 88.
inline size_t chunkLength(size_t count, size_t done)
{
    return count - done < kChunk ? count - done : kChunk;
}

// 8-bit samples need no decoding, so the source bytes go straight to the writer with no chunk
// buffer; the bit-depth argument is not used.
template <typename SampleKernels<uint8_t>::WriteMono WriteGrey>
void bytesToBgra(const uint8_t* base, size_t first, size_t count, unsigned, uint8_t* out)
{
    WriteGrey(base + first, count, out);
}

template <typename SampleKernels<uint8_t>::DecodeSamples Decode, typename SampleKernels<uint8_t>::WriteMono WriteGrey>
void samplesToBgra(const uint8_t* base, size_t first, size_t count, unsigned bits, uint8_t* out)
{
    // Decoded samples wait in this stack buffer; the output moves 4 bytes for each pixel already
    // done.
    uint8_t grey[kChunk];
    for (size_t done = 0; done < count; done += kChunk)
    {
        const size_t n = chunkLength(count, done);
        // Passing first + done keeps the true position in the packed stream, so each chunk's
        // decoder finds its group boundaries.
        Decode(base, first + done, n, bits, grey);
        WriteGrey(grey, n, out + 4 * done);
    }
}

template <typename SampleKernels<uint8_t>::DecodeColour Decode>
void colourToBgra(const uint8_t* base, size_t first, size_t count, uint8_t* out)
{
    // Three planes of kChunk samples sit on the stack, filled and drained once per chunk.
    uint8_t r[kChunk], g[kChunk], b[kChunk];
    for (size_t done = 0; done < count; done += kChunk)
    {
        const size_t n = chunkLength(count, done);
        Decode(base, first + done, n, r, g, b);
        writePlanar<uint8_t, OutputLayoutBgra>(r, g, b, n, out + 4 * done);
    }
}

// Chunks start on even columns, so each keeps the row's Bayer phase.
template <bool GreenEven>
void demosaicToBgra(const uint8_t* a, const uint8_t* c, const uint8_t* b, size_t width, bool redRow, uint8_t* out)
{
    uint8_t k[kChunk], g[kChunk], o[kChunk];
    for (size_t done = 0; done < width; done += kChunk)
    {
        const size_t n = chunkLength(width, done);
        // The kernel reads one column before and one after each chunk. Inside the row these are
        // the real neighbouring columns, so seams between chunks get the same values as a single
        // pass.
        demosaicRow<uint8_t, GreenEven>(a + done, c + done, b + done, n, k, g, o);
        // On a red row k holds red and o blue; on the other rows the two swap.
        writePlanar<uint8_t, OutputLayoutBgra>(redRow ? k : o, g, redRow ? o : k, n, out + 4 * done);
    }
}

// Rows without padding: the padded kernel runs in place on the inner columns, and only the few
// columns at each edge go through small padded copies. Both parts start on even columns.
template <typename BgraKernels::Demosaic Padded>
void demosaicUnpadded(const uint8_t* a, const uint8_t* c, const uint8_t* b, size_t width, bool redRow, uint8_t* out)
{
    // Copies columns from - 1 to from + count into small lines, mirroring at the frame edges:
    // column -1 reads column 1, column width reads width - 2, and a one-column frame reads column
    // 0 throughout. Every call here passes a count of at most 2, so at most four entries are
    // filled.
    auto throughCopies = [&](size_t from, size_t count) {
        // Columns from - 1 .. from + count, mirrored at the frame's edges.
        uint8_t pa[6], pc[6], pb[6];
        for (size_t i = 0; i < count + 2; ++i)
        {
            const ptrdiff_t column = ptrdiff_t(from + i) - 1;
            const size_t mirrored = column < 0 ? (width > 1 ? 1 : 0)
                                               : (size_t(column) >= width ? (width > 1 ? width - 2 : 0) : size_t(column));
            pa[i] = a[mirrored];
            pc[i] = c[mirrored];
            pb[i] = b[mirrored];
        }
        // The +1 makes index -1 the copied left neighbour that the kernel expects.
        Padded(pa + 1, pc + 1, pb + 1, count, redRow, out + 4 * from);
    };
    // Narrow rows go entirely through copies, two columns at a time; the last piece may hold one
    // column.
    if (width < 6)
    {
        for (size_t from = 0; from < width; from += 2)
        {
            throughCopies(from, width - from < 2 ? width - from : 2);
        }
        return;
    }
    throughCopies(0, 2);
    // inner is even and ends at column width - 2 at the latest, so the kernel's read of column 2 +
    // inner stays in the row. Width 7 gives inner = 4, covering columns 2 to 5, with a one-column
    // tail; width 8 also gives 4, with a two-column tail.
    const size_t inner = (width - 3) & ~size_t(1);
    // out + 8 skips the two BGRA pixels already written by the first copy.
    Padded(a + 2, c + 2, b + 2, inner, redRow, out + 8);
    throughCopies(2 + inner, width - 2 - inner);
}

template <typename T>
SampleKernels<T> makeSampleKernels()
{
    // k{} value-initialises every entry not set below; for 16-bit T the BGR and BGRA slots keep
    // that state.
    SampleKernels<T> k{};
    k.decodeSamples[SamplePackingU8] = decodeU8<T>;
    k.decodeSamples[SamplePackingU16] = decodeU16<T>;
    k.decodeSamples[SamplePackingP10] = decodePacked<T, PackingP10>;
    k.decodeSamples[SamplePackingP12] = decodePacked<T, PackingP12>;
    k.decodeSamples[SamplePackingP12Packed] = decodePacked<T, PackingP12Packed>;
    k.decodeColour[ColourPackingRgb8] = decodeInterleaved8<T, 3, 0, 1, 2>;
    k.decodeColour[ColourPackingBgr8] = decodeInterleaved8<T, 3, 2, 1, 0>;
    k.decodeColour[ColourPackingRgba8] = decodeInterleaved8<T, 4, 0, 1, 2>;
    k.decodeColour[ColourPackingBgra8] = decodeInterleaved8<T, 4, 2, 1, 0>;
    k.decodeColour[ColourPackingRgb16] = decodeRgb16<T>;
    k.decodeColour[ColourPackingYuv411] = decodeYuv411<T>;
    k.decodeColour[ColourPackingYuv422] = decodeYuv422<T>;
    k.decodeColour[ColourPackingYuv444] = decodeYuv444<T>;
    // Index 0 holds the kernel whose green falls on odd columns, and index 1 the one whose green
    // falls on even columns.
    k.demosaic[0] = demosaicRow<T, false>;
    k.demosaic[1] = demosaicRow<T, true>;
    k.writeMono[OutputLayoutMono] = writeMono<T, OutputLayoutMono>;
    k.writeMono[OutputLayoutRgb] = writeMono<T, OutputLayoutRgb>;
    k.writePlanar[OutputLayoutMono] = writePlanar<T, OutputLayoutMono>;
    k.writePlanar[OutputLayoutRgb] = writePlanar<T, OutputLayoutRgb>;
    if (sizeof(T) == 1)
    {
        // Only 8-bit destinations come in BGR order and with alpha.
        k.writeMono[OutputLayoutBgr] = writeMono<T, OutputLayoutBgr>;
        k.writeMono[OutputLayoutBgra] = writeMono<T, OutputLayoutBgra>;
        k.writePlanar[OutputLayoutBgr] = writePlanar<T, OutputLayoutBgr>;
        k.writePlanar[OutputLayoutBgra] = writePlanar<T, OutputLayoutBgra>;
    }
    return k;
}

inline BgraKernels makeBgraKernels()
{
    BgraKernels k{};
    // A constexpr function pointer, so it can serve as a template argument below.
    constexpr auto grey = writeMono<uint8_t, OutputLayoutBgra>;
    k.samples[SamplePackingU8] = bytesToBgra<grey>;
    k.samples[SamplePackingU16] = samplesToBgra<decodeU16<uint8_t>, grey>;
    k.samples[SamplePackingP10] = samplesToBgra<decodePacked<uint8_t, PackingP10>, grey>;
    k.samples[SamplePackingP12] = samplesToBgra<decodePacked<uint8_t, PackingP12>, grey>;
    k.samples[SamplePackingP12Packed] = samplesToBgra<decodePacked<uint8_t, PackingP12Packed>, grey>;
    k.colour[ColourPackingRgb8] = colourToBgra<decodeInterleaved8<uint8_t, 3, 0, 1, 2>>;
    k.colour[ColourPackingBgr8] = colourToBgra<decodeInterleaved8<uint8_t, 3, 2, 1, 0>>;
    k.colour[ColourPackingRgba8] = colourToBgra<decodeInterleaved8<uint8_t, 4, 0, 1, 2>>;
    k.colour[ColourPackingBgra8] = colourToBgra<decodeInterleaved8<uint8_t, 4, 2, 1, 0>>;
    k.colour[ColourPackingRgb16] = colourToBgra<decodeRgb16<uint8_t>>;
    k.colour[ColourPackingYuv411] = colourToBgra<decodeYuv411<uint8_t>>;
    k.colour[ColourPackingYuv422] = colourToBgra<decodeYuv422<uint8_t>>;
    k.colour[ColourPackingYuv444] = colourToBgra<decodeYuv444<uint8_t>>;
    k.demosaic[0] = demosaicToBgra<false>;
    k.demosaic[1] = demosaicToBgra<true>;
    k.demosaicUnpadded[0] = demosaicUnpadded<demosaicToBgra<false>>;
    k.demosaicUnpadded[1] = demosaicUnpadded<demosaicToBgra<true>>;
    // The streamed slots get the same functions as the unpadded ones here.
    k.demosaicUnpaddedStreamed[0] = k.demosaicUnpadded[0];
    k.demosaicUnpaddedStreamed[1] = k.demosaicUnpadded[1];
    return k;
}

inline KernelTable makeKernelTable()
{
    // Arguments follow KernelTable's member order: 8-bit sample kernels, 16-bit sample kernels,
    // then BGRA.
    return KernelTable{makeSampleKernels<uint8_t>(), makeSampleKernels<uint16_t>(), makeBgraKernels()};
}

} // namespace
} // namespace LYR_KERNEL_NAMESPACE
} // namespace LyrTransform
