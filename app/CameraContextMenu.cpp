/*
 * Builds the camera line's context menu from a CameraInfo's permitted modes and their states. A
 * toggled entry becomes three things: a new state on the registry record, a check on the tree's
 * current line, and an accessChosen signal. exec stores the camera's ID and the click's request
 * because choose runs later, from inside the menu's event loop, and finds the record again by that
 * ID.
 */
#include "CameraContextMenu.h"

#include "CameraInfo.h"
#include "CameraRegistry.h"
#include "CameraTreeWindow.h"
#include "LoggerWindow.h"
#include "PermittedAccess.h"

#include <QAction>
#include <QCursor>

#include <algorithm>
#include <utility>

namespace
{
const QString sTrue = QStringLiteral("true");
}

CameraContextMenu::CameraContextMenu(CameraTreeWindow& tree, CameraRegistry& registry, LoggerWindow& logger)
    : m_Tree(tree)
    , m_Registry(registry)
    , m_Logger(logger)
    , m_bRightButton(false)
    , m_bOpenRequested(false)
{
}

void CameraContextMenu::setRightButton(bool bIsRightButton)
{
    m_bRightButton = bIsRightButton;
}

bool CameraContextMenu::takeRightButton()
{
    // Returns the flag and clears it, so each press is reported only once.
    return std::exchange(m_bRightButton, false);
}

void CameraContextMenu::exec(const CameraInfo& info, bool bOpen)
{
    m_sExtendedID = info.ExtendedID();
    m_sDisplayName = info.DisplayName();
    m_bOpenRequested = bOpen;

    // Deletes the previous entries, which the menu owns.
    m_Menu.clear();
    bool bAnyChecked = false;
    for (int i = 0; i < info.PermittedAccess().size(); ++i)
    {
        const CameraAccess access = info.PermittedAccess().at(i);
        auto* action = new QAction(PermittedAccess::menuText(access), &m_Menu);
        action->setData(static_cast<int>(access));
        action->setCheckable(true);
        // A missing state reads as an empty string, so its entry starts unchecked.
        const bool bChecked = info.PermittedAccessState().value(i) == sTrue;
        action->setChecked(bChecked);
        bAnyChecked = bAnyChecked || bChecked;
        connect(action, &QAction::toggled, this, [this, action](bool bIsChecked) { choose(action, bIsChecked); });
        m_Menu.addAction(action);
    }
    // While the camera is open in some mode, the checked entry is disabled and the others stay
    // enabled; with none open, every entry stays enabled.
    if (bAnyChecked)
    {
        for (QAction* action : m_Menu.actions())
        {
            action->setEnabled(!action->isChecked());
        }
    }
    m_Menu.exec(QCursor::pos());
}

void CameraContextMenu::close()
{
    m_Menu.close();
}

void CameraContextMenu::choose(const QAction* action, bool bIsChecked)
{
    if (action == nullptr)
    {
        return;
    }
    const auto access = static_cast<CameraAccess>(action->data().toInt());
    CameraInfo* info = m_Registry.find(m_sExtendedID);
    if (info == nullptr)
    {
        m_Logger.logging(QStringLiteral("MainWindow <onCameraClicked> could not find camera: ") + m_sDisplayName,
                         LogCategoryError);
        return;
    }
    // A mode no longer in the record's list gives index -1, which is clamped to the first entry.
    const int nPosition = std::max(0, info->PermittedAccess().indexOf(access));
    const bool bIsOpenInMode = info->PermittedAccessState().value(nPosition) == sTrue;
    if (bIsChecked == bIsOpenInMode)
    {
        return;
    }
    // The tree check and the stored state flip together; the signal carries the click's open
    // request, not bIsChecked.
    m_Tree.setCheckCurrentItem(!bIsOpenInMode);
    info->SetPermittedAccessState(nPosition, bIsOpenInMode ? QStringLiteral("false") : sTrue);
    emit accessChosen(access, QString::fromStdString(m_sExtendedID), m_bOpenRequested);
}
