/*
 * Provides zoom, panning with a clamped centre, fit to window, a context menu and a colour
 * read-out for the image view. The wheel and the zoom calls go through scaleAroundCenter, which
 * scales the view and then moves the tracked centre through updateCenter and SetCenter. Dragging
 * moves that same centre by the scene distance the mouse covered. m_CurrentCenterPoint is the
 * tracked centre and only SetCenter changes it. Each mouse move also emits the colour under the
 * cursor through currentRgbValue.
 */
#include "Viewer.h"

#include <QAction>
#include <QGraphicsPixmapItem>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace
{
// zoomIn multiplies the scale by 1.15 and zoomOut divides by it, so one step in and one step out
// restore the scale. Two steps in give about 1.3225.
constexpr qreal kZoomStep = 1.15;
}

Viewer::Viewer(QWidget* parent)
    : QGraphicsView(parent)
{
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Move events arrive without a pressed button, so the read-out and cursor follow a hovering
    // mouse.
    setMouseTracking(true);
}

void Viewer::zoomIn()
{
    scaleAroundCenter(kZoomStep);
}

void Viewer::zoomOut()
{
    scaleAroundCenter(1.0 / kZoomStep);
}

void Viewer::scaleAroundCenter(qreal dFactor)
{
    // pos() is the view's place in its parent, not the mouse: zooming keeps the view's corner.
    const QPointF before = mapToScene(pos());
    // The centre is taken before the scaling, which changes what the view maps.
    const QPointF center = GetCenter();
    scale(dFactor, dFactor);
    updateCenter(before, center);
}

void Viewer::setDefaultSize()
{
    resetCachedContent();
    // Drops zoom and rotation back to one image pixel per screen pixel.
    resetTransform();
}

void Viewer::enableFitToWindow(const bool& bIsFitToWindow)
{
    // Only stored; resizeEvent applies it.
    m_bIsFitToWindow = bIsFitToWindow;
}

void Viewer::fitImage()
{
    // Stretched to the view's shape, a round spot would become an ellipse: people measure with
    // these images, so both axes keep one scale.
    if (scene() != nullptr)
    {
        fitInView(scene()->itemsBoundingRect(), Qt::KeepAspectRatio);
    }
}

void Viewer::SetCenter(const QPointF& centerPoint)
{
    const QRectF visible = mapToScene(rect()).boundingRect();
    const QRectF bounds = sceneRect();

    const qreal dHalfWidth = visible.width() / 2.0;
    const qreal dHalfHeight = visible.height() / 2.0;
    // The centres that keep the view inside the scene. For a 1000 × 800 scene at (0,0) and a 400 ×
    // 300 view, x may run 200..800 and y 150..650.
    const QRectF inner(dHalfWidth, dHalfHeight, bounds.width() - 2.0 * dHalfWidth,
                       bounds.height() - 2.0 * dHalfHeight);

    if (inner.contains(centerPoint))
    {
        m_CurrentCenterPoint = centerPoint;
    }
    else if (visible.contains(bounds))
    {
        m_CurrentCenterPoint = bounds.center();
    }
    else
    {
        // Otherwise the wanted point is clamped. In the example above, (900, 100) becomes (800,
        // 150).
        m_CurrentCenterPoint = QPointF(qBound(inner.x(), centerPoint.x(), inner.x() + inner.width()),
                                       qBound(inner.y(), centerPoint.y(), inner.y() + inner.height()));
    }
    centerOn(m_CurrentCenterPoint);
}

QPointF Viewer::GetCenter() const
{
    return m_CurrentCenterPoint;
}

void Viewer::updateCenter(const QPointF& before, const QPointF& center)
{
    const QPointF after = mapToScene(pos());
    // Shifts the old centre by the distance the reference scene point moved during the scaling.
    SetCenter(center + (before - after));
}

void Viewer::updateInterpolationState(const bool& bState)
{
    m_bColorInterpolation = bState;
}

void Viewer::saveImage()
{
    emit savingImage();
}

void Viewer::colorInterpolationChecked(bool bState)
{
    m_bColorInterpolation = bState;
    // Unlike updateInterpolationState, this also emits, so the observer learns about the toggle.
    emit setColorInterpolationState(bState);
}

bool Viewer::isScrollBarVisible() const
{
    return horizontalScrollBar()->isVisible() || verticalScrollBar()->isVisible();
}

