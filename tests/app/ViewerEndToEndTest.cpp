/*
 * Runs end-to-end walks through the viewer against LyrApi's simulated cameras. One test opens a
 * colour camera from the camera tree, filters the feature tree, sets a small image size through
 * the API, streams, shows the histogram and closes the viewer in one of four ways. The other edits
 * Height, Width and ExposureTime through the feature editors, partly while streaming. A message
 * handler installed for the whole run gathers every warning and worse into g_Warnings. Each test
 * checks it after its MainWindow block ends, so messages raised during teardown also count. Since
 * the cameras' workers fill views asynchronously, most checks poll with QTRY.
 */
#include "CameraTreeWindow.h"
#include "ControllerTreeWindow.h"
#include "Histogram.h"
#include "HistogramWindow.h"
#include "LineEditCompleter.h"
#include "MainWindow.h"
#include "MinimumSplashTime.h"
#include "ViewerWindow.h"

#include <LyrApi/Simulation.h>

#include <qwt_plot_curve.h>

#include <QAction>
#include <QLineEdit>
#include <QSpinBox>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QListWidget>
#include <QMutex>
#include <QTableWidget>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <utility>

namespace
{
// Every warning Qt or our code writes during the walk; widget access from a worker thread shows
// up here ("QObject: Cannot create children ...", "QPixmap: It is not safe ...").
QStringList g_Warnings;
// Messages can arrive from worker threads, so both appending and clearing hold this mutex.
QMutex g_WarningsMutex;
// The handler that was active before ours, restored in cleanupTestCase.
QtMessageHandler g_PreviousHandler = nullptr;

void collectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& sMessage)
{
    // The offscreen platform cannot raise or grab; that says nothing about our threads.
    if (type != QtDebugMsg && type != QtInfoMsg && !sMessage.startsWith("This plugin does not support"))
    {
        const QMutexLocker locker(&g_WarningsMutex);
        g_Warnings << sMessage;
    }
    // Every message, kept or not, is still passed to the earlier handler, so the usual output is
    // unchanged.
    g_PreviousHandler(type, context, sMessage);
}

// The value column of the first row of that feature the feature tree shows; empty when none.
QString shownValue(const ControllerTreeWindow& tree, const QString& sFeatureName, const QModelIndex& parent = QModelIndex())
{
    // Searches depth first in display order, trying each row before its children and those before
    // the next sibling. Only rows of the "Camera" module match. A matching row whose value is
    // still empty yields an empty result, which lets QTRY keep polling until the worker has read
    // the value.
    const QAbstractItemModel* model = tree.model();
    for (int nRow = 0; nRow < model->rowCount(parent); ++nRow)
    {
        const QModelIndex child = model->index(nRow, 0, parent);
        if (tree.getFeatureName(child) == sFeatureName && tree.getModuleName(child) == "Camera")
        {
            return child.sibling(nRow, 1).data().toString();
        }
        const QString sBelow = shownValue(tree, sFeatureName, child);
        if (!sBelow.isEmpty())
        {
            return sBelow;
        }
    }
    return {};
}

QTreeWidgetItem* cameraLine(QTreeWidget& tree, const QString& sModel)
{
    // The iterator visits every item, collapsed children included. A whatsThis of "camera" marks
    // camera lines. The prefix match allows text after the model name.
    for (QTreeWidgetItemIterator it(&tree); *it != nullptr; ++it)
    {
        if ((*it)->whatsThis(0) == "camera" && (*it)->text(0).startsWith(sModel))
        {
            return *it;
        }
    }
    return nullptr;
}

void clickName(CameraTreeWindow& tree, QTreeWidgetItem* line)
{
    tree.scrollToItem(line);
    // On the name, past the check box and the icon; the line is wider than the view.
    const QRect lineRect = tree.visualItemRect(line);
    // The x offset is counted from the line's own left edge, so indentation is included; y is the
    // line's vertical middle.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(lineRect.left() + 60, lineRect.center().y()));
}

double samplesShown(const QwtPlotCurve& curve)
{
    // Adds up the y value of every sample; a positive total means some bin of that channel counted
    // pixels.
    double nTotal = 0;
    for (size_t i = 0; i < curve.dataSize(); ++i)
    {
        nTotal += curve.sample(static_cast<int>(i)).y();
    }
    return nTotal;
}

std::string cameraId(const LyrApi::CameraPtr& camera)
{
    std::string sId;
    // On failure the id is empty, so the later UnplugCamera call is expected to fail its
    // comparison.
    return camera->GetID(sId) == LyrErrorSuccess ? sId : std::string();
}
} // namespace

class ViewerEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void openStreamAndCloseColourCamera_data();
    void openStreamAndCloseColourCamera();
    void editFeaturesWhileStreaming();

private:
    // Long enough that the window is built while the event loop keeps running.
    const MinimumSplashTime m_SplashWait{300};
};

void ViewerEndToEndTest::initTestCase()
{
    // Installed once for the whole run rather than per test function.
    g_PreviousHandler = qInstallMessageHandler(collectWarnings);
}

void ViewerEndToEndTest::cleanupTestCase()
{
    qInstallMessageHandler(g_PreviousHandler);
}

void ViewerEndToEndTest::cleanup()
{
    const QMutexLocker locker(&g_WarningsMutex);
    // QtTest calls cleanup after every data row, so warnings from one row never fail the next.
    g_Warnings.clear();
}

void ViewerEndToEndTest::openStreamAndCloseColourCamera_data()
{
    QTest::addColumn<QString>("closedBy");
    QTest::addColumn<bool>("stopFirst");

    // Only the first row stops streaming before closing; the others close a viewer that is still
    // streaming.
    QTest::newRow("stopped, own close button") << "window" << true;
    QTest::newRow("streaming, own close button") << "window" << false;
    QTest::newRow("streaming, tree") << "tree" << false;
    QTest::newRow("streaming, unplugged") << "unplug" << false;
}

