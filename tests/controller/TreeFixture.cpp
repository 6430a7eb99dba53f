/*
 * Helpers for controller tests that find a camera by model and open it, build a
 * ControllerTreeWindow for it, and let the DeviceWorker finish its queued jobs. Once those steps
 * are done, the other helpers locate rows in the tree's model. row walks a path of row texts one
 * level at a time, and featureRow searches the whole tree depth-first by module and feature name.
 * valueText reads the cell beside a feature's row, and pathOf climbs from an index back to the
 * top. Lookups read the model as it stands at that moment, so a test settles the worker before
 * looking rows up.
 */
#include "TreeFixture.h"

#include "ControllerTreeWindow.h"
#include "DeviceWorker.h"
#include "EventBatch.h"

#include <QAbstractItemModel>
#include <QTest>

namespace TreeFixture
{
std::unique_ptr<ControllerTreeWindow> buildTree(const QString& sName, const LyrApi::CameraPtr& camera,
                                                DeviceWorker& worker)
{
    // The tree gets a fresh EventBatch of its own and no parent widget, and it builds itself
    // asynchronously.
    auto tree = std::make_unique<ControllerTreeWindow>(sName, camera, worker, std::make_shared<EventBatch>(), nullptr);
    // qWaitFor processes events while it polls, which lets worker answers reach the tree. After
    // 5000 ms the unbuilt tree is destroyed along with its unique_ptr, and null is returned.
    if (!QTest::qWaitFor([&] { return tree->isBuilt(); }, 5000))
    {
        qWarning("The tree of %s was not built", qPrintable(sName));
        return nullptr;
    }
    return tree;
}

void settle(DeviceWorker& worker)
{
    do
    {
        // Each round waits for an empty queue, then delivers the answers. Delivering them can post
        // new jobs, so pending may rise again and the loop condition runs another round. On
        // timeout it returns with only a warning, leaving jobs pending.
        if (!QTest::qWaitFor([&] { return worker.pending() == 0; }, 5000))
        {
            qWarning("The device worker is still busy");
            return;
        }
        QCoreApplication::processEvents();
    } while (worker.pending() > 0);
}

LyrApi::CameraPtr openCamera(const std::string& sModel, LyrApi::LyrAccessModeType access)
{
    LyrApi::CameraPtrVector cameras;
    // Takes the first camera whose model matches exactly, skipping cameras whose GetModel fails.
    // If Open fails, null is returned and no other camera of that model is tried.
    LyrApi::LyrSystem::GetInstance().GetCameras(cameras);
    for (const LyrApi::CameraPtr& camera : cameras)
    {
        std::string sCameraModel;
        if (camera->GetModel(sCameraModel) == LyrErrorSuccess && sCameraModel == sModel)
        {
            const LyrErrorType result = camera->Open(access);
            if (result != LyrErrorSuccess)
            {
                qWarning("Opening %s failed with %d", sModel.c_str(), static_cast<int>(result));
                return nullptr;
            }
            return camera;
        }
    }
    qWarning("No camera of model %s", sModel.c_str());
    return nullptr;
}

QModelIndex row(const ControllerTreeWindow& tree, const QStringList& path)
{
    const QAbstractItemModel* model = tree.model();
    QModelIndex parent;
    for (int nDepth = 0; nDepth < path.size(); ++nDepth)
    {
        QModelIndex found;
        // Stops at the first matching child, so with duplicate texts the topmost row wins.
        for (int nRow = 0; nRow < model->rowCount(parent) && !found.isValid(); ++nRow)
        {
            const QModelIndex child = model->index(nRow, 0, parent);
            const bool bLast = nDepth == path.size() - 1;
            // Every element may match the displayed text. Only the last may instead match the
            // feature's SDK name, and then only on a row that holds a feature pointer.
            if (child.data().toString() == path.at(nDepth) || (bLast && tree.getFeatureName(child) == path.at(nDepth)
                                                               && tree.getFeaturePtr(child)))
            {
                found = child;
            }
        }
        // A missing level ends the walk. An empty path returns the invalid root index.
        if (!found.isValid())
        {
            return {};
        }
        parent = found;
    }
    return parent;
}

namespace
{
QModelIndex search(const ControllerTreeWindow& tree, const QModelIndex& parent, const QString& sModule,
                   const QString& sFeatureName)
{
    const QAbstractItemModel* model = tree.model();
    for (int nRow = 0; nRow < model->rowCount(parent); ++nRow)
    {
        const QModelIndex child = model->index(nRow, 0, parent);
        // Checks a row before its children, and finishes earlier siblings' subtrees before later
        // siblings, so the first match in display order wins. Requiring a feature pointer keeps
        // rows without a feature from matching.
        if (tree.getModuleName(child) == sModule && tree.getFeatureName(child) == sFeatureName && tree.getFeaturePtr(child))
        {
            return child;
        }
        const QModelIndex below = search(tree, child, sModule, sFeatureName);
        if (below.isValid())
        {
            return below;
        }
    }
    return {};
}
} // namespace

QModelIndex featureRow(const ControllerTreeWindow& tree, const QString& sModule, const QString& sFeatureName)
{
    return search(tree, QModelIndex(), sModule, sFeatureName);
}

QString valueText(const ControllerTreeWindow& tree, const QString& sModule, const QString& sFeatureName)
{
    const QModelIndex index = featureRow(tree, sModule, sFeatureName);
    // Reads the text in column 1 of the same row. If the feature is not shown, the index and its
    // sibling are invalid and the result is an empty QString.
    return index.sibling(index.row(), 1).data().toString();
}

QStringList pathOf(const QModelIndex& index)
{
    QStringList path;
    for (QModelIndex at = index; at.isValid(); at = at.parent())
    {
        // Prepending puts the top-level row first. The loop ends when parent() reaches the invalid
        // root.
        path.prepend(at.data().toString());
    }
    return path;
}
} // namespace TreeFixture
