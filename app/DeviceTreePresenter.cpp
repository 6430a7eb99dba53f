/*
 * Fills the device tree in three levels (transport layer, interface, camera) and keeps the camera
 * lines matched to the SDK's camera list. build() clears the tree and m_TreeData, adds each
 * transport layer with its interfaces, then makes sure each camera has a registry record and calls
 * updateEntry. updateEntry places the camera's line under its interface item and picks its look
 * from the permitted access. rebuild(), refresh() and catchUp() read the list again,
 * cameraListChanged reacts to single SDK changes, and the show* methods restyle lines after opens
 * and closes. Camera lines are found by extended ID through lineOf, and each line's status tip
 * holds its camera icon path so the icon can be restored after the lock icon.
 */
#include "DeviceTreePresenter.h"

#include "CameraContextMenu.h"
#include "CameraInfo.h"
#include "CameraQueries.h"
#include "CameraRegistry.h"
#include "CameraTreeWindow.h"
#include "LoggerWindow.h"
#include "PermittedAccess.h"
#include "ViewerText.h"

#include <algorithm>

namespace
{
// Icon put on lines that cannot be opened; showAvailable swaps it back for the path kept in the
// line's status tip.
const QString sLockIcon = QStringLiteral(":/LyrViewer/Images/lock.png");

// A line of a camera that cannot be opened from here: taken by another line or application.
void showTaken(QTreeWidgetItem* item, bool bDisabled)
{
    item->setBackground(0, Qt::black);
    item->setForeground(0, Qt::white);
    item->setIcon(0, QIcon(sLockIcon));
    // bDisabled separates the two taken states: a read-only line keeps the lock look but stays
    // clickable, while a no-access line is also disabled.
    item->setDisabled(bDisabled);
}

void showAvailable(QTreeWidgetItem* item)
{
    // The status tip holds the camera's icon path, set when updateEntry creates the line, so this
    // undoes the lock icon showTaken put there.
    item->setIcon(0, QIcon(item->statusTip(0)));
    item->setBackground(0, Qt::white);
    item->setForeground(0, Qt::black);
    item->setDisabled(false);
}
} // namespace

DeviceTreePresenter::DeviceTreePresenter(CameraTreeWindow& tree, CameraRegistry& registry, CameraContextMenu& menu,
                                         LoggerWindow& logger, LyrApi::LyrSystem& system)
    : m_Tree(tree)
    , m_Registry(registry)
    , m_Menu(menu)
    , m_Logger(logger)
    , m_System(system)
{
}

void DeviceTreePresenter::log(const QString& sText)
{
    // Every message from the presenter goes to the main log in the error category, whatever it
    // reports.
    m_Logger.logging(sText, LogCategoryError);
}

LyrErrorType DeviceTreePresenter::displayName(const LyrApi::CameraPtr& camera, std::string& sName)
{
    QString sFailure;
    // A failure is logged here with the helper's own text; the caller gets the code and decides
    // whether to skip the camera, and build adds a second line with the camera's index.
    const LyrErrorType error = buildCameraDisplayName(camera, sName, sFailure);
    if (error != LyrErrorSuccess)
    {
        log(sFailure);
    }
    return error;
}

void DeviceTreePresenter::build(const LyrApi::CameraPtrVector& cameras)
{
    // Closing the menu, clearing the tree and dropping m_TreeData together means no item pointer
    // from the old tree stays in use, since m_TreeData holds item pointers.
    m_Menu.close();
    m_Tree.clear();
    m_TreeData.clear();

    LyrApi::TransportLayerPtrVector transportLayers;
    const LyrErrorType error = m_System.GetTransportLayers(transportLayers);
    if (error != LyrErrorSuccess)
    {
        log(failureLine(QStringLiteral("GetTransportLayers"), error));
        // Without transport layers no camera line could find a parent, so the build stops with the
        // tree empty.
        return;
    }
    for (size_t i = 0; i < transportLayers.size(); ++i)
    {
        // The index only labels the log line when a layer's path cannot be read.
        addTransportLayer(transportLayers[i], static_cast<int>(i));
    }

    // A pointing hand only when there are cameras to click; an empty list keeps the arrow.
    m_Tree.setCursor(cameras.empty() ? Qt::ArrowCursor : Qt::PointingHandCursor);

    for (size_t k = 0; k < cameras.size(); ++k)
    {
        const LyrApi::CameraPtr& camera = cameras[k];
        std::string sName;
        const LyrErrorType nameError = displayName(camera, sName);
        const QString sVendor = QString::fromStdString(getInterfaceDeviceVendor(camera));
        // A camera whose name cannot be read gets no record and no line in this build, and the
        // loop moves on.
        if (nameError != LyrErrorSuccess)
        {
            log(ViewerText::withError(
                QStringLiteral("GetDisplayName error for camera ") + QString::number(k) + QStringLiteral("Error: "),
                nameError));
            continue;
        }
        const QString sDisplayName = QString::fromStdString(sName);
        CameraInfo* info = m_Registry.find(camera);
        // A new camera gets a registry record. A known one keeps its record, including whether it
        // is open, and only its name and vendor change when the name differs.
        if (info == nullptr)
        {
            QString sFailure;
            if (m_Registry.add(camera, sDisplayName, sVendor, info, sFailure) != LyrErrorSuccess)
            {
                log(sFailure);
                continue;
            }
        }
        else if (info->DisplayName() != sDisplayName)
        {
            info->Rename(sDisplayName, sVendor);
        }
        // Runs for new and known cameras alike: the tree was cleared, so updateEntry creates each
        // line again.
        updateEntry(*info);
    }
    m_Tree.expandAll();
}

