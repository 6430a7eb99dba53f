/*
 * Runs the lyr program as a separate process against the simulated cameras and checks what
 * acquisition leaves behind. Before each test, init gives the camera a 320×240 picture through a
 * fresh LyrRunner. The grab tests read the saved PNG, BMP, TIFF or raw file back sample by sample.
 * They compare it with the picture FrameSource produces again for the frame ID that the JSON
 * output reports. The stream test loads a scene whose camera drops and truncates frames on a
 * schedule and checks the counts. The interruption test sends SIGINT, then checks the exit and
 * that the camera answers a later get.
 */
#include "LyrRunner.h"
#include "TiffFile.h"

#include "sim/FrameSource.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

// `lyr grab` and `lyr stream` through the real program: the files hold the camera's test picture,
// the statistics show the frame rate the camera is set to and the frames the simulation lost.
class LyrAcquisitionTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void grabSavesTheTestPicture_data();
    void grabSavesTheTestPicture();
    void grabNamesAfterEarlierSeries();
    void streamReportsRateAndLosses();
    void interruptionStopsAndClosesTheCamera_data();
    void interruptionStopsAndClosesTheCamera();

private:
    // Replaced in init before every test function and every data row, so each one starts with a
    // new runner.
    std::unique_ptr<LyrRunner> m_Lyr;
};

namespace
{
const QString kMono = QStringLiteral("DEV_02005E10A001");
// Small and fixed, so each frame has 76800 samples: one byte per pixel in Mono8, and one 16-bit
// word per pixel in Mono12.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// The picture the camera sends as frame frameId.
std::vector<uint8_t> testPicture(LyrPixelFormatType format, uint64_t frameId)
{
    // FrameSource fills the buffer from the format, size and frame ID alone, so the test can
    // rebuild any frame the program saved from the ID it reports.
    std::vector<uint8_t> bytes(LyrApi::sim::FrameSource::ImageSize(format, kWidth, kHeight));
    LyrApi::sim::FrameSource().Produce(format, kWidth, kHeight, frameId, bytes.data(), static_cast<uint32_t>(bytes.size()));
    return bytes;
}

// The grey value of every pixel of a saved picture or TIFF file, row by row.
std::vector<uint16_t> savedSamples(const QString& sFormat, const QString& sFileName)
{
    std::vector<uint16_t> samples;
    if (sFormat == QLatin1String("raw"))
    {
        QFile file(sFileName);
        if (file.open(QIODevice::ReadOnly))
        {
            const QByteArray bytes = file.readAll();
            // QByteArray holds chars, so bytes of 0x80 and above arrive as negative values and
            // convert to 0xFF80 and upwards.
            samples.assign(bytes.begin(), bytes.end());
            for (uint16_t& sample : samples)
            {
                // Masking returns each sample to its byte value, for example 0xFFFF back to 255.
                sample &= 0xFF;
            }
        }
        return samples;
    }
    if (sFormat.startsWith(QLatin1String("tiff")))
    {
        const TiffFile tiff = TiffFile::read(sFileName);
        // A file that is unreadable, has several samples per pixel or has the wrong size yields an
        // empty vector, so the comparison fails and the message shows 0 samples.
        if (tiff.valid && tiff.samplesPerPixel == 1 && int(tiff.width) == kWidth && int(tiff.height) == kHeight)
        {
            samples.assign(tiff.samples.begin(), tiff.samples.end());
        }
        return samples;
    }
    const QImage image(sFileName);
    // A colour or wrongly sized image also yields an empty vector.
    if (image.width() != kWidth || image.height() != kHeight || !image.isGrayscale())
    {
        return samples;
    }
    for (int y = 0; y < kHeight; ++y)
    {
        for (int x = 0; x < kWidth; ++x)
        {
            // For a grey pixel qGray returns its grey level unchanged.
            samples.push_back(static_cast<uint16_t>(qGray(image.pixel(x, y))));
        }
    }
    return samples;
}

// What the file should hold for that picture: the bytes themselves, or grey values scaled to the
// file's depth.
std::vector<uint16_t> expectedSamples(const QString& sFormat, const std::vector<uint8_t>& picture)
{
    if (sFormat != QLatin1String("tiff16"))
    {
        // For 8-bit formats each picture byte is one expected sample, whatever the file type.
        return std::vector<uint16_t>(picture.begin(), picture.end());
    }
    std::vector<uint16_t> samples;
    // Takes bytes in little-endian pairs; a trailing odd byte is skipped. Example: 0x23, 0x01
    // gives 0x0123, and the shift makes it 0x1230.
    for (size_t i = 0; i + 1 < picture.size(); i += 2)
    {
        // Mono12 in 16-bit words, its 12 bits moved to the top.
        samples.push_back(static_cast<uint16_t>((picture[i] | (picture[i + 1] << 8)) << 4));
    }
    return samples;
}
} // namespace

