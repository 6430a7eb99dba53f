/*
 * Exercises Viewer on its own as a QGraphicsView: zoom and rotation steps, wheel zoom, fit to
 * window at several view sizes and turns, the pixel read-out signal, and the context menu's save
 * and colour interpolation entries. Before each test function, init builds a scene holding one 100
 * x 50 pixmap filled with a single colour, plus a shown 300 x 200 Viewer. cleanup deletes both, so
 * no transform or connection carries over to the next test. The free helpers send synthetic mouse
 * and wheel events straight to the viewport, and inspect a popup menu from inside its own event
 * loop.
 */
#include "Viewer.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>

namespace
{
// A QGraphicsView handles mouse events on its viewport, so the position is in viewport
// coordinates, usually obtained from mapFromScene. No button is held, so this is a plain hover.
void moveMouse(Viewer& view, const QPoint& viewportPosition)
{
    QMouseEvent move(QEvent::MouseMove, viewportPosition, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &move);
}

// A vertical angle delta of 120 is one standard wheel notch, and -120 is one notch the other way.
// The event sits at the viewport centre, with the matching global position.
void turnWheel(Viewer& view, int nDelta)
{
    const QPoint center = view.viewport()->rect().center();
    QWheelEvent wheel(center, view.viewport()->mapToGlobal(center), QPoint(), QPoint(0, nDelta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
}

// Runs while the context menu's own event loop runs, then closes the menu.
void onContextMenu(const std::function<void(QMenu&)>& inspect)
{
    // A zero timeout only queues the lambda, so it runs once an event loop processes events, here
    // the loop of the menu opened by the caller's right click. A failing QVERIFY inside it returns
    // from the lambda only.
    QTimer::singleShot(0, [inspect] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        inspect(*menu);
        menu->close();
    });
}

// Returns the first action whose text matches exactly, or nullptr, so the callers check for null
// before using the result.
QAction* actionNamed(QMenu& menu, const QString& sText)
{
    for (QAction* action : menu.actions())
    {
        if (action->text() == sText)
        {
            return action;
        }
    }
    return nullptr;
}
} // namespace

class ViewerTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void zoomAndRotationReturnToOriginalSize();
    void wheelZooms();
    void fitToWindowKeepsAspectRatioAndRotation_data();
    void fitToWindowKeepsAspectRatioAndRotation();
    void pixelReadOutShowsDisplayedColour();
    void contextMenuSwitchesColourInterpolation_data();
    void contextMenuSwitchesColourInterpolation();

private:
    // The view does not own the scene, so cleanup deletes both explicitly. m_Image is the scene's
    // item and goes away with the scene.
    QGraphicsScene* m_Scene = nullptr;
    QGraphicsPixmapItem* m_Image = nullptr;
    Viewer* m_View = nullptr;
};

void ViewerTest::init()
{
    m_Scene = new QGraphicsScene;
    QImage image(100, 50, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 60));
    m_Image = m_Scene->addPixmap(QPixmap::fromImage(image));
    // Pins the scene rect to the image, so fitting and coordinate mapping work on exactly 100 x 50
    // scene units.
    m_Scene->setSceneRect(0, 0, 100, 50);

    m_View = new Viewer(nullptr);
    m_View->setScene(m_Scene);
    m_View->resize(300, 200);
    m_View->show();
    // The window must be exposed before the viewport has its real size and mapFromScene gives
    // usable positions.
    QVERIFY(QTest::qWaitForWindowExposed(m_View));
}

void ViewerTest::cleanup()
{
    delete m_View;
    delete m_Scene;
}

void ViewerTest::zoomAndRotationReturnToOriginalSize()
{
    // Each zoomIn multiplies the scale by 1.15: 1.15, then 1.3225, then 1.520875 after three
    // steps.
    for (int i = 0; i < 3; ++i)
    {
        m_View->zoomIn();
    }
    QVERIFY(qFuzzyCompare(m_View->transform().m11(), 1.520875));
    QVERIFY(qFuzzyCompare(m_View->transform().m22(), 1.520875));

    // One zoomOut divides by the same factor: 1.520875 / 1.15 = 1.3225.
    m_View->zoomOut();
    QVERIFY(qFuzzyCompare(m_View->transform().m11(), 1.3225));

    // Two -90 turns map the unit x vector to (-s, 0), where s is the scale. The y part is only
    // near zero because of sine and cosine rounding, hence the 1e-9 tolerance.
    m_View->rotate(-90);
    m_View->rotate(-90);
    const QPointF turned = m_View->transform().map(QPointF(1, 0));
    QVERIFY2(turned.x() < 0 && std::abs(turned.y()) < 1e-9, "two left rotations turn by 180 degrees");

    // setDefaultSize drops zoom and rotation together, so the transform is exactly the identity
    // again.
    m_View->setDefaultSize();
    QVERIFY(m_View->transform().isIdentity());
}

void ViewerTest::wheelZooms()
{
    // One notch zooms by the same 1.15 factor as zoomIn, and the opposite notch brings the scale
    // back to 1.0.
    turnWheel(*m_View, 120);
    QVERIFY(qFuzzyCompare(m_View->transform().m11(), 1.15));
    turnWheel(*m_View, -120);
    QVERIFY(qFuzzyCompare(m_View->transform().m11(), 1.0));
}

void ViewerTest::fitToWindowKeepsAspectRatioAndRotation_data()
{
    QTest::addColumn<QSize>("viewSize");
    QTest::addColumn<int>("rotation");
    // In the square view the width limits the 2:1 image. In the wide view the height limits it.
    // Turned by 90, the image is 50 x 100 on screen, so the narrow tall view limits its width. At
    // 180 the image keeps its 2:1 shape upside down.
    QTest::newRow("square view") << QSize(400, 400) << 0;
    QTest::newRow("wide view") << QSize(700, 150) << 0;
    QTest::newRow("tall view, turned") << QSize(150, 500) << 90;
    QTest::newRow("square view, upside down") << QSize(400, 400) << 180;
}

