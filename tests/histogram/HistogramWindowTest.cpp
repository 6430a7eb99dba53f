/*
 * Drives HistogramWindow the way the viewer does, then checks what it shows, saves and prints.
 * Results come from running a HistogramThread routine on a hand-made frame; showFrame forwards the
 * spied signal arguments to the window. The tests then read back the plot title, the x-axis range,
 * curve samples, legend flags and the statistics table. init gives each test a fresh window with
 * its graph widgets and table built, and cleanup deletes it. Export and print files go to one
 * temporary directory, and modal dialogs are answered by a ModalDialogCloser.
 */
#include "FileDialogInput.h"
#include "FrameRecords.h"
#include "Histogram.h"
#include "HistogramThread.h"
#include "HistogramWindow.h"
#include "ModalDialogCloser.h"

#include <qwt_plot_curve.h>
#include <qwt_scale_div.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

// The format, the routine pointer and the colour mode are registered so they can serve as data
// columns.
Q_DECLARE_METATYPE(LyrPixelFormatType)

using Routine = void (HistogramThread::*)(const tFrameInfo&);
Q_DECLARE_METATYPE(Routine)
Q_DECLARE_METATYPE(QPrinter::ColorMode)

namespace
{
using FrameRecords::bytes;

using Rows = QVector<QStringList>;
// Per curve key, the bins that hold samples as value, count, value, count, ...
using Counts = QMap<QString, QVector<int> >;

// Computes the histogram of a hand-made frame and hands it to the window the way the viewer does.
void showFrame(HistogramWindow& window, Routine routine, const tFrameInfo& frame)
{
    // Argument 0 carries the bins, 1 the title used by both plot and table, and 4 the statistic
    // rows. Arguments 2 and 3 are the two numbers updateHistogram takes after the title. The table
    // is filled before the plot is updated.
    HistogramThread thread;
    QSignalSpy spy(&thread, &HistogramThread::histogramDataFromThread);
    (thread.*routine)(frame);
    QCOMPARE(spy.size(), 1);
    const QList<QVariant>& result = spy.first();
    const QString sTitle = result[1].toString();
    window.setStatisticRows(sTitle, result[4].value<Rows>());
    window.updateHistogram(result[0].value<QVector<QVector<quint32> > >(), sTitle, result[2].toDouble(),
                           result[3].toDouble());
}

QwtPlotCurve* curve(const HistogramWindow& window, const QString& sKey)
{
    // The format test reads all seven keys after each frame, so a window built by
    // createGraphWidgets has to own a curve for each of M, R, G, B, Y, U and V.
    return window.plot()->curve(sKey);
}

// The counts a curve shows in its bins that hold samples; empty for a curve without data.
QVector<int> nonZeroBins(const QwtPlotCurve& curve)
{
    // Pairs come out as bin, count in bin order: a Mono8 frame of 0, 0, 7, 255 gives {0, 2, 7, 1,
    // 255, 1}.
    QVector<int> counts;
    for (size_t i = 0; i < curve.dataSize(); ++i)
    {
        const QPointF point = curve.sample(static_cast<int>(i));
        if (point.y() != 0.0)
        {
            counts << static_cast<int>(point.x()) << static_cast<int>(point.y());
        }
    }
    return counts;
}

Rows tableRows(const HistogramWindow& window)
{
    Rows rows;
    const QTableWidget* table = window.findChild<QTableWidget*>();
    for (int row = 0; table != nullptr && row < table->rowCount(); ++row)
    {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
        {
            cells << (table->item(row, column) != nullptr ? table->item(row, column)->text() : QString("<none>"));
        }
        rows << cells;
    }
    return rows;
}

double xAxisMaximum(const HistogramWindow& window)
{
    return window.plot()->axisScaleDiv(QwtPlot::xBottom).upperBound();
}

QByteArray fileStart(const QString& sPath, int nBytes)
{
    QFile file(sPath);
    // An unreadable file yields an empty array, which then fails the comparison with the expected
    // file signature.
    return file.open(QIODevice::ReadOnly) ? file.read(nBytes) : QByteArray();
}

int pdfPageCount(const QString& sPath)
{
    QFile file(sPath);
    if (!file.open(QIODevice::ReadOnly))
    {
        // Returns -1 for a file that cannot be opened, a value that no page count can equal.
        return -1;
    }
    // Page objects, not the page tree ("/Type /Pages"); the streams between them are binary.
    const QString sText = QString::fromLatin1(file.readAll().replace('\0', ' '));
    // Matches "/Type /Page" followed by any character but s: "/Type/Page>>" counts once, while
    // "/Type /Pages" does not count.
    return static_cast<int>(sText.count(QRegularExpression("/Type\\s*/Page[^s]")));
}
} // namespace

class HistogramWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formatsShowCurvesTitleAxisAndStatistics_data();
    void formatsShowCurvesTitleAxisAndStatistics();
    void newFormatKeepsCurvesItDoesNotDraw();
    void unsupportedNoticeChangesOnlyTitle();
    void statisticLabelColours_data();
    void statisticLabelColours();
    void statisticSafeWithoutTable();
    void wheelHandsYAxisToUserUntilSwitchedBack();
    void exportWritesFileOfItsType_data();
    void exportWritesFileOfItsType();
    void exportRefusesWhatItCannotWrite();
    void exportThroughDialog();
    void printOntoPdfPrinter_data();
    void printOntoPdfPrinter();
    void printDialogPreparesPrinterAndCancelPrintsNothing();

private:
    // A fresh window for each test function, living from init to cleanup.
    HistogramWindow* m_Window = nullptr;
    // One directory serves the whole run. Files written by one test remain while later tests run,
    // and all are removed with the test object.
    QTemporaryDir m_Dir;
};

void HistogramWindowTest::init()
{
    m_Window = new HistogramWindow;
    // Graph widgets come first, then the statistics table. statisticSafeWithoutTable builds its
    // own window to try the other orders.
    m_Window->createGraphWidgets();
    m_Window->initializeStatistic();
    m_Window->resize(600, 500);
}

void HistogramWindowTest::cleanup()
{
    delete m_Window;
    m_Window = nullptr;
}

