// Built with -mavx2 (see CMakeLists.txt); only reached when the processor reports AVX2. The
// generic row kernels are compiled here for AVX2 as they are; the hot paths of the display
// (unpacking to 8 bits; grey, Bayer, 8-bit colour and YUV to BGRA) are written out with intrinsics.
#define LYR_KERNEL_NAMESPACE avx2
#include "RowKernels.h"

#include <immintrin.h>

namespace LyrTransform
{
namespace avx2
{
namespace
{

inline __m256i load32(const uint8_t* p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

inline void store32(uint8_t* p, __m256i v)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

// Where whole vectors of output go: through the caches, or past them to memory. Streamed stores
// need 32-byte aligned addresses and leave the written lines unordered until a fence.
struct CachedStore
{
    static void put(uint8_t* p, __m256i v) { store32(p, v); }
};

struct StreamedStore
{
    static void put(uint8_t* p, __m256i v) { _mm256_stream_si256(reinterpret_cast<__m256i*>(p), v); }
};

// Writes 32 opaque pixels from 32 bytes each of blue, green and red.
template <typename Store = CachedStore>
inline void storeBgra(uint8_t* out, __m256i b, __m256i g, __m256i r)
{
    const __m256i a = _mm256_set1_epi8(char(0xFF));
    const __m256i bgLo = _mm256_unpacklo_epi8(b, g);
    const __m256i bgHi = _mm256_unpackhi_epi8(b, g);
    const __m256i raLo = _mm256_unpacklo_epi8(r, a);
    const __m256i raHi = _mm256_unpackhi_epi8(r, a);
    const __m256i p0 = _mm256_unpacklo_epi16(bgLo, raLo); // pixels 0-3 | 16-19
    const __m256i p1 = _mm256_unpackhi_epi16(bgLo, raLo); // 4-7 | 20-23
    const __m256i p2 = _mm256_unpacklo_epi16(bgHi, raHi); // 8-11 | 24-27
    const __m256i p3 = _mm256_unpackhi_epi16(bgHi, raHi); // 12-15 | 28-31
    Store::put(out, _mm256_permute2x128_si256(p0, p1, 0x20));
    Store::put(out + 32, _mm256_permute2x128_si256(p2, p3, 0x20));
    Store::put(out + 64, _mm256_permute2x128_si256(p0, p1, 0x31));
    Store::put(out + 96, _mm256_permute2x128_si256(p2, p3, 0x31));
}

void greyToBgra(const uint8_t* grey, size_t width, uint8_t* out)
{
    size_t x = 0;
    for (; x + 32 <= width; x += 32)
    {
        const __m256i g = load32(grey + x);
        storeBgra(out + 4 * x, g, g, g);
    }
    writeMono<uint8_t, OutputLayoutBgra>(grey + x, width - x, out + 4 * x);
}

// 16-bit containers to their top 8 significant bits.
void containersToTop8(const uint8_t* base, size_t first, size_t count, unsigned bits, uint8_t* out)
{
    const uint8_t* src = base + 2 * first;
    const __m256i mask = _mm256_set1_epi16(static_cast<short>((1u << bits) - 1u));
    const __m128i shift = _mm_cvtsi32_si128(int(bits - 8));
    size_t i = 0;
    for (; i + 32 <= count; i += 32)
    {
        const __m256i a = _mm256_srl_epi16(_mm256_and_si256(load32(src + 2 * i), mask), shift);
        const __m256i b = _mm256_srl_epi16(_mm256_and_si256(load32(src + 2 * i + 32), mask), shift);
        store32(out + i, _mm256_permute4x64_epi64(_mm256_packus_epi16(a, b), 0xD8));
    }
    decodeU16<uint8_t>(base, first + i, count - i, bits, out + i);
}

// Each 128-bit lane turns the bytes of 8 pixels into 16-bit words whose high byte, after the
// multiply, is the pixel's top 8 bits: pairs of bytes are gathered and shifted into place.
struct LanesP10
{
    using Packing = PackingP10;
    static __m256i shuffle()
    {
        return _mm256_setr_epi8(0, 1, 1, 2, 2, 3, 3, 4, 5, 6, 6, 7, 7, 8, 8, 9,
                                0, 1, 1, 2, 2, 3, 3, 4, 5, 6, 6, 7, 7, 8, 8, 9);
    }
    static __m256i scale() { return _mm256_setr_epi16(64, 16, 4, 1, 64, 16, 4, 1, 64, 16, 4, 1, 64, 16, 4, 1); }
};

struct LanesP12
{
    using Packing = PackingP12;
    static __m256i shuffle()
    {
        return _mm256_setr_epi8(0, 1, 1, 2, 3, 4, 4, 5, 6, 7, 7, 8, 9, 10, 10, 11,
                                0, 1, 1, 2, 3, 4, 4, 5, 6, 7, 7, 8, 9, 10, 10, 11);
    }
    static __m256i scale() { return _mm256_setr_epi16(16, 1, 16, 1, 16, 1, 16, 1, 16, 1, 16, 1, 16, 1, 16, 1); }
};

struct LanesP12Packed
{
    using Packing = PackingP12Packed;
    static __m256i shuffle()
    {
        return _mm256_setr_epi8(-1, 0, -1, 2, -1, 3, -1, 5, -1, 6, -1, 8, -1, 9, -1, 11,
                                -1, 0, -1, 2, -1, 3, -1, 5, -1, 6, -1, 8, -1, 9, -1, 11);
    }
    static __m256i scale() { return _mm256_set1_epi16(1); }
};

template <typename Lanes>
void packedToTop8(const uint8_t* base, size_t first, size_t count, unsigned bits, uint8_t* out)
{
    using Packing = typename Lanes::Packing;
    constexpr size_t laneBytes = 8 / Packing::kPixels * Packing::kBytes;
    size_t i = 0;
    for (; i < count && (first + i) % Packing::kPixels != 0; ++i)
    {
        out[i] = uint8_t(Packing::at(base, first + i) >> (Packing::kBits - 8));
    }
    const uint8_t* g = base + (first + i) / Packing::kPixels * Packing::kBytes;
    // Each lane loads 16 bytes and uses fewer; the loads stay within the bytes of this row.
    const uint8_t* end = base + ((first + count) * Packing::kBits + 7) / 8;
    const __m256i shuffle = Lanes::shuffle();
    const __m256i scale = Lanes::scale();
    for (; i + 32 <= count && g + 3 * laneBytes + 16 <= end; i += 32, g += 4 * laneBytes)
    {
        const __m256i lo = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(g + laneBytes),
                                               reinterpret_cast<const __m128i*>(g));
        const __m256i hi = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(g + 3 * laneBytes),
                                               reinterpret_cast<const __m128i*>(g + 2 * laneBytes));
        const __m256i a = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_shuffle_epi8(lo, shuffle), scale), 8);
        const __m256i b = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_shuffle_epi8(hi, shuffle), scale), 8);
        store32(out + i, _mm256_permute4x64_epi64(_mm256_packus_epi16(a, b), 0xD8));
    }
    decodePacked<uint8_t, Packing>(base, first + i, count - i, bits, out + i);
}

