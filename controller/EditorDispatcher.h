#pragma once

#include "FeatureEditor.h"

#include <LyrApi/LyrApi.h>

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

struct EditorSetup;

// Opens the editor that fits a feature's data type and keeps it until the next one opens or it
// is closed. Editors come from one factory per data type; a type without a factory opens nothing,
// so that a click then only shows the description.
class EditorDispatcher
{
public:
    using Factory = std::function<std::unique_ptr<FeatureEditor>(const LyrApi::FeaturePtr& feature, const QString& sKey,
                                                                 const EditorSetup& setup)>;

    void setFactory(LyrApi::LyrFeatureDataType dataType, Factory factory);

    // Closes the open editor first. False when the type could not be read or has no factory.
    bool open(const LyrApi::FeaturePtr& feature, const QString& sKey, const EditorSetup& setup);
    void close();
    // Hides or shows the open editor's window, e.g. while the viewer is minimised.
    void show(bool bVisible);

    bool isOpen() const;
    // The open editor's window; null when none is open.
    QWidget* window() const;
    // The key module/featureName of the feature whose editor is open; empty when none is.
    QString openKey() const;
    void update(bool bIsWritable, const QString& sValue);

private:
    QHash<int, Factory> m_Factories;
    std::unique_ptr<FeatureEditor> m_Open;
    QString m_sOpenKey;
    bool m_bHiddenByShow = false;
};
