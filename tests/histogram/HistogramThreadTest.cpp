/*
 * Checks HistogramThread's per-format routines, its notice for unsupported formats, the choice of
 * routine by a frame's pixel format, and the 40 ms grid that decides which frames are processed.
 * The routine tests call a routine directly on the test thread, so its single
 * histogramDataFromThread emission is in the spy at once, and resultAt unpacks that emission's
 * arguments into a Result. The threaded tests run the thread against a ManualClock and move time
 * by hand. They wait on the clock's read count so that each frame is judged before the next one
 * replaces it.
 */
#include "FrameRecords.h"
#include "HistogramThread.h"
#include "ManualClock.h"

#include <QtTest>

#include <numeric>

Q_DECLARE_METATYPE(LyrPixelFormatType)

using Routine = void (HistogramThread::*)(const tFrameInfo&);
// QTest columns need their types registered as metatypes; the member-function pointer lets each
// row name the routine it calls.
Q_DECLARE_METATYPE(Routine)

namespace
{
using FrameRecords::bytes;

// Holds the signal's five arguments in order: bins per channel, title, maxHeight, maxWidth and one
// statistics row per channel.
struct Result
{
    QVector<QVector<quint32> > bins;
    QString title;
    double maxHeight = 0;
    double maxWidth = 0;
    QVector<QStringList> statistics;
};

// nIndex picks the emission; an argument whose type doesn't match comes out as a
// default-constructed value.
Result resultAt(const QSignalSpy& spy, int nIndex)
{
    const QList<QVariant>& args = spy.at(nIndex);
    return Result{args[0].value<QVector<QVector<quint32> > >(), args[1].toString(), args[2].toDouble(),
                  args[3].toDouble(), args[4].value<QVector<QStringList> >()};
}

// Sums each channel's bins into the number of samples counted for it; the sum is unsigned and is
// narrowed to int to compare with the table's totals.
QVector<int> channelTotals(const QVector<QVector<quint32> >& bins)
{
    QVector<int> totals;
    for (const QVector<quint32>& channel : bins)
    {
        totals.append(static_cast<int>(std::accumulate(channel.begin(), channel.end(), 0u)));
    }
    return totals;
}

using Rows = QVector<QStringList>;
} // namespace

class HistogramThreadTest : public QObject
{
    Q_OBJECT

private slots:
    void routines_data();
    void routines();
    void unsupportedFormatGivesNotice();
    void chosenByPixelFormat_data();
    void chosenByPixelFormat();
    void nothingSentAfterStop();
    void followsFortyMillisecondGrid();
};

