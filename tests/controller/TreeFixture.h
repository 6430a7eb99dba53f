#pragma once

#include <LyrApi/LyrApi.h>

#include <QModelIndex>
#include <QString>
#include <QStringList>

class ControllerTreeWindow;

// Finding rows of a feature tree the way a user sees them.
namespace TreeFixture
{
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
