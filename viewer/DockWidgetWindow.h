#pragma once

#include <QDockWidget>

// One of the viewer window's three docks (controller, information, histogram).
class DockWidgetWindow : public QDockWidget
{
    Q_OBJECT

public:
    DockWidgetWindow(const QString& sTitle, QWidget* parent);
};
