/*
 * Builds the content of the information dock: a tool bar and a Window menu whose actions open and
 * close the Logging and Event Viewer children of a document area, and tile, cascade or close them.
 * Open children are kept in m_MdiChildren in the order they were opened. The event viewer's index
 * in that list and whether it is present are recomputed after every change to the list, so
 * setEventMessage can reach it without a search. A child leaves the list through closeMdiChild,
 * which first cuts its destroyed connection, or through onDestroyed when it is closed from its own
 * title bar.
 */
#include "MainInformationWindow.h"

#include "MdiChild.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <algorithm>
#include <functional>
#include <string>

namespace
{
// These names are also the children's titles and object names. feedLogger, createMdiChild and
// onDestroyed find children by them, and MdiChild gives the Pause and Clear buttons only to a
// child whose name equals its own copy of the event viewer string.
const QString kLoggingName = QStringLiteral("Logging");
const QString kEventViewerName = QStringLiteral("Event Viewer");
// Clearing the event box now and then keeps a busy event stream from filling memory.
constexpr int kEventBatchesPerClear = 100;
} // namespace

MainInformationWindow::MainInformationWindow(QWidget* parent, Qt::WindowFlags flags, LyrApi::CameraPtr camera)
    : QMainWindow(parent, flags)
    , m_MdiArea(new QMdiArea(this))
    , m_pCam(std::move(camera))
{
    // Lives inside a dock, so it must not be a window of its own.
    setWindowFlags(Qt::Widget);

    QToolBar* toolBar = addToolBar(tr("Information ToolBar"));
    toolBar->setObjectName("toolBarInformation");
    toolBar->setStyleSheet("QToolBar{background-color: transparent;} QToolTip {}");

    setCentralWidget(m_MdiArea);

    // Both open actions are checkable so that their checked state follows whether the child is
    // open; onDestroyed unchecks them when the child goes.
    m_OpenLoggingAct = createAction(tr("&Open logging window"), ":/LyrViewer/Images/logger.png");
    m_OpenLoggingAct->setCheckable(true);
    connect(m_OpenLoggingAct, &QAction::triggered, this, &MainInformationWindow::openLogger);

    m_OpenEventViewerAct = createAction(tr("&Open event viewer"), ":/LyrViewer/Images/open_eventviewer.png");
    m_OpenEventViewerAct->setCheckable(true);
    connect(m_OpenEventViewerAct, &QAction::triggered, this, &MainInformationWindow::openEventViewer);

    m_CascadeAct = createAction(tr("&Cascade"), ":/LyrViewer/Images/cascade.png");
    // The arrange actions act on the area directly; updateMenus enables them only while a child is
    // active.
    connect(m_CascadeAct, &QAction::triggered, m_MdiArea, &QMdiArea::cascadeSubWindows);
    m_TileAct = createAction(tr("&Tile "), ":/LyrViewer/Images/tile.png");
    connect(m_TileAct, &QAction::triggered, m_MdiArea, &QMdiArea::tileSubWindows);
    m_CloseAllAct = createAction(tr("&Close all"), ":/LyrViewer/Images/close.png");
    connect(m_CloseAllAct, &QAction::triggered, m_MdiArea, &QMdiArea::closeAllSubWindows);

    toolBar->addAction(m_OpenLoggingAct);
    toolBar->addAction(m_OpenEventViewerAct);
    toolBar->addSeparator();
    toolBar->addAction(m_CascadeAct);
    toolBar->addAction(m_TileAct);
    toolBar->addAction(m_CloseAllAct);

    m_WindowMenu = menuBar()->addMenu(tr("&Window"));
    m_WindowMenu->addAction(m_OpenLoggingAct);
    m_WindowMenu->addAction(m_OpenEventViewerAct);
    m_WindowMenu->addSeparator();
    m_WindowMenu->addAction(m_TileAct);
    m_WindowMenu->addAction(m_CascadeAct);
    m_WindowMenu->addSeparator();
    m_WindowMenu->addAction(m_CloseAllAct);

    connect(m_MdiArea, &QMdiArea::subWindowActivated, this, &MainInformationWindow::updateMenus);
    // No sub-window is active yet, so this first call disables Close all, Tile and Cascade.
    updateMenus();
}

