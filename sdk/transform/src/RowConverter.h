#pragma once

#include "KernelTable.h"
#include "TransformJob.h"

#include <cstdint>
#include <vector>

namespace LyrTransform
{

// Converts a band of rows of one job in a single pass: each source row is decoded at most once
// into a small line buffer (a ring of three for demosaicing), then written straight into the
// destination row. One converter per thread; its buffers are its own.
template <typename T>
class RowConverter
{
public:
    RowConverter(const TransformJob& job, const KernelTable& kernels);

    void convertRows(uint32_t firstRow, uint32_t endRow);

private:
    // Where a row's pixels start: a byte address and the pixel index within the packed stream.
    struct SourceRow
    {
        const uint8_t* base;
        size_t first;
    };

    // The three lines around a row (decoded, or the source's own rows) and the row's Bayer phase.
    struct BayerRows
    {
        const T* above;
        const T* current;
        const T* below;
        bool greenEven;
        bool redRow; // the row's non-green samples are red
    };

    SourceRow sourceRow(uint32_t row) const;
    BayerRows bayerRows(uint32_t row);
    const T* samples(int64_t row);
    T* decodeIntoRing(uint32_t row);
    void writeRow(uint32_t row, uint8_t* out);
    void writeBgraRow(uint32_t row, uint8_t* out);

    const TransformJob& m_job;
    const SampleKernels<T>& m_kernels;
    const BgraKernels& m_bgra;
    bool m_fusedBgra;             // 8-bit BGRA output: whole rows through the fused kernels
    bool m_inPlaceBayer;          // ... demosaiced from the 8-bit source rows themselves
    size_t m_lineLength;          // width plus one padding sample on each side
    std::vector<T> m_ring;        // three padded sample lines
    int64_t m_ringRow[3];         // the source row each ring line holds, -1 for none
    std::vector<T> m_planar;      // R, G and B lines
};

extern template class RowConverter<uint8_t>;
extern template class RowConverter<uint16_t>;

} // namespace LyrTransform
