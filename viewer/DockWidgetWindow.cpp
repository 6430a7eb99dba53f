/*
 * Dock widget that sets its font family to Verdana, which its child widgets inherit.
 */
#include "DockWidgetWindow.h"

DockWidgetWindow::DockWidgetWindow(const QString& sTitle, QWidget* parent)
    : QDockWidget(sTitle, parent, Qt::WindowFlags())
{
    QFont dockFont;
    dockFont.setFamily("Verdana");
    setFont(dockFont);
}
