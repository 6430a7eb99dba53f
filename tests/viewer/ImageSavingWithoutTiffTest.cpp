/*
 * Tests the viewer when the TIFF library cannot be loaded. The test names a library file that is
 * not there before the system starts, then opens a viewer window on a simulated camera. It checks
 * three things: the 16-bit TIFF action is disabled, the logging child states the reason exactly
 * once, and the save-options format list offers ".tif" only when Qt's own writer supports it.
 * initTestCase must run first, because the library name has to be in the environment before
 * Startup.
 */
#include "MdiChild.h"
#include "MinimumSplashTime.h"
#include "OpenViewerWindows.h"
#include "SimulatedCameras.h"
#include "ViewerWindow.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QImageWriter>
#include <QPointer>
#include <QSettings>
#include <QTest>
#include <QTextEdit>

// The program without libtiff: the loader is pointed at a library that does not exist.
class ImageSavingWithoutTiffTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowOffersNoSixteenBitTiffAndSaysWhyOnce();

private:
    // Holds the splash time at zero while the test object lives, then restores the earlier value.
    const MinimumSplashTime m_NoSplashWait{0};
};

void ImageSavingWithoutTiffTest::initTestCase()
{
    // The expected log line quotes this same name, so the two must change together.
    qputenv("LYR_TIFF_LIBRARY", "libtiff-missing.so.9");
    // Clears stored viewer settings so the window starts from its defaults.
    QSettings("Quorvane", "Lyr Viewer").clear();
    QCOMPARE(LyrApi::LyrSystem::GetInstance().Startup(), LyrErrorSuccess);
}

void ImageSavingWithoutTiffTest::cleanupTestCase()
{
    LyrApi::LyrSystem::GetInstance().Shutdown();
}

void ImageSavingWithoutTiffTest::windowOffersNoSixteenBitTiffAndSaysWhyOnce()
{
    LyrApi::CameraPtr camera = SimulatedCameras::byModel("Lyra G-507B");
    QPointer<ViewerWindow> window = openViewerWindow(camera, "Lyra G-507B");
    QVERIFY(window->getCamOpenStatus());

    QAction* allow = window->findChild<QAction*>("ActionAllow16BitTiffSaving");
    QVERIFY(!allow->isEnabled());
    QString sLog;
    for (MdiChild* child : window->findChildren<MdiChild*>())
    {
        if (child->getName() == "Logging")
        {
            sLog = child->findChild<QTextEdit*>("m_Logger")->toPlainText();
        }
    }
    // The count must be exactly one, so the reason may not appear twice in the log.
    QCOMPARE(sLog.count("16-bit TIFF saving is not offered: none of libtiff-missing.so.9 could be loaded"), 1);

    // Without a TIFF plug-in of Qt's, a series has no ".tif" to offer either.
    window->findChild<QAction*>("ActionSaveOptions")->trigger();
    auto* dialog = window->findChild<QDialog*>("SavingOptionsDialog");
    auto* formats = dialog->findChild<QComboBox*>("ImageFormat_ComboBox");
    // Passes both ways: ".tif" must be listed exactly when QImageWriter reports "tif", and must be
    // absent otherwise.
    QCOMPARE(formats->findText(".tif") >= 0, QImageWriter::supportedImageFormats().contains("tif"));
    QVERIFY(formats->findText(".png") >= 0);
    // ".bin" must remain the last entry whatever else is offered.
    QCOMPARE(formats->itemText(formats->count() - 1), QString(".bin"));
    dialog->reject();
    delete window;
}

QTEST_MAIN(ImageSavingWithoutTiffTest)
#include "ImageSavingWithoutTiffTest.moc"
