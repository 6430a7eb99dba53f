#pragma once

#include <QObject>
#include <QString>

class DockWidgetWindow;
class QAction;
class QMainWindow;
class QWidget;

// The docks of a viewer window (controller, information, histogram, statistics), where they go,
// the layout kept between runs, and the actions that follow them: "reset position" is offered
// while a main dock is floating or hidden, "histogram" and "statistics" are checked while their
// docks show.
class ViewerDocks : public QObject
{
    Q_OBJECT

public:
    struct Actions
    {
        QAction* resetPosition;
        QAction* histogram;
        QAction* statistics;
    };

    // sTitle is the window's title, which the docks' titles name.
    ViewerDocks(QMainWindow& window, const QString& sTitle, Actions actions);

    DockWidgetWindow* controller() const;
    DockWidgetWindow* information() const;
    DockWidgetWindow* histogram() const;
    DockWidgetWindow* statistics() const;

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
    DockWidgetWindow* m_Statistics;
};
