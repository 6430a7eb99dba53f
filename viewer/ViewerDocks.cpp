/*
 * Creates the controller, information, histogram and statistics docks around the main window. It
 * keeps the histogram, statistics and reset-position actions in line with dock visibility and
 * floating state. It also saves and restores the window's geometry and dock state through
 * QSettings. The object is a child of the window. Restoring depends on the object names given in
 * makeDock, since QMainWindow matches saved dock state by objectName.
 */
#include "ViewerDocks.h"

#include "DockWidgetWindow.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QSettings>

#include <algorithm>

namespace
{
// These keys name the QSettings store; changing either one loses the saved layouts.
const char* const kSettingsOrganization = "Quorvane";
const char* const kSettingsApplication = "Lyr Viewer";

// The titles keep the window's translation context, where the translations have them.
DockWidgetWindow* makeDock(const char* sTitle, const QString& sWindowTitle, const char* sName, QMainWindow& window)
{
    // Gives a title such as "Histogram for " followed by the window title.
    auto* dock = new DockWidgetWindow(QCoreApplication::translate("ViewerWindow", sTitle) + sWindowTitle, &window);
    // saveState and restoreState find the dock by this name.
    dock->setObjectName(QLatin1String(sName));
    return dock;
}
} // namespace

ViewerDocks::ViewerDocks(QMainWindow& window, const QString& sTitle, Actions actions)
    : QObject(&window)
    , m_Window(window)
    , m_Actions(actions)
    , m_Controller(makeDock(QT_TRANSLATE_NOOP("ViewerWindow", "Controller for "), sTitle, "Controller", window))
    , m_Information(makeDock(QT_TRANSLATE_NOOP("ViewerWindow", "Information for "), sTitle, "Information", window))
    , m_Histogram(makeDock(QT_TRANSLATE_NOOP("ViewerWindow", "Histogram for "), sTitle, "Histogram", window))
    , m_Statistics(makeDock(QT_TRANSLATE_NOOP("ViewerWindow", "Statistics for "), sTitle, "Statistics", window))
{
    // The feature tree is long: its dock takes the whole right side, the log stays below the image.
    m_Window.setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
    m_Window.addDockWidget(Qt::RightDockWidgetArea, m_Controller);
    m_Window.addDockWidget(Qt::BottomDockWidgetArea, m_Information);
    m_Window.addDockWidget(Qt::LeftDockWidgetArea, m_Histogram);
    m_Histogram->hide();
    // Below the feature tree, off until asked for.
    m_Window.addDockWidget(Qt::RightDockWidgetArea, m_Statistics);
    m_Statistics->hide();

    // Every dock reports floating and visibility changes, so the actions follow any drag or close.
    for (DockWidgetWindow* dock : {m_Controller, m_Information, m_Histogram, m_Statistics})
    {
        connect(dock, &QDockWidget::topLevelChanged, this, [this] {
            updateActions();
            if (m_Histogram->isVisible())
            {
                // A histogram that is floated while visible keeps its action checked.
                m_Actions.histogram->setChecked(true);
            }
        });
        connect(dock, &QDockWidget::visibilityChanged, this, [this] {
            updateActions();
            m_Actions.histogram->setChecked(m_Histogram->isVisible());
            m_Actions.statistics->setChecked(m_Statistics->isVisible());
        });
    }
}

DockWidgetWindow* ViewerDocks::controller() const
{
    return m_Controller;
}

DockWidgetWindow* ViewerDocks::information() const
{
    return m_Information;
}

DockWidgetWindow* ViewerDocks::histogram() const
{
    return m_Histogram;
}

DockWidgetWindow* ViewerDocks::statistics() const
{
    return m_Statistics;
}

bool ViewerDocks::restoreLayout()
{
    const QSettings settings(kSettingsOrganization, kSettingsApplication);
    // Fails on an empty or unreadable value, as on first start; the window then gets its first-use
    // placement.
    if (!m_Window.restoreGeometry(settings.value("geometry").toByteArray()))
    {
        WindowPlacement::placeForFirstUse(m_Window);
    }
    // Returns whether the dock state was restored, so a false result leaves the caller free to
    // arrange the docks for first use.
    return m_Window.restoreState(settings.value("state").toByteArray());
}

void ViewerDocks::saveLayout() const
{
    QSettings settings(kSettingsOrganization, kSettingsApplication);
    settings.setValue("geometry", m_Window.saveGeometry());
    settings.setValue("state", m_Window.saveState());
}

void ViewerDocks::arrangeForFirstUse()
{
    // The information dock gets a quarter of the height and the controller a third of the width: a
    // 1200 × 800 window gives 200 px and 400 px.
    m_Window.resizeDocks({m_Information}, {m_Window.height() / 4}, Qt::Vertical);
    m_Window.resizeDocks({m_Controller}, {m_Window.width() / 3}, Qt::Horizontal);
}

void ViewerDocks::resetPosition()
{
    // Adding a dock again moves it back to its default area.
    m_Window.addDockWidget(Qt::RightDockWidgetArea, m_Controller);
    m_Window.addDockWidget(Qt::BottomDockWidgetArea, m_Information);
    m_Window.addDockWidget(Qt::LeftDockWidgetArea, m_Histogram);
    m_Window.addDockWidget(Qt::RightDockWidgetArea, m_Statistics);
    for (DockWidgetWindow* dock : {m_Controller, m_Information, m_Histogram, m_Statistics})
    {
        dock->setFloating(false);
    }
    m_Controller->show();
    m_Information->show();
    m_Histogram->hide();
    m_Statistics->hide();
    m_Actions.histogram->setChecked(false);
    m_Actions.statistics->setChecked(false);
    // The layout is now the default, so resetting has nothing left to do.
    m_Actions.resetPosition->setEnabled(false);
}

void ViewerDocks::showHistogram(bool bShow, int nUsableWidth)
{
    m_Histogram->setVisible(bShow);
    // Only a docked histogram narrower than usable is widened, to at least a third of the window.
    // With 300 usable in a 1500 px window, it becomes 500.
    if (bShow && !m_Histogram->isFloating() && m_Histogram->width() < nUsableWidth)
    {
        m_Window.resizeDocks({m_Histogram}, {std::max(nUsableWidth, m_Window.width() / 3)}, Qt::Horizontal);
    }
    if (!bShow && m_Controller->isVisible() && m_Information->isVisible())
    {
        m_Actions.resetPosition->setEnabled(false);
    }
}

void ViewerDocks::updateActions()
{
    // Enabled exactly when the controller or information dock is hidden or floating.
    m_Actions.resetPosition->setEnabled(!areMainDocksDockedAndVisible());
}

bool ViewerDocks::areMainDocksDockedAndVisible() const
{
    // Only the controller and information docks count; the histogram and statistics docks do not.
    return m_Controller->isVisible() && m_Information->isVisible() && !m_Controller->isFloating()
           && !m_Information->isFloating();
}
