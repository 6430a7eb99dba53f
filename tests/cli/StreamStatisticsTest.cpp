/*
 * Feeds StreamStatistics hand-made arrivals, each with a frame ID, a completeness flag, a byte
 * count and an arrival time in seconds, and checks the summaries it computes. The tests cover
 * losses counted from gaps in the IDs, and windows taken one after another with takeWindow while
 * total keeps counting across them. They also cover IDs that start again from a lower number.
 */
#include "StreamStatistics.h"

#include <QTest>

// The numbers `lyr stream` prints, from arrivals with known IDs and times.
class StreamStatisticsTest : public QObject
{
    Q_OBJECT

private slots:
    void gapsInFrameIdsCountAsLost();
    void windowsStartWhereThePreviousEnded();
    void restartedIdsAreNoGap();
};

void StreamStatisticsTest::gapsInFrameIdsCountAsLost()
{
    StreamStatistics statistics(0.0);
    // 10 frames per second; IDs 4 and 7..8 never arrive, 5 arrives incomplete.
    const std::pair<uint64_t, bool> arrivals[] = {{1, true}, {2, true}, {3, true}, {5, false}, {6, true}, {9, true}, {10, true}};
    for (const auto& arrival : arrivals)
    {
        // Times are ID/10, so intervals are 100, 100, 200, 100, 300 and 100 ms: min 100, max 300,
        // mean 900/6 = 150.
        statistics.add(arrival.first, arrival.second, 1000000, double(arrival.first) / 10.0);
    }
    const StreamStatistics::Summary total = statistics.total(1.0);
    QCOMPARE(total.complete, uint64_t(6));
    QCOMPARE(total.incomplete, uint64_t(1));
    QCOMPARE(total.lost, uint64_t(3));
    // The camera's rate from the IDs, not the arrivals: losses do not lower it.
    QCOMPARE(total.framesPerSecond, 10.0);
    // All 7 arrivals count, incomplete included: 7 × 1000000 over the 1.0 s since the start at 0.0
    // gives 7.0.
    QCOMPARE(total.megabytesPerSecond, 7.0);
    QCOMPARE(total.intervalMinMs, 100.0);
    QCOMPARE(total.intervalMaxMs, 300.0);
    QCOMPARE(total.intervalMeanMs, 150.0);
}

void StreamStatisticsTest::windowsStartWhereThePreviousEnded()
{
    StreamStatistics statistics(0.0);
    for (uint64_t id = 1; id <= 5; ++id)
    {
        statistics.add(id, true, 10, 0.2 * double(id));
    }
    // The first window runs from the start at 0.0 to 1.0 s.
    const StreamStatistics::Summary first = statistics.takeWindow(1.0);
    QCOMPARE(first.complete, uint64_t(5));
    QCOMPARE(first.seconds, 1.0);
    // IDs 6 and 7 are skipped and count as lost in the second window, measured from frame 5 in the
    // first.
    statistics.add(8, true, 10, 1.6);
    const StreamStatistics::Summary second = statistics.takeWindow(2.0);
    QCOMPARE(second.complete, uint64_t(1));
    QCOMPARE(second.lost, uint64_t(2));
    // From frame 5 at 1.0 s to frame 8 at 1.6 s.
    QCOMPARE(second.framesPerSecond, 5.0);
    // The only interval, 5 to 8, is 1.6 − 1.0 = 0.6 s.
    QCOMPARE(second.intervalMinMs, 600.0);
    // A window with no arrivals reports zero rates, while total still holds all 6 complete frames.
    const StreamStatistics::Summary empty = statistics.takeWindow(3.0);
    QCOMPARE(empty.complete, uint64_t(0));
    QCOMPARE(empty.framesPerSecond, 0.0);
    QCOMPARE(statistics.total(3.0).complete, uint64_t(6));
}

void StreamStatisticsTest::restartedIdsAreNoGap()
{
    StreamStatistics statistics(0.0);
    // The drop from 100 to 1 must not count 98 lost frames; arrivals 0.1 s apart give 10 a second.
    statistics.add(100, true, 1, 0.1);
    statistics.add(1, true, 1, 0.2);
    statistics.add(2, true, 1, 0.3);
    const StreamStatistics::Summary total = statistics.total(0.3);
    QCOMPARE(total.lost, uint64_t(0));
    QCOMPARE(total.framesPerSecond, 10.0);
}

// No application object, since the statistics need no event loop.
QTEST_APPLESS_MAIN(StreamStatisticsTest)
#include "StreamStatisticsTest.moc"
