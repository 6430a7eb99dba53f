#include "RawDataEditor.h"

#include "HexMainWindow.h"

#include <QCoreApplication>

#include <vector>

std::unique_ptr<RawDataEditor> RawDataEditor::create(const LyrApi::FeaturePtr& feature, QWidget* parent)
{
    bool bWritable = false;
    const bool bReadOnly = feature->IsWritable(bWritable) != LyrErrorSuccess || !bWritable;
    std::vector<uint8_t> bytes;
    if (feature->GetValue(bytes) != LyrErrorSuccess)
    {
        return nullptr;
    }
    auto* window = new HexMainWindow(parent, Qt::WindowFlags(), QCoreApplication::translate("RawDataEditor", kTitle), bReadOnly, feature);
    window->setData(QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())));
    return std::unique_ptr<RawDataEditor>(new RawDataEditor(window));
}

RawDataEditor::RawDataEditor(HexMainWindow* window)
    : m_Window(window)
{
}

QWidget* RawDataEditor::widget()
{
    return m_Window.data();
}

void RawDataEditor::updateValue(bool, const QString&)
{
}
