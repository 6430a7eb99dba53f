/*
 * Converts rows of a TransformJob using 8- or 16-bit intermediate samples, with kernels chosen
 * from the KernelTable. For BGRA output with 8-bit samples, writeBgraRow sends whole rows through
 * fused kernels. Otherwise writeRow decodes into planar R, G and B lines, and a per-layout writer
 * packs them. Demosaicing needs three neighbouring rows, which samples() supplies either straight
 * from 8-bit source rows or from a three-slot ring of decoded, edge-padded lines that consecutive
 * rows reuse. The constructor sizes these buffers once, and convertRows can then be called for any
 * band.
 */
#include "RowConverter.h"

#include <immintrin.h>

#include <type_traits>

namespace LyrTransform
{
namespace
{

// Overloads picked by a typed null pointer, so the constructor selects the u8 or u16 kernel set at
// compile time.
const SampleKernels<uint8_t>& kernelsFor(const KernelTable& table, const uint8_t*)
{
    return table.u8;
}

const SampleKernels<uint16_t>& kernelsFor(const KernelTable& table, const uint16_t*)
{
    return table.u16;
}

} // namespace

// In-place Bayer applies only when the fused path demosaics a U8 source, whose rows already hold
// one byte per sample.
template <typename T>
RowConverter<T>::RowConverter(const TransformJob& job, const KernelTable& kernels)
    : m_job(job),
      m_kernels(kernelsFor(kernels, static_cast<const T*>(nullptr))),
      m_bgra(kernels.bgra),
      m_fusedBgra(sizeof(T) == 1 && job.destination->output == OutputLayoutBgra),
      m_inPlaceBayer(m_fusedBgra && job.route == TransformJob::Route::Demosaic &&
                     job.source->packing == SamplePackingU8),
      m_lineLength(size_t(job.width) + 2),
      m_ringRow{-1, -1, -1}
{
    // Fused rows of 8-bit sources read the source directly; everything else goes through lines.
    if ((job.route == TransformJob::Route::Demosaic && !m_inPlaceBayer) ||
        (job.route == TransformJob::Route::Samples && !m_fusedBgra))
    {
        // Three lines of width + 2 samples; the extra sample on each side holds a mirrored edge
        // value.
        m_ring.resize(3 * m_lineLength);
    }
    if (job.route != TransformJob::Route::Samples && !m_fusedBgra)
    {
        // The Demosaic and Colour routes need planar lines unless they use the fused path.
        m_planar.resize(3 * size_t(job.width));
    }
}

template <typename T>
void RowConverter<T>::convertRows(uint32_t firstRow, uint32_t endRow)
{
    for (uint32_t row = firstRow; row < endRow; ++row)
    {
        // Rows are addressed independently, so any band [firstRow, endRow) can be converted alone;
        // only the ring cache carries over between calls.
        uint8_t* out = m_job.destinationData + size_t(row) * m_job.destinationStride;
        if (m_fusedBgra)
        {
            writeBgraRow(row, out);
        }
        else
        {
            writeRow(row, out);
        }
    }
    if (m_job.streamed)
    {
        // Streamed stores reach memory in no set order; the fence puts them before whatever this
        // thread does next, such as reporting its band done to the thread that waits for it.
        _mm_sfence();
    }
}

template <typename T>
typename RowConverter<T>::SourceRow RowConverter<T>::sourceRow(uint32_t row) const
{
    // With a pitch, a row starts at its own byte address. With stride 0 the source is one packed
    // stream, and the row is located by pixel index row × width (row 3 of width 6 starts at pixel
    // 18), leaving the bit offset to the kernel.
    if (m_job.sourceStride != 0)
    {
        return {m_job.sourceData + size_t(row) * m_job.sourceStride, 0};
    }
    return {m_job.sourceData, size_t(row) * m_job.width};
}

template <typename T>
T* RowConverter<T>::decodeIntoRing(uint32_t row)
{
    // Slot row % 3 puts rows r - 1, r and r + 1 in different slots, so the next row finds two of
    // its three lines already decoded.
    const size_t slot = row % 3;
    // The + 1 skips the left padding sample so that line[-1] can be written.
    T* line = m_ring.data() + slot * m_lineLength + 1;
    if (m_ringRow[slot] == row)
    {
        return line;
    }
    const SourceRow source = sourceRow(row);
    const size_t width = m_job.width;
    m_kernels.decodeSamples[m_job.source->packing](source.base, source.first, width,
                                                   m_job.source->bitsPerSample, line);
    // Mirroring about the edge sample keeps the Bayer phase of the missing neighbour.
    line[-1] = line[width > 1 ? 1 : 0];
    // e.g. width 5 gives line[-1] = line[1] and line[5] = line[3]; width 1 copies its single
    // sample to both sides.
    line[width] = line[width > 1 ? width - 2 : 0];
    m_ringRow[slot] = row;
    return line;
}

template <typename T>
const T* RowConverter<T>::samples(int64_t row)
{
    // Rows outside the image mirror like columns: row -1 reads row 1 and row height reads height -
    // 2, keeping the Bayer phase. A one-row image reads row 0 for both.
    const int64_t last = int64_t(m_job.height) - 1;
    if (row < 0)
    {
        row = last > 0 ? 1 : 0;
    }
    else if (row > last)
    {
        row = last > 0 ? last - 1 : 0;
    }
    if constexpr (std::is_same_v<T, uint8_t>)
    {
        // Returns a pointer into the unpadded source row, which is why the unpadded demosaic
        // kernels are chosen for this case.
        if (m_inPlaceBayer)
        {
            const SourceRow source = sourceRow(uint32_t(row));
            return source.base + source.first;
        }
    }
    return decodeIntoRing(uint32_t(row));
}

template <typename T>
typename RowConverter<T>::BayerRows RowConverter<T>::bayerRows(uint32_t row)
{
    const bool oddRow = row % 2 != 0;
    BayerRows rows;
    rows.above = samples(int64_t(row) - 1);
    rows.below = samples(int64_t(row) + 1);
    rows.current = samples(row);
    // The phase flips on odd rows, so the row-0 flags are XORed with row parity; e.g. with
    // redFirstRow true, row 1 gets redRow false and holds blue.
    rows.greenEven = m_job.source->greenFirstColumn != oddRow;
    rows.redRow = m_job.source->redFirstRow != oddRow;
    return rows;
}

template <typename T>
void RowConverter<T>::writeBgraRow(uint32_t row, uint8_t* out)
{
    const size_t width = m_job.width;
    switch (m_job.route)
    {
    case TransformJob::Route::Samples:
    {
        const SourceRow source = sourceRow(row);
        // The fused sample kernel reads the source row directly and writes BGRA, with no line
        // buffer.
        m_bgra.samples[m_job.source->packing](source.base, source.first, width, m_job.source->bitsPerSample,
                                              out);
        break;
    }
    case TransformJob::Route::Demosaic:
        if constexpr (std::is_same_v<T, uint8_t>)
        {
            const BayerRows rows = bayerRows(row);
            const BgraKernels::Demosaic* demosaic =
                m_inPlaceBayer ? (m_job.streamed ? m_bgra.demosaicUnpaddedStreamed : m_bgra.demosaicUnpadded)
                               : m_bgra.demosaic;
            // Index 1 selects the kernel for rows whose even columns hold green.
            demosaic[rows.greenEven ? 1 : 0](rows.above, rows.current, rows.below, width, rows.redRow, out);
        }
        break;
    case TransformJob::Route::Colour:
    {
        const SourceRow source = sourceRow(row);
        m_bgra.colour[m_job.source->packing](source.base, source.first, width, out);
        break;
    }
    }
}

template <typename T>
void RowConverter<T>::writeRow(uint32_t row, uint8_t* out)
{
    const size_t width = m_job.width;
    const OutputLayout layout = m_job.destination->output;
    if (m_job.route == TransformJob::Route::Samples)
    {
        // Mono and Bayer samples without demosaicing go from one decoded line straight to the
        // layout's writer.
        m_kernels.writeMono[layout](samples(row), width, out);
        return;
    }
    // Only the routes that decode into planar lines have them.
    T* r = m_planar.data();
    T* g = r + width;
    T* b = g + width;
    if (m_job.route == TransformJob::Route::Demosaic)
    {
        const BayerRows rows = bayerRows(row);
        // On blue rows (redRow false) r and b are passed in swapped order, so the first plane
        // argument is always the colour that sits in the current row.
        m_kernels.demosaic[rows.greenEven ? 1 : 0](rows.above, rows.current, rows.below, width,
                                                   rows.redRow ? r : b, g, rows.redRow ? b : r);
    }
    else
    {
        const SourceRow source = sourceRow(row);
        m_kernels.decodeColour[m_job.source->packing](source.base, source.first, width, r, g, b);
    }
    // Both planar routes end with the layout's writer interleaving r, g and b into the destination
    // row.
    m_kernels.writePlanar[layout](r, g, b, width, out);
}

// These explicit instantiations pair with the extern declarations in the header, so both types are
// compiled only here.
template class RowConverter<uint8_t>;
template class RowConverter<uint16_t>;

} // namespace LyrTransform