MainInformationWindow::~MainInformationWindow()
{
    // The area and the children are deleted after this object's members; what they report on
    // the way must not reach it.
    m_MdiArea->disconnect(this);
    // The destroyed connections are made on each child, not on the area, so every child still in
    // the list is disconnected one by one.
    for (MdiChild* child : qAsConst(m_MdiChildren))
    {
        disconnect(child, &QObject::destroyed, this, &MainInformationWindow::onDestroyed);
    }
}

QAction* MainInformationWindow::createAction(const QString& sText, const QString& sIcon)
{
    // The action is owned by this window. LowPriority hides its text beside the icon when a tool
    // bar shows text beside icons.
    auto* action = new QAction(QIcon(sIcon), sText, this);
    action->setPriority(QAction::LowPriority);
    return action;
}

void MainInformationWindow::openLoggingWindow()
{
    // setChecked does not emit triggered, so openLogger is called directly after the check mark is
    // set.
    m_OpenLoggingAct->setChecked(true);
    openLogger();
}

void MainInformationWindow::openLogger()
{
    // createMdiChild toggles: if a Logging child is already open it is closed here, and the
    // identity lines written next find no child and are dropped.
    createMdiChild(kLoggingName);
    writeCameraIdentity();
}

void MainInformationWindow::writeCameraIdentity()
{
    // Without a camera no identity lines are written.
    if (!m_pCam)
    {
        return;
    }
    using Getter = std::function<LyrErrorType(std::string&)>;
    const LyrApi::Camera& camera = *m_pCam;
    // Each getter refers to the camera held by m_pCam, which outlives this loop.
    const QList<QPair<QString, Getter>> identity{
        {tr("Name: "), [&camera](std::string& s) { return camera.GetName(s); }},
        {tr("Model: "), [&camera](std::string& s) { return camera.GetModel(s); }},
        {tr("S/N: "), [&camera](std::string& s) { return camera.GetSerialNumber(s); }},
        {tr("ID: "), [&camera](std::string& s) { return camera.GetID(s); }},
        {tr("Interface ID: "), [&camera](std::string& s) { return camera.GetInterfaceID(s); }},
    };

    for (const auto& line : identity)
    {
        std::string sValue;
        // A getter that fails leaves out only its own line; the others are still written.
        if (line.second(sValue) == LyrErrorSuccess)
        {
            feedLogger(kLoggingName, line.first + QString::fromStdString(sValue), LogCategoryInfo);
        }
    }
}

void MainInformationWindow::openEventViewer()
{
    createMdiChild(kEventViewerName);
}

void MainInformationWindow::feedLogger(const QString& sName, const QString& sText,
                                       const LyrViewerLogCategory& category)
{
    for (MdiChild* child : qAsConst(m_MdiChildren))
    {
        if (child->getName() == sName)
        {
            child->setLogger(QStringList{sText}, category);
        }
    }
}

void MainInformationWindow::setEventMessage(const QStringList& messages)
{
    // Both flags must hold: the viewer must be in the list, and it must not be in the middle of
    // being closed.
    if (!m_bIsEventViewerPresent || !m_bIsEventViewerActive)
    {
        return;
    }

    // The index is valid here because updateEventViewerPosition runs after every addition and
    // removal, and the present flag is true.
    MdiChild* eventViewer = m_MdiChildren.at(m_nEventViewerPosition);
    if (eventViewer->getPauseState())
    {
        // A paused viewer drops the batch without counting it toward the next clear.
        return;
    }

    // Only batches that reach the box are counted. On the 100th the box is emptied first and that
    // batch is written into it, so the box never holds more than 100 batches.
    if (++m_nEventMessageCount == kEventBatchesPerClear)
    {
        m_nEventMessageCount = 0;
        eventViewer->clearLogger();
    }
    eventViewer->setLogger(messages, LogCategoryInfo);
}

MdiChild* MainInformationWindow::activeMdiChild() const
{
    const QMdiSubWindow* subWindow = m_MdiArea->activeSubWindow();
    // The active sub-window may hold a widget that is not an MdiChild, in which case the cast
    // yields null.
    return subWindow != nullptr ? qobject_cast<MdiChild*>(subWindow->widget()) : nullptr;
}

