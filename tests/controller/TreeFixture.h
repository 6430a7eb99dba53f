#pragma once

#include <LyrApi/LyrApi.h>

#include <QModelIndex>
#include <QString>
#include <QStringList>

#include <memory>

class ControllerTreeWindow;
class DeviceWorker;

// Finding rows of a feature tree the way a user sees them.
namespace TreeFixture
{
// The camera's tree, with the worker doing its device calls and an event batch of its own, once
// the worker has read it; null (with a warning) when that takes longer than five seconds.
std::unique_ptr<ControllerTreeWindow> buildTree(const QString& sName, const LyrApi::CameraPtr& camera,
                                                DeviceWorker& worker);
// Waits until the worker has done every job, also those that answers posted, and the GUI thread
// has had their answers.
void settle(DeviceWorker& worker);
// The first camera of that model, opened with full access; null (with a warning) otherwise.
LyrApi::CameraPtr openCamera(const std::string& sModel, LyrApi::LyrAccessModeType access = LyrApi::LyrAccessModeFull);
// The view index of a row: the module row's text, then category texts, then optionally a
// feature's SDK name as the last element. Invalid when the view does not show it.
QModelIndex row(const ControllerTreeWindow& tree, const QStringList& path);
// The view index of the row of a feature, wherever it is; invalid when not shown.
QModelIndex featureRow(const ControllerTreeWindow& tree, const QString& sModule, const QString& sFeatureName);
QString valueText(const ControllerTreeWindow& tree, const QString& sModule, const QString& sFeatureName);
// Category texts from the module row down to the feature's row (the feature's display name last).
QStringList pathOf(const QModelIndex& index);
} // namespace TreeFixture
