/*
 * Tests how the scene handles images whose pixel-format conversion failed. One helper builds a
 * converted image: a filled RGB32 QImage, with its size passed as strings, height first. The other
 * builds a failed image: a null image carrying the error text as its format. Each test presents
 * these in order and checks which message the error text selects and where the message item sits.
 * It also checks that the error survives later failures and is cleared by a successful image or by
 * a new stream, the second present argument.
 */
#include "ImageInfo.h"
#include "ImageScene.h"

#include <QGraphicsPixmapItem>
#include <QTest>

namespace
{
const QString kResolutionMessage =
    "The Resolution you set is not supported by LyrImageTransform.\nPlease change height or width !";
const QString kFormatMessage = "PixelFormat transformation not supported.";

ImageInfo converted(int nWidth, int nHeight)
{
    QImage image(nWidth, nHeight, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return ImageInfo(image, "BayerRG8", QString::number(nHeight), QString::number(nWidth));
}

ImageInfo failed(const QString& sFormat)
{
    return ImageInfo(QImage(), sFormat, "480", "642");
}
} // namespace

class ImageSceneTest : public QObject
{
    Q_OBJECT

private slots:
    void conversionErrorNamesItsCause_data();
    void conversionErrorNamesItsCause();
    void conversionErrorStaysUntilAnImageConverts();
    void newStreamDropsTheMessage();
};

void ImageSceneTest::conversionErrorNamesItsCause_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("message");

    // Any text saying height or width is not supported selects the resolution message. A
    // pixel-format text or a bare code selects the format message.
    QTest::newRow("width") << "Convert Error: fffffffffffffff9 (height or width not supported!)" << kResolutionMessage;
    QTest::newRow("height only") << "Convert Error: fffffffffffffff9 (height not supported)" << kResolutionMessage;
    QTest::newRow("pixel format") << "Convert Error: fffffffffffffff9 (PixelFormat not supported!)" << kFormatMessage;
    QTest::newRow("other code") << "Convert Error: ffffffffffffffea" << kFormatMessage;
}

void ImageSceneTest::conversionErrorNamesItsCause()
{
    QFETCH(QString, format);
    QFETCH(QString, message);

    ImageScene scene;
    // The valid 600x300 image gives the scene a size to place the message against.
    scene.present(converted(600, 300), false);
    scene.present(failed(format), false);

    QVERIFY(scene.hasConversionError());
    QCOMPARE(scene.conversionErrorText(), message);
    // Placed on the previous image, since the failed one has no size.
    const QList<QGraphicsItem*> items = scene.items();
    // Two items: the pixmap item and the one message item.
    QCOMPARE(items.size(), 2);
    for (const QGraphicsItem* item : items)
    {
        if (item != scene.pixmapItem())
        {
            // The expected y of 150 equals half of the earlier image's 300-pixel height.
            QCOMPARE(item->pos(), QPointF(100.0, 150.0));
        }
    }
}

void ImageSceneTest::conversionErrorStaysUntilAnImageConverts()
{
    ImageScene scene;
    scene.present(converted(640, 480), false);
    scene.present(failed("Convert Error: 1 (height or width not supported!)"), false);
    // On its own, this bare code would select the format message. The resolution message from the
    // first failure still stays.
    scene.present(failed("Convert Error: 2"), false);
    QCOMPARE(scene.conversionErrorText(), kResolutionMessage);
    // Whatever came with the error is displayed all the same.
    QVERIFY(scene.pixmapItem()->pixmap().isNull());

    scene.present(converted(640, 480), false);
    QVERIFY(!scene.hasConversionError());
    QCOMPARE(scene.conversionErrorText(), QString());
    // After a successful conversion only the pixmap item remains, and the scene rect matches the
    // new 640x480 image.
    QCOMPARE(scene.items().size(), 1);
    QCOMPARE(scene.pixmapItem()->pixmap().size(), QSize(640, 480));
    QCOMPARE(scene.sceneRect(), QRectF(0, 0, 640, 480));
}

void ImageSceneTest::newStreamDropsTheMessage()
{
    ImageScene scene;
    // A failure raises the error even with no earlier image in the scene.
    scene.present(failed("Convert Error: 3"), false);
    QVERIFY(scene.hasConversionError());

    // With true the error clears, and the pixmap item is the scene's only item.
    scene.present(converted(320, 240), true);
    QVERIFY(!scene.hasConversionError());
    QCOMPARE(scene.items(), QList<QGraphicsItem*>{scene.pixmapItem()});
}

QTEST_MAIN(ImageSceneTest)
#include "ImageSceneTest.moc"