void DeviceTreePresenter::addTransportLayer(const LyrApi::TransportLayerPtr& transportLayer, int nIndex)
{
    std::string sPath;
    // A layer whose path cannot be read is skipped entirely, so its cameras later fail
    // updateEntry's lookup and are only logged.
    LyrErrorType error = transportLayer->GetPath(sPath);
    if (error != LyrErrorSuccess)
    {
        log(failureLine(QStringLiteral("GetID <TL %1>").arg(nIndex), error));
        return;
    }
    // Paths key m_TreeData. A second layer with a path already seen adds no line, and its cameras
    // are looked up among the first layer's interfaces.
    if (m_TreeData.count(sPath) != 0)
    {
        return;
    }
    const QString sQPath = QString::fromStdString(sPath);
    std::string sName;
    // The entry exists before the interfaces are read, so a layer whose interface list fails still
    // shows as a line without children.
    TreeInterfaceData& data = m_TreeData[sPath];
    data.transportLayerItem = m_Tree.createItem(nullptr, false);
    m_Tree.setText(data.transportLayerItem, transportLayer->GetName(sName) == LyrErrorSuccess
                                                ? QString::fromStdString(sName)
                                                : QStringLiteral("#ERROR#"));
    data.transportLayerItem->setToolTip(0, sQPath);
    data.transportLayerItem->setWhatsThis(0, sQPath);
    // Emitted for each new layer line; MainWindow enables the start options on it.
    emit transportLayerShown();

    LyrApi::InterfacePtrVector interfaces;
    error = transportLayer->GetInterfaces(interfaces);
    if (error != LyrErrorSuccess)
    {
        log(failureLine(QStringLiteral("TransportLayer <%1>.").arg(sQPath) + QStringLiteral(" GetInterfaces()"), error));
        return;
    }
    for (size_t j = 0; j < interfaces.size(); ++j)
    {
        std::string sID;
        // An interface without a readable ID is left out: cameras are matched to interfaces by
        // that ID, so its line could never get children.
        error = interfaces[j]->GetID(sID);
        if (error != LyrErrorSuccess)
        {
            log(failureLine(QStringLiteral("TransportLayer <%1>.").arg(sQPath) + QStringLiteral(" GetID <Interface %1").arg(j),
                            error));
            continue;
        }
        std::string sInterfaceName;
        QTreeWidgetItem* item = m_Tree.createItem(data.transportLayerItem, false);
        m_Tree.setText(item, interfaces[j]->GetName(sInterfaceName) == LyrErrorSuccess
                                 ? QString::fromStdString(sInterfaceName)
                                 : QStringLiteral("#ERROR#"));
        // Keyed by the interface ID that updateEntry later compares with the camera's
        // GetInterfaceID.
        data.interfaceItems[sID] = item;
    }
}