void HistogramThreadTest::routines_data()
{
    QTest::addColumn<Routine>("routine");
    QTest::addColumn<LyrPixelFormatType>("format");
    QTest::addColumn<unsigned int>("width");
    QTest::addColumn<unsigned int>("height");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("title");
    QTest::addColumn<double>("maxHeight");
    QTest::addColumn<double>("maxWidth");
    QTest::addColumn<QVector<int> >("totals");
    // Each statistics row holds the channel name, minimum, maximum and mean, with the mean
    // truncated to a whole number.
    QTest::addColumn<Rows>("statistics");

    QTest::newRow("Mono8 uniform") << &HistogramThread::histogramMono8 << LyrPixelFormatMono8 << 4u << 3u
                                   << QByteArray(12, 100) << "Mono8 (4 x 3)" << 12.0 << 255.0 << QVector<int>{12}
                                   << Rows{{"Y", "100", "100", "100"}};
    QTest::newRow("Mono8 all zero") << &HistogramThread::histogramMono8 << LyrPixelFormatMono8 << 2u << 2u
                                    << QByteArray(4, 0) << "Mono8 (2 x 2)" << 4.0 << 255.0 << QVector<int>{4}
                                    << Rows{{"Y", "0", "0", "0"}};
    // A channel with no samples reports minimum 255, maximum 0 and mean 0; the 12-bit routines
    // report 65535 in place of 255.
    QTest::newRow("Mono8 without samples") << &HistogramThread::histogramMono8 << LyrPixelFormatMono8 << 2u << 2u
                                           << QByteArray() << "Mono8 (2 x 2)" << 0.0 << 255.0 << QVector<int>{0}
                                           << Rows{{"Y", "255", "0", "0"}};
    // The geometry allows 8 samples but only 5 bytes exist, so only those are counted, and the
    // mean 16 / 5 truncates to 3.
    QTest::newRow("Mono8 short data") << &HistogramThread::histogramMono8 << LyrPixelFormatMono8 << 4u << 2u
                                      << bytes({1, 2, 3, 4, 6}) << "Mono8 (4 x 2)" << 5.0 << 255.0 << QVector<int>{5}
                                      << Rows{{"Y", "1", "6", "3"}};
    // Bytes beyond width times height stay out of the bins and statistics, yet maxHeight is 4.0,
    // following the 4 bytes given rather than the 2 counted.
    QTest::newRow("Mono8 chunk bytes after the image") << &HistogramThread::histogramMono8 << LyrPixelFormatMono8 << 2u
                                                       << 1u << bytes({10, 21, 99, 99}) << "Mono8 (2 x 1)" << 4.0
                                                       << 255.0 << QVector<int>{2} << Rows{{"Y", "10", "21", "15"}};
    QTest::newRow("RGB8") << &HistogramThread::histogramRGB8 << LyrPixelFormatRgb8 << 1u << 1u << bytes({10, 20, 30})
                          << "RGB8 (1 x 1)" << 1.0 << 255.0 << QVector<int>{1, 1, 1}
                          << Rows{{"Red", "10", "10", "10"}, {"Green", "20", "20", "20"}, {"Blue", "30", "30", "30"}};
    // The same bytes as the RGB8 row, taken in the reverse channel order.
    QTest::newRow("BGR8 swaps red and blue")
        << &HistogramThread::histogramBGR8 << LyrPixelFormatBgr8 << 1u << 1u << bytes({10, 20, 30}) << "BGR8 (1 x 1)"
        << 1.0 << 255.0 << QVector<int>{1, 1, 1}
        << Rows{{"Red", "30", "30", "30"}, {"Green", "20", "20", "20"}, {"Blue", "10", "10", "10"}};
    // Five bytes hold one whole three-byte pixel, and the trailing two bytes are dropped.
    QTest::newRow("RGB8 incomplete group ignored")
        << &HistogramThread::histogramRGB8 << LyrPixelFormatRgb8 << 2u << 1u << bytes({10, 20, 30, 40, 50})
        << "RGB8 (2 x 1)" << 1.0 << 255.0 << QVector<int>{1, 1, 1}
        << Rows{{"Red", "10", "10", "10"}, {"Green", "20", "20", "20"}, {"Blue", "30", "30", "30"}};
    // Site values 1 red, 2 green, 3 blue: odd width and height end in red/green sites.
    QTest::newRow("BayerRG8 3 x 3 sites")
        << &HistogramThread::histogramBayerRG8 << LyrPixelFormatBayerRG8 << 3u << 3u
        << bytes({1, 2, 1, 2, 3, 2, 1, 2, 1}) << "BayerRG8 (3 x 3)" << 3.0 << 255.0 << QVector<int>{4, 4, 1}
        << Rows{{"Red", "1", "1", "1"}, {"Green", "2", "2", "2"}, {"Blue", "3", "3", "3"}};
    // Four bytes cover the first row and one green site of the second row, giving red 2, green 2
    // and no blue.
    QTest::newRow("BayerRG8 short data")
        << &HistogramThread::histogramBayerRG8 << LyrPixelFormatBayerRG8 << 3u << 3u << bytes({1, 2, 1, 2})
        << "BayerRG8 (3 x 3)" << 1.0 << 255.0 << QVector<int>{2, 2, 0}
        << Rows{{"Red", "1", "1", "1"}, {"Green", "2", "2", "2"}, {"Blue", "255", "0", "0"}};
    // Words 0xF123 (only 0x123 counts), 0x0FFF, 0x0001, 0x0800.
    QTest::newRow("BayerRG12 low twelve bits")
        << &HistogramThread::histogramBayerRG12 << LyrPixelFormatBayerRG12 << 2u << 2u
        << bytes({0x23, 0xF1, 0xFF, 0x0F, 0x01, 0x00, 0x00, 0x08}) << "BayerRG12 (2 x 2)" << 8 / 4.5 << 4095.0
        << QVector<int>{1, 2, 1}
        << Rows{{"Red", "291", "291", "291"}, {"Green", "1", "4095", "2048"}, {"Blue", "2048", "2048", "2048"}};
    // One byte is less than a 16-bit word, so no channel gets a sample.
    QTest::newRow("BayerRG12 without a whole sample")
        << &HistogramThread::histogramBayerRG12 << LyrPixelFormatBayerRG12 << 2u << 2u << bytes({0x23})
        << "BayerRG12 (2 x 2)" << 1 / 4.5 << 4095.0 << QVector<int>{0, 0, 0}
        << Rows{{"Red", "65535", "0", "0"}, {"Green", "65535", "0", "0"}, {"Blue", "65535", "0", "0"}};
    // Pixels 0x123 0x456 0x789 / 0xABC 0x0DE 0xF01, packed on across the rows of odd width.
    QTest::newRow("BayerRG12Packed odd width")
        << &HistogramThread::histogramBayerRG12Packed << LyrPixelFormatBayerRG12Packed << 3u << 2u
        << bytes({0x12, 0x63, 0x45, 0x78, 0xC9, 0xAB, 0x0D, 0x1E, 0xF0}) << "BayerRG12Packed (3 x 2)" << 2.0 << 4095.0
        << QVector<int>{2, 3, 1}
        << Rows{{"Red", "291", "1929", "1110"}, {"Green", "1110", "3841", "2566"}, {"Blue", "222", "222", "222"}};
    // Three bytes hold two pixels: the first byte shifted up four with the second byte's low half,
    // then the third byte shifted up four with its high half, so 0x12, 0x63, 0x45 give 0x123 and
    // 0x456. With only two bytes the second pixel can't be formed, so only red counts.
    QTest::newRow("BayerRG12Packed half a pair")
        << &HistogramThread::histogramBayerRG12Packed << LyrPixelFormatBayerRG12Packed << 3u << 2u
        << bytes({0x12, 0x63}) << "BayerRG12Packed (3 x 2)" << 2 / 4.5 << 4095.0 << QVector<int>{1, 0, 0}
        << Rows{{"Red", "291", "291", "291"}, {"Green", "65535", "0", "0"}, {"Blue", "65535", "0", "0"}};
    // YUV411 bytes run U, Y, Y, V, Y, Y, so four Y samples share one U and one V.
    QTest::newRow("YUV411") << &HistogramThread::histogramYUV411 << LyrPixelFormatYuv411 << 4u << 1u
                            << bytes({128, 10, 20, 200, 30, 40}) << "YUV411 (4 x 1)" << 4.0 << 255.0
                            << QVector<int>{4, 1, 1}
                            << Rows{{"Y", "10", "40", "25"}, {"U", "128", "128", "128"}, {"V", "200", "200", "200"}};
    // YUV422 bytes run U, Y, V, Y; the Y mean 111 / 2 truncates to 55.
    QTest::newRow("YUV422") << &HistogramThread::histogramYUV422 << LyrPixelFormatYuv422 << 2u << 1u
                            << bytes({100, 50, 150, 61}) << "YUV422 (2 x 1)" << 2.0 << 255.0 << QVector<int>{2, 1, 1}
                            << Rows{{"Y", "50", "61", "55"}, {"U", "100", "100", "100"}, {"V", "150", "150", "150"}};
    // YUV444 bytes run U, Y, V, which is why 2 lands in Y.
    QTest::newRow("YUV444") << &HistogramThread::histogramYUV444 << LyrPixelFormatYuv444 << 1u << 1u
                            << bytes({1, 2, 3}) << "YUV444 (1 x 1)" << 1.0 << 255.0 << QVector<int>{1, 1, 1}
                            << Rows{{"Y", "2", "2", "2"}, {"U", "1", "1", "1"}, {"V", "3", "3", "3"}};
}

