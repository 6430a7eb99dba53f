#pragma once

#include <LyrApi/LyrApi.h>

#include <QString>

// The HTML text shown for a feature in the description pane and as the tree's tool tip: its
// description, name, visibility, type with ranges, and category. Everything the camera supplies
// is escaped, so that text such as "<Viewer Timeout>" shows as written and cannot add markup.
// Parts that cannot be read are left out.
namespace FeatureDescription
{
// Name, visibility, type (with range and interval for numbers) and category.
QString information(const LyrApi::FeaturePtr& feature);
// The full text: the description with a line break after every sentence, then information().
QString html(const LyrApi::FeaturePtr& feature);
} // namespace FeatureDescription