void HistogramWindowTest::formatsShowCurvesTitleAxisAndStatistics_data()
{
    QTest::addColumn<Routine>("routine");
    QTest::addColumn<LyrPixelFormatType>("format");
    QTest::addColumn<unsigned int>("width");
    QTest::addColumn<unsigned int>("height");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("title");
    QTest::addColumn<double>("xMaximum");
    QTest::addColumn<Counts>("counts");
    QTest::addColumn<Rows>("table");

    // Mono8: bin 0 gets two samples, 7 and 255 one each. The mean (0 + 0 + 7 + 255) / 4 = 65.5
    // shows as 65, and the other rows' means drop their fraction the same way.
    QTest::newRow("Mono8") << &HistogramThread::histogramMono8 << LyrPixelFormatMono8 << 2u << 2u
                           << bytes({0, 0, 7, 255}) << "Mono8 (2 x 2)" << 255.0
                           << Counts{{"M", {0, 2, 7, 1, 255, 1}}} << Rows{{"Y", "0", "255", "65"}};
    // Mono12: the pairs give 0x123 = 291 (the high nibble of 0xF1 is ignored), 0xFFF = 4095 and
    // 291 again, so the mean is 4677 / 3 = 1559. The axis runs to 4095 for the 12-bit formats.
    QTest::newRow("Mono12") << &HistogramThread::histogramMono12 << LyrPixelFormatMono12 << 3u << 1u
                            << bytes({0x23, 0xF1, 0xFF, 0x0F, 0x23, 0x01}) << "Mono12 (3 x 1)" << 4095.0
                            << Counts{{"M", {291, 2, 4095, 1}}} << Rows{{"Y", "291", "4095", "1559"}};
    QTest::newRow("RGB8") << &HistogramThread::histogramRGB8 << LyrPixelFormatRgb8 << 2u << 1u
                          << bytes({10, 20, 30, 10, 21, 31}) << "RGB8 (2 x 1)" << 255.0
                          << Counts{{"R", {10, 2}}, {"G", {20, 1, 21, 1}}, {"B", {30, 1, 31, 1}}}
                          << Rows{{"Red", "10", "10", "10"}, {"Green", "20", "21", "20"}, {"Blue", "30", "31", "30"}};
    QTest::newRow("BGR8") << &HistogramThread::histogramBGR8 << LyrPixelFormatBgr8 << 1u << 1u << bytes({10, 20, 30})
                          << "BGR8 (1 x 1)" << 255.0 << Counts{{"R", {30, 1}}, {"G", {20, 1}}, {"B", {10, 1}}}
                          << Rows{{"Red", "30", "30", "30"}, {"Green", "20", "20", "20"}, {"Blue", "10", "10", "10"}};
    // In the RG pattern, the four corners of a 3 x 3 frame are red, the centre is blue and the
    // other four are green. That gives four 1s, four 2s and one 3.
    QTest::newRow("BayerRG8") << &HistogramThread::histogramBayerRG8 << LyrPixelFormatBayerRG8 << 3u << 3u
                              << bytes({1, 2, 1, 2, 3, 2, 1, 2, 1}) << "BayerRG8 (3 x 3)" << 255.0
                              << Counts{{"R", {1, 4}}, {"G", {2, 4}}, {"B", {3, 1}}}
                              << Rows{{"Red", "1", "1", "1"}, {"Green", "2", "2", "2"}, {"Blue", "3", "3", "3"}};
    // The little-endian pairs give 291 for red, 4095 and 1 for the two greens, and 0x800 = 2048
    // for blue. The green mean is (4095 + 1) / 2 = 2048.
    QTest::newRow("BayerRG12") << &HistogramThread::histogramBayerRG12 << LyrPixelFormatBayerRG12 << 2u << 2u
                               << bytes({0x23, 0xF1, 0xFF, 0x0F, 0x01, 0x00, 0x00, 0x08}) << "BayerRG12 (2 x 2)"
                               << 4095.0 << Counts{{"R", {291, 1}}, {"G", {1, 1, 4095, 1}}, {"B", {2048, 1}}}
                               << Rows{{"Red", "291", "291", "291"},
                                       {"Green", "1", "4095", "2048"},
                                       {"Blue", "2048", "2048", "2048"}};
    // 0x12, 0x63, 0x45 give 0x123 = 291 and 0x456 = 1110; 0x78, 0xC9, 0xAB give 0x789 = 1929 and
    // 0xABC = 2748. Row two starts with green, so green holds 1110 and 1929, with mean 1519.5
    // shown as 1519.
    QTest::newRow("BayerRG12Packed") << &HistogramThread::histogramBayerRG12Packed << LyrPixelFormatBayerRG12Packed
                                     << 2u << 2u << bytes({0x12, 0x63, 0x45, 0x78, 0xC9, 0xAB})
                                     << "BayerRG12Packed (2 x 2)" << 4095.0
                                     << Counts{{"R", {291, 1}}, {"G", {1110, 1, 1929, 1}}, {"B", {2748, 1}}}
                                     << Rows{{"Red", "291", "291", "291"},
                                             {"Green", "1110", "1929", "1519"},
                                             {"Blue", "2748", "2748", "2748"}};
    // The same two pairs as above in the little-endian stream: b0 | (b1 & 0x0F) << 8, (b1 >> 4) | b2 << 4.
    QTest::newRow("BayerRG12p") << &HistogramThread::histogramBayerRG12p << LyrPixelFormatBayerRG12p << 2u << 2u
                                << bytes({0x12, 0x63, 0x45, 0x78, 0xC9, 0xAB}) << "BayerRG12p (2 x 2)" << 4095.0
                                << Counts{{"R", {786, 1}}, {"G", {1110, 1, 2424, 1}}, {"B", {2748, 1}}}
                                << Rows{{"Red", "786", "786", "786"},
                                        {"Green", "1110", "2424", "1767"},
                                        {"Blue", "2748", "2748", "2748"}};
    // YUV411 bytes run U, Y, Y, V, Y, Y for four pixels: U is 128, V is 200, and Y spans 10 to 40
    // with mean 25.
    QTest::newRow("YUV411") << &HistogramThread::histogramYUV411 << LyrPixelFormatYuv411 << 4u << 1u
                            << bytes({128, 10, 20, 200, 30, 40}) << "YUV411 (4 x 1)" << 255.0
                            << Counts{{"Y", {10, 1, 20, 1, 30, 1, 40, 1}}, {"U", {128, 1}}, {"V", {200, 1}}}
                            << Rows{{"Y", "10", "40", "25"}, {"U", "128", "128", "128"}, {"V", "200", "200", "200"}};
    // YUV422 bytes run U, Y, V, Y, and the Y mean of 55.5 shows as 55.
    QTest::newRow("YUV422") << &HistogramThread::histogramYUV422 << LyrPixelFormatYuv422 << 2u << 1u
                            << bytes({100, 50, 150, 61}) << "YUV422 (2 x 1)" << 255.0
                            << Counts{{"Y", {50, 1, 61, 1}}, {"U", {100, 1}}, {"V", {150, 1}}}
                            << Rows{{"Y", "50", "61", "55"}, {"U", "100", "100", "100"}, {"V", "150", "150", "150"}};
    // YUV444 bytes run U, Y, V, so Y is the middle byte.
    QTest::newRow("YUV444") << &HistogramThread::histogramYUV444 << LyrPixelFormatYuv444 << 1u << 1u
                            << bytes({1, 2, 3}) << "YUV444 (1 x 1)" << 255.0
                            << Counts{{"Y", {2, 1}}, {"U", {1, 1}}, {"V", {3, 1}}}
                            << Rows{{"Y", "2", "2", "2"}, {"U", "1", "1", "1"}, {"V", "3", "3", "3"}};
}

