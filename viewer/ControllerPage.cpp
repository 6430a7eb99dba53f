/*
 * Builds a controller page with a filter bar on top and a vertical splitter below it. The splitter
 * holds the feature tree and its tooltip switch above a read-only description box. The tree is
 * created in the initializer list before the filter bar, because the bar takes the tree's
 * completer. Return, the Search button and the clear button all lead to textFilterChanged. It sets
 * the tree proxy's filter, expands or collapses the tree, and re-registers the tree's observers.
 * The tree's setDescription signal fills the description box as HTML.
 */
#include "ControllerPage.h"

#include "ControllerTreeWindow.h"
#include "FilterExpression.h"
#include "LineEditCompleter.h"
#include "SortFilterProxyModel.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplashScreen>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

ControllerPage::ControllerPage(const QString& sCameraName, const LyrApi::CameraPtr& camera, DeviceWorker& worker,
                               std::shared_ptr<EventBatch> events, QWidget* parent)
    : QWidget(parent)
    , m_Tree(new ControllerTreeWindow(sCameraName, camera, worker, std::move(events), this))
{
    auto* pageLayout = new QVBoxLayout(this);
    // createFilterBar reads m_Tree->getListCompleter(), so it must run after m_Tree is
    // constructed.
    pageLayout->addWidget(createFilterBar());

    auto* splitter = new QSplitter(Qt::Vertical, this);
    // With collapsing turned off, neither pane can be dragged down to zero height.
    splitter->setChildrenCollapsible(false);
    pageLayout->addWidget(splitter);

    auto* treeArea = new QWidget(splitter);
    treeArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* treeLayout = new QVBoxLayout(treeArea);
    treeLayout->addWidget(m_Tree);
    m_TooltipBox = new QCheckBox(tr("Tooltip ON"), treeArea);
    m_TooltipBox->setObjectName("m_TooltipBox");
    m_TooltipBox->setChecked(true);
    treeLayout->addWidget(m_TooltipBox);
    splitter->addWidget(treeArea);

    m_DescriptionBox = new QTextEdit(splitter);
    m_DescriptionBox->setObjectName("m_DescriptionBox");
    m_DescriptionBox->setLineWrapMode(QTextEdit::NoWrap);
    m_DescriptionBox->setReadOnly(true);
    m_DescriptionBox->setStyleSheet("font: 12px;\nfont-family: Verdana;\n");
    splitter->addWidget(m_DescriptionBox);
    // The tree gets nearly all the height; the description keeps a few lines.
    splitter->setSizes({5000, 1000});
    // Stretch factors of 5 and 1 keep roughly the same share when the window is resized later.
    splitter->setStretchFactor(0, 5);
    splitter->setStretchFactor(1, 1);

    connect(m_TooltipBox, &QCheckBox::clicked, this, &ControllerPage::onTooltipCheckBoxClick);
    connect(m_Tree, &ControllerTreeWindow::setDescription, this, &ControllerPage::onSetDescription);
}

QWidget* ControllerPage::createFilterBar()
{
    auto* bar = new QWidget(this);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(tr("Filter pattern:"), bar);
    label->setStyleSheet("font-weight: bold;");
    barLayout->addWidget(label);

    m_FilterEdit = new LineEditCompleter(bar);
    m_FilterEdit->setObjectName("m_FilterEdit");
    m_FilterEdit->setText(tr("Example: Gain|Width"));
    m_FilterEdit->setToolTip(tr("To filter multiple features, e.g: Width|Gain|xyz|etc"));
    m_FilterEdit->setCompleter(m_Tree->getListCompleter());
    m_FilterEdit->setMinimumWidth(200);
    m_FilterEdit->setClearButtonEnabled(true);
    barLayout->addWidget(m_FilterEdit);

    m_SearchButton = new QPushButton(tr("Search"), bar);
    m_SearchButton->setObjectName("m_SearchButton");
    barLayout->addWidget(m_SearchButton);

    connect(m_FilterEdit, &QLineEdit::returnPressed, this, &ControllerPage::textFilterChanged);
    connect(m_SearchButton, &QPushButton::clicked, this, &ControllerPage::textFilterChanged);
    // Takes the edit's first QAction child, which is expected to be the clear-button action
    // created by setClearButtonEnabled. The two connections run in order, so the text is emptied
    // before the filter is re-applied.
    if (auto* clearAction = m_FilterEdit->findChild<QAction*>())
    {
        connect(clearAction, &QAction::triggered, m_FilterEdit, &QLineEdit::clear);
        connect(clearAction, &QAction::triggered, this, &ControllerPage::textFilterChanged);
    }
    return bar;
}

ControllerTreeWindow* ControllerPage::tree() const
{
    return m_Tree;
}

LineEditCompleter* ControllerPage::filterEdit() const
{
    return m_FilterEdit;
}

void ControllerPage::textFilterChanged()
{
    // Re-registering the observers of a large tree takes a moment; the splash says so.
    QSplashScreen splash(QPixmap(":/LyrViewer/Images/refresh_splash.png"));
    QWidget* viewer = window();
    // Centres the splash on the viewer window: the window's global top-left corner, plus half its
    // size, minus half the splash's size.
    splash.move(viewer->mapToGlobal(QPoint(0, 0)) + QPoint(viewer->width() / 2, viewer->height() / 2)
                - QPoint(splash.width() / 2, splash.height() / 2));
    splash.show();
    splash.showMessage(tr("Please wait..."), Qt::AlignCenter, Qt::red);

    m_Tree->proxyModel()->setFilterRegExp(FilterExpression::fromText(m_FilterEdit->text()));
    // An empty filter collapses the tree. Otherwise every row is expanded so the matches show, the
    // text is selected for retyping, and the description is cleared.
    if (m_Tree->proxyModel()->filterRegExp().isEmpty())
    {
        m_Tree->collapseAll();
    }
    else
    {
        m_Tree->expandAll();
        m_FilterEdit->setFocus();
        m_FilterEdit->selectAll();
        onSetDescription(QString());
    }
    // Observers are unregistered first, then registered again for the rows the new filter leaves
    // visible.
    m_Tree->updateUnRegisterFeature();
    m_Tree->updateRegisterFeature();
}

void ControllerPage::onTooltipCheckBoxClick(bool bChecked)
{
    m_Tree->showTooltip(bChecked);
}

void ControllerPage::onSetDescription(const QString& sDesc)
{
    m_DescriptionBox->setHtml(sDesc);
}
