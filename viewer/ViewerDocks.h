#pragma once

#include <QObject>
#include <QString>

class DockWidgetWindow;
class QAction;
class QMainWindow;
class QWidget;

// The three docks of a viewer window (controller, information, histogram), where they go, the
// layout kept between runs, and the two actions that follow them: "reset position" is offered
// while a main dock is floating or hidden, "histogram" is checked while its dock shows.
class ViewerDocks : public QObject
{
    Q_OBJECT

public:
    struct Actions
    {
        QAction* resetPosition;
        QAction* histogram;
    };

    // sTitle is the window's title, which the docks' titles name.
    ViewerDocks(QMainWindow& window, const QString& sTitle, Actions actions);

    DockWidgetWindow* controller() const;
    DockWidgetWindow* information() const;
    DockWidgetWindow* histogram() const;

    // The layout the last window left; false (and the docks' own places) when there is none.
    bool restoreLayout();
    void saveLayout() const;
    // Left to their widgets' size hints the docks leave the image a strip above a tall log; the
    // image is what the window is for, so it gets most of it.
    void arrangeForFirstUse();
    void resetPosition();
    // Shows or hides the histogram dock; a docked histogram narrower than its graphs is widened.
    void showHistogram(bool bShow, int nUsableWidth);
    // Whether the actions are offered as the docks now stand.
    void updateActions();

private:
    bool areMainDocksDockedAndVisible() const;

    QMainWindow& m_Window;
    Actions m_Actions;
    DockWidgetWindow* m_Controller;
    DockWidgetWindow* m_Information;
    DockWidgetWindow* m_Histogram;
};