void Viewer::mousePressEvent(QMouseEvent* event)
{
    m_bIsMousePressed = true;

    // A right click opens the menu and starts no pan, though the pressed flag is still set.
    if (event->button() == Qt::RightButton)
    {
        showContextMenu(event->globalPos());
        return;
    }

    m_LastPanPoint = event->pos();
    setCursor(isScrollBarVisible() ? Qt::ClosedHandCursor : Qt::ArrowCursor);
}

void Viewer::showContextMenu(const QPoint& globalPosition)
{
    QMenu menu;
    QAction* saveAction = menu.addAction(QIcon(":/LyrViewer/Images/save.png"), tr("Save Image..."), this,
                                         &Viewer::saveImage);
    // Offer saving only where a window saves: an entry that does nothing would pretend.
    saveAction->setEnabled(isSignalConnected(QMetaMethod::fromSignal(&Viewer::savingImage)));

    if (m_ColorInterpolationAction != nullptr)
    {
        // The previous menu's action is disconnected and deleted before a new one replaces it.
        m_ColorInterpolationAction->disconnect();
        delete m_ColorInterpolationAction;
    }
    m_ColorInterpolationAction = new QAction(tr("Color Interpolation"), this);
    m_ColorInterpolationAction->setObjectName("ColorInterpolation");
    m_ColorInterpolationAction->setCheckable(true);
    // Checked before the connect, so setting the initial state emits nothing.
    m_ColorInterpolationAction->setChecked(m_bColorInterpolation);
    connect(m_ColorInterpolationAction, &QAction::toggled, this, &Viewer::colorInterpolationChecked);
    menu.addAction(m_ColorInterpolationAction);

    menu.exec(globalPosition);
}

void Viewer::mouseReleaseEvent(QMouseEvent* /*event*/)
{
    m_bIsMousePressed = false;
    if (isScrollBarVisible())
    {
        setCursor(Qt::OpenHandCursor);
    }
    // A null point ends the pan; mouseMoveEvent pans only while this point is set.
    m_LastPanPoint = QPoint();
}

void Viewer::mouseMoveEvent(QMouseEvent* event)
{
    const bool bScrollBarVisible = isScrollBarVisible();
    if (bScrollBarVisible && !m_bIsMousePressed)
    {
        setCursor(Qt::OpenHandCursor);
    }
    else if (!bScrollBarVisible)
    {
        setCursor(Qt::ArrowCursor);
    }

    if (!m_LastPanPoint.isNull())
    {
        // In scene units: dragging to the right gives a negative x, so the centre moves left and
        // the image follows the mouse.
        const QPointF delta = mapToScene(m_LastPanPoint) - mapToScene(event->pos());
        m_LastPanPoint = event->pos();
        SetCenter(GetCenter() + delta);
    }

    emitPixelReadOut(event->pos());
}

void Viewer::emitPixelReadOut(const QPoint& viewPosition)
{
    // Only a pixmap item gives a read-out; anywhere else the emit clears it with an empty string.
    const auto* pixmapItem = qgraphicsitem_cast<QGraphicsPixmapItem*>(itemAt(viewPosition));
    if (pixmapItem == nullptr)
    {
        emit currentRgbValue(QString());
        return;
    }

    const QPoint itemPoint = pixmapItem->mapFromScene(mapToScene(viewPosition)).toPoint();
    if (itemPoint.x() <= 0 && itemPoint.y() <= 0)
    {
        return;
    }

    setCursor(Qt::CrossCursor);
    // The displayed colour (after scaling, conversion and interpolation) is what the user sees.
    // Mouse positions are viewport coordinates, so the viewport is what is grabbed.
    const QColor color = viewport()->grab().toImage().pixelColor(viewPosition);
    // Gives, for example, "RGB: (12, 200, 34) at (x=15, y=7)".
    emit currentRgbValue(QString("RGB: (%1, %2, %3)").arg(color.red()).arg(color.green()).arg(color.blue())
                         + QString(" at (x=%1, y=%2)").arg(itemPoint.x()).arg(itemPoint.y()));
}

void Viewer::wheelEvent(QWheelEvent* event)
{
    // A positive delta zooms in; zero or negative zooms out.
    if (event->angleDelta().y() > 0)
    {
        zoomIn();
    }
    else
    {
        zoomOut();
    }
}

void Viewer::resizeEvent(QResizeEvent* event)
{
    // Fits before the base class handles the resize.
    if (m_bIsFitToWindow)
    {
        fitImage();
    }
    QGraphicsView::resizeEvent(event);
}
