#pragma once

#include <LyrApi/LyrApi.h>

#include <QWidget>

#include <memory>

class ControllerTreeWindow;
class DeviceWorker;
class EventBatch;
class LineEditCompleter;
class QCheckBox;
class QPushButton;
class QTextEdit;

// The "All" page of the controller dock: the filter bar over the feature tree, the "Tooltip ON"
// switch, and the description of the chosen feature below. Turns the filter text into the tree's
// filter and re-registers the tree's observers for the rows the filter leaves.
class ControllerPage : public QWidget
{
    Q_OBJECT

public:
    // The worker is the camera's and outlives the page; the event batch is shared by all cameras.
    ControllerPage(const QString& sCameraName, const LyrApi::CameraPtr& camera, DeviceWorker& worker,
                   std::shared_ptr<EventBatch> events, QWidget* parent);

    ControllerTreeWindow* tree() const;
    LineEditCompleter* filterEdit() const;

public slots:
    void textFilterChanged();
    void onTooltipCheckBoxClick(bool bChecked);
    void onSetDescription(const QString& sDesc);

private:
    QWidget* createFilterBar();

    ControllerTreeWindow* m_Tree;
    LineEditCompleter* m_FilterEdit = nullptr;
    QPushButton* m_SearchButton = nullptr;
    QCheckBox* m_TooltipBox = nullptr;
    QTextEdit* m_DescriptionBox = nullptr;
};
