#pragma once

#include "EditorDispatcher.h"

class EditorHost;

// Chooses and opens the editor of each data type: for integers the slider or the line edit, for
// floats the linear or the logarithmic slider. Editors whose feature cannot be set up log why
// and open nothing.
class EditorFactory
{
public:
    // The display name of a feature key, for titles and log lines.
    using DisplayNames = std::function<QString(const QString& sKey)>;

    EditorFactory(EditorHost& host, DisplayNames displayNames);

    void install(EditorDispatcher& dispatcher) const;

    std::unique_ptr<FeatureEditor> createInteger(const LyrApi::FeaturePtr& feature, const QString& sKey,
                                                 const EditorSetup& setup) const;
    std::unique_ptr<FeatureEditor> createFloat(const LyrApi::FeaturePtr& feature, const QString& sKey,
                                               const EditorSetup& setup) const;

private:
    QString nameOf(const QString& sKey) const;

    EditorHost& m_Host;
    DisplayNames m_DisplayNames;
};
