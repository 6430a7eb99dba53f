/*
 * Checks that Ovq::LyrImageTransform returns LyrErrorBadParameter for images it cannot use: a null
 * image, and a 16-bit RGB image that, as the row's name says, has no destination description.
 */
#include "OvqImageTransform.h"

#include <QtTest>

class OvqImageTransformTest : public QObject
{
    Q_OBJECT

private slots:
    void refusesUnusableImages_data();
    void refusesUnusableImages();
};

void OvqImageTransformTest::refusesUnusableImages_data()
{
    QTest::addColumn<QImage>("image");

    QTest::newRow("null image") << QImage();
    QTest::newRow("16-bit image has no destination description") << QImage(4, 2, QImage::Format_RGB16);
}

void OvqImageTransformTest::refusesUnusableImages()
{
    QFETCH(QImage, image);

    // The 8 bytes hold 4 by 2 Mono8 pixels at one byte each, so a short destination cannot be why
    // the call is refused.
    unsigned char data[8] = {};
    QCOMPARE(Ovq::LyrImageTransform(image, data, 4, 2, LyrPixelFormatMono8), static_cast<int>(LyrErrorBadParameter));
}

QTEST_GUILESS_MAIN(OvqImageTransformTest)
#include "OvqImageTransformTest.moc"