void HistogramWindowTest::formatsShowCurvesTitleAxisAndStatistics()
{
    QFETCH(Routine, routine);
    QFETCH(LyrPixelFormatType, format);
    QFETCH(unsigned int, width);
    QFETCH(unsigned int, height);
    QFETCH(QByteArray, data);
    QFETCH(QString, title);
    QFETCH(double, xMaximum);
    QFETCH(Counts, counts);
    QFETCH(Rows, table);

    showFrame(*m_Window, routine, FrameRecords::make(format, width, height, data));

    QCOMPARE(m_Window->plot()->title().text(), title);
    QCOMPARE(xAxisMaximum(*m_Window), xMaximum);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    {
        const QwtPlotCurve* shown = curve(*m_Window, it.key());
        QVERIFY2(shown != nullptr, qPrintable(it.key()));
        // One sample per possible value: 256 for the 8-bit formats, 4096 for the 12-bit ones.
        QCOMPARE(shown->dataSize(), size_t(xMaximum + 1));
        QCOMPARE(nonZeroBins(*shown), it.value());
    }
    // The plot and its legend show this format's channels and no others.
    for (const char* sKey : {"M", "R", "G", "B", "Y", "U", "V"})
    {
        const QwtPlotCurve* any = curve(*m_Window, sKey);
        QCOMPARE(any->isVisible(), counts.contains(sKey));
        QCOMPARE(any->testItemAttribute(QwtPlotItem::Legend), counts.contains(sKey));
    }
    // Each table row is label, smallest value, largest value and mean, as the expected rows above
    // show.
    QCOMPARE(tableRows(*m_Window), table);
}

// Mono8 then RGB8: the mono curve stays drawn beside the new colour curves.
void HistogramWindowTest::newFormatKeepsCurvesItDoesNotDraw()
{
    // The Mono8 frame counts value 100 twice. After the RGB8 frame, the table holds only the three
    // colour rows.
    showFrame(*m_Window, &HistogramThread::histogramMono8, FrameRecords::filled(LyrPixelFormatMono8, 2, 1, 2, 100));
    showFrame(*m_Window, &HistogramThread::histogramRGB8, FrameRecords::make(LyrPixelFormatRgb8, 1, 1, bytes({1, 2, 3})));

    QCOMPARE(nonZeroBins(*curve(*m_Window, "M")), (QVector<int>{100, 2}));
    QCOMPARE(nonZeroBins(*curve(*m_Window, "R")), (QVector<int>{1, 1}));
    QCOMPARE(tableRows(*m_Window).size(), 3);
}

void HistogramWindowTest::unsupportedNoticeChangesOnlyTitle()
{
    showFrame(*m_Window, &HistogramThread::histogramMono8, FrameRecords::filled(LyrPixelFormatMono8, 2, 1, 2, 100));
    // Only the title changes: curve M and the table still show the Mono8 frame.
    showFrame(*m_Window, &HistogramThread::histogramNotSupportedYet,
              FrameRecords::filled(LyrPixelFormatBayerGB8, 2, 1, 2, 7));

    QCOMPARE(m_Window->plot()->title().text(), QString("No Histogram Support For This Format Yet"));
    QCOMPARE(nonZeroBins(*curve(*m_Window, "M")), (QVector<int>{100, 2}));
    QCOMPARE(tableRows(*m_Window), (Rows{{"Y", "100", "100", "100"}}));
}