void DeviceTreePresenter::updateEntry(CameraInfo& info)
{
    QString sState;
    // Access is only queried for closed cameras. An open camera keeps its stored access, and
    // sState stays empty, which leaves its line without a tooltip.
    if (!info.IsOpen())
    {
        LyrApi::LyrAccessModeType bits = LyrApi::LyrAccessModeFull;
        // bits starts at full access but is only used when the query succeeds; on failure the
        // record's access and states are cleared and the line is styled as available.
        if (info.Cam()->GetPermittedAccess(bits) == LyrErrorSuccess)
        {
            LyrApi::LyrInterfaceType type = LyrApi::LyrTransportLayerTypeUnknown;
            const LyrErrorType error = info.InterfaceType(type);
            if (error != LyrErrorSuccess)
            {
                log(failureLine(QStringLiteral("GetInterfaceType <") + info.DisplayName() + QStringLiteral(">"), error));
                // This return comes before the line is found or created, so in a build such a
                // camera gets no line at all.
                return;
            }
            // Turns the bits and interface type into the access the record stores, its state list
            // and the sState text tested below.
            const PermittedAccess access = PermittedAccess::fromBits(bits, type);
            info.PermittedAccess(access.access);
            info.PermittedAccessState(access.states);
            sState = access.sState;
        }
        else
        {
            info.PermittedAccess({});
            info.PermittedAccessState(QStringList());
        }
    }

    const std::string& sPath = info.TransportLayerPath();
    const auto data = m_TreeData.find(sPath);
    // A camera whose transport layer or interface has no item gets no line; the mismatch is only
    // logged.
    if (data == m_TreeData.end() || data->second.transportLayerItem == nullptr)
    {
        log(QStringLiteral("Found a camera belonging to TL ") + QString::fromStdString(sPath)
            + QStringLiteral(" but no such TL was found in the TL-items list"));
        return;
    }
    std::string sInterfaceID;
    const bool bInterfaceRead = info.Cam()->GetInterfaceID(sInterfaceID) == LyrErrorSuccess;
    const auto interfaceItem = data->second.interfaceItems.find(sInterfaceID);
    if (!bInterfaceRead || interfaceItem == data->second.interfaceItems.end())
    {
        log(QStringLiteral("Found a camera belonging to interface ") + QString::fromStdString(sInterfaceID)
            + QStringLiteral(" but no such interface was found in the interface list"));
        return;
    }

    // In a build the tree is new, so this is null and the line is created; on updates from
    // cameraListChanged an existing line is restyled in place.
    QTreeWidgetItem* item = lineOf(info);
    if (item == nullptr)
    {
        item = m_Tree.createItem(interfaceItem->second, true);
        m_Tree.setText(item, info.DisplayName());
        CameraTreeWindow::setCameraID(item, QString::fromStdString(info.ExtendedID()));
        const QString sIcon = getCameraIconPath(info.Cam(), info.VendorName());
        item->setIcon(0, QIcon(sIcon));
        // Keeps the icon path on the line for showAvailable, which restores it after the lock
        // icon.
        item->setStatusTip(0, sIcon);
    }

    // An open line is only checked and keeps its earlier colours. "READ ONLY" gives the taken look
    // but stays clickable, "NO ACCESS" is taken and disabled, and any other text, the empty one
    // included, is available.
    if (info.IsOpen())
    {
        item->setCheckState(0, Qt::Checked);
    }
    else if (sState == QLatin1String("READ ONLY") || sState == QLatin1String("NO ACCESS"))
    {
        showTaken(item, sState == QLatin1String("NO ACCESS"));
    }
    else
    {
        showAvailable(item);
    }
    // A disabled line says nothing by itself about why it cannot be opened.
    item->setToolTip(0, sState == QLatin1String("NO ACCESS") ? PermittedAccess::unreachableText() : QString());
}

QTreeWidgetItem* DeviceTreePresenter::lineOf(const CameraInfo& info)
{
    // Lines are found by the extended ID stored with setCameraID, so the display name plays no
    // part in finding a camera's line.
    return m_Tree.cameraLine(QString::fromStdString(info.ExtendedID()));
}

void DeviceTreePresenter::rebuild()
{
    LyrApi::CameraPtrVector cameras;
    // On a failed read the registry is left alone and the tree is built with no cameras, so only
    // transport layers and interfaces show.
    const LyrErrorType error = m_System.GetCameras(cameras);
    if (error != LyrErrorSuccess)
    {
        log(failureLine(QStringLiteral("GetCameras"), error));
        cameras.clear();
    }
    else
    {
        // Each known camera missing from the new list is handed on first: as lost if open, to be
        // closed otherwise. Only then does keepOnly drop the records, so directly connected slots
        // still find them.
        for (const LyrApi::CameraPtr& camera : m_Registry.missingFrom(cameras))
        {
            const CameraInfo* gone = m_Registry.find(camera);
            if (gone != nullptr && gone->IsOpen())
            {
                emit cameraLost(camera);
            }
            else
            {
                emit closeRequested(camera);
            }
        }
        m_Registry.keepOnly(cameras);
    }
    build(cameras);
}

