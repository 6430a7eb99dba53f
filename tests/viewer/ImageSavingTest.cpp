/*
 * Runs viewer windows on simulated cameras and checks how they save images: numbered series in
 * every offered format, raw frames, the grey or colour choice per window, destinations that cannot
 * be written, cancelling, closing the window mid-series, and single saves through the file dialog.
 * open() sets each camera to a 64×64 picture in manual frame mode, so step() decides when each
 * frame arrives and waits until the window's frame counter shows it. cleanup() deletes the windows
 * and releases the cameras that open() gathered, turns manual frame mode off again and clears the
 * stored settings, while init() gives every test a fresh temporary folder. Message boxes and file
 * dialogs that would block are collected or answered by ModalDialogs handlers.
 */
#include "FileDialogInput.h"
#include "MdiChild.h"
#include "MinimumSplashTime.h"
#include "ModalDialogs.h"
#include "OpenViewerWindows.h"
#include "SimulatedCameras.h"
#include "ViewerWindow.h"

#include <LyrApi/Simulation.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <tiffio.h>

namespace
{
// Model names looked up with SimulatedCameras::byModel(); the tests pair the first with grey pixel
// formats and the second with colour and Bayer ones.
const char* const kMonoCamera = "Lyra G-507B";
const char* const kColourCamera = "Lyra G-507C";

QAction* action(const ViewerWindow& window, const char* sName)
{
    return window.findChild<QAction*>(sName);
}

// Plain text of the window's child named Logging, or an empty string when no child has that name;
// tests search it for reports and errors.
QString logText(const ViewerWindow& window)
{
    for (MdiChild* child : window.findChildren<MdiChild*>())
    {
        if (child->getName() == "Logging")
        {
            return child->findChild<QTextEdit*>("m_Logger")->toPlainText();
        }
    }
    return QString();
}

using SimulatedCameras::setFeature;

// Image of the first pixmap item in the window's graphics scene, which is the picture on display,
// or a null QImage when the scene holds none.
QImage imageShown(const ViewerWindow& window)
{
    for (QGraphicsItem* item : window.findChild<QGraphicsView*>()->scene()->items())
    {
        if (auto* pixmapItem = qgraphicsitem_cast<QGraphicsPixmapItem*>(item))
        {
            return pixmapItem->pixmap().toImage();
        }
    }
    return QImage();
}

QStringList filesIn(const QString& sDirectory)
{
    QStringList files = QDir(sDirectory).entryList(QDir::Files, QDir::Name);
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return files;
}

// Header values of a TIFF file; all of them stay zero when the file cannot be opened.
struct TiffFacts
{
    quint32 width = 0;
    quint32 height = 0;
    quint16 bits = 0;
    quint16 samples = 0;
};

TiffFacts readTiff(const QString& sFileName)
{
    TiffFacts facts;
    TIFF* tif = TIFFOpen(QFile::encodeName(sFileName).constData(), "r");
    if (tif != nullptr)
    {
        TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &facts.width);
        TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &facts.height);
        // The defaulted reads give the TIFF default value when a file lacks these tags, so the
        // check still has a value to compare.
        TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &facts.bits);
        TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &facts.samples);
        TIFFClose(tif);
    }
    return facts;
}
} // namespace

class ImageSavingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void seriesSavesEveryFormat_data();
    void seriesSavesEveryFormat();
    void rawSeriesHoldsTheFramesBytes();
    void seriesWhileStreamingLosesNoPromisedFile();
    void greyOrColourIsDecidedPerWindow();
    void unwritableDestinationWritesNothing();
    void writabilityCheckLeavesUsersFilesAlone();
    void cancellingEndsSeriesCleanly();
    void closingWindowEndsSeriesCleanly();
    void twoSeriesWhileStreamingGiveTwoSets();
    void firstFailedFileStopsSeriesWithCount();
    void saveImageAs_data();
    void saveImageAs();
    void overwriteQuestionNamesTheRealFile_data();
    void overwriteQuestionNamesTheRealFile();
    void tiffBeforeAnyDeepFrameWritesNoFile();
    void seriesOptionsFollowTheCameraNotItsAddress();

private:
    ViewerWindow* open(const char* sModel, const char* sPixelFormat);
    // Sets up and accepts the series options of the window.
    void setUpSeries(ViewerWindow& window, const QString& sFormat, int nCount, const QString& sName = "LyrImage");
    void step(ViewerWindow& window, unsigned int nFrames);

    const MinimumSplashTime m_NoSplashWait{0};
    std::unique_ptr<QTemporaryDir> m_Dir;
    // QPointer, so windows that a test has already closed or deleted are null here and the delete
    // in cleanup() does nothing.
    QList<QPointer<ViewerWindow> > m_Windows;
    QList<LyrApi::CameraPtr> m_Cameras;
};