void HistogramWindowTest::statisticLabelColours_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("kind");
    // Per row: background name, then text colour name (empty: left as it was).
    QTest::addColumn<QStringList>("colours");

    // A single Mono8 row gets a black background and white text.
    QTest::newRow("one row") << QStringList{"Y"} << "Mono8" << QStringList{"#000000", "#ffffff"};
    // Red, green and blue backgrounds, with white text only on blue; Bayer is coloured the same
    // way.
    QTest::newRow("RGB") << QStringList{"Red", "Green", "Blue"} << "RGB"
                         << QStringList{"#ff0000", "", "#00ff00", "", "#0000ff", "#ffffff"};
    QTest::newRow("Bayer") << QStringList{"Red", "Green", "Blue"} << "Bayer"
                           << QStringList{"#ff0000", "", "#00ff00", "", "#0000ff", "#ffffff"};
    // YUV rows get backgrounds but keep their text colour.
    QTest::newRow("YUV") << QStringList{"Y", "U", "V"} << "YUV"
                         << QStringList{"#808000", "", "#008080", "", "#800080", ""};
    // Three rows under a kind that colours a single row stay plain.
    QTest::newRow("three rows of no known kind") << QStringList{"a", "b", "c"} << "Mono8"
                                                 << QStringList{"", "", "", "", "", ""};
}

void HistogramWindowTest::statisticLabelColours()
{
    QFETCH(QStringList, labels);
    QFETCH(QString, kind);
    QFETCH(QStringList, colours);

    QStringList values;
    for (int i = 0; i < labels.size(); ++i)
    {
        values << "1";
    }
    // setStatistic takes the labels, three value columns and the kind. Every value is "1" because
    // only the label cells' colours are checked.
    m_Window->setStatistic(labels, values, values, values, kind);

    const QTableWidget* table = m_Window->findChild<QTableWidget*>();
    QCOMPARE(table->rowCount(), labels.size());
    for (int row = 0; row < labels.size(); ++row)
    {
        const QTableWidgetItem* label = table->item(row, 0);
        QCOMPARE(label->text(), labels[row]);
        const QBrush background = label->background();
        const QBrush text = label->foreground();
        // A brush with Qt::NoBrush style counts as no colour set and compares equal to the empty
        // string in the data.
        QCOMPARE(background.style() == Qt::NoBrush ? QString() : background.color().name(), colours[2 * row]);
        QCOMPARE(text.style() == Qt::NoBrush ? QString() : text.color().name(), colours[2 * row + 1]);
        // Only the label cell is coloured; the first value column keeps no background.
        QCOMPARE(table->item(row, 1)->background().style(), Qt::NoBrush);
    }
}

// Statistics can arrive while the table is gone (histogram hidden, or a result already queued
// when it was hidden); the next table shows the latest of them.
void HistogramWindowTest::statisticSafeWithoutTable()
{
    // This window is built without initializeStatistic, so no table exists when the first
    // statistic arrives.
    HistogramWindow window;
    window.createGraphWidgets();
    window.setStatistic({"Y"}, {"1"}, {"9"}, {"5"}, "Mono8");
    QVERIFY(window.findChild<QTableWidget*>() == nullptr);

    // The table built later shows the statistic stored while there was no table.
    window.initializeStatistic();
    QCOMPARE(tableRows(window), (Rows{{"Y", "1", "9", "5"}}));

    // The table must leave the child tree at once, since findChild is checked straight after.
    window.deinitializeStatistic();
    QVERIFY(window.findChild<QTableWidget*>() == nullptr);
    // While hidden, a whole set of rows arrives with its title, replacing the earlier Mono8
    // statistic.
    window.setStatisticRows("RGB8 (1 x 1)", {{"Red", "1", "2", "1"}, {"Green", "3", "4", "3"}, {"Blue", "5", "6", "5"}});
    // A second initializeStatistic must not add a second table.
    window.initializeStatistic();
    window.initializeStatistic();
    QCOMPARE(window.findChildren<QTableWidget*>().size(), 1);
    QCOMPARE(tableRows(window).size(), 3);
    QCOMPARE(tableRows(window)[2], (QStringList{"Blue", "5", "6", "5"}));
}