void DeviceTreePresenter::refresh()
{
    // refresh always re-enables the tree afterwards, whether or not the camera list could be read.
    m_Tree.setEnabled(false);
    rebuild();
    m_Tree.setEnabled(true);
}

void DeviceTreePresenter::catchUp()
{
    LyrApi::CameraPtrVector cameras;
    const LyrErrorType error = m_System.GetCameras(cameras);
    if (error != LyrErrorSuccess)
    {
        log(failureLine(QStringLiteral("GetCameras"), error));
        return;
    }
    // Example: known A and B, list A, B, C: C has no record, so refresh. List A only: B is
    // missing, so refresh. Same set: nothing happens and the lines keep their state.
    const bool bAllKnown = std::all_of(cameras.begin(), cameras.end(),
                                       [this](const LyrApi::CameraPtr& camera) { return m_Registry.find(camera) != nullptr; });
    if (!bAllKnown || !m_Registry.missingFrom(cameras).empty())
    {
        refresh();
    }
}

void DeviceTreePresenter::cameraListChanged(const QString& sExtendedID, quint32 nReason)
{
    // A null record means a camera the registry does not know.
    CameraInfo* info = m_Registry.find(sExtendedID.toStdString());
    switch (nReason)
    {
    // An unknown camera, or one whose name now reads differently, needs a rebuild, since names are
    // only updated during build; otherwise only its line is restyled. A failed name read counts as
    // unchanged.
    case LyrApi::UpdateTriggerOpenStateChanged:
        if (info == nullptr)
        {
            rebuild();
            break;
        }
        {
            std::string sName;
            if (displayName(info->Cam(), sName) == LyrErrorSuccess && QString::fromStdString(sName) != info->DisplayName())
            {
                rebuild();
            }
            else
            {
                updateEntry(*info);
            }
        }
        break;
    // A known camera needs only its line restyled; a new one needs a rebuild to get a record and a
    // line.
    case LyrApi::UpdateTriggerPluggedIn:
        if (info != nullptr)
        {
            updateEntry(*info);
        }
        else
        {
            rebuild();
        }
        break;
    // An unplug of an unknown camera is ignored. A known one is reported lost if open, or handed
    // to close, before the rebuild reads the list again.
    case LyrApi::UpdateTriggerPluggedOut:
        if (info != nullptr)
        {
            if (info->IsOpen())
            {
                emit cameraLost(info->Cam());
            }
            else
            {
                emit closeRequested(info->Cam());
            }
            rebuild();
        }
        break;
    default:
        break;
    }
}

void DeviceTreePresenter::cameraClicked(const QString& sExtendedID, bool bOpen)
{
    // The tree stays disabled while the click is handled; the check at the end re-enables it only
    // if no handler already did.
    m_Tree.setEnabled(false);
    const CameraInfo* info = m_Registry.find(sExtendedID.toStdString());
    if (info == nullptr)
    {
        log(QStringLiteral("MainWindow <onCameraClicked> could not find camera: ") + sExtendedID);
    }
    else if (m_Menu.takeRightButton())
    {
        m_Menu.exec(*info, bOpen);
    }
    else if (bOpen)
    {
        emit openRequested(sExtendedID);
    }
    else
    {
        emit closeRequested(info->Cam());
    }
    if (!m_Tree.isEnabled())
    {
        m_Tree.setEnabled(true);
    }
}

void DeviceTreePresenter::showOpenedElsewhere(const CameraInfo& info)
{
    // Lines of other records that exist are shown taken and disabled; records without a line are
    // skipped.
    for (const CameraInfo* other : m_Registry.elsewhere(info))
    {
        if (QTreeWidgetItem* item = lineOf(*other))
        {
            showTaken(item, true);
        }
    }
}

void DeviceTreePresenter::showClosed(const CameraInfo& info)
{
    QTreeWidgetItem* own = lineOf(info);
    // Only a checked line is made current and unchecked; the lines under other layers go back to
    // available whatever look they had.
    if (own != nullptr && own->checkState(0) == Qt::Checked)
    {
        m_Tree.setCurrentItem(own);
        own->setCheckState(0, Qt::Unchecked);
    }
    for (const CameraInfo* other : m_Registry.elsewhere(info))
    {
        if (QTreeWidgetItem* item = lineOf(*other))
        {
            showAvailable(item);
        }
    }
}

void DeviceTreePresenter::checkLine(const CameraInfo& info)
{
    // Does nothing if the camera has no line in the tree.
    if (QTreeWidgetItem* item = lineOf(info))
    {
        item->setCheckState(0, Qt::Checked);
    }
}