void ImageSavingTest::initTestCase()
{
    // Stored settings are wiped before the first test, so options kept by an earlier run cannot
    // preset the dialogs.
    QSettings("Quorvane", "Lyr Viewer").clear();
    // The camera system has to be started before any simulated camera can be found.
    QCOMPARE(LyrApi::LyrSystem::GetInstance().Startup(), LyrErrorSuccess);
}

void ImageSavingTest::cleanupTestCase()
{
    LyrApi::LyrSystem::GetInstance().Shutdown();
}

void ImageSavingTest::init()
{
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
}

void ImageSavingTest::cleanup()
{
    for (const QPointer<ViewerWindow>& window : qAsConst(m_Windows))
    {
        delete window;
    }
    m_Windows.clear();
    for (const LyrApi::CameraPtr& camera : qAsConst(m_Cameras))
    {
        // Each camera goes back to free-running, so no later test inherits manual frame mode.
        LyrApi::Simulation::SetManualFrameMode(SimulatedCameras::idOf(camera).c_str(), false);
    }
    m_Cameras.clear();
    QSettings("Quorvane", "Lyr Viewer").clear();
}

ViewerWindow* ImageSavingTest::open(const char* sModel, const char* sPixelFormat)
{
    LyrApi::CameraPtr camera = SimulatedCameras::byModel(sModel);
    if (!camera)
    {
        // Null when no simulated camera has this model; every caller checks the result with
        // QVERIFY.
        return nullptr;
    }
    ViewerWindow* window = openViewerWindow(camera, sModel);
    // Recorded before the checks below, so cleanup() still releases the window and camera when
    // setup fails.
    m_Windows.append(window);
    m_Cameras.append(camera);
    // Any failure to open the camera or to set pixel format, a 64×64 size or manual frame mode
    // yields null.
    if (!window->getCamOpenStatus() || setFeature(camera, "PixelFormat", sPixelFormat) != LyrErrorSuccess
        || setFeature(camera, "Width", 64) != LyrErrorSuccess || setFeature(camera, "Height", 64) != LyrErrorSuccess
        || LyrApi::Simulation::SetManualFrameMode(SimulatedCameras::idOf(camera).c_str(), true) != LyrErrorSuccess)
    {
        return nullptr;
    }
    return window;
}

void ImageSavingTest::setUpSeries(ViewerWindow& window, const QString& sFormat, int nCount, const QString& sName)
{
    // The action shows the options dialog without blocking, so it can be filled in directly and
    // then checked for visibility.
    action(window, "ActionSaveOptions")->trigger();
    auto* dialog = window.findChild<QDialog*>("SavingOptionsDialog");
    QVERIFY(dialog != nullptr && dialog->isVisible());
    dialog->findChild<QLineEdit*>("ImageDestination_Edit")->setText(m_Dir->path());
    dialog->findChild<QLineEdit*>("ImageName_Edit")->setText(sName);
    auto* formats = dialog->findChild<QComboBox*>("ImageFormat_ComboBox");
    const int nFormat = formats->findText(sFormat);
    // Fails with the format text as message when the combo box offers no such entry.
    QVERIFY2(nFormat >= 0, qPrintable(sFormat));
    formats->setCurrentIndex(nFormat);
    dialog->findChild<QSpinBox*>("NumberOfFrames_SpinBox")->setValue(nCount);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    QVERIFY(!dialog->isVisible());
    // Saving a series is offered only when at least one frame is asked for.
    QCOMPARE(action(window, "ActionSaveImages")->isEnabled(), nCount >= 1);
}

// One frame at a time, each waited for until it is shown, so that none is dropped on the way.
void ImageSavingTest::step(ViewerWindow& window, unsigned int nFrames)
{
    const QString sCameraId = QString::fromStdString(SimulatedCameras::idOf(window.getCameraPtr()));
    auto* frames = window.findChild<QLabel*>("m_FramesLabel");
    for (unsigned int i = 0; i < nFrames; ++i)
    {
        const QString sBefore = frames->text();
        // Each step releases exactly one frame from the simulated camera.
        QCOMPARE(LyrApi::Simulation::StepFrames(sCameraId.toStdString().c_str(), 1), LyrErrorSuccess);
        // A change of the frame counter label is the sign that this frame has been shown.
        QTRY_VERIFY(frames->text() != sBefore);
        QTest::qWait(60);
    }
}