void ViewerEndToEndTest::openStreamAndCloseColourCamera()
{
    QFETCH(QString, closedBy);
    QFETCH(bool, stopFirst);
    {
        // The inner block destroys the main window, and any viewer left, before the warnings are
        // checked at the end.
        MainWindow mainWindow;
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));

        auto* tree = mainWindow.findChild<CameraTreeWindow*>();
        QVERIFY(tree != nullptr);
        // Camera discovery is asynchronous, so this waits up to 10000 ms for an enabled tree that
        // lists the model.
        QTRY_VERIFY_WITH_TIMEOUT(tree->isEnabled() && cameraLine(*tree, "Lyra G-507C") != nullptr, 10000);
        QTreeWidgetItem* line = cameraLine(*tree, "Lyra G-507C");
        // The camera starts closed; clicking its name must open it and check the box.
        QCOMPARE(line->checkState(0), Qt::Unchecked);

        clickName(*tree, line);
        auto* log = mainWindow.findChild<QListWidget*>();
        QTRY_COMPARE(mainWindow.findChildren<ViewerWindow*>().size(), 1);
        // QPointer turns null once the viewer is deleted, which the close checks poll for.
        QPointer<ViewerWindow> viewer = mainWindow.findChildren<ViewerWindow*>().first();
        QTRY_VERIFY(viewer->getCamOpenStatus());
        QTRY_VERIFY(viewer->isVisible());
        QCOMPARE(line->checkState(0), Qt::Checked);

        QSet<qint64> shownImages;
        auto* view = viewer->findChild<QGraphicsView*>();
        QGraphicsPixmapItem* image = nullptr;
        // The first pixmap item found holds the picture. Its cache key before streaming marks the
        // placeholder, so it is not counted as a frame.
        for (QGraphicsItem* item : view->scene()->items())
        {
            image = image != nullptr ? image : qgraphicsitem_cast<QGraphicsPixmapItem*>(item);
        }
        QVERIFY(image != nullptr);
        const qint64 nPlaceholder = image->pixmap().cacheKey();
        // A new QPixmap gets a new cache key, so the set's size counts the distinct frames shown.
        // The lambda captures these locals by reference.
        connect(view->scene(), &QGraphicsScene::changed, this, [&] {
            if (image->pixmap().cacheKey() != nPlaceholder)
            {
                shownImages.insert(image->pixmap().cacheKey());
            }
        });

        // The user narrows the feature tree to the image size and watches it follow the camera.
        auto* features = viewer->findChild<ControllerTreeWindow*>();
        auto* filter = viewer->findChild<LineEditCompleter*>("m_FilterEdit");
        QVERIFY(features != nullptr && filter != nullptr);
        QTRY_VERIFY(features->isBuilt());
        filter->setText("Width|Height");
        // Return applies the filter; afterwards only matching rows are in the tree's model.
        QTest::keyClick(filter, Qt::Key_Return);
        // The camera's worker reads the values of the rows that now show.
        QTRY_VERIFY(!shownValue(*features, "Width").isEmpty());
        // PixelFormat is filtered out, so its lookup finds no row.
        QVERIFY(shownValue(*features, "PixelFormat").isEmpty());

        // Sanitizer builds convert and paint the full 5 MP frames at about one a second; the
        // user's region of interest keeps the walk short.
        for (const auto& size : {std::make_pair("Width", 640), std::make_pair("Height", 480)})
        {
            LyrApi::FeaturePtr feature;
            // The size is set through the camera API, not the GUI; the feature tree must pick up
            // the new values on its own.
            QCOMPARE(viewer->getCameraPtr()->GetFeatureByName(size.first, feature), LyrErrorSuccess);
            QCOMPARE(feature->SetValue(int64_t(size.second)), LyrErrorSuccess);
        }

        QTRY_COMPARE(shownValue(*features, "Width"), QString("640"));
        QTRY_COMPARE(shownValue(*features, "Height"), QString("480"));

        QAction* freerun = viewer->findChild<QAction*>("ActionFreerun");
        freerun->trigger();
        QCOMPARE(viewer->findChild<QLabel*>("m_OperatingStatusLabel")->text(), QString(" Running... "));
        // Polls for up to 20000 ms until 30 distinct frames have been shown.
        QTRY_VERIFY_WITH_TIMEOUT(shownImages.size() >= 30, 20000);
        // Confirms that the 640 x 480 region reached the displayed image.
        QCOMPARE(image->pixmap().size(), QSize(640, 480));

        // The layout an earlier walk saved may show the histogram from the start.
        QAction* histogramAction = viewer->findChild<QAction*>("ActionHistogram");
        if (!histogramAction->isChecked())
        {
            histogramAction->trigger();
        }
        auto* histogram = viewer->findChild<HistogramWindow*>();
        // The histogram title is expected to name the pixel format and the frame size.
        QTRY_COMPARE(histogram->plot()->title().text(), QString("BayerRG8 (640 x 480)"));
        for (const char* sChannel : {"R", "G", "B"})
        {
            QTRY_VERIFY(samplesShown(*histogram->plot()->curve(sChannel)) > 0);
        }
        QTRY_COMPARE(histogram->findChild<QTableWidget*>()->rowCount(), 3);

        if (stopFirst)
        {
            // Triggering the checked Freerun action again stops acquisition.
            freerun->trigger();
            QCOMPARE(viewer->findChild<QLabel*>("m_OperatingStatusLabel")->text(), QString(" Ready "));
        }

        if (closedBy == "window")
        {
            viewer->close();
        }
        else if (closedBy == "tree")
        {
            // Clicking the name of an open camera closes its viewer.
            clickName(*tree, line);
        }
        else
        {
            const std::string sId = cameraId(viewer->getCameraPtr());
            // The viewer must delete itself after the unplug. The camera is plugged back so the
            // later rows find it again.
            QCOMPARE(LyrApi::Simulation::UnplugCamera(sId.c_str()), LyrErrorSuccess);
            QTRY_VERIFY(viewer.isNull());
            QCOMPARE(LyrApi::Simulation::PlugCamera(sId.c_str()), LyrErrorSuccess);
        }
        QTRY_VERIFY(viewer.isNull());
        // After an unplug, the line is no longer read.
        if (closedBy != "unplug")
        {
            QCOMPARE(line->checkState(0), Qt::Unchecked);
        }
        // log is the main window's first QListWidget; every close path must leave a "Closing The
        // Viewer:" entry there.
        QVERIFY(!log->findItems("Closing The Viewer:", Qt::MatchContains).isEmpty());
    }
    QVERIFY2(g_Warnings.isEmpty(), qPrintable(g_Warnings.join('\n')));
}

