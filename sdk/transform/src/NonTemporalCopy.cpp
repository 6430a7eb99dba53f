/*
 * Copies bytes with SSE2 streaming stores, which require 16-byte-aligned destinations. memcpy
 * covers the unaligned head and the short tail, and the middle goes out in 64-byte, then 16-byte,
 * streamed blocks. Streamed stores are weakly ordered, so finishNonTemporalCopies issues the store
 * fence that orders them.
 */
#include "NonTemporalCopy.h"

#include <emmintrin.h>

#include <cstring>

namespace LyrTransform
{

void copyNonTemporal(uint8_t* destination, const uint8_t* source, size_t bytes)
{
    // Bytes up to the next 16-byte boundary: an address with low bits 9 gives 7, and an aligned
    // one gives 0.
    size_t head = (16 - (reinterpret_cast<uintptr_t>(destination) & 15)) & 15;
    // A copy shorter than the head is done entirely by memcpy.
    head = head < bytes ? head : bytes;
    std::memcpy(destination, source, head);
    destination += head;
    source += head;
    bytes -= head;
    for (; bytes >= 64; bytes -= 64, destination += 64, source += 64)
    {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 32));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 48));
        _mm_stream_si128(reinterpret_cast<__m128i*>(destination), a);
        _mm_stream_si128(reinterpret_cast<__m128i*>(destination + 16), b);
        _mm_stream_si128(reinterpret_cast<__m128i*>(destination + 32), c);
        _mm_stream_si128(reinterpret_cast<__m128i*>(destination + 48), d);
    }
    for (; bytes >= 16; bytes -= 16, destination += 16, source += 16)
    {
        _mm_stream_si128(reinterpret_cast<__m128i*>(destination),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(source)));
    }
    std::memcpy(destination, source, bytes);
}

void finishNonTemporalCopies()
{
    _mm_sfence();
}

} // namespace LyrTransform