// Bilinear demosaic as demosaicRow does it, of the 32 pixels from c on, reading one column more
// on either side; GreenFirst: the first of them is green. The four-neighbour means are means of
// two pair means, which may round up by one level more than the exact mean.
template <bool GreenFirst, typename Store = CachedStore>
inline void demosaicRun(const uint8_t* a, const uint8_t* c, const uint8_t* b, bool redRow, uint8_t* out)
{
    const __m256i evenColumns = _mm256_set1_epi16(0x00FF);
    auto pick = [&](__m256i even, __m256i odd) { return _mm256_blendv_epi8(odd, even, evenColumns); };
    const __m256i centre = load32(c);
    const __m256i horizontal = _mm256_avg_epu8(load32(c - 1), load32(c + 1));
    const __m256i vertical = _mm256_avg_epu8(load32(a), load32(b));
    const __m256i cross = _mm256_avg_epu8(horizontal, vertical);
    const __m256i diagonal = _mm256_avg_epu8(_mm256_avg_epu8(load32(a - 1), load32(a + 1)),
                                             _mm256_avg_epu8(load32(b - 1), load32(b + 1)));
    __m256i own, green, other;
    if (GreenFirst)
    {
        green = pick(centre, cross);
        own = pick(horizontal, centre);
        other = pick(vertical, diagonal);
    }
    else
    {
        own = pick(centre, horizontal);
        green = pick(cross, centre);
        other = pick(diagonal, vertical);
    }
    if (redRow)
    {
        storeBgra<Store>(out, other, green, own);
    }
    else
    {
        storeBgra<Store>(out, own, green, other);
    }
}

