/*
 * Shows a raw feature's bytes, read at setup, in a hex window and wraps that window in a
 * FeatureEditor whose widget() is the window for as long as it exists.
 */
#include "RawDataEditor.h"

#include "EditorSetup.h"
#include "HexMainWindow.h"

#include <QCoreApplication>

std::unique_ptr<RawDataEditor> RawDataEditor::create(const LyrApi::FeaturePtr& feature, const EditorSetup& setup,
                                                     QWidget* parent)
{
    // Either a failed writability query or a not-writable result makes the window read-only.
    const bool bReadOnly = setup.writableResult != LyrErrorSuccess || !setup.bWritable;
    if (setup.valueResult != LyrErrorSuccess)
    {
        return nullptr;
    }
    auto* window = new HexMainWindow(parent, Qt::WindowFlags(), QCoreApplication::translate("RawDataEditor", kTitle), bReadOnly, feature);
    window->setData(QByteArray(reinterpret_cast<const char*>(setup.bytes.data()), int(setup.bytes.size())));
    return std::unique_ptr<RawDataEditor>(new RawDataEditor(window));
}

RawDataEditor::RawDataEditor(HexMainWindow* window)
    : m_Window(window)
{
}

QWidget* RawDataEditor::widget()
{
    // Null once the window has been destroyed, since QPointer clears itself.
    return m_Window.data();
}

void RawDataEditor::updateValue(bool, const QString&)
{
}
