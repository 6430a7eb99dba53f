#pragma once

#include <QString>

class QWidget;

// An editor window for one feature, opened by a click on the value of a writable feature. One
// implementation per data type; the feature tree keeps at most one open and tells it about every
// change of its feature.
class FeatureEditor
{
public:
    virtual ~FeatureEditor() = default;

    virtual QWidget* widget() = 0;
    // The feature changed: enable or disable by writability, show the value unless the user is
    // editing it.
    virtual void updateValue(bool bIsWritable, const QString& sValue) = 0;

protected:
    FeatureEditor() = default;
    FeatureEditor(const FeatureEditor&) = delete;
    FeatureEditor& operator=(const FeatureEditor&) = delete;
};