constexpr size_t kRun = 32;

// Padded lines: whole runs, the rest pixel by pixel.
template <bool GreenEven>
void demosaicBgra(const uint8_t* a, const uint8_t* c, const uint8_t* b, size_t width, bool redRow, uint8_t* out)
{
    size_t x = 0;
    for (; x + kRun <= width; x += kRun)
    {
        demosaicRun<GreenEven>(a + x, c + x, b + x, redRow, out + 4 * x);
    }
    demosaicToBgra<GreenEven>(a + x, c + x, b + x, width - x, redRow, out + 4 * x);
}

// Runs from column x on, for as long as they read inside the row. Runs have an even length, so
// all of them start on the phase of the first.
template <bool GreenFirst, typename Store>
void demosaicRuns(const uint8_t* a, const uint8_t* c, const uint8_t* b, size_t x, size_t width, bool redRow,
                  uint8_t* out)
{
    for (; x + kRun < width; x += kRun)
    {
        demosaicRun<GreenFirst, Store>(a + x, c + x, b + x, redRow, out + 4 * x);
    }
}

template <bool GreenEven, typename Store>
void demosaicRunsFrom(const uint8_t* a, const uint8_t* c, const uint8_t* b, size_t x, size_t width, bool redRow,
                      uint8_t* out)
{
    if ((x % 2 == 0) == GreenEven)
    {
        demosaicRuns<true, Store>(a, c, b, x, width, redRow, out);
    }
    else
    {
        demosaicRuns<false, Store>(a, c, b, x, width, redRow, out);
    }
}

// A run whose outer column lies beyond the row's edge reads copies of its columns, the missing one
// mirrored about the edge column. Columns -1 .. 32 for the first run, width - 33 .. width for the last.
template <bool GreenEven>
void demosaicEdgeRuns(const uint8_t* a, const uint8_t* c, const uint8_t* b, size_t width, bool redRow, uint8_t* out)
{
    const uint8_t* rows[3] = {a, c, b};
    uint8_t first[3][kRun + 2];
    uint8_t last[3][kRun + 2];
    for (size_t i = 0; i < 3; ++i)
    {
        first[i][0] = rows[i][1];
        __builtin_memcpy(first[i] + 1, rows[i], kRun + 1);
        __builtin_memcpy(last[i], rows[i] + width - kRun - 1, kRun + 1);
        last[i][kRun + 1] = rows[i][width - 2];
    }
    demosaicRun<GreenEven>(first[0] + 1, first[1] + 1, first[2] + 1, redRow, out);
    const size_t lastRun = width - kRun;
    if ((lastRun % 2 == 0) == GreenEven)
    {
        demosaicRun<true>(last[0] + 1, last[1] + 1, last[2] + 1, redRow, out + 4 * lastRun);
    }
    else
    {
        demosaicRun<false>(last[0] + 1, last[1] + 1, last[2] + 1, redRow, out + 4 * lastRun);
    }
}

