/*
 * Runs MainWindow against a fake GigE Vision camera, started by FakeCamera's Start before each
 * test and stopped by Kill after it, on a network whose only interface is the loopback. The whole
 * test case is skipped when LoopbackOnly is false. Before each test, init switches simulated
 * cameras back on in the viewer's settings. Helpers find a camera line by model prefix, click its
 * name, find the image item in a ViewerWindow's scene, and read an integer feature. One test
 * checks where the camera is listed with and without simulated cameras. Another opens it, streams
 * at least ten frames, then closes it either through the window or by killing the camera.
 */
#include "CameraTreeWindow.h"
#include "FakeCamera.h"
#include "LoopbackOnly.h"
#include "MainWindow.h"
#include "MainWindowFixture.h"
#include "MinimumSplashTime.h"
#include "ViewerWindow.h"

#include <QAction>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QListWidget>
#include <QPointer>
#include <QSet>
#include <QSettings>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace
{
// The model the fake camera reports.
const QString g_sFakeModel = QStringLiteral("Fake");
// Model(IP)-Serial(ID), as a simulated GigE Vision camera is named.
const QString g_sFakeLine = QStringLiteral("Fake(127.0.0.1)-GV01(Aravis-Fake-GV01)");

// Returns the first camera line in depth-first order whose text starts with the given model, or
// nullptr. A short prefix such as "Lyra" thus finds any line with that prefix.
QTreeWidgetItem* cameraLine(QTreeWidget& tree, const QString& sModel)
{
    for (QTreeWidgetItemIterator it(&tree); *it != nullptr; ++it)
    {
        if ((*it)->whatsThis(0) == "camera" && (*it)->text(0).startsWith(sModel))
        {
            return *it;
        }
    }
    return nullptr;
}

QStringList transportLayerNames(const QTreeWidget& tree)
{
    QStringList names;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
    {
        names << tree.topLevelItem(i)->text(0);
    }
    return names;
}

void clickName(CameraTreeWindow& tree, QTreeWidgetItem* line)
{
    // The line must be scrolled into view, or its rectangle can lie outside the viewport.
    tree.scrollToItem(line);
    // On the name, past the check box and the icon.
    const QRect lineRect = tree.visualItemRect(line);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(lineRect.left() + 60, lineRect.center().y()));
}

// Returns the first pixmap item in the scene of the viewer's first QGraphicsView, or nullptr when
// there is none.
QGraphicsPixmapItem* shownImage(ViewerWindow& viewer)
{
    auto* view = viewer.findChild<QGraphicsView*>();
    for (QGraphicsItem* item : view->scene()->items())
    {
        if (auto* image = qgraphicsitem_cast<QGraphicsPixmapItem*>(item))
        {
            return image;
        }
    }
    return nullptr;
}

int64_t featureValue(ViewerWindow& viewer, const char* sName)
{
    LyrApi::FeaturePtr feature;
    // Stays -1 when the feature is not found.
    int64_t nValue = -1;
    if (viewer.getCameraPtr()->GetFeatureByName(sName, feature) == LyrErrorSuccess)
    {
        feature->GetValue(nValue);
    }
    return nValue;
}

void showSimulatedCameras(bool bShow)
{
    // Written to the viewer's settings, so it only takes effect if it is written before
    // MainWindowFixture starts the window.
    QSettings(QStringLiteral("Quorvane Technologies"), QStringLiteral("Lyr Viewer")).setValue(QStringLiteral("showsimulated"), bShow);
}
} // namespace

// The real GigE Vision driver in the viewer: the fake camera on the loopback of a private network
// namespace, found, opened, streamed and lost like a camera on the wire.
class FakeGigECameraTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cameraIsListedUnderItsTransportLayerAndInterface_data();
    void cameraIsListedUnderItsTransportLayerAndInterface();
    void openStreamAndClose_data();
    void openStreamAndClose();

private:
    FakeCamera m_Camera;
    const MinimumSplashTime m_SplashWait{300};
};

void FakeGigECameraTest::initTestCase()
{
    // A skip in initTestCase skips every test function of the class.
    if (!LoopbackOnly())
    {
        QSKIP("sends GigE Vision packets: runs only in a private network namespace whose only interface is the loopback");
    }
    // The start option decides which cameras show.
    qunsetenv("LYR_DRIVERS");
}

void FakeGigECameraTest::init()
{
    // Reset before every test, because the "real cameras only" row writes false.
    showSimulatedCameras(true);
    QVERIFY(m_Camera.Start());
}

void FakeGigECameraTest::cleanup()
{
    m_Camera.Kill();
}

void FakeGigECameraTest::cameraIsListedUnderItsTransportLayerAndInterface_data()
{
    QTest::addColumn<bool>("showSimulated");

    QTest::newRow("with simulated cameras") << true;
    QTest::newRow("real cameras only") << false;
}

