/*
 * Drives FPSCounter from a ManualClock, so each count arrives at a chosen millisecond, then checks
 * whether a rate is valid and what it is. The expected rates are key differences divided by the
 * time since the event that opened the window.
 */
#include "FPSCounter.h"
#include "ManualClock.h"

#include <QtTest>

// Events are (milliseconds, key) pairs fed in order.
using Events = QVector<QPair<double, long long> >;

class FPSCounterTest : public QObject
{
    Q_OBJECT

private slots:
    void measuresOverWindows_data();
    void measuresOverWindows();
    void stopStartsOver();
};

void FPSCounterTest::measuresOverWindows_data()
{
    QTest::addColumn<Events>("events");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("rate");

    // A window needs more than 1000 ms. An event at exactly 1000 ms gives no rate, while at 1000.5
    // ms the 30 keys give 30 × 1000 / 1000.5 ≈ 29.99.
    QTest::newRow("nothing within the first second")
        << Events{{0, 1}, {500, 10}, {1000, 20}} << false << 0.0;
    QTest::newRow("first window just over a second")
        << Events{{0, 1}, {1000.5, 31}} << true << 30 * 1000 / 1000.5;
    // At 1500 ms the key has not changed, so no rate is taken. At 2000 ms, 10 keys over 2000 ms
    // give 5.0.
    QTest::newRow("a standing key keeps the window open")
        << Events{{0, 5}, {1500, 5}, {2000, 15}} << true << 5.0;
    // At 1001 ms, 10 keys close the first window. The next window runs from 1001 to 2002 ms, with
    // the 500 ms event inside it, and its 20 keys are the expected rate.
    QTest::newRow("window restarts after each rate")
        << Events{{0, 0}, {1001, 10}, {1500, 20}, {2002, 30}} << true << 20 * 1000 / 1001.0;
}

void FPSCounterTest::measuresOverWindows()
{
    QFETCH(Events, events);
    QFETCH(bool, valid);
    QFETCH(double, rate);

    ManualClock clock;
    FPSCounter counter(clock.source());
    for (const auto& event : events)
    {
        clock.set(event.first);
        counter.count(event.second);
    }
    QCOMPARE(counter.isValid(), valid);
    QCOMPARE(counter.CurrentFPS(), rate);
}

void FPSCounterTest::stopStartsOver()
{
    ManualClock clock;
    FPSCounter counter(clock.source());
    counter.count(0);
    // 100 keys over 2000 ms make a valid rate before stop is tested.
    clock.set(2000);
    counter.count(100);
    QVERIFY(counter.isValid());

    counter.stop();
    QVERIFY(!counter.isValid());
    QCOMPARE(counter.CurrentFPS(), 0.0);

    // The next event opens a new window instead of measuring against the old key.
    clock.set(2500);
    counter.count(200);
    clock.set(3600);
    counter.count(210);
    QVERIFY(counter.isValid());
    // 10 keys over the 1100 ms from 2500 to 3600.
    QCOMPARE(counter.CurrentFPS(), 10 * 1000 / 1100.0);
}

QTEST_GUILESS_MAIN(FPSCounterTest)
#include "FPSCounterTest.moc"