// Rows read in place: the first and the last run read mirrored copies, the runs between the rows
// themselves. A destination much larger than the caches (Streamed) takes the runs between with
// non-temporal stores, started on the first pixel at a 32-byte boundary: writing through the
// caches would first read every line from memory, and evict everything else. The caller fences
// once after its last row; a fence per row would wait for memory on every row.
template <bool GreenEven, bool Streamed>
void demosaicInPlace(const uint8_t* a, const uint8_t* c, const uint8_t* b, size_t width, bool redRow, uint8_t* out)
{
    if (width <= kRun)
    {
        demosaicUnpadded<demosaicBgra<GreenEven>>(a, c, b, width, redRow, out);
        return;
    }
    demosaicEdgeRuns<GreenEven>(a, c, b, width, redRow, out);
    const uintptr_t address = reinterpret_cast<uintptr_t>(out + 4 * kRun);
    if (Streamed && address % 4 == 0)
    {
        // The first run ends at column 31, so starting up to 7 columns early leaves no gap.
        demosaicRunsFrom<GreenEven, StreamedStore>(a, c, b, kRun - address % 32 / 4, width, redRow, out);
    }
    else
    {
        demosaicRunsFrom<GreenEven, CachedStore>(a, c, b, kRun, width, redRow, out);
    }
}

// Sixteen pixels of channel bytes in 16-bit lanes (lane 0: pixels 0-7, lane 1: pixels 8-15) to
// opaque BGRA; values outside 0..255 saturate.
inline void storeBgra16(uint8_t* out, __m256i b, __m256i g, __m256i r)
{
    const __m256i blueRed = _mm256_packus_epi16(b, r); // per lane: 8 blue, 8 red
    const __m256i greenAlpha = _mm256_packus_epi16(g, _mm256_set1_epi16(255));
    const __m256i bg = _mm256_unpacklo_epi8(blueRed, greenAlpha);
    const __m256i ra = _mm256_unpackhi_epi8(blueRed, greenAlpha);
    const __m256i lo = _mm256_unpacklo_epi16(bg, ra); // pixels 0-3 | 8-11
    const __m256i hi = _mm256_unpackhi_epi16(bg, ra); // 4-7 | 12-15
    store32(out, _mm256_permute2x128_si256(lo, hi, 0x20));
    store32(out + 32, _mm256_permute2x128_si256(lo, hi, 0x31));
}

// Full-range BT.601 with the coefficients in Q15, those above 1 split into 1 plus a fraction;
// mulhrs rounds each product.
inline void storeYuvAsBgra(uint8_t* out, __m256i y, __m256i cb, __m256i cr)
{
    const __m256i bias = _mm256_set1_epi16(128);
    const __m256i u = _mm256_sub_epi16(cb, bias);
    const __m256i v = _mm256_sub_epi16(cr, bias);
    const __m256i r = _mm256_add_epi16(y, _mm256_add_epi16(v, _mm256_mulhrs_epi16(v, _mm256_set1_epi16(13173))));
    const __m256i g = _mm256_sub_epi16(y, _mm256_add_epi16(_mm256_mulhrs_epi16(u, _mm256_set1_epi16(11277)),
                                                           _mm256_mulhrs_epi16(v, _mm256_set1_epi16(23401))));
    const __m256i b = _mm256_add_epi16(y, _mm256_add_epi16(u, _mm256_mulhrs_epi16(u, _mm256_set1_epi16(25297))));
    storeBgra16(out, b, g, r);
}

// Pixels of 3 or 4 bytes, 16 at a time: each lane's 8 pixels span more than one 16-byte load,
// so every channel is gathered from two overlapping loads and merged.
template <size_t PixelBytes>
class PixelGather
{
public:
    explicit PixelGather(size_t offset)
    {
        int8_t first[32];
        int8_t second[32];
        for (size_t lane = 0; lane < 2; ++lane)
        {
            for (size_t j = 0; j < 8; ++j)
            {
                const size_t byte = PixelBytes * j + offset;
                const size_t at = 16 * lane + 2 * j;
                first[at] = byte < 16 ? int8_t(byte) : int8_t(-1);
                second[at] = byte < 16 ? int8_t(-1) : int8_t(byte - kSecond);
                first[at + 1] = second[at + 1] = -1;
            }
        }
        m_first = load32(reinterpret_cast<const uint8_t*>(first));
        m_second = load32(reinterpret_cast<const uint8_t*>(second));
    }

