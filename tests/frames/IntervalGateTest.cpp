/*
 * Tests IntervalGate, which accepts or rejects frame times given in milliseconds against an
 * interval. The expected results describe a grid of slots one interval apart. Without startAt, the
 * first frame opens the grid. With startAt(0), the first slot lies one interval after 0.
 * invalidate lets the next frame open a new grid. Each accepted frame uses up one slot, so after a
 * pause frames pass until the slots catch up.
 */
#include "IntervalGate.h"

#include <QtTest>

class IntervalGateTest : public QObject
{
    Q_OBJECT

private slots:
    void followsFixedGrid_data();
    void followsFixedGrid();
    void framesEveryTenMilliseconds_data();
    void framesEveryTenMilliseconds();
    void invalidateStartsNewGrid();
};

void IntervalGateTest::followsFixedGrid_data()
{
    QTest::addColumn<double>("interval");
    QTest::addColumn<bool>("startsAtZero");
    QTest::addColumn<QVector<double> >("times");
    QTest::addColumn<QVector<bool> >("accepted");

    // 5 opens the grid, making 38 the next slot. 15 and 37.9 fail, 38 passes, 60 fails before slot
    // 71, and 71 passes.
    QTest::newRow("display: first frame opens the grid")
        << 33.0 << false << QVector<double>{5, 15, 37.9, 38, 60, 71} << QVector<bool>{true, false, false, true, false, true};
    // 0 opens the grid. Frames 200 to 205 use up slots 33, 66, 99, 132, 165 and 198. The next slot
    // is 231, so 206 and 207 fail.
    QTest::newRow("display: after a pause a burst passes until the grid catches up")
        << 33.0 << false << QVector<double>{0, 200, 201, 202, 203, 204, 205, 206, 207}
        << QVector<bool>{true, true, true, true, true, true, true, false, false};
    // Slots fall at 40, 80, 120, so 0, 39 and 79 fail and 119 waits for 120.
    QTest::newRow("histogram: grid starts with the thread")
        << 40.0 << true << QVector<double>{0, 39, 40, 79, 80, 119} << QVector<bool>{false, false, true, false, true, false};
}

void IntervalGateTest::followsFixedGrid()
{
    QFETCH(double, interval);
    QFETCH(bool, startsAtZero);
    QFETCH(QVector<double>, times);
    QFETCH(QVector<bool>, accepted);

    IntervalGate gate(interval);
    if (startsAtZero)
    {
        gate.startAt(0.0);
    }
    QVector<bool> result;
    for (double time : times)
    {
        result.append(gate.accept(time));
    }
    QCOMPARE(result, accepted);
}

void IntervalGateTest::framesEveryTenMilliseconds_data()
{
    QTest::addColumn<double>("interval");
    QTest::addColumn<int>("acceptedPerSecond");

    // Frames arrive at 0, 10, ... 990. With 33 ms, slots 0 to 990 give 31 frames. With 40 ms, the
    // frames 0, 40, ... 960 give 25.
    QTest::newRow("display holds to about 30 per second") << 33.0 << 31;
    QTest::newRow("histogram takes about every fourth frame") << 40.0 << 25;
}

void IntervalGateTest::framesEveryTenMilliseconds()
{
    QFETCH(double, interval);
    QFETCH(int, acceptedPerSecond);

    IntervalGate gate(interval);
    int nAccepted = 0;
    for (int time = 0; time < 1000; time += 10)
    {
        nAccepted += gate.accept(time) ? 1 : 0;
    }
    QCOMPARE(nAccepted, acceptedPerSecond);
}

void IntervalGateTest::invalidateStartsNewGrid()
{
    IntervalGate gate(33.0);
    QVERIFY(gate.accept(0));
    QVERIFY(!gate.accept(20));
    // 21 opens a new grid, so 53 (21 + 32) fails and 54 (21 + 33) passes.
    gate.invalidate();
    QVERIFY(gate.accept(21));
    QVERIFY(!gate.accept(53));
    QVERIFY(gate.accept(54));
}

QTEST_GUILESS_MAIN(IntervalGateTest)
#include "IntervalGateTest.moc"
