/*
 * Data-driven Qt tests check which splash image and message shade SplashPicture::choose picks for
 * a vendor and model, and which vendor icon VendorIconMap::findVendor returns for two vendor
 * strings. Each _data slot builds a table, and QtTest runs the matching test slot once per row,
 * fetching the columns by name. An empty expected path means no picture at all. Any other expected
 * path is also loaded as a QPixmap, so a row fails when the chosen path is missing from the
 * compiled resources.
 */
#include "SplashPicture.h"
#include "VendorIconMap.h"

#include <QtTest>

class PicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void splashPicture_data();
    void splashPicture();
    void findVendor_data();
    void findVendor();
};

void PicturesTest::splashPicture_data()
{
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("dark");
    const QString lyra = QStringLiteral(":/LyrViewer/Images/splash_lyra.png");
    const QString vela = QStringLiteral(":/LyrViewer/Images/splash_vela.png");
    const QString orbit = QStringLiteral(":/LyrViewer/Images/splash_orbit.png");
    const QString stripes = QStringLiteral(":/LyrViewer/Images/stripes.png");
    // Both spellings of the maker map to the same family picture, and Vela models with different
    // sub-family letters (U, C) share one picture.
    QTest::newRow("Lyra mono") << "Quorvane" << "Lyra G-507B" << lyra << false;
    QTest::newRow("Lyra colour") << "Quorvane Technologies" << "Lyra G-507C" << lyra << false;
    QTest::newRow("Vela USB") << "Quorvane" << "Vela 1800 U-240c" << vela << false;
    QTest::newRow("Vela CSI-2") << "Quorvane" << "Vela 1800 C-500m" << vela << false;
    // A known maker whose model fits no family gets the stripes fallback with a dark message, even
    // for an empty model. An unknown vendor instead gets an empty path and a light message.
    QTest::newRow("Vela of an unknown sub-family") << "Quorvane" << "Vela 1800 X-1" << stripes << true;
    QTest::newRow("unknown maker model") << "Quorvane" << "Lyra-Prototype" << stripes << true;
    QTest::newRow("maker, model unreadable") << "Quorvane" << "" << stripes << true;
    // Vendor matching is case-sensitive: the upper-case name gets no picture, not the fallback.
    QTest::newRow("maker name is case-sensitive") << "QUORVANE" << "Lyra G-507B" << "" << false;
    QTest::newRow("other vendor") << "Tessaly Optics" << "Orbit GX-20" << orbit << false;
    // For the other vendor, only listed models get a picture; unlisted ones get no fallback.
    QTest::newRow("other vendor, other model") << "Tessaly Optics" << "Comet 1" << "" << false;
    QTest::newRow("unknown vendor") << "Someone Else" << "Orbit GX-20" << "" << false;
    QTest::newRow("no vendor") << "" << "Lyra G-507B" << "" << false;
}

void PicturesTest::splashPicture()
{
    QFETCH(QString, vendor);
    QFETCH(QString, model);
    QFETCH(QString, picture);
    QFETCH(bool, dark);
    const SplashPicture chosen = SplashPicture::choose(vendor, model);
    QCOMPARE(chosen.sPath, picture);
    QCOMPARE(chosen.bDarkMessage, dark);
    if (!picture.isEmpty())
    {
        // QPixmap gives a null pixmap for a resource path that does not exist, which this turns
        // into a failure naming the path.
        QVERIFY2(!QPixmap(picture).isNull(), qPrintable(picture + " is not among the resources"));
    }
}

void PicturesTest::findVendor_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("picture");
    const QString maker = QStringLiteral(":/LyrViewer/Images/stripes_256.png");
    const QString other = QStringLiteral(":/LyrViewer/Images/tessaly_256.png");
    // With an empty second string only the first is searched. A non-empty second string must also
    // contain the key. When the first holds two keys, the second decides which of them counts.
    QTest::newRow("maker alone") << "Quorvane" << "" << maker;
    QTest::newRow("maker in both") << "Quorvane Technologies" << "Quorvane" << maker;
    QTest::newRow("second must hold the key too") << "Quorvane" << "Tessaly Optics" << "";
    QTest::newRow("other vendor") << "Tessaly Optics" << "Tessaly Optics" << other;
    QTest::newRow("first key in key order wins") << "Quorvane and Tessaly" << "" << maker;
    QTest::newRow("second picks the later key") << "Quorvane and Tessaly" << "Tessaly Optics" << other;
    QTest::newRow("no key") << "Someone" << "" << "";
}

void PicturesTest::findVendor()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, picture);
    QCOMPARE(VendorIconMap::findVendor(first, second), picture);
    if (!picture.isEmpty())
    {
        QVERIFY2(!QPixmap(picture).isNull(), qPrintable(picture + " is not among the resources"));
    }
}

QTEST_MAIN(PicturesTest)
#include "PicturesTest.moc"