    // The two loads for the 16 pixels at q: each lane's first 16 bytes and its bytes from kSecond.
    static void load(const uint8_t* q, __m256i& first, __m256i& second)
    {
        first = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(q + 8 * PixelBytes),
                                    reinterpret_cast<const __m128i*>(q));
        second = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(q + 8 * PixelBytes + kSecond),
                                     reinterpret_cast<const __m128i*>(q + kSecond));
    }

    __m256i channel(__m256i first, __m256i second) const
    {
        return _mm256_or_si256(_mm256_shuffle_epi8(first, m_first), _mm256_shuffle_epi8(second, m_second));
    }

private:
    static constexpr size_t kSecond = 8 * PixelBytes - 16;

    __m256i m_first;
    __m256i m_second;
};

// A, B and C are the byte offsets of R, G, B, or of Y, U, V when Yuv is set.
template <size_t PixelBytes, size_t A, size_t B, size_t C, bool Yuv, typename SampleKernels<uint8_t>::DecodeColour Decode>
void interleavedToBgra(const uint8_t* base, size_t first, size_t count, uint8_t* out)
{
    const PixelGather<PixelBytes> a(A);
    const PixelGather<PixelBytes> b(B);
    const PixelGather<PixelBytes> c(C);
    const uint8_t* q = base + first * PixelBytes;
    size_t i = 0;
    for (; i + 16 <= count; i += 16, q += 16 * PixelBytes)
    {
        __m256i lo, hi;
        PixelGather<PixelBytes>::load(q, lo, hi);
        if (Yuv)
        {
            storeYuvAsBgra(out + 4 * i, a.channel(lo, hi), b.channel(lo, hi), c.channel(lo, hi));
        }
        else
        {
            storeBgra16(out + 4 * i, c.channel(lo, hi), b.channel(lo, hi), a.channel(lo, hi));
        }
    }
    colourToBgra<Decode>(base, first + i, count - i, out + 4 * i);
}

// U, Y, V, Y: 16 pixels are 32 bytes, one load.
struct Yuv422Lanes
{
    static constexpr size_t kGroupPixels = 2;
    static constexpr size_t kGroupBytes = 4;
    static constexpr size_t kSlackPixels = 0;
    static constexpr auto kSingle = colourToBgra<decodeYuv422<uint8_t>>;
    static __m256i load(const uint8_t* q) { return load32(q); }
    static __m256i y() { return laneMask(1, 3, 5, 7, 9, 11, 13, 15); }
    static __m256i u() { return laneMask(0, 0, 4, 4, 8, 8, 12, 12); }
    static __m256i v() { return laneMask(2, 2, 6, 6, 10, 10, 14, 14); }

    static __m256i laneMask(char a, char b, char c, char d, char e, char f, char g, char h)
    {
        return _mm256_setr_epi8(a, -1, b, -1, c, -1, d, -1, e, -1, f, -1, g, -1, h, -1,
                                a, -1, b, -1, c, -1, d, -1, e, -1, f, -1, g, -1, h, -1);
    }
};

// U, Y, Y, V, Y, Y: 16 pixels are 24 bytes, two loads of 16 of which 12 are used, so one more
// group must follow inside the row.
struct Yuv411Lanes
{
    static constexpr size_t kGroupPixels = 4;
    static constexpr size_t kGroupBytes = 6;
    static constexpr size_t kSlackPixels = 4;
    static constexpr auto kSingle = colourToBgra<decodeYuv411<uint8_t>>;
    static __m256i load(const uint8_t* q)
    {
        return _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(q + 12), reinterpret_cast<const __m128i*>(q));
    }
    static __m256i y() { return Yuv422Lanes::laneMask(1, 2, 4, 5, 7, 8, 10, 11); }
    static __m256i u() { return Yuv422Lanes::laneMask(0, 0, 0, 0, 6, 6, 6, 6); }
    static __m256i v() { return Yuv422Lanes::laneMask(3, 3, 3, 3, 9, 9, 9, 9); }
};