void HistogramWindowTest::wheelHandsYAxisToUserUntilSwitchedBack()
{
    showFrame(*m_Window, &HistogramThread::histogramMono8, FrameRecords::filled(LyrPixelFormatMono8, 2, 1, 2, 100));
    m_Window->show();
    // Waits until the window is shown, so the canvas has its final size before a wheel event lands
    // at its centre.
    QVERIFY(QTest::qWaitForWindowExposed(m_Window));
    auto* autoScale = m_Window->findChild<QCheckBox*>();
    QSignalSpy clicks(autoScale, &QCheckBox::clicked);
    QVERIFY(autoScale->isChecked());
    QVERIFY(m_Window->plot()->axisAutoScale(QwtPlot::yLeft));

    QWidget* canvas = m_Window->plot()->canvas();
    const QPoint centre = canvas->rect().center();
    // An angleDelta of (0, 120) is one standard notch forward, sent straight to the canvas.
    QWheelEvent wheel(centre, canvas->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas, &wheel);
    // The wheel turns auto-scaling off by unchecking the box in code. That does not emit clicked,
    // so no clicks are recorded.
    QVERIFY(!autoScale->isChecked());
    QCOMPARE(clicks.size(), 0);

    // A real click hands the y axis back to auto-scaling, while the x axis stays fixed from 0 to
    // 255.
    autoScale->click();
    QVERIFY(autoScale->isChecked());
    QVERIFY(m_Window->plot()->axisAutoScale(QwtPlot::yLeft));
    QVERIFY(!m_Window->plot()->axisAutoScale(QwtPlot::xBottom));
    QCOMPARE(m_Window->plot()->axisScaleDiv(QwtPlot::xBottom).lowerBound(), 0.0);
    QCOMPARE(xAxisMaximum(*m_Window), 255.0);

    // A second click takes auto-scaling off again.
    autoScale->click();
    QVERIFY(!m_Window->plot()->axisAutoScale(QwtPlot::yLeft));
}

void HistogramWindowTest::exportWritesFileOfItsType_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("start");

    // Each file must start with its format's signature: the PDF header, SVG's XML declaration or
    // the PNG signature.
    QTest::newRow("PDF") << "histogram.pdf" << QByteArray("%PDF-");
    QTest::newRow("SVG") << "histogram.svg" << QByteArray("<?xml");
    // An extension in capitals must still be recognised as PNG.
    QTest::newRow("PNG, extension in capitals") << "histogram.PNG" << QByteArray("\x89PNG");
}

void HistogramWindowTest::exportWritesFileOfItsType()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, start);

    showFrame(*m_Window, &HistogramThread::histogramMono8, FrameRecords::filled(LyrPixelFormatMono8, 2, 1, 2, 100));
    // An older file of the name is replaced.
    const QString sPath = m_Dir.filePath(name);
    // The placeholder written first would fail the signature check if exportTo left it in place.
    QFile older(sPath);
    QVERIFY(older.open(QIODevice::WriteOnly));
    older.write("older");
    older.close();
    QVERIFY(m_Window->exportTo(sPath));
    QCOMPARE(fileStart(sPath, start.size()), start);
    // A PDF must also hold exactly one page.
    if (name.endsWith(".pdf"))
    {
        QCOMPARE(pdfPageCount(sPath), 1);
    }
}