void MainInformationWindow::createMdiChild(const QString& sName)
{
    // Asking for a name that is already open closes that child instead, which is how the checkable
    // actions toggle.
    for (MdiChild* child : qAsConst(m_MdiChildren))
    {
        if (child->getName() == sName)
        {
            closeMdiChild(child);
            return;
        }
    }

    // Only the two known names get a sub-window. A child with any other name has no parent, so
    // show() below makes it a window of its own.
    auto* child = new MdiChild(sName);
    m_MdiChildren.append(child);

    if (sName == kLoggingName || sName == kEventViewerName)
    {
        QMdiSubWindow* subWindow = m_MdiArea->addSubWindow(child);
        subWindow->setWindowIcon(QIcon(sName == kLoggingName ? ":/LyrViewer/Images/logger.png"
                                                             : ":/LyrViewer/Images/open_eventviewer.png"));
        // The area sits inside a viewer window, whose keys must reach the viewer: the platform's
        // close key in the sub-window's menu (Ctrl+W here) made Fit to window ambiguous, so that
        // neither fired. The sub-window still closes from its title bar and the tool bar.
        for (QAction* menuAction : subWindow->systemMenu()->actions())
        {
            menuAction->setShortcuts(QList<QKeySequence>());
        }
        // The object name is all that onDestroyed can still read from the child.
        child->setObjectName(sName);
        child->showMaximized();
    }

    updateEventViewerPosition();
    m_bIsEventViewerActive = true;
    // This connection lets onDestroyed take the child out of the list when it is closed from its
    // title bar and deletes itself.
    connect(child, &QObject::destroyed, this, &MainInformationWindow::onDestroyed);
    child->show();
}

void MainInformationWindow::closeMdiChild(MdiChild* child)
{
    // The event viewer is paused at once so that no batch reaches it while it is being taken down.
    if (child->getName() == kEventViewerName)
    {
        m_bIsEventViewerActive = false;
        child->stopLogger();
    }

    // The child is removed from the list here, so its later destruction must not reach onDestroyed
    // a second time.
    disconnect(child, &QObject::destroyed, this, &MainInformationWindow::onDestroyed);
    m_MdiChildren.removeOne(child);

    // Taking the sub-window out of the area does not delete it; closing it deletes it and the
    // child, which would otherwise stay behind hidden.
    for (QMdiSubWindow* subWindow : m_MdiArea->subWindowList())
    {
        if (subWindow->widget() == child)
        {
            m_MdiArea->removeSubWindow(subWindow);
            subWindow->deleteLater();
            break;
        }
    }

    updateEventViewerPosition();
    m_bIsEventViewerActive = true;
}

void MainInformationWindow::updateEventViewerPosition()
{
    // The first match wins; the index is kept until the list changes again.
    for (int i = 0; i < m_MdiChildren.size(); ++i)
    {
        if (m_MdiChildren.at(i)->getName() == kEventViewerName)
        {
            m_nEventViewerPosition = i;
            m_bIsEventViewerPresent = true;
            return;
        }
    }
    m_bIsEventViewerPresent = false;
}

void MainInformationWindow::updateMenus()
{
    const bool bHasChild = activeMdiChild() != nullptr;
    m_CloseAllAct->setEnabled(bHasChild);
    m_TileAct->setEnabled(bHasChild);
    m_CascadeAct->setEnabled(bHasChild);
}

void MainInformationWindow::onDestroyed(QObject* object)
{
    // Only QObject is left of the child here, so it is found by its object name.
    const QString sName = object->objectName();
    if (sName == kLoggingName)
    {
        m_OpenLoggingAct->setChecked(false);
    }
    else if (sName == kEventViewerName)
    {
        m_bIsEventViewerActive = false;
        m_OpenEventViewerAct->setChecked(false);
    }

    // Children are compared by pointer only, since the MdiChild part of the object no longer
    // exists.
    m_MdiChildren.erase(std::remove_if(m_MdiChildren.begin(), m_MdiChildren.end(),
                                       [object](MdiChild* child) { return child == object; }),
                        m_MdiChildren.end());
    // Removing an entry shifts the indices after it, so the event viewer's position is looked up
    // again.
    updateEventViewerPosition();
}
