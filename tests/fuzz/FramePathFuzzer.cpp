// Frame records of fuzzed format, geometry and length through the two consumers the copy
// threads feed: the conversion thread (display image and the hand-over for full-bit-depth
// saving) and the histogram thread. Each record is handed over the queues as in the program,
// and the next one waits until both threads are done with it.

#include "FuzzedFrame.h"
#include "HistogramThread.h"
#include "ImageProcessingThread.h"

#include <QSemaphore>

#include <atomic>

namespace
{

// Hands out time in steps beyond the histogram's 40 ms grid, so that every record is counted.
class SteppingClock
{
public:
    double operator()() { return static_cast<double>(m_Ms.fetch_add(1000)); }

private:
    std::atomic<long long> m_Ms{0};
};

class FramePath
{
public:
    FramePath()
        : m_Histogram([clock = std::make_shared<SteppingClock>()] { return (*clock)(); })
    {
        QObject::connect(&m_Conversion, &ImageProcessingThread::frameReadyFromThreadFullBitDepth, &m_Conversion,
                         [this](const tFrameInfo&) { m_Converted.release(); }, Qt::DirectConnection);
        QObject::connect(&m_Histogram, &HistogramThread::histogramDataFromThread, &m_Histogram,
                         [this] { m_Counted.release(); }, Qt::DirectConnection);
        m_Conversion.StartProcessing();
        m_Histogram.start();
    }

    void run(const tFrameInfo& frame)
    {
        m_Conversion.setThreadFrame(frame, true);
        m_Histogram.setThreadFrame(frame);
        m_Converted.acquire();
        m_Counted.acquire();
    }

private:
    ImageProcessingThread m_Conversion{1};
    HistogramThread m_Histogram;
    QSemaphore m_Converted;
    QSemaphore m_Counted;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Never destroyed: the threads keep running until the process ends.
    static FramePath* path = new FramePath;
    FuzzedDataProvider input(data, size);
    path->run(fuzzedFrame(input));
    return 0;
}