void ImageSavingTest::seriesSavesEveryFormat_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("pixelFormat");
    QTest::addColumn<bool>("allow16Bit");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("depth");

    // depth is what each file must read as: 8 for grey palette images, 32 for colour ones, 16 for
    // TIFFs read back through libtiff, and 0 for raw files that are checked by size only.
    QTest::newRow("grey png") << kMonoCamera << "Mono8" << false << ".png" << "LyrImage"
                              << QStringList{"LyrImage_1.png", "LyrImage_2.png", "LyrImage_3.png"} << 8;
    // A base name that ends in _ must still get only one _ before the number.
    QTest::newRow("colour bmp, name ending in _") << kColourCamera << "RGB8" << false << ".bmp" << "shot_"
                                                   << QStringList{"shot_1.bmp", "shot_2.bmp"} << 32;
    // Mono12 frames saved as PNG come out as 8-bit grey images.
    QTest::newRow("one image") << kMonoCamera << "Mono12" << false << ".png" << "one" << QStringList{"one_1.png"} << 8;
    QTest::newRow("16-bit TIFF from Mono12") << kMonoCamera << "Mono12" << true << ".tif" << "deep"
                                             << QStringList{"deep_1.tif", "deep_2.tif"} << 16;
    QTest::newRow("16-bit TIFF from packed Bayer") << kColourCamera << "BayerRG12p" << true << ".tif" << "bayer"
                                                   << QStringList{"bayer_1.tif", "bayer_2.tif"} << 16;
    // Raw files are numbered without an underscore and hold two bytes per Mono12 pixel: 64 × 64 ×
    // 2 = 8192 bytes each.
    QTest::newRow("raw frames") << kMonoCamera << "Mono12" << false << ".bin" << "raw"
                                << QStringList{"raw1.bin", "raw2.bin", "raw3.bin", "raw4.bin", "raw5.bin"} << 0;
}

// A series starts acquisition, writes its numbered files, shows progress in a window-modal dialog
// of the viewer, and stops acquisition after the last file.
void ImageSavingTest::seriesSavesEveryFormat()
{
    QFETCH(QString, model);
    QFETCH(QString, pixelFormat);
    QFETCH(bool, allow16Bit);
    QFETCH(QString, format);
    QFETCH(QString, baseName);
    QFETCH(QStringList, files);
    QFETCH(int, depth);

    ViewerWindow* window = open(qPrintable(model), qPrintable(pixelFormat));
    QVERIFY(window != nullptr);
    if (allow16Bit)
    {
        // 16-bit TIFF saving must be offered for these pixel formats before it is switched on.
        QVERIFY(action(*window, "ActionAllow16BitTiffSaving")->isEnabled());
        action(*window, "ActionAllow16BitTiffSaving")->trigger();
    }
    setUpSeries(*window, format, files.size(), baseName);

    QAction* freerun = action(*window, "ActionFreerun");
    // Starting a series switches freerun on and locks it until the series has ended.
    action(*window, "ActionSaveImages")->trigger();
    QVERIFY(freerun->isChecked());
    QVERIFY(!freerun->isEnabled());
    // Held in a QPointer, because the progress dialog is deleted when the series finishes.
    QPointer<QProgressDialog> progress = window->findChild<QProgressDialog*>();
    QVERIFY(progress != nullptr);
    QCOMPARE(progress->parentWidget(), window);
    QCOMPARE(progress->windowModality(), Qt::WindowModal);
    QVERIFY(progress->findChild<QWidget*>("saveImagesProgress") != nullptr);

    step(*window, static_cast<unsigned int>(files.size()));
    // The deletion of the progress dialog marks the end of the series; freerun must then be off
    // and usable again.
    QTRY_VERIFY(progress.isNull());
    QVERIFY(!freerun->isChecked());
    QVERIFY(freerun->isEnabled());
    QVERIFY(action(*window, "ActionSaveImages")->isEnabled());
    QCOMPARE(filesIn(m_Dir->path()), files);

    for (const QString& sName : files)
    {
        const QString sPath = m_Dir->filePath(sName);
        if (depth == 16)
        {
            const TiffFacts tiff = readTiff(sPath);
            QCOMPARE(tiff.width, 64u);
            QCOMPARE(tiff.height, 64u);
            QCOMPARE(tiff.bits, quint16(16));
            // Bayer frames must come out with three samples per pixel, mono ones with one.
            QCOMPARE(tiff.samples, quint16(pixelFormat.startsWith("Bayer") ? 3 : 1));
        }
        else if (depth != 0)
        {
            const QImage image(sPath);
            QCOMPARE(image.size(), QSize(64, 64));
            QCOMPARE(image.depth(), depth);
            // 8-bit files must be grey and 32-bit files must not be.
            QCOMPARE(image.isGrayscale(), depth == 8);
        }
        else
        {
            QCOMPARE(QFileInfo(sPath).size(), 64 * 64 * 2);
        }
    }
    // The whole log is printed when it mentions an error.
    QVERIFY2(!logText(*window).contains("error"), qPrintable(logText(*window)));
}