void LyrAcquisitionTest::init()
{
    m_Lyr = std::make_unique<LyrRunner>();
    QVERIFY(m_Lyr->valid());
    // Width and height go through the same command-line path as the tests. A failure here stops
    // the test before it runs.
    QCOMPARE(m_Lyr->run({"set", kMono, QStringLiteral("Width=%1").arg(kWidth), QStringLiteral("Height=%1").arg(kHeight)}).nExitCode, 0);
}

void LyrAcquisitionTest::grabSavesTheTestPicture_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("pixelFormat");
    QTest::addColumn<QString>("suffix");
    // Saved names follow LyrImage_N with the extension; the raw row has no underscore, so its
    // files are LyrImage1.bin and so on.
    QTest::newRow("png") << "png" << "Mono8" << "_%1.png";
    QTest::newRow("bmp") << "bmp" << "Mono8" << "_%1.bmp";
    QTest::newRow("tiff") << "tiff" << "Mono8" << "_%1.tif";
    QTest::newRow("tiff16") << "tiff16" << "Mono12" << "_%1.tif";
    QTest::newRow("raw") << "raw" << "Mono8" << "%1.bin";
}

void LyrAcquisitionTest::grabSavesTheTestPicture()
{
    QFETCH(QString, format);
    QFETCH(QString, pixelFormat);
    QFETCH(QString, suffix);
    // Set in one process and read by the grab in the next, so the value must be kept between runs.
    QCOMPARE(m_Lyr->run({"set", kMono, "PixelFormat=" + pixelFormat}).nExitCode, 0);
    QTemporaryDir folder;
    const LyrRunner::Result grabbed = m_Lyr->run({"--json", "grab", kMono, "-n", "5", "-o", folder.path(), "--format", format});
    QVERIFY2(grabbed.nExitCode == 0, grabbed.stdErr.constData());
    const QJsonObject document = grabbed.json().object();
    QCOMPARE(document.value("saved").toInt(), 5);
    const QJsonArray files = document.value("files").toArray();
    QCOMPARE(files.size(), 5);
    // The format the camera sends, so testPicture rebuilds the same bytes the program received.
    const LyrPixelFormatType sent = pixelFormat == QLatin1String("Mono12") ? LyrPixelFormatMono12 : LyrPixelFormatMono8;
    for (int i = 0; i < files.size(); ++i)
    {
        const QJsonObject file = files[i].toObject();
        const QString sFileName = file.value("file").toString();
        // Files are expected in order, numbered from 1.
        QCOMPARE(sFileName, QDir(folder.path()).filePath("LyrImage" + suffix.arg(i + 1)));
        // JSON numbers arrive as doubles; IDs stay exact up to 2^53.
        const auto nFrameId = static_cast<uint64_t>(file.value("frameId").toDouble());
        const std::vector<uint16_t> saved = savedSamples(format, sFileName);
        const std::vector<uint16_t> expected = expectedSamples(format, testPicture(sent, nFrameId));
        QVERIFY2(saved == expected, qPrintable(QStringLiteral("%1 does not hold frame %2 (%3 samples, %4 expected)")
                                                   .arg(sFileName)
                                                   .arg(nFrameId)
                                                   .arg(saved.size())
                                                   .arg(expected.size())));
    }
}

void LyrAcquisitionTest::grabNamesAfterEarlierSeries()
{
    QTemporaryDir folder;
    // The first series writes shot_1.png and shot_2.png.
    QCOMPARE(m_Lyr->run({"grab", kMono, "-n", "2", "-o", folder.path(), "--name", "shot_"}).nExitCode, 0);
    const LyrRunner::Result second = m_Lyr->run({"grab", kMono, "-n", "2", "-o", folder.path(), "--name", "shot_"});
    QCOMPARE(second.nExitCode, 0);
    // The second series must not overwrite those: it starts with shot__New_1.png, and the program
    // prints that path first.
    QVERIFY2(second.out().startsWith(QDir(folder.path()).filePath("shot__New_1.png")), second.stdOut.constData());
    QVERIFY(QFile::exists(QDir(folder.path()).filePath("shot_2.png")));
}

