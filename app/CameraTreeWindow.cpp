/*
 * Builds camera and non-camera lines, stores each camera's extended ID in a data role, and turns
 * presses and Space/Select on a camera line into cameraClicked requests. mousePressEvent records
 * the button and whether the check box was hit before the item view handles the press.
 * clickOnCamera reads those flags to decide what is asked. m_CurrentItem remembers the clicked
 * line so that its check can be set later through setCheckCurrentItem.
 */
#include "CameraTreeWindow.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidgetItemIterator>

namespace
{
const QString sCameraMark = QStringLiteral("camera");
}

CameraTreeWindow::CameraTreeWindow(QWidget* parent)
    : QTreeWidget(parent)
    , m_bIsCheckboxClicked(false)
    , m_bIsRightMouseClicked(false)
{
    setHeaderLabel(tr("Detected Cameras"));
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    connect(this, &QTreeWidget::itemClicked, this, &CameraTreeWindow::clickOnCamera);
}

QTreeWidgetItem* CameraTreeWindow::createItem(QTreeWidgetItem* parent, const bool& bIsCamera)
{
    auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    if (bIsCamera)
    {
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(0, Qt::Unchecked);
        item->setWhatsThis(0, sCameraMark);
    }
    else
    {
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    }
    return item;
}

void CameraTreeWindow::setText(QTreeWidgetItem* item, const QString& sText)
{
    item->setText(0, sText);
}

void CameraTreeWindow::setCheckCurrentItem(const bool& bIsChecked)
{
    if (QTreeWidgetItem* item = itemFromIndex(m_CurrentItem))
    {
        item->setCheckState(0, bIsChecked ? Qt::Checked : Qt::Unchecked);
    }
}

void CameraTreeWindow::mousePressEvent(QMouseEvent* event)
{
    // Cleared first so that a press beside every line can't leave a stale check-box flag for the
    // next click.
    m_bIsCheckboxClicked = false;
    QTreeWidgetItem* item = itemAt(event->pos());
    if (item == nullptr)
    {
        return;
    }

    if (event->button() == Qt::RightButton)
    {
        m_bIsRightMouseClicked = true;
        emit rightMouseClicked(true);
        // A right press asks at once, before the item view's own handling; the flag set above
        // stops clickOnCamera from toggling the check.
        clickOnCamera(item, 0);
        // The click may have run a context menu whose choice rebuilt the tree.
        item = itemAt(event->pos());
        if (item == nullptr)
        {
            return;
        }
    }
    else
    {
        m_bIsRightMouseClicked = false;
        emit rightMouseClicked(false);
    }

    // Set before the item view handles the press, so the clickOnCamera that follows sees it.
    m_bIsCheckboxClicked = isOnCheckBox(item, event->pos());
    QTreeWidget::mousePressEvent(event);
}

void CameraTreeWindow::keyPressEvent(QKeyEvent* event)
{
    QTreeWidgetItem* item = currentItem();
    const bool bToggleKey = event->key() == Qt::Key_Space || event->key() == Qt::Key_Select;
    if (!bToggleKey || item == nullptr || item->whatsThis(0) != sCameraMark)
    {
        QTreeWidget::keyPressEvent(event);
        return;
    }
    // Left to the item view, the key would toggle the check box alone, and the line would say
    // "open" for a camera nobody opened. It opens or closes the camera as a click on its name does.
    m_bIsCheckboxClicked = false;
    m_bIsRightMouseClicked = false;
    emit rightMouseClicked(false);
    clickOnCamera(item, 0);
    event->accept();
}

bool CameraTreeWindow::isOnCheckBox(QTreeWidgetItem* item, const QPoint& pos) const
{
    const QRect line = visualItemRect(item);
    // Column 0's viewport position plus the line's indentation, measured from the root's left
    // edge.
    const int nLeft = header()->sectionViewportPosition(0) + line.left() - visualRect(rootIndex()).left();
    // The hit box is the style's indicator width plus 3 pixels, for example 16 for a 13-pixel
    // indicator, and it is two pixels taller than the line.
    const int nWidth = style()->pixelMetric(QStyle::PM_IndicatorWidth) + 3;
    return QRect(nLeft, line.top(), nWidth, line.height() + 2).contains(pos);
}

void CameraTreeWindow::setCameraID(QTreeWidgetItem* item, const QString& sExtendedID)
{
    item->setData(0, CameraIDRole, sExtendedID);
}

QString CameraTreeWindow::cameraID(const QTreeWidgetItem* item)
{
    return item->data(0, CameraIDRole).toString();
}

QTreeWidgetItem* CameraTreeWindow::cameraLine(const QString& sExtendedID)
{
    for (QTreeWidgetItemIterator it(this); *it != nullptr; ++it)
    {
        if ((*it)->whatsThis(0) == sCameraMark && cameraID(*it) == sExtendedID)
        {
            return *it;
        }
    }
    return nullptr;
}

void CameraTreeWindow::clickOnCamera(QTreeWidgetItem* item, int)
{
    // The item may belong to a tree that is being rebuilt while a context menu was open.
    if (item == nullptr || item->treeWidget() != this || item->isDisabled() || item->whatsThis(0) != sCameraMark)
    {
        return;
    }
    m_CurrentItem = indexFromItem(item);
    const QString sID = cameraID(item);

    if (m_bIsCheckboxClicked)
    {
        // Qt has already toggled the box, so its new state is the request; the tree is disabled
        // before the request goes out.
        setEnabled(false);
        emit cameraClicked(sID, item->checkState(0) == Qt::Checked);
        return;
    }

    // A click on the name asks for the opposite of the current check, so an unchecked line means
    // open.
    const bool bOpen = item->checkState(0) != Qt::Checked;
    // A left click or key shows the change at once; after a right click the check waits for the
    // context menu's choice.
    if (!m_bIsRightMouseClicked)
    {
        item->setCheckState(0, bOpen ? Qt::Checked : Qt::Unchecked);
    }
    emit cameraClicked(sID, bOpen);
}
