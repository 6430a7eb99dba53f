#include "IntegerSliderEditor.h"

#include "AcquisitionFeatures.h"
#include "EditorHost.h"
#include "EditorWindow.h"
#include "IntSpinBox.h"
#include "SliderEventFilter.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSlider>

IntegerSliderEditor::IntegerSliderEditor(const LyrApi::FeaturePtr& feature, const QString& sName,
                                         const QString& sDisplayName, EditorHost& host, const IntegerGrid& grid)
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
    m_Slider->setPageStep(std::max(1, m_Grid.sliderMaximum() / 5));
    m_Slider->setMinimumWidth(200);
    m_Filter = new SliderEventFilter(this);
    m_Slider->installEventFilter(m_Filter);

    int64_t nValue = 0;
    if (feature->GetValue(nValue) == LyrErrorSuccess)
    {
        setControls(nValue);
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
    if (m_Filter->isPressed() || !m_bHandlerReady)
    {
        return;
    }
    m_bHandlerReady = false;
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
    setIntegerValue(m_Grid.snapUp(m_SpinBox->value()));
}

void IntegerSliderEditor::setIntegerValue(qint64 nValue)
{
    const bool bImageSize = AcquisitionFeatures::isImageSize(name());
    if (bImageSize)
    {
        emit host().acquisitionRequest(AcquisitionRequest::StopForChange);
    }
    const LyrErrorType result = feature()->SetValue(int64_t(nValue));
    if (result != LyrErrorSuccess)
    {
        logFailure(QStringLiteral("SetValue"), QString::number(nValue), result);
    }
    // Also after a refusal: the controls show what the camera holds.
    updateCurrentIntValue();
    if (bImageSize)
    {
        emit host().acquisitionRequest(AcquisitionRequest::Resume);
    }
}

void IntegerSliderEditor::updateCurrentIntValue()
{
    int64_t nValue = 0;
    const LyrErrorType result = feature()->GetValue(nValue);
    if (result != LyrErrorSuccess)
    {
        logFailure(QStringLiteral("GetValue"), QString(), result);
        return;
    }
    setControls(nValue);
}

void IntegerSliderEditor::setControls(qint64 nValue)
{
    m_nShownValue = nValue;
    const QSignalBlocker sliderBlocker(m_Slider);
    const QSignalBlocker spinBoxBlocker(m_SpinBox);
    m_Slider->setValue(m_Grid.positionOf(nValue));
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