void LyrAcquisitionTest::streamReportsRateAndLosses()
{
    // One USB3Vision camera whose stream drops every 10th frame ID and truncates every 7th.
    QVERIFY(m_Lyr->useScene(R"({"transportLayers": [{"id": "T", "name": "T", "type": "USB3Vision",
        "interfaces": [{"id": "I", "name": "I", "type": "USB3Vision"}]}],
        "cameras": [{"id": "LOSSY", "model": "M", "family": "USB3Vision", "interfaces": ["I"],
                     "streamFaults": {"dropEvery": 10, "incompleteEvery": 7}}]})"));
    QCOMPARE(m_Lyr->run({"set", "LOSSY", "Width=320", "Height=240", "AcquisitionFrameRateEnable=true", "AcquisitionFrameRate=40"}).nExitCode,
             0);
    const LyrRunner::Result streamed = m_Lyr->run({"--json", "stream", "LOSSY", "--seconds", "3"});
    QVERIFY2(streamed.nExitCode == 0, streamed.stdErr.constData());
    const QJsonObject total = streamed.json().object();
    const double dRate = total.value("framesPerSecond").toDouble();
    // Accepts 38 to 42 frames per second.
    QVERIFY2(qAbs(dRate - 40.0) <= 40.0 * 0.05, qPrintable(QString::number(dRate)));
    const int nComplete = total.value("complete").toInt();
    const int nIncomplete = total.value("incomplete").toInt();
    const int nLost = total.value("lost").toInt();
    // Every frame ID sent is counted once, as complete, incomplete or lost. Three seconds at 40
    // fps is about 120.
    const int nSent = nComplete + nIncomplete + nLost;
    QVERIFY2(nSent >= 100, qPrintable(QString::number(nSent)));
    // Every 10th frame ID never arrives; every 7th is incomplete unless it was lost as well.
    QVERIFY2(qAbs(nLost - nSent / 10) <= 1, qPrintable(QStringLiteral("%1 lost of %2").arg(nLost).arg(nSent)));
    // IDs that are multiples of 70 are counted as lost, not incomplete. For 120 sent: 12 lost, 17
    // − 1 = 16 incomplete. A tolerance of 1 covers where the run starts and ends.
    QVERIFY2(qAbs(nIncomplete - (nSent / 7 - nSent / 70)) <= 1, qPrintable(QStringLiteral("%1 incomplete of %2").arg(nIncomplete).arg(nSent)));
    QCOMPARE(total.value("perSecond").toArray().size(), 2);
    QVERIFY(total.value("intervalMs").toObject().value("max").toDouble() >= total.value("intervalMs").toObject().value("min").toDouble());

    // A 1.5 s run in text mode prints one report at 1.0 s, then a total line for the whole 1.5 s.
    const LyrRunner::Result text = m_Lyr->run({"stream", "LOSSY", "--seconds", "1.5"});
    QCOMPARE(text.nExitCode, 0);
    QVERIFY2(text.out().startsWith(QStringLiteral("1.0 s  complete ")), text.stdOut.constData());
    QVERIFY(text.out().contains(QStringLiteral("\ntotal 1.5 s  complete ")));
}

void LyrAcquisitionTest::interruptionStopsAndClosesTheCamera_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    // On standard output after success, on standard error after a failure.
    QTest::addColumn<QString>("fragment");
    // An interrupted stream still succeeds and prints its totals; an interrupted grab exits with 1
    // and an error.
    QTest::newRow("stream") << QStringList{"stream", kMono} << 0 << "\ntotal ";
    // The folder is added as the last argument.
    QTest::newRow("grab") << QStringList{"grab", kMono, "-n", "100000", "--format", "raw", "-o"} << 1 << "lyr: Interrupted after ";
}

// Ctrl+C: acquisition stops, what was measured or saved is reported, and the camera is closed,
// not left to the lock's end with the process.
void LyrAcquisitionTest::interruptionStopsAndClosesTheCamera()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, fragment);
    QTemporaryDir folder;
    // The folder is only known here, so it is appended after the trailing -o of the grab row.
    const bool bGrab = arguments.first() == QLatin1String("grab");
    if (bGrab)
    {
        arguments.append(folder.path());
    }
    QProcess process;
    // The same environment as the runner, so the process sees the same simulated cameras and kept
    // values.
    process.setProcessEnvironment(m_Lyr->environment());
    process.start(LyrRunner::program(), arguments);
    QVERIFY(process.waitForStarted());
    // Frames arrive: the first report, or the first file.
    if (bGrab)
    {
        // Waits up to 20 s for the first saved file, so the signal arrives during acquisition.
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(folder.path()).entryList(QDir::Files).isEmpty(), 20000);
    }
    else
    {
        // The first per-second report shows that frames are arriving.
        QVERIFY(process.waitForReadyRead(20000));
    }
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    QVERIFY(process.waitForFinished(20000));
    // A normal exit means the program handled SIGINT itself rather than being ended by it.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);
    const QString sPrinted = QString::fromUtf8(exitCode == 0 ? process.readAllStandardOutput() : process.readAllStandardError());
    QVERIFY2(sPrinted.contains(fragment), qPrintable(sPrinted));
    // A new process must open the camera again. Reading 320 shows that the open succeeds and that
    // the width set in init is still kept.
    QCOMPARE(m_Lyr->run({"get", kMono, "Width"}).out(), QStringLiteral("Width=%1\n").arg(kWidth));
}

// Supplies main with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(LyrAcquisitionTest)
#include "LyrAcquisitionTest.moc"