template <typename Lanes>
void yuvToBgra(const uint8_t* base, size_t first, size_t count, uint8_t* out)
{
    size_t i = 0;
    for (; i < count && (first + i) % Lanes::kGroupPixels != 0; ++i)
    {
        Lanes::kSingle(base, first + i, 1, out + 4 * i);
    }
    const uint8_t* q = base + (first + i) / Lanes::kGroupPixels * Lanes::kGroupBytes;
    const __m256i yOfPixel = Lanes::y();
    const __m256i uOfPixel = Lanes::u();
    const __m256i vOfPixel = Lanes::v();
    for (; i + 16 + Lanes::kSlackPixels <= count; i += 16, q += 16 / Lanes::kGroupPixels * Lanes::kGroupBytes)
    {
        const __m256i p = Lanes::load(q);
        storeYuvAsBgra(out + 4 * i, _mm256_shuffle_epi8(p, yOfPixel), _mm256_shuffle_epi8(p, uOfPixel),
                       _mm256_shuffle_epi8(p, vOfPixel));
    }
    Lanes::kSingle(base, first + i, count - i, out + 4 * i);
}

KernelTable makeAvx2Table()
{
    KernelTable table = makeKernelTable();
    SampleKernels<uint8_t>& u8 = table.u8;
    u8.decodeSamples[SamplePackingU16] = containersToTop8;
    u8.decodeSamples[SamplePackingP10] = packedToTop8<LanesP10>;
    u8.decodeSamples[SamplePackingP12] = packedToTop8<LanesP12>;
    u8.decodeSamples[SamplePackingP12Packed] = packedToTop8<LanesP12Packed>;
    u8.writeMono[OutputLayoutBgra] = greyToBgra;

    BgraKernels& bgra = table.bgra;
    bgra.samples[SamplePackingU8] = bytesToBgra<greyToBgra>;
    bgra.samples[SamplePackingU16] = samplesToBgra<containersToTop8, greyToBgra>;
    bgra.samples[SamplePackingP10] = samplesToBgra<packedToTop8<LanesP10>, greyToBgra>;
    bgra.samples[SamplePackingP12] = samplesToBgra<packedToTop8<LanesP12>, greyToBgra>;
    bgra.samples[SamplePackingP12Packed] = samplesToBgra<packedToTop8<LanesP12Packed>, greyToBgra>;
    bgra.colour[ColourPackingRgb8] = interleavedToBgra<3, 0, 1, 2, false, decodeInterleaved8<uint8_t, 3, 0, 1, 2>>;
    bgra.colour[ColourPackingBgr8] = interleavedToBgra<3, 2, 1, 0, false, decodeInterleaved8<uint8_t, 3, 2, 1, 0>>;
    bgra.colour[ColourPackingRgba8] = interleavedToBgra<4, 0, 1, 2, false, decodeInterleaved8<uint8_t, 4, 0, 1, 2>>;
    bgra.colour[ColourPackingBgra8] = interleavedToBgra<4, 2, 1, 0, false, decodeInterleaved8<uint8_t, 4, 2, 1, 0>>;
    bgra.colour[ColourPackingYuv444] = interleavedToBgra<3, 1, 0, 2, true, decodeYuv444<uint8_t>>;
    bgra.colour[ColourPackingYuv411] = yuvToBgra<Yuv411Lanes>;
    bgra.colour[ColourPackingYuv422] = yuvToBgra<Yuv422Lanes>;
    bgra.demosaic[0] = demosaicBgra<false>;
    bgra.demosaic[1] = demosaicBgra<true>;
    bgra.demosaicUnpadded[0] = demosaicInPlace<false, false>;
    bgra.demosaicUnpadded[1] = demosaicInPlace<true, false>;
    bgra.demosaicUnpaddedStreamed[0] = demosaicInPlace<false, true>;
    bgra.demosaicUnpaddedStreamed[1] = demosaicInPlace<true, true>;
    return table;
}

} // namespace
} // namespace avx2

const KernelTable& avx2Kernels()
{
    static const KernelTable table = avx2::makeAvx2Table();
    return table;
}

} // namespace LyrTransform
