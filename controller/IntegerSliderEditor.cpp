/*
 * Keeps a slider, in grid positions, and a grid spin box showing one value, and writes the feature
 * from either. setControls updates both with their signals blocked, so showing a value never
 * writes. setIntegerValue writes, then reads back; the reply shows what the camera holds. For
 * image-size features, the stream is stopped before the request and resumed in its reply, whatever
 * the result.
 */
#include "IntegerSliderEditor.h"

#include "AcquisitionFeatures.h"
#include "EditorSetup.h"
#include "EditorWindow.h"
#include "IntSpinBox.h"
#include "SliderEventFilter.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSlider>

namespace
{
// Both steps always run, so the read-back also follows a refused write.
struct SliderWrite
{
    LyrErrorType writeResult = LyrErrorSuccess;
    LyrErrorType readResult = LyrErrorSuccess;
    int64_t nRead = 0;
};
} // namespace

IntegerSliderEditor::IntegerSliderEditor(const LyrApi::FeaturePtr& feature, const QString& sName,
                                         const QString& sDisplayName, EditorHost& host, const IntegerGrid& grid,
                                         const EditorSetup& setup)
    : EditorBase(feature, sName, sDisplayName, host)
    , m_Grid(grid)
{
    EditorWindow* editorWindow = window(sDisplayName);
    m_SpinBox = new IntSpinBox(editorWindow);
    m_SpinBox->setObjectName(QStringLiteral("value"));
    m_SpinBox->setGrid(m_Grid);
    m_Slider = new QSlider(Qt::Horizontal, editorWindow);
    m_Slider->setObjectName(QStringLiteral("slider"));
    m_Slider->setRange(0, m_Grid.sliderMaximum());
    m_Slider->setSingleStep(1);
    // A fifth of the positions, at least 1; for example, sliderMaximum 3 gives 0, which becomes 1.
    m_Slider->setPageStep(std::max(1, m_Grid.sliderMaximum() / 5));
    m_Slider->setMinimumWidth(200);
    m_Filter = new SliderEventFilter(this);
    m_Slider->installEventFilter(m_Filter);

    if (setup.valueResult == LyrErrorSuccess)
    {
        setControls(setup.nValue);
    }

    editorWindow->controls()->addWidget(m_Slider);
    editorWindow->controls()->addWidget(m_SpinBox);
    show(EditorWindow::kDefaultHeight);
    connect(m_Slider, &QSlider::valueChanged, this, &IntegerSliderEditor::onSliderChanged);
    connect(m_Filter, &SliderEventFilter::released, this, &IntegerSliderEditor::onSliderReleased);
    connect(m_SpinBox, &QSpinBox::editingFinished, this, &IntegerSliderEditor::onSpinBoxFinished);
}

void IntegerSliderEditor::onSliderChanged(int nPosition)
{
    // While the slider is pressed, moves only update it, and the release writes. The flag drops
    // changes raised while a write is being started.
    if (m_Filter->isPressed() || !m_bHandlerReady)
    {
        return;
    }
    m_bHandlerReady = false;
    // Only a slider with focus writes on change.
    if (m_Slider->hasFocus())
    {
        setIntegerValue(m_Grid.valueAt(nPosition));
    }
    m_bHandlerReady = true;
}

void IntegerSliderEditor::onSliderReleased()
{
    // A click that moved nothing writes nothing: for the image size it would restart the stream.
    const qint64 nValue = m_Grid.valueAt(m_Slider->value());
    if (nValue != m_nShownValue)
    {
        setIntegerValue(nValue);
    }
}

void IntegerSliderEditor::onSpinBoxFinished()
{
    // A typed value off the grid moves up onto it; for example, on the grid 0, 4, 8, a typed 5 is
    // written as 8.
    setIntegerValue(m_Grid.snapUp(m_SpinBox->value()));
}

void IntegerSliderEditor::setIntegerValue(qint64 nValue)
{
    const bool bImageSize = AcquisitionFeatures::isImageSize(name());
    if (bImageSize)
    {
        // The stop is emitted before the request; the reply always emits Resume, also after a
        // failure.
        emit host().acquisitionRequest(AcquisitionRequest::StopForChange);
    }
    // Also after a refusal the controls show what the camera holds.
    request(
        [feature = feature(), nValue] {
            SliderWrite write;
            write.writeResult = feature->SetValue(int64_t(nValue));
            write.readResult = feature->GetValue(write.nRead);
            return write;
        },
        [this, log = failureLog(), &host = host(), nValue, bImageSize](bool bOpen, const SliderWrite& write) {
            if (write.writeResult != LyrErrorSuccess)
            {
                log(QStringLiteral("SetValue"), QString::number(nValue), write.writeResult);
            }
            if (write.readResult != LyrErrorSuccess)
            {
                log(QStringLiteral("GetValue"), QString(), write.readResult);
            }
            else if (bOpen)
            {
                // The controls move only on a successful read into an open window.
                setControls(write.nRead);
            }
            if (bImageSize)
            {
                emit host.acquisitionRequest(AcquisitionRequest::Resume);
            }
        });
}

void IntegerSliderEditor::setControls(qint64 nValue)
{
    m_nShownValue = nValue;
    // The blockers keep these setValue calls from emitting valueChanged and starting writes.
    const QSignalBlocker sliderBlocker(m_Slider);
    const QSignalBlocker spinBoxBlocker(m_SpinBox);
    m_Slider->setValue(m_Grid.positionOf(nValue));
    // The spin box holds an int, so the value is first clamped into the grid's range.
    m_SpinBox->setValue(int(std::clamp(nValue, m_Grid.minimum(), m_Grid.maximum())));
}

void IntegerSliderEditor::showValue(const QString& sValue)
{
    bool bOk = false;
    const qint64 nValue = sValue.toLongLong(&bOk);
    if (bOk)
    {
        setControls(nValue);
    }
}
