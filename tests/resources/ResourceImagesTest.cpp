/*
 * Checks the bundled pictures in both directions. Every file in the two resource folders must be
 * listed in expectedPictures with its pixel size, load at that size and not be one flat colour.
 * Every resource path that ResourceReferenceScanner finds in the source tree must load as an
 * image. The scan runs once in initTestCase, and its result feeds both the unreadable-source check
 * and the rows of the reference check. The data functions make one row per path, so each picture
 * passes or fails under its own name.
 */
#include "ResourceReferenceScanner.h"

#include <QDir>
#include <QImage>
#include <QSet>
#include <QtTest>

// The pictures the program and its plug-in carry, each at the pixel size it is drawn at (icons at
// twice the size they are shown at), and every picture that the sources name.
class ResourceImagesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everySourceIsRead();
    void everyPictureLoadsAtItsSize_data();
    void everyPictureLoadsAtItsSize();
    void everyPictureTheSourcesNameLoads_data();
    void everyPictureTheSourcesNameLoads();

private:
    // Filled by initTestCase before any test runs.
    ResourceReferenceScanner::Result m_Scan;
};

namespace
{
// Prefixes without colon, as the scanner expects; the same strings with ":/" in front name the
// compiled-in folders to list.
const QStringList sResourceFolders = {QStringLiteral("LyrViewer/Images"), QStringLiteral("OrstaViewer/Images")};

// Each picture path mapped to the size it must load at; a path missing here gets an invalid QSize
// from value() in the data function.
QMap<QString, QSize> expectedPictures()
{
    const QSize toolBar(48, 48);
    const QSize logCategory(32, 32);
    const QSize histogramButton(64, 64);
    const QSize logo(256, 256);
    const QSize splash(480, 300);
    QMap<QString, QSize> pictures;
    for (const char* name :
         {"ImageSeriesSaveSettings", "ImageSeriesStart", "actionCommand", "camera", "cascade", "close", "delete",
          "directaccess", "execute", "fittowin", "forceIp", "histogram", "leftrotate", "loadsettings", "lock",
          "logger", "network", "open_eventviewer", "option", "play", "refresh", "resetposition", "rightrotate",
          "save", "savesettings", "stop", "tile", "zoom_default", "zoom_in", "zoom_out"})
        pictures.insert(QStringLiteral(":/LyrViewer/Images/%1.png").arg(QLatin1String(name)), toolBar);
    for (const char* name : {"okay", "warning", "error", "info"})
        pictures.insert(QStringLiteral(":/LyrViewer/Images/%1.png").arg(QLatin1String(name)), logCategory);
    for (const char* name : {"print", "pdf"})
        pictures.insert(QStringLiteral(":/LyrViewer/Images/%1.png").arg(QLatin1String(name)), histogramButton);
    for (const char* name : {"splash_lyra", "splash_vela", "splash_orbit"})
        pictures.insert(QStringLiteral(":/LyrViewer/Images/%1.png").arg(QLatin1String(name)), splash);
    pictures.insert(QStringLiteral(":/LyrViewer/Images/stripes.png"), QSize(128, 128));
    pictures.insert(QStringLiteral(":/LyrViewer/Images/stripes_256.png"), logo);
    pictures.insert(QStringLiteral(":/LyrViewer/Images/tessaly_256.png"), logo);
    pictures.insert(QStringLiteral(":/LyrViewer/Images/refresh_splash.png"), QSize(300, 120));
    for (const char* name : {"triggering_edge_256", "triggering_level_256", "triggering_bulk_256"})
        pictures.insert(QStringLiteral(":/OrstaViewer/Images/%1.png").arg(QLatin1String(name)), logo);
    return pictures;
}

// A picture whose drawing failed comes out as one flat colour of the right size.
bool hasDrawing(const QImage& image)
{
    // ARGB32 lets each row be read as QRgb whatever the file's own format; the first pixel is the
    // reference, so any pixel that differs counts as a drawing.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb first = argb.pixel(0, 0);
    for (int y = 0; y < argb.height(); ++y)
    {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
        {
            if (row[x] != first)
                return true;
        }
    }
    // Reached only when every pixel equals the first, as in a 1x1 picture.
    return false;
}
} // namespace

void ResourceImagesTest::initTestCase()
{
    // LYR_SOURCE_DIR is a macro holding the source root as a string literal.
    m_Scan = ResourceReferenceScanner(sResourceFolders).scan(QStringLiteral(LYR_SOURCE_DIR));
}

void ResourceImagesTest::everySourceIsRead()
{
    // An unreadable source means its pictures went unchecked, so this fails and names those files.
    QVERIFY2(m_Scan.unreadable.isEmpty(), qPrintable("cannot read " + m_Scan.unreadable.join(QStringLiteral(", "))));
}

void ResourceImagesTest::everyPictureLoadsAtItsSize_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");

    const QMap<QString, QSize> expected = expectedPictures();
    // The set merges listed paths with those found in the resources, so a picture that is both
    // listed and present gets one row.
    QSet<QString> paths(expected.keyBegin(), expected.keyEnd());
    // Whatever the resource sets hold beyond the list gets a row too, and fails for want of a size.
    for (const QString& folder : sResourceFolders)
    {
        const QDir resources(QStringLiteral(":/") + folder);
        for (const QString& name : resources.entryList(QDir::Files))
            paths.insert(resources.filePath(name));
    }
    // Sorted so the rows come in a stable order.
    QStringList sorted = paths.values();
    sorted.sort();
    for (const QString& path : sorted)
        QTest::newRow(qPrintable(path)) << path << expected.value(path);
}

void ResourceImagesTest::everyPictureLoadsAtItsSize()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);

    // Checked first, so an unlisted picture fails with this message rather than a size mismatch.
    QVERIFY2(size.isValid(), qPrintable(path + " is in the resources but has no expected size here"));
    // A listed path absent from the resources gives a null image and fails on the next check.
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path + " does not load"));
    QCOMPARE(image.size(), size);
    QVERIFY2(hasDrawing(image), qPrintable(path + " is a single flat colour"));
}

void ResourceImagesTest::everyPictureTheSourcesNameLoads_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("namedAt");

    // The second column is the first place that names the path, used in the failure message.
    for (auto it = m_Scan.references.cbegin(); it != m_Scan.references.cend(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key() << it.value();
}

void ResourceImagesTest::everyPictureTheSourcesNameLoads()
{
    QFETCH(QString, path);
    QFETCH(QString, namedAt);

    QVERIFY2(!QImage(path).isNull(), qPrintable(namedAt + " uses " + path + ", which is not among the pictures"));
}

QTEST_GUILESS_MAIN(ResourceImagesTest)
#include "ResourceImagesTest.moc"
