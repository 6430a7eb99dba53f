/*
 * Splits a job's rows into contiguous bands and converts each band with its own RowConverter.
 * Bands 1 onward start on new threads, and the calling thread converts band 0 and then joins every
 * worker. Exceptions never leave a band; they become error codes, and the first failing band in
 * band order decides the result.
 */
#include "TransformRunner.h"

#include "KernelTable.h"
#include "RowConverter.h"

#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace LyrTransform
{
namespace
{

// Each band builds its own converter, so no converter state is shared between threads. Allocation
// failure maps to LyrErrorResources and any other exception to LyrErrorInternalFault.
template <typename T>
LyrErrorType convertBand(const TransformJob& job, const KernelTable& kernels, uint32_t first,
                         uint32_t end) noexcept
{
    try
    {
        RowConverter<T> converter(job, kernels);
        converter.convertRows(first, end);
        return LyrErrorSuccess;
    }
    catch (const std::bad_alloc&)
    {
        return LyrErrorResources;
    }
    catch (...)
    {
        return LyrErrorInternalFault;
    }
}

// In 64 bits: the last band's nominal end may lie beyond the largest row number.
uint32_t bandEnd(uint32_t first, uint32_t rows, uint32_t height)
{
    const uint64_t end = uint64_t(first) + rows;
    // Clamps to the height: first 9 with 3 rows in a 10-row job ends at 10.
    return end < height ? uint32_t(end) : height;
}

template <typename T>
LyrErrorType runBands(const TransformJob& job, const KernelTable& kernels, unsigned bandCount)
{
    // Rounds up: 10 rows in 4 bands gives 3 rows each, so the bands are 0-3, 3-6, 6-9 and 9-10.
    const uint32_t rowsPerBand = (job.height + bandCount - 1) / bandCount;
    std::vector<LyrErrorType> results(bandCount, LyrErrorSuccess);
    std::vector<std::thread> workers;
    // After reserve, emplace_back never reallocates in the loop, and results is never resized, so
    // each worker's reference to its result stays valid.
    workers.reserve(bandCount);
    for (unsigned band = 1; band < bandCount; ++band)
    {
        const uint32_t first = band * rowsPerBand;
        const uint32_t end = bandEnd(first, rowsPerBand, job.height);
        LyrErrorType& result = results[band];
        try
        {
            workers.emplace_back([&job, &kernels, &result, first, end] {
                result = convertBand<T>(job, kernels, first, end);
            });
        }
        catch (const std::system_error&)
        {
            // No thread to be had: this band is converted here instead.
            result = convertBand<T>(job, kernels, first, end);
        }
    }
    // Band 0 runs only after every other band has been handed off, so the caller works alongside
    // the workers.
    results[0] = convertBand<T>(job, kernels, 0, bandEnd(0, rowsPerBand, job.height));
    for (std::thread& worker : workers)
    {
        worker.join();
    }
    // Reports the failure of the lowest-numbered band, not the one that happened first.
    for (LyrErrorType result : results)
    {
        if (result != LyrErrorSuccess)
        {
            return result;
        }
    }
    return LyrErrorSuccess;
}

} // namespace

LyrErrorType TransformRunner::run(const TransformJob& job, unsigned threadCount, const KernelTable& kernels)
{
    // A count of 0 means one band, and counts above kMaxThreads are capped at 64.
    unsigned bands = threadCount == 0 ? 1 : (threadCount > kMaxThreads ? kMaxThreads : threadCount);
    if (bands > job.height)
    {
        bands = job.height;
    }
    // Recounted so that no band is left empty when the rows do not divide evenly.
    const uint32_t rowsPerBand = (job.height + bands - 1) / bands;
    // Example: 9 rows with 4 threads gives 3 rows per band and then 3 bands; a fourth band would
    // start at row 9 with nothing to do.
    bands = (job.height + rowsPerBand - 1) / rowsPerBand;
    try
    {
        // std::bad_alloc from the band vectors in runBands is caught below.
        return job.sixteenBit ? runBands<uint16_t>(job, kernels, bands) : runBands<uint8_t>(job, kernels, bands);
    }
    catch (const std::bad_alloc&)
    {
        return LyrErrorResources;
    }
}

} // namespace LyrTransform
