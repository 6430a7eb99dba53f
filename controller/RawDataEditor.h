#pragma once

#include "FeatureEditor.h"

#include <LyrApi/LyrApi.h>

#include <QPointer>

#include <memory>

class HexMainWindow;
class QWidget;
struct EditorSetup;

// A raw feature's bytes in a HexMainWindow. The window lives on its own until the user closes
// it: closing the editor only forgets it.
class RawDataEditor : public FeatureEditor
{
public:
    static constexpr const char* kTitle = QT_TRANSLATE_NOOP("RawDataEditor", "Raw Data Editor");

    // Null, and nothing said, when the bytes could not be read. A feature that cannot be written
    // opens read-only.
    static std::unique_ptr<RawDataEditor> create(const LyrApi::FeaturePtr& feature, const EditorSetup& setup,
                                                 QWidget* parent);

    QWidget* widget() override;
    // The window shows the bytes read at opening; later changes do not reach it.
    void updateValue(bool bIsWritable, const QString& sValue) override;

private:
    explicit RawDataEditor(HexMainWindow* window);

    QPointer<HexMainWindow> m_Window;
};
