#pragma once

#include <QPersistentModelIndex>
#include <QTreeWidget>

// The device tree: transport layers, their interfaces and the cameras under them. A camera line's
// check box stands for "open in a viewer window"; clicks are turned into open/close requests that
// name the camera by the extended ID its line carries, and the main window decides what really
// happens. GUI thread only.
class CameraTreeWindow : public QTreeWidget
{
    Q_OBJECT

public:
    // The data role of a camera line that holds the camera's extended ID.
    static constexpr int CameraIDRole = Qt::UserRole;

    explicit CameraTreeWindow(QWidget* parent = nullptr);

    // A new line under parent, or a top-level line when parent is null. Camera lines are
    // checkable and marked with the what's-this text "camera", which is how clicks recognise them.
    QTreeWidgetItem* createItem(QTreeWidgetItem* parent, const bool& bIsCamera);
    void setText(QTreeWidgetItem* item, const QString& sText);
    void setCheckCurrentItem(const bool& bIsChecked);

    static void setCameraID(QTreeWidgetItem* item, const QString& sExtendedID);
    static QString cameraID(const QTreeWidgetItem* item);
    // The camera line carrying this extended ID, or null.
    QTreeWidgetItem* cameraLine(const QString& sExtendedID);

signals:
    void cameraClicked(const QString& sExtendedID, const bool& bOpen);
    void rightMouseClicked(const bool& bIsRightButton);

public slots:
    void clickOnCamera(QTreeWidgetItem* item, int nColumn);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool isOnCheckBox(QTreeWidgetItem* item, const QPoint& pos) const;

    bool m_bIsCheckboxClicked;
    bool m_bIsRightMouseClicked;
    // A persistent index rather than the item: rebuilding the tree deletes every line, and the
    // next check request must then find nothing instead of a freed line.
    QPersistentModelIndex m_CurrentItem;
};
