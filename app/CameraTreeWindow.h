#pragma once

#include <QPersistentModelIndex>
#include <QTreeWidget>

// The device tree: transport layers, their interfaces and the cameras under them. A camera line's
// check box stands for "open in a viewer window"; clicks are turned into open/close requests for
// the main window, which decides what really happens. GUI thread only.
class CameraTreeWindow : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CameraTreeWindow(QWidget* parent = nullptr);

    // A new line under parent, or a top-level line when parent is null. Camera lines are
    // checkable and marked with the what's-this text "camera", which is how clicks recognise them.
    QTreeWidgetItem* createItem(QTreeWidgetItem* parent, const bool& bIsCamera);
    void setText(QTreeWidgetItem* item, const QString& sText);
    void setCheckCurrentItem(const bool& bIsChecked);

signals:
    void cameraClicked(const QString& sTransportLayerPath, const QString& sDisplayName, const bool& bOpen);
    void rightMouseClicked(const bool& bIsRightButton);

public slots:
    void clickOnCamera(QTreeWidgetItem* item, int nColumn);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    static QString transportLayerPath(QTreeWidgetItem* item);
    bool isOnCheckBox(QTreeWidgetItem* item, const QPoint& pos) const;

    bool m_bIsCheckboxClicked;
    bool m_bIsRightMouseClicked;
    // A persistent index rather than the item: rebuilding the tree deletes every line, and the
    // next check request must then find nothing instead of a freed line.
    QPersistentModelIndex m_CurrentItem;
};
