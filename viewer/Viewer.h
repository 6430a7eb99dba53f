#pragma once

#include <QGraphicsView>
#include <QPointF>

class QAction;

// The image view of a viewer window: zoom, pan, rotation, fit to window, pixel read-out and the
// context menu for saving and colour interpolation.
class Viewer : public QGraphicsView
{
    Q_OBJECT

public:
    explicit Viewer(QWidget* parent);

    void zoomIn();
    void zoomOut();
    void setDefaultSize();
    void enableFitToWindow(const bool& bIsFitToWindow);
    // Scales the whole image into the view at its own aspect ratio, in the rotation it is shown in.
    void fitImage();

    // Keeps the wanted centre inside the scene so that panning never shows more than the border.
    void SetCenter(const QPointF& centerPoint);
    QPointF GetCenter() const;
    // Moves the centre so that the scene point before the scaling stays under the same view point.
    void updateCenter(const QPointF& before, const QPointF& center);

    // Only mirrors the observer's state into the context menu: nothing is emitted.
    void updateInterpolationState(const bool& bState);

public slots:
    void saveImage();
    void colorInterpolationChecked(bool bState);

signals:
    void savingImage();
    void setColorInterpolationState(const bool& bState);
    void currentRgbValue(const QString& sValue);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void scaleAroundCenter(qreal dFactor);
    void showContextMenu(const QPoint& globalPosition);
    bool isScrollBarVisible() const;
    void emitPixelReadOut(const QPoint& viewPosition);

    QAction* m_ColorInterpolationAction = nullptr;
    bool m_bColorInterpolation = true;
    bool m_bIsFitToWindow = false;
    bool m_bIsMousePressed = false;
    QPointF m_CurrentCenterPoint;
    QPoint m_LastPanPoint;
};