void FakeGigECameraTest::cameraIsListedUnderItsTransportLayerAndInterface()
{
    QFETCH(bool, showSimulated);
    showSimulatedCameras(showSimulated);
    MainWindowFixture f;
    QVERIFY(f.start());
    // Discovery happens on the network, so this waits up to ten seconds for the line to appear.
    QTRY_VERIFY_WITH_TIMEOUT(cameraLine(*f.tree(), g_sFakeModel) != nullptr, 10000);

    QTreeWidgetItem* line = cameraLine(*f.tree(), g_sFakeModel);
    QCOMPARE(line->text(0), g_sFakeLine);
    QTreeWidgetItem* interfaceLine = line->parent();
    QVERIFY(interfaceLine != nullptr && interfaceLine->parent() != nullptr);
    // The camera sits under the loopback interface "lo", under the "GigE Vision" transport layer.
    QCOMPARE(interfaceLine->text(0), QString("lo"));
    QCOMPARE(interfaceLine->parent()->text(0), QString("GigE Vision"));
    QCOMPARE(line->checkState(0), Qt::Unchecked);

    const QStringList names = transportLayerNames(*f.tree());
    QVERIFY2(names.contains("USB3 Vision"), qPrintable(names.join(", ")));
    // With simulated cameras off, no simulated camera line and no transport layer starting with
    // "Lyr " may appear.
    QCOMPARE(cameraLine(*f.tree(), "Lyra") != nullptr, showSimulated);
    const auto simulated = std::count_if(names.begin(), names.end(), [](const QString& sName) { return sName.startsWith("Lyr "); });
    QCOMPARE(simulated > 0, showSimulated);
}

void FakeGigECameraTest::openStreamAndClose_data()
{
    QTest::addColumn<QString>("closedBy");

    QTest::newRow("own close button") << "window";
    QTest::newRow("camera pulled off the network") << "camera lost";
}

void FakeGigECameraTest::openStreamAndClose()
{
    QFETCH(QString, closedBy);
    MainWindowFixture f;
    QVERIFY(f.start());
    QTRY_VERIFY_WITH_TIMEOUT(cameraLine(*f.tree(), g_sFakeModel) != nullptr, 10000);
    QTreeWidgetItem* line = cameraLine(*f.tree(), g_sFakeModel);

    clickName(*f.tree(), line);
    QTRY_COMPARE(f.window().findChildren<ViewerWindow*>().size(), 1);
    QPointer<ViewerWindow> viewer = f.window().findChildren<ViewerWindow*>().first();
    QTRY_VERIFY(viewer->getCamOpenStatus());
    QTRY_VERIFY(viewer->isVisible());
    QCOMPARE(line->checkState(0), Qt::Checked);

    QGraphicsPixmapItem* image = shownImage(*viewer);
    QVERIFY(image != nullptr);
    // Keys the placeholder image, so only frames that replace it are counted; each distinct cache
    // key counts once.
    const qint64 nPlaceholder = image->pixmap().cacheKey();
    QSet<qint64> shownImages;
    connect(image->scene(), &QGraphicsScene::changed, this, [&] {
        if (image->pixmap().cacheKey() != nPlaceholder)
        {
            shownImages.insert(image->pixmap().cacheKey());
        }
    });

    viewer->findChild<QAction*>("ActionFreerun")->trigger();
    // Waits up to twenty seconds for at least ten distinct frames.
    QTRY_VERIFY_WITH_TIMEOUT(shownImages.size() >= 10, 20000);
    const QImage shown = image->pixmap().toImage();
    // The shown image must match the camera's Width and Height features.
    QCOMPARE(shown.size(), QSize(int(featureValue(*viewer, "Width")), int(featureValue(*viewer, "Height"))));
    // The fake camera's moving gradient, not a blank picture.
    QVERIFY(shown.pixel(0, 0) != shown.pixel(shown.width() / 2, shown.height() / 2)
            || shown.pixel(0, 0) != shown.pixel(shown.width() - 1, 0));

    if (closedBy == "window")
    {
        viewer->close();
        // The QPointer turns null once the viewer is deleted, so closing must destroy the viewer,
        // not just hide it.
        QTRY_VERIFY(viewer.isNull());
        QCOMPARE(line->checkState(0), Qt::Unchecked);
    }
    else
    {
        m_Camera.Kill();
        // Two missed searches make the camera gone; the viewer closes with it.
        QTRY_VERIFY_WITH_TIMEOUT(viewer.isNull(), 20000);
        QTRY_VERIFY(cameraLine(*f.tree(), g_sFakeModel) == nullptr);
        // Exactly one "Camera lost" line, naming the line's text.
        QCOMPARE(f.logLinesContaining(QStringLiteral("Camera lost:\t") + g_sFakeLine + QStringLiteral(" (last answer at ")),
                 1);
    }
    // Both ways of closing log the viewer's closing.
    QVERIFY(f.logLinesContaining("Closing The Viewer:") > 0);
}

QTEST_MAIN(FakeGigECameraTest)
#include "FakeGigECameraTest.moc"