void ViewerTest::fitToWindowKeepsAspectRatioAndRotation()
{
    QFETCH(QSize, viewSize);
    QFETCH(int, rotation);
    m_View->rotate(rotation);
    const QPointF direction = m_View->transform().map(QPointF(1, 0));

    m_View->enableFitToWindow(true);
    m_View->resize(viewSize);
    // The resize reaches the viewport only through later events. The test waits until the viewport
    // equals the view size minus the frame on each side before fitting.
    QTRY_COMPARE(m_View->viewport()->size(), viewSize - QSize(2 * m_View->frameWidth(), 2 * m_View->frameWidth()));
    m_View->fitImage();

    // One scale for both axes: the 100 x 50 image stays twice as wide as high on screen.
    const QRectF shown = m_View->transform().mapRect(QRectF(0, 0, 100, 50));
    // At 90 degrees the image's 100-unit side runs along the screen's y axis, so the 2:1 ratio
    // reads as height over width instead.
    const bool bTurned = rotation % 180 != 0;
    QVERIFY(qFuzzyCompare((bTurned ? shown.height() : shown.width()) / (bTurned ? shown.width() : shown.height()), 2.0));
    // It fills the view in one direction and fits in the other.
    const QSizeF room = m_View->viewport()->size();
    QVERIFY(shown.width() <= room.width() && shown.height() <= room.height());
    // The 8-pixel slack allows for rounding and margins, while still requiring one side to nearly
    // fill its direction.
    QVERIFY(shown.width() > room.width() - 8 || shown.height() > room.height() - 8);
    // Turned as before.
    const QPointF fittedDirection = m_View->transform().map(QPointF(1, 0));
    // Comparing atan2 angles checks the direction only, since fitting may change the scale but not
    // the turn.
    QVERIFY(std::abs(std::atan2(fittedDirection.y(), fittedDirection.x()) - std::atan2(direction.y(), direction.x())) < 1e-9);
}

void ViewerTest::pixelReadOutShowsDisplayedColour()
{
    QSignalSpy readOut(m_View, &Viewer::currentRgbValue);

    // Scene point (40.2, 20.2) lies in pixel (40, 20). The read-out names that pixel and the fill
    // colour 200, 30, 60, emitted once.
    moveMouse(*m_View, m_View->mapFromScene(QPointF(40.2, 20.2)));
    QCOMPARE(readOut.count(), 1);
    QCOMPARE(readOut.last().first().toString(), QString("RGB: (200, 30, 60) at (x=40, y=20)"));

    // The corner pixel is never read out; the label keeps its text.
    moveMouse(*m_View, m_View->mapFromScene(QPointF(0.2, 0.2)));
    QCOMPARE(readOut.count(), 1);

    // A point outside the image emits once more, with an empty string, so a label bound to the
    // signal is cleared.
    moveMouse(*m_View, m_View->mapFromScene(QPointF(-20, -20)));
    QCOMPARE(readOut.count(), 2);
    QCOMPARE(readOut.last().first().toString(), QString());
}

void ViewerTest::contextMenuSwitchesColourInterpolation_data()
{
    QTest::addColumn<bool>("saveConnected");
    QTest::newRow("window that saves") << true;
    QTest::newRow("nothing saves") << false;
}

void ViewerTest::contextMenuSwitchesColourInterpolation()
{
    QFETCH(bool, saveConnected);
    int nSaveRequests = 0;
    QObject receiver;
    if (saveConnected)
    {
        // The connection is tied to the stack receiver and ends when the test returns. Whether
        // savingImage has any receiver decides, per row, whether the menu's save entry is enabled.
        connect(m_View, &Viewer::savingImage, &receiver, [&nSaveRequests] { ++nSaveRequests; });
    }
    QSignalSpy interpolation(m_View, &Viewer::setColorInterpolationState);

    bool bInspected = false;
    // Runs inside the menu's loop. Interpolation starts checked, so triggering it unchecks it and
    // emits setColorInterpolationState(false). The helper then closes the menu.
    onContextMenu([&](QMenu& menu) {
        QAction* save = actionNamed(menu, "Save Image...");
        QVERIFY(save != nullptr);
        QCOMPARE(save->isEnabled(), saveConnected);
        QAction* colour = actionNamed(menu, "Color Interpolation");
        QVERIFY(colour != nullptr);
        QCOMPARE(colour->objectName(), QString("ColorInterpolation"));
        QVERIFY(colour->isChecked());
        colour->trigger();
        bInspected = true;
    });
    QTest::mouseClick(m_View->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    // Shows that the menu really opened and the inspection ran before mouseClick returned.
    QVERIFY(bInspected);
    QCOMPARE(interpolation.count(), 1);
    QCOMPARE(interpolation.first().first().toBool(), false);
    QCOMPARE(nSaveRequests, 0);

    // The next menu shows the state the window confirmed, not the one last clicked.
    m_View->updateInterpolationState(true);
    bInspected = false;
    onContextMenu([&](QMenu& menu) {
        QVERIFY(actionNamed(menu, "Color Interpolation")->isChecked());
        bInspected = true;
    });
    QTest::mouseClick(m_View->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(bInspected);
    // Still one emission: showing the menu emits nothing, only a triggered entry does.
    QCOMPARE(interpolation.count(), 1);
}

QTEST_MAIN(ViewerTest)
#include "ViewerTest.moc"