// PostScript is not among the filters: Qt 5 has no writer for it.
void HistogramWindowTest::exportRefusesWhatItCannotWrite()
{
    QVERIFY(!HistogramWindow::exportFilters().contains("*.ps"));
    // The filters run PDF first, SVG second, then the image types.
    QVERIFY(HistogramWindow::exportFilters().startsWith("PDF Documents (*.pdf);;SVG Documents (*.svg);;Images (*."));

    // The closer answers the message box each refused export raises, and records its text.
    ModalDialogCloser closer;
    // An unknown extension, no extension at all, and a folder that does not exist: each must fail
    // without leaving a file.
    for (const QString& sPath : {m_Dir.filePath("histogram.ps"), m_Dir.filePath("histogram"),
                                 m_Dir.filePath("missing/folder/histogram.pdf")})
    {
        QVERIFY(!m_Window->exportTo(sPath));
        QVERIFY(!QFile::exists(sPath));
    }
    // Something of the target's name that cannot be replaced is no proof of an export.
    QVERIFY(QDir(m_Dir.path()).mkdir("folder.pdf"));
    QVERIFY(!m_Window->exportTo(m_Dir.filePath("folder.pdf")));
    QVERIFY(QFileInfo(m_Dir.filePath("folder.pdf")).isDir());
    // There is one message per refused target: the three paths above and the folder.pdf directory.
    // The third message names the missing folder path.
    QCOMPARE(closer.messages().size(), 4);
    QVERIFY(closer.messages()[2].contains("missing/folder/histogram.pdf"));
    // No hidden file matching ".histogram-*" may remain in the directory after the failures.
    QCOMPARE(QDir(m_Dir.path()).entryList({".histogram-*"}, QDir::Files | QDir::Hidden), QStringList());
}

void HistogramWindowTest::exportThroughDialog()
{
    const QString sPath = m_Dir.filePath("dialog.pdf");
    QString sDialogTitle;
    // The closer fills in and accepts the file dialog, and closes any other modal window, so the
    // export button's click ends with a PDF at sPath.
    ModalDialogCloser closer([&sDialogTitle, &sPath](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr)
        {
            modal->close();
            return;
        }
        sDialogTitle = dialog->windowTitle();
        enterFileName(*dialog, sPath);
        // accept is called through QDialog; because it is virtual, the file dialog's own accept
        // still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    m_Window->findChild<QToolButton*>("m_ExportButton")->click();

    QCOMPARE(sDialogTitle, QString("Export File Name"));
    QCOMPARE(fileStart(sPath, 5), QByteArray("%PDF-"));
    QCOMPARE(pdfPageCount(sPath), 1);
}

void HistogramWindowTest::printOntoPdfPrinter_data()
{
    QTest::addColumn<QPrinter::ColorMode>("colourMode");

    QTest::newRow("colour") << QPrinter::Color;
    QTest::newRow("grayscale") << QPrinter::GrayScale;
}

void HistogramWindowTest::printOntoPdfPrinter()
{
    QFETCH(QPrinter::ColorMode, colourMode);

    showFrame(*m_Window, &HistogramThread::histogramMono8, FrameRecords::filled(LyrPixelFormatMono8, 2, 1, 2, 100));
    const QString sPath = m_Dir.filePath("printed.pdf");
    // A high-resolution PDF printer; the same one-page result is expected in colour and in
    // grayscale.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(sPath);
    printer.setColorMode(colourMode);
    m_Window->print(printer);

    QCOMPARE(fileStart(sPath, 5), QByteArray("%PDF-"));
    QCOMPARE(pdfPageCount(sPath), 1);
}

void HistogramWindowTest::printDialogPreparesPrinterAndCancelPrintsNothing()
{
    // A two-line title shows how the document name is made: the newline becomes " -- ".
    m_Window->plot()->setHistogramTitle("Mono8\n(2 x 1)");
    QString sDocumentName;
    QString sCreator;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    // Records how the print dialog's printer was set up, then cancels; any other modal window is
    // closed.
    ModalDialogCloser closer([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QPrintDialog*>(modal))
        {
            sDocumentName = dialog->printer()->docName();
            sCreator = dialog->printer()->creator();
            orientation = dialog->printer()->pageLayout().orientation();
            dialog->reject();
            return;
        }
        modal->close();
    });
    m_Window->findChild<QToolButton*>("m_PrintButton")->click();

    // Exactly one modal window appeared: the print dialog, and cancelling it raised nothing
    // further.
    QCOMPARE(closer.closedCount(), 1);
    QCOMPARE(sDocumentName, QString("Mono8 -- (2 x 1)"));
    QCOMPARE(sCreator, QString("Histogram"));
    QCOMPARE(orientation, QPageLayout::Landscape);
}

// Unlike the walks test, this one needs a full application, for the widgets, the printer and the
// dialogs.
QTEST_MAIN(HistogramWindowTest)
#include "HistogramWindowTest.moc"