void ViewerEndToEndTest::editFeaturesWhileStreaming()
{
    {
        MainWindow mainWindow;
        mainWindow.show();
        auto* tree = mainWindow.findChild<CameraTreeWindow*>();
        // Same start as above, with the mono model.
        QTRY_VERIFY_WITH_TIMEOUT(tree->isEnabled() && cameraLine(*tree, "Lyra G-507B") != nullptr, 10000);
        clickName(*tree, cameraLine(*tree, "Lyra G-507B"));
        QTRY_COMPARE(mainWindow.findChildren<ViewerWindow*>().size(), 1);
        QPointer<ViewerWindow> viewer = mainWindow.findChildren<ViewerWindow*>().first();
        QTRY_VERIFY(viewer->isVisible());
        auto* features = viewer->findChild<ControllerTreeWindow*>();
        auto* filter = viewer->findChild<LineEditCompleter*>("m_FilterEdit");
        QTRY_VERIFY(features->isBuilt());
        // Only these three features remain in the tree, so the editor walk below can reach them.
        filter->setText("ExposureTime|Width|Height");
        QTest::keyClick(filter, Qt::Key_Return);

        // The value cell of a shown feature, as the user clicks it; its editor window.
        const auto openEditor = [features](const QString& sFeature) -> QWidget* {
            // indexBelow steps through the visible rows in display order and returns an invalid
            // index after the last one.
            for (QModelIndex at = features->model()->index(0, 0); at.isValid(); at = features->indexBelow(at))
            {
                if (features->getFeatureName(at) == sFeature && features->getModuleName(at) == "Camera")
                {
                    features->onClicked(at.sibling(at.row(), 1));
                    // The editor opens once the camera's worker has read what it shows.
                    static_cast<void>(
                        QTest::qWaitFor([features] { return features->editors().window() != nullptr; }, 5000));
                    return features->editors().window();
                }
            }
            return nullptr;
        };
        const auto enter = [](QWidget* editor, int nValue) {
            // Integer features open a QSpinBox named "value". setValue does not emit
            // editingFinished, so the signal is emitted here by hand to commit the value.
            auto* spinBox = editor->findChild<QSpinBox*>("value");
            spinBox->setValue(nValue);
            emit spinBox->editingFinished();
        };

        // A small region keeps the sanitizer build's frames quick.
        QWidget* editor = openEditor("Height");
        QVERIFY(editor);
        enter(editor, 240);
        editor = openEditor("Width");
        QVERIFY(editor);
        enter(editor, 640);
        // Only Width is awaited here; the Height change is not checked.
        QTRY_COMPARE(shownValue(*features, "Width"), QString("640"));

        QAction* freerun = viewer->findChild<QAction*>("ActionFreerun");
        freerun->trigger();
        auto* view = viewer->findChild<QGraphicsView*>();
        // Returns the width of the first pixmap in the scene, or 0 when there is none. It is
        // polled because frames arrive asynchronously.
        const auto shownWidth = [view] {
            for (QGraphicsItem* item : view->scene()->items())
            {
                if (auto* image = qgraphicsitem_cast<QGraphicsPixmapItem*>(item))
                {
                    return image->pixmap().width();
                }
            }
            return 0;
        };
        QTRY_COMPARE_WITH_TIMEOUT(shownWidth(), 640, 20000);

        // While streaming: the stream stops for the new width and comes back with it.
        editor = openEditor("Width");
        QVERIFY(editor);
        // The editor must stay usable while the camera streams.
        QVERIFY(editor->isEnabled());
        enter(editor, 320);
        // Freerun may drop out while the stream restarts for the new width; this waits until it is
        // checked again.
        QTRY_VERIFY(freerun->isChecked());
        QTRY_COMPARE_WITH_TIMEOUT(shownWidth(), 320, 20000);
        QTRY_COMPARE(shownValue(*features, "Width"), QString("320"));

        // The exposure changes without a restart; the frame rate is measured anew.
        auto* rate = viewer->findChild<QLabel*>("m_FramerateLabel");
        // Waits up to 10000 ms for the label to show a measured rate before the exposure changes.
        QTRY_VERIFY_WITH_TIMEOUT(rate->text().startsWith(" Current FPS: Rcv:"), 10000);
        editor = openEditor("ExposureTime");
        QVERIFY(editor);
        // ExposureTime uses a QLineEdit named "value" instead of a spin box; it is committed the
        // same way, through editingFinished.
        auto* exposure = editor->findChild<QLineEdit*>("value");
        exposure->setText("2000");
        emit exposure->editingFinished();
        QTRY_COMPARE(shownValue(*features, "ExposureTime"), QString("2000"));
        QTRY_VERIFY_WITH_TIMEOUT(rate->text().startsWith(" Current FPS: Rcv:"), 10000);
        // No restart means Freerun stayed checked throughout and the status never reported a
        // failure.
        QVERIFY(freerun->isChecked());
        QVERIFY(!viewer->findChild<QLabel*>("m_OperatingStatusLabel")->text().contains("Failed"));

        viewer->close();
        QTRY_VERIFY(viewer.isNull());
    }
    QVERIFY2(g_Warnings.isEmpty(), qPrintable(g_Warnings.join('\n')));
}

QTEST_MAIN(ViewerEndToEndTest)
#include "ViewerEndToEndTest.moc"
