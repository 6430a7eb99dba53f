/*
 * Checks PresentationClock's output, table row by table row. Each row feeds a sequence of frames
 * to a fresh clock, with or without camera ticks and with arrival times. It compares every
 * returned presentation time, in microseconds, with the expected one.
 */
#include "PresentationClock.h"

#include <QTest>

#include <vector>

namespace
{
// Describes one offered frame: whether it has a camera timestamp, its ticks, and its arrival in
// microseconds.
struct Offer
{
    bool bCamera;
    std::uint64_t nTicks;
    std::int64_t nArrivalUs;
};
} // namespace

Q_DECLARE_METATYPE(std::vector<Offer>)
Q_DECLARE_METATYPE(std::vector<std::int64_t>)

// Presentation times from camera timestamps, with arrival times where the camera gives none or
// its counter goes back; never twice the same time.
class PresentationClockTest : public QObject
{
    Q_OBJECT

private slots:
    void times_data();
    void times();
};

void PresentationClockTest::times_data()
{
    QTest::addColumn<std::vector<Offer> >("offers");
    QTest::addColumn<std::vector<std::int64_t> >("expected");

    // 1 MHz ticks, so a tick is a microsecond.
    QTest::newRow("camera ticks, arrival ignored")
        << std::vector<Offer>{{true, 500, 0}, {true, 33833, 90000}, {true, 100500, 91000}}
        << std::vector<std::int64_t>{0, 33333, 100000};
    // Times are measured from the first arrival: 41000 − 1000 = 40000 and 50000 − 1000 = 49000.
    QTest::newRow("no camera timestamps: arrival times")
        << std::vector<Offer>{{false, 0, 1000}, {false, 0, 41000}, {false, 0, 50000}}
        << std::vector<std::int64_t>{0, 40000, 49000};
    // The middle frame falls back to its arrival of 20000. The third frame's ticks give 41000 −
    // 1000 = 40000.
    QTest::newRow("a frame without timestamp in between")
        << std::vector<Offer>{{true, 1000, 0}, {false, 0, 20000}, {true, 41000, 40000}}
        << std::vector<std::int64_t>{0, 20000, 40000};
    // Ticks 10 go back, so that frame takes its arrival time of 100000. After that, 50010 − 10 =
    // 50000 is added to it, giving 150000.
    QTest::newRow("camera counter restarts: measured from its new start")
        << std::vector<Offer>{{true, 900000, 0}, {true, 950000, 50000}, {true, 10, 100000}, {true, 50010, 150000}}
        << std::vector<std::int64_t>{0, 50000, 100000, 150000};
    // Repeated times are pushed forward by one microsecond each: 0, 1, 2.
    QTest::newRow("equal timestamps still move forward")
        << std::vector<Offer>{{true, 7, 0}, {true, 7, 0}, {false, 0, 0}}
        << std::vector<std::int64_t>{0, 1, 2};
}

void PresentationClockTest::times()
{
    QFETCH(std::vector<Offer>, offers);
    QFETCH(std::vector<std::int64_t>, expected);
    // One million ticks per second, matching the tick values in the table.
    PresentationClock clock(1000000);
    for (size_t n = 0; n < offers.size(); ++n)
    {
        RecordingFrame frame;
        frame.bHasCameraTimestamp = offers[n].bCamera;
        frame.nCameraTicks = offers[n].nTicks;
        // The clock reads arrival in nanoseconds.
        frame.nArrivalNs = offers[n].nArrivalUs * 1000;
        QCOMPARE(clock.next(frame), expected[n]);
    }
}

QTEST_GUILESS_MAIN(PresentationClockTest)
#include "PresentationClockTest.moc"