void HistogramThreadTest::routines()
{
    QFETCH(Routine, routine);
    QFETCH(LyrPixelFormatType, format);
    QFETCH(unsigned int, width);
    QFETCH(unsigned int, height);
    QFETCH(QByteArray, data);
    QFETCH(QString, title);
    QFETCH(double, maxHeight);
    QFETCH(double, maxWidth);
    QFETCH(QVector<int>, totals);
    QFETCH(Rows, statistics);

    HistogramThread thread;
    QSignalSpy spy(&thread, &HistogramThread::histogramDataFromThread);
    (thread.*routine)(FrameRecords::make(format, width, height, data));

    // Called directly, the routine emits on this thread, so its one emission is already in the
    // spy.
    QCOMPARE(spy.size(), 1);
    const Result result = resultAt(spy, 0);
    QCOMPARE(result.title, title);
    QCOMPARE(result.maxHeight, maxHeight);
    QCOMPARE(result.maxWidth, maxWidth);
    QCOMPARE(channelTotals(result.bins), totals);
    for (const QVector<quint32>& channel : result.bins)
    {
        // Every channel has one bin for each possible value: 256 in the rows whose maxWidth is
        // 255, and 4096 in the 12-bit rows.
        QCOMPARE(channel.size(), maxWidth == 255.0 ? 256 : 4096);
    }
    QCOMPARE(result.statistics, statistics);
}

void HistogramThreadTest::unsupportedFormatGivesNotice()
{
    HistogramThread thread;
    QSignalSpy spy(&thread, &HistogramThread::histogramDataFromThread);
    thread.histogramNotSupportedYet(FrameRecords::filled(LyrPixelFormatBayerGB8, 4, 4, 16, 7));

    QCOMPARE(spy.size(), 1);
    const Result result = resultAt(spy, 0);
    QCOMPARE(result.title, QStringLiteral("No Histogram Support For This Format Yet"));
    // The notice carries a single empty 256-bin channel and no statistics rows.
    QCOMPARE(result.bins, QVector<QVector<quint32> >{QVector<quint32>(256, 0)});
    QCOMPARE(result.maxHeight, 16.0);
    QCOMPARE(result.maxWidth, 255.0);
    QVERIFY(result.statistics.isEmpty());
}