// Each raw file holds exactly the bytes of one frame: with Mono8 the picture shown after each
// step is that frame, one grey value per byte.
void ImageSavingTest::rawSeriesHoldsTheFramesBytes()
{
    ViewerWindow* window = open(kMonoCamera, "Mono8");
    QVERIFY(window != nullptr);
    setUpSeries(*window, ".bin", 2, "raw");
    action(*window, "ActionSaveImages")->trigger();

    QList<QImage> shown;
    for (int i = 0; i < 2; ++i)
    {
        step(*window, 1);
        // Waits for this frame's file before taking the shown picture, so file and picture belong
        // to the same frame.
        QTRY_COMPARE(filesIn(m_Dir->path()).size(), i + 1);
        shown.append(imageShown(*window));
    }
    QTRY_VERIFY(!action(*window, "ActionFreerun")->isChecked());
    for (int i = 0; i < 2; ++i)
    {
        QFile file(m_Dir->filePath(QString("raw%1.bin").arg(i + 1)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QCOMPARE(bytes.size(), 64 * 64);
        QCOMPARE(shown.at(i).size(), QSize(64, 64));
        for (int n = 0; n < bytes.size(); ++n)
        {
            // Byte n is the pixel at column n % 64 and row n / 64, and a grey pixel's red value
            // equals its grey value; byte 130, for example, is pixel (2, 2).
            QCOMPARE(static_cast<uchar>(bytes.at(n)), static_cast<uchar>(qRed(shown.at(i).pixel(n % 64, n / 64))));
        }
    }
}

void ImageSavingTest::seriesWhileStreamingLosesNoPromisedFile()
{
    ViewerWindow* window = open(kMonoCamera, "Mono8");
    QVERIFY(window != nullptr);
    // Free-running here, so frames arrive as fast as the camera sends them rather than one step at
    // a time.
    QCOMPARE(LyrApi::Simulation::SetManualFrameMode(SimulatedCameras::idOf(window->getCameraPtr()).c_str(), false),
             LyrErrorSuccess);
    setUpSeries(*window, ".bmp", 20, "stream");
    action(*window, "ActionSaveImages")->trigger();
    // The series ends on its own after 20 files; up to 30 seconds are allowed for it.
    QTRY_VERIFY_WITH_TIMEOUT(!action(*window, "ActionFreerun")->isChecked(), 30000);

    QStringList expected;
    for (int i = 1; i <= 20; ++i)
    {
        expected.append(QString("stream_%1.bmp").arg(i));
    }
    // All 20 numbered files must exist, none skipped while frames kept coming.
    QCOMPARE(filesIn(m_Dir->path()), expected);
    for (const QString& sName : expected)
    {
        QCOMPARE(QImage(m_Dir->filePath(sName)).size(), QSize(64, 64));
    }
}

// Two windows save at once, one from a grey camera, one from a colour camera: each keeps its own
// choice of grey palette or colour files.
void ImageSavingTest::greyOrColourIsDecidedPerWindow()
{
    ViewerWindow* grey = open(kMonoCamera, "Mono8");
    ViewerWindow* colour = open(kColourCamera, "RGB8");
    QVERIFY(grey != nullptr && colour != nullptr);
    setUpSeries(*grey, ".png", 3, "grey");
    setUpSeries(*colour, ".png", 3, "colour");
    // The steps alternate between the two windows, so both series run at the same time.
    action(*grey, "ActionSaveImages")->trigger();
    step(*grey, 1);
    action(*colour, "ActionSaveImages")->trigger();
    step(*colour, 1);
    step(*grey, 2);
    step(*colour, 2);
    QTRY_VERIFY(!action(*grey, "ActionFreerun")->isChecked() && !action(*colour, "ActionFreerun")->isChecked());

    for (int i = 1; i <= 3; ++i)
    {
        const QImage greyImage(m_Dir->filePath(QString("grey_%1.png").arg(i)));
        QCOMPARE(greyImage.depth(), 8);
        QVERIFY(greyImage.isGrayscale());
        const QImage colourImage(m_Dir->filePath(QString("colour_%1.png").arg(i)));
        QCOMPARE(colourImage.depth(), 32);
    }
}

void ImageSavingTest::unwritableDestinationWritesNothing()
{
    ViewerWindow* window = open(kMonoCamera, "Mono8");
    QVERIFY(window != nullptr);
    // A folder below a plain file cannot be made or written, even by root.
    QFile plain(m_Dir->filePath("plain"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    // A valid series is set up first so that saving is enabled; its destination is then changed to
    // the folder below the plain file.
    setUpSeries(*window, ".png", 2);
    auto* dialog = window->findChild<QDialog*>("SavingOptionsDialog");
    action(*window, "ActionSaveOptions")->trigger();
    dialog->findChild<QLineEdit*>("ImageDestination_Edit")->setText(m_Dir->filePath("plain/images"));
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();

    // Collects the message boxes shown from here on instead of letting them block.
    ModalDialogs dialogs;
    action(*window, "ActionSaveImages")->trigger();
    QCOMPARE(dialogs.messages(), QStringList{"<Save Image Options> No permission to write to destination path. "
                                             "Please select another one! "});
    // A rejected destination disables saving and starts neither acquisition nor a progress dialog.
    QVERIFY(!action(*window, "ActionSaveImages")->isEnabled());
    QVERIFY(!action(*window, "ActionFreerun")->isChecked());
    QVERIFY(window->findChild<QProgressDialog*>() == nullptr);
    // Nothing new is created, not even the folders named in the destination.
    QCOMPARE(filesIn(m_Dir->path()), QStringList{"plain"});
}

void ImageSavingTest::writabilityCheckLeavesUsersFilesAlone()
{
    // A file of the user's in the destination folder must keep its content and stay beside the one
    // saved image.
    QFile users(m_Dir->filePath("fileTmp.dat"));
    QVERIFY(users.open(QIODevice::WriteOnly));
    users.write("the user's own data");
    users.close();

    ViewerWindow* window = open(kMonoCamera, "Mono8");
    QVERIFY(window != nullptr);
    setUpSeries(*window, ".png", 1);
    action(*window, "ActionSaveImages")->trigger();
    step(*window, 1);
    QTRY_VERIFY(!action(*window, "ActionFreerun")->isChecked());

    QVERIFY(users.open(QIODevice::ReadOnly));
    QCOMPARE(users.readAll(), QByteArray("the user's own data"));
    QCOMPARE(filesIn(m_Dir->path()), (QStringList{"fileTmp.dat", "LyrImage_1.png"}));
}

void ImageSavingTest::cancellingEndsSeriesCleanly()
{
    ViewerWindow* window = open(kMonoCamera, "Mono8");
    QVERIFY(window != nullptr);
    setUpSeries(*window, ".png", 100);
    action(*window, "ActionSaveImages")->trigger();
    step(*window, 3);
    QPointer<QProgressDialog> progress = window->findChild<QProgressDialog*>();
    QVERIFY(progress != nullptr);
    // Waits until the progress dialog counts three files before cancelling.
    QTRY_COMPARE(progress->value(), 3);

    // The first push button found in the progress dialog is taken as its cancel button.
    progress->findChild<QPushButton*>()->click();
    QTRY_VERIFY(progress.isNull());
    QVERIFY(!action(*window, "ActionFreerun")->isChecked());
    QVERIFY(action(*window, "ActionFreerun")->isEnabled());
    QVERIFY(action(*window, "ActionSaveImages")->isEnabled());
    // The log must report how many of the asked-for files were written before the cancel.
    QVERIFY2(logText(*window).contains("Image series cancelled: 3 of 100 written"), qPrintable(logText(*window)));
    const QStringList files = filesIn(m_Dir->path());
    QCOMPARE(files, (QStringList{"LyrImage_1.png", "LyrImage_2.png", "LyrImage_3.png"}));
    for (const QString& sName : files)
    {
        QCOMPARE(QImage(m_Dir->filePath(sName)).size(), QSize(64, 64));
    }
}

void ImageSavingTest::closingWindowEndsSeriesCleanly()
{
    QPointer<ViewerWindow> window = open(kMonoCamera, "Mono8");
    QVERIFY(window != nullptr);
    setUpSeries(*window, ".bmp", 100);
    action(*window, "ActionSaveImages")->trigger();
    step(*window, 2);
    QPointer<QProgressDialog> progress = window->findChild<QProgressDialog*>();
    QVERIFY(progress != nullptr);

    // Closing mid-series must delete both the window and its progress dialog and leave only
    // complete images behind.
    window->close();
    QTRY_VERIFY(window.isNull());
    QVERIFY(progress.isNull());
    const QStringList files = filesIn(m_Dir->path());
    // How many files get written depends on timing, so only that each one is complete is checked.
    QVERIFY(!files.isEmpty());
    for (const QString& sName : files)
    {
        QCOMPARE(QImage(m_Dir->filePath(sName)).size(), QSize(64, 64));
    }
    // The camera is free for the next window.
    LyrApi::LyrAccessModeType permitted = LyrApi::LyrAccessModeNone;
    QCOMPARE(m_Cameras.first()->GetPermittedAccess(permitted), LyrErrorSuccess);
    // Full access still being permitted shows that the closed window released the camera.
    QVERIFY((permitted & LyrApi::LyrAccessModeFull) != 0);
}

// The same options twice while the camera streams: two complete sets, the second under a name
// none of whose files existed, and the stream goes on after each series.
void ImageSavingTest::twoSeriesWhileStreamingGiveTwoSets()
{
    ViewerWindow* window = open(kMonoCamera, "Mono8");
    QVERIFY(window != nullptr);
    setUpSeries(*window, ".png", 3);
    QAction* freerun = action(*window, "ActionFreerun");
    // Freerun started by the user must stay on after each series ends.
    freerun->trigger();
    QVERIFY(freerun->isChecked());
    step(*window, 1);

    QStringList expected;
    // The second run must fall back to LyrImage_New, because LyrImage_1.png to LyrImage_3.png
    // already exist.
    for (const QString& sName : {QStringLiteral("LyrImage"), QStringLiteral("LyrImage_New")})
    {
        QVERIFY(action(*window, "ActionSaveImages")->isEnabled());
        action(*window, "ActionSaveImages")->trigger();
        QPointer<QProgressDialog> progress = window->findChild<QProgressDialog*>();
        QVERIFY(progress != nullptr);
        step(*window, 3);
        QTRY_VERIFY(progress.isNull());
        QVERIFY(freerun->isChecked());
        QVERIFY(freerun->isEnabled());
        for (int i = 1; i <= 3; ++i)
        {
            expected.append(QString("%1_%2.png").arg(sName).arg(i));
        }
        QCOMPARE(filesIn(m_Dir->path()), expected);
    }
    for (const QString& sName : expected)
    {
        QCOMPARE(QImage(m_Dir->filePath(sName)).size(), QSize(64, 64));
    }
    QVERIFY2(logText(*window).contains("Image series complete: 3 of 3 written"), qPrintable(logText(*window)));
}

// The folder goes away after two files: the series stops at the third and says how many it wrote.
void ImageSavingTest::firstFailedFileStopsSeriesWithCount()
{
    ViewerWindow* window = open(kMonoCamera, "Mono8");
    QVERIFY(window != nullptr);
    setUpSeries(*window, ".bmp", 5);
    action(*window, "ActionSaveImages")->trigger();
    step(*window, 2);
    QTRY_COMPARE(filesIn(m_Dir->path()).size(), 2);
    const QString sMoved = m_Dir->path() + "-moved";
    // Renaming the folder away makes the third write fail with ENOENT.
    QVERIFY(QDir().rename(m_Dir->path(), sMoved));

    ModalDialogs dialogs;
    step(*window, 1);
    QTRY_VERIFY(window->findChild<QProgressDialog*>() == nullptr);
    // The report counts the files written, names the first file that failed and gives
    // strerror(ENOENT) as the reason.
    const QString sReport = "Image series stopped: 2 of 5 written, first failure: " + m_Dir->filePath("LyrImage_3.bmp")
                            + ": " + QString::fromLocal8Bit(std::strerror(ENOENT));
    QTRY_COMPARE(dialogs.messages(), QStringList{sReport});
    QVERIFY2(logText(*window).contains(sReport), qPrintable(logText(*window)));
    QVERIFY(!action(*window, "ActionFreerun")->isChecked());
    QVERIFY(action(*window, "ActionSaveImages")->isEnabled());
    QCOMPARE(filesIn(sMoved), (QStringList{"LyrImage_1.bmp", "LyrImage_2.bmp"}));
    // Moved back so the temporary folder can remove itself and its files.
    QVERIFY(QDir().rename(sMoved, m_Dir->path()));
}

void ImageSavingTest::saveImageAs_data()
{
    QTest::addColumn<QString>("pixelFormat");
    QTest::addColumn<bool>("allow16Bit");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<QString>("savedName");
    QTest::addColumn<int>("depth");

    // Each row gives the pixel format, whether 16-bit TIFF is on, the chosen filter, the name
    // typed, the file that must result and its expected depth.
    QTest::newRow("grey png, suffix added") << "Mono8" << false << "*.png" << "img" << "img.png" << 8;
    QTest::newRow("suffix typed") << "Mono8" << false << "*.jpg" << "img.jpg" << "img.jpg" << 8;
    QTest::newRow("16-bit TIFF") << "Mono12" << true << "*.tif" << "deep" << "deep.tif" << 16;
    // A suffix the program writes wins over the type list.
    QTest::newRow("tif typed under png") << "Mono12" << true << "*.png" << "img16.tif" << "img16.tif" << 16;
    // Suffixes are matched without regard to case, and the name is kept as typed.
    QTest::newRow("bmp typed under png") << "Mono8" << false << "*.png" << "img.BMP" << "img.BMP" << 8;
    // One it does not write keeps the type list's.
    QTest::newRow("unknown suffix typed") << "Mono8" << false << "*.png" << "img.raw8" << "img.raw8.png" << 8;
}

void ImageSavingTest::saveImageAs()
{
    QFETCH(QString, pixelFormat);
    QFETCH(bool, allow16Bit);
    QFETCH(QString, filter);
    QFETCH(QString, typedName);
    QFETCH(QString, savedName);
    QFETCH(int, depth);

    ViewerWindow* window = open(kMonoCamera, qPrintable(pixelFormat));
    QVERIFY(window != nullptr);
    if (allow16Bit)
    {
        action(*window, "ActionAllow16BitTiffSaving")->trigger();
    }
    // Two frames are shown, then acquisition is stopped, so a still picture is saved.
    action(*window, "ActionFreerun")->trigger();
    step(*window, 2);
    action(*window, "ActionFreerun")->trigger();

    // The handler answers the file dialog only and returns false for any other widget.
    ModalDialogs dialogs([&](QWidget* dialog) {
        auto* fileDialog = qobject_cast<QFileDialog*>(dialog);
        if (fileDialog == nullptr)
        {
            return false;
        }
        fileDialog->setDirectory(m_Dir->path());
        fileDialog->selectNameFilter(filter);
        // As the user's choice in the filter list says it.
        emit fileDialog->filterSelected(filter);
        enterFileName(*fileDialog, typedName);
        // QFileDialog keeps its override of accept() protected.
        static_cast<QDialog*>(fileDialog)->accept();
        return true;
    });
    action(*window, "ActionSaveAs")->trigger();
    // Success is reported in a message box that gives the full path.
    QCOMPARE(dialogs.messages(), QStringList{"Image: " + m_Dir->filePath(savedName) + " saved successfully"});
    QCOMPARE(filesIn(m_Dir->path()), QStringList{savedName});
    if (depth == 16)
    {
        const TiffFacts tiff = readTiff(m_Dir->filePath(savedName));
        QCOMPARE(tiff.bits, quint16(16));
        QCOMPARE(tiff.width, 64u);
    }
    else
    {
        const QImage image(m_Dir->filePath(savedName));
        QCOMPARE(image.size(), QSize(64, 64));
        QVERIFY(image.isGrayscale());
        // The content is of the type the name says.
        const QByteArray expected = QFileInfo(savedName).suffix().toLower().toLatin1();
        // Qt names the format of JPEG files jpeg, so the jpg suffix is mapped before comparing.
        QCOMPARE(QImageReader::imageFormat(m_Dir->filePath(savedName)), expected == "jpg" ? QByteArray("jpeg") : expected);
    }
}

void ImageSavingTest::overwriteQuestionNamesTheRealFile_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("replace") << true;
    QTest::newRow("keep") << false;
}

// "img" typed under "*.png" beside an existing img.png: the dialog asks about img.png, and only
// a yes replaces it.
void ImageSavingTest::overwriteQuestionNamesTheRealFile()
{
    QFETCH(bool, replace);
    QFile existing(m_Dir->filePath("img.png"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("an earlier image");
    existing.close();

    ViewerWindow* window = open(kMonoCamera, "Mono8");
    QVERIFY(window != nullptr);
    action(*window, "ActionFreerun")->trigger();
    step(*window, 1);
    action(*window, "ActionFreerun")->trigger();

    QStringList questions;
    QPointer<QFileDialog> files;
    // Answers both the file dialog and the overwrite question, and remembers the file dialog for a
    // later reject.
    ModalDialogs dialogs([&](QWidget* dialog) {
        if (auto* fileDialog = qobject_cast<QFileDialog*>(dialog))
        {
            files = fileDialog;
            fileDialog->setDirectory(m_Dir->path());
            fileDialog->selectNameFilter("*.png");
            emit fileDialog->filterSelected("*.png");
            enterFileName(*fileDialog, "img");
            // Later, from another timer than the one that polls: the question runs an event loop
            // of its own, in which the polling must go on.
            QTimer::singleShot(0, fileDialog, [fileDialog] { static_cast<QDialog*>(fileDialog)->accept(); });
            return true;
        }
        auto* box = qobject_cast<QMessageBox*>(dialog);
        if (box == nullptr || !box->text().contains("already exists"))
        {
            return false;
        }
        questions.append(box->text());
        // Answers the overwrite question; after No the file dialog stays open and is rejected on a
        // later timer tick.
        box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
        if (!replace)
        {
            QTimer::singleShot(0, files.data(), [&files] { files->reject(); });
        }
        return true;
    });
    action(*window, "ActionSaveAs")->trigger();
    // Exactly one question is asked, and it names img.png with the suffix that the filter added.
    QCOMPARE(questions, QStringList{"img.png already exists.\nDo you want to replace it?"});
    QCOMPARE(filesIn(m_Dir->path()), QStringList{"img.png"});
    if (replace)
    {
        QCOMPARE(dialogs.messages(), QStringList{"Image: " + m_Dir->filePath("img.png") + " saved successfully"});
        QCOMPARE(QImage(m_Dir->filePath("img.png")).size(), QSize(64, 64));
    }
    else
    {
        QVERIFY(dialogs.messages().isEmpty());
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("an earlier image"));
    }
}

void ImageSavingTest::tiffBeforeAnyDeepFrameWritesNoFile()
{
    ViewerWindow* window = open(kMonoCamera, "Mono12");
    QVERIFY(window != nullptr);
    // Images are shown, but no unconverted frame was asked for yet.
    action(*window, "ActionFreerun")->trigger();
    step(*window, 1);
    action(*window, "ActionFreerun")->trigger();
    action(*window, "ActionAllow16BitTiffSaving")->trigger();

    ModalDialogs dialogs([&](QWidget* dialog) {
        auto* fileDialog = qobject_cast<QFileDialog*>(dialog);
        if (fileDialog == nullptr)
        {
            return false;
        }
        fileDialog->setDirectory(m_Dir->path());
        fileDialog->selectNameFilter("*.tif");
        emit fileDialog->filterSelected("*.tif");
        enterFileName(*fileDialog, "early");
        // QFileDialog keeps its override of accept() protected.
        static_cast<QDialog*>(fileDialog)->accept();
        return true;
    });
    action(*window, "ActionSaveAs")->trigger();
    // A single message must say that no full-bit-depth frame has arrived yet, and no file is
    // written.
    QCOMPARE(dialogs.messages().size(), 1);
    QVERIFY2(dialogs.messages().first().startsWith("No full-bit-depth frame has arrived yet"),
             qPrintable(dialogs.messages().first()));
    QVERIFY(filesIn(m_Dir->path()).isEmpty());
}

// A camera's display name holds its address, which Force IP changes; the options it had stay.
void ImageSavingTest::seriesOptionsFollowTheCameraNotItsAddress()
{
    const LyrApi::CameraPtr camera = SimulatedCameras::byModel("Lyra G-507C");
    QVERIFY(camera);
    // Two display names of one camera that share model and serial but differ in the address part.
    const QString sBefore = QStringLiteral("Lyra G-507C(169.254.10.2)-50700002");
    const QString sAfter = QStringLiteral("Lyra G-507C(169.254.7.7)-50700002");
    {
        // As earlier versions stored them: under the display name.
        QSettings settings("Quorvane", "Lyr Viewer");
        // The destination is stored under the bare display name and the image name under that name
        // plus SaveImageName.
        settings.setValue(sBefore, m_Dir->path());
        settings.setValue(sBefore + "SaveImageName", "bench");
    }
    // A window opened under either name must find the options stored under the first one.
    for (const QString& sName : {sBefore, sAfter})
    {
        ViewerWindow* window = openViewerWindow(camera, sName);
        m_Windows.append(window);
        QVERIFY(window->getCamOpenStatus());
        auto* options = window->findChild<QDialog*>("SavingOptionsDialog");
        QVERIFY(options != nullptr);
        QCOMPARE(options->findChild<QLineEdit*>("ImageDestination_Edit")->text(), m_Dir->path());
        QCOMPARE(options->findChild<QLineEdit*>("ImageName_Edit")->text(), QString("bench"));
        delete window;
    }
    // After the windows have loaded the options, no key under the old display name is left.
    QVERIFY(!QSettings("Quorvane", "Lyr Viewer").contains(sBefore));
}

QTEST_MAIN(ImageSavingTest)
#include "ImageSavingTest.moc"