void HistogramThreadTest::chosenByPixelFormat_data()
{
    QTest::addColumn<LyrPixelFormatType>("format");
    QTest::addColumn<QString>("title");

    // The formats with a routine give a title with the frame size; the formats without one give
    // the notice's fixed title.
    QTest::newRow("Mono8") << LyrPixelFormatMono8 << "Mono8 (4 x 2)";
    QTest::newRow("BayerRG12Packed") << LyrPixelFormatBayerRG12Packed << "BayerRG12Packed (4 x 2)";
    QTest::newRow("Mono12") << LyrPixelFormatMono12 << "Mono12 (4 x 2)";
    QTest::newRow("BayerRG12p") << LyrPixelFormatBayerRG12p << "BayerRG12p (4 x 2)";
    QTest::newRow("YUV422") << LyrPixelFormatYuv422 << "YUV422 (4 x 2)";
    QTest::newRow("BayerGB8 has no routine") << LyrPixelFormatBayerGB8 << "No Histogram Support For This Format Yet";
    QTest::newRow("Mono12p has no routine") << LyrPixelFormatMono12p << "No Histogram Support For This Format Yet";
}

// Through the thread itself: the record's format picks the routine, and the result arrives queued.
void HistogramThreadTest::chosenByPixelFormat()
{
    QFETCH(LyrPixelFormatType, format);
    QFETCH(QString, title);

    ManualClock clock;
    // The thread reads its time from the manual clock, which moves only when set.
    HistogramThread thread(clock.source());
    QStringList titles;
    // The receiver context is the test object, so results from the worker thread are queued and
    // arrive while QTRY_COMPARE runs the event loop.
    connect(&thread, &HistogramThread::histogramDataFromThread, this,
            [&titles](const QVector<QVector<quint32> >&, const QString& sTitle) { titles.append(sTitle); });
    // The first frame meets the start of the grid and is skipped; the next one is 40 ms later.
    thread.setThreadFrame(FrameRecords::filled(format, 4, 2, 16));
    thread.start();
    // Two reads mean the thread has started the grid and judged the first frame, so the next frame
    // can't replace that frame before it is seen.
    QTRY_COMPARE(clock.reads(), 2);
    clock.set(40);
    thread.setThreadFrame(FrameRecords::filled(format, 4, 2, 16));
    QTRY_COMPARE(titles, QStringList{title});
}

void HistogramThreadTest::nothingSentAfterStop()
{
    HistogramThread thread;
    QSignalSpy spy(&thread, &HistogramThread::histogramDataFromThread);
    // Once stopped, the thread must stay silent even for a routine called directly.
    thread.stopProcessing();
    thread.histogramMono8(FrameRecords::filled(LyrPixelFormatMono8, 2, 2, 4));
    QCOMPARE(spy.size(), 0);
}

void HistogramThreadTest::followsFortyMillisecondGrid()
{
    ManualClock clock;
    HistogramThread thread(clock.source());
    QStringList titles;
    connect(&thread, &HistogramThread::histogramDataFromThread, this,
            [&titles](const QVector<QVector<quint32> >&, const QString& sTitle) { titles.append(sTitle); });

    // The grid starts with the thread at 0 ms; widths tell the frames apart. Waiting for each clock
    // read makes sure the thread has judged one frame before the next one replaces it.
    const QVector<double> times{0, 39, 40, 79, 200, 201, 202, 203, 204, 240};
    // Each frame's width is its index in times plus one, so "Mono8 (3 x 1)" is the frame given at
    // times[2], which is 40 ms.
    thread.setThreadFrame(FrameRecords::filled(LyrPixelFormatMono8, 1, 1, 1));
    thread.start();
    QTRY_COMPARE(clock.reads(), 2);
    for (int i = 1; i < times.size(); ++i)
    {
        clock.set(times[i]);
        thread.setThreadFrame(FrameRecords::filled(LyrPixelFormatMono8, i + 1, 1, i + 1));
        // Each frame costs one clock read, so a count of i + 2 means frame i has been judged.
        QTRY_COMPARE(clock.reads(), i + 2);
    }
    // Accepted at 40; after the pause the lagging grid (80, 120, 160, 200) lets 200 to 203 through;
    // 204 is 4 ms after the grid point and waits for 240.
    const QStringList expected{"Mono8 (3 x 1)", "Mono8 (5 x 1)", "Mono8 (6 x 1)", "Mono8 (7 x 1)", "Mono8 (8 x 1)",
                               "Mono8 (10 x 1)"};
    // Results arrive queued, so this wait also lets the last accepted result through.
    QTRY_COMPARE(titles, expected);
}

QTEST_GUILESS_MAIN(HistogramThreadTest)
#include "HistogramThreadTest.moc"
