/*
 * Drives one float feature from a slider and an edit field built in an EditorWindow. Wheel and key
 * steps arrive through onSliderChanged, drag releases through the event filter's released signal
 * and typed text through onEditFinished; all end in setFloatingValue, which clamps, writes and
 * reads back on the device worker via request, then shows the camera's value with showNumber.
 * showNumber blocks the slider's signals, so showing a value never writes it again.
 */
#include "FloatSliderEditor.h"

#include "EditorSetup.h"
#include "EditorWindow.h"
#include "SliderEventFilter.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>

#include <qwt_scale_engine.h>
#include <qwt_slider.h>

#include <algorithm>
#include <cmath>

namespace
{
// Relative tolerance in alignedRange: a quotient that rounding leaves just below a whole number
// still counts as that number.
constexpr double kGridFactor = 1.000000000001;
constexpr int kLogarithmicHeight = 80;

QString number(double dValue, int nDigits = 6)
{
    return QString::number(dValue, 'g', nDigits);
}

struct FloatWrite
{
    LyrErrorType writeResult = LyrErrorSuccess;
    LyrErrorType readResult = LyrErrorSuccess;
    double dRead = 0.0;
};
} // namespace

FloatSliderEditor::FloatSliderEditor(const LyrApi::FeaturePtr& feature, const QString& sName,
                                     const QString& sDisplayName, EditorHost& host, const Range& range,
                                     bool bLogarithmic, const EditorSetup& setup)
    : EditorBase(feature, sName, sDisplayName, host)
    , m_Range(range)
    , m_bLogarithmic(bLogarithmic)
    , m_Filter(new SliderEventFilter(this))
{
    EditorWindow* editorWindow = createSlider();
    m_Edit = new QLineEdit(editorWindow);
    m_Edit->setObjectName(QStringLiteral("value"));
    m_Edit->setMinimumWidth(60);
    m_Edit->setMaximumWidth(m_bLogarithmic ? 90 : 80);
    m_Edit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_Edit->setFocusPolicy(Qt::WheelFocus);

    double dValue = setup.dValue;
    // A failed read shows 0 and is logged instead of leaving the field empty.
    if (setup.valueResult != LyrErrorSuccess)
    {
        dValue = 0.0;
        logFailure(QStringLiteral("GetValue"), QString(), setup.valueResult);
    }
    else if (m_bLogarithmic && std::fabs(m_Range.dIncrement) > 1e-4)
    {
        // Snaps down onto the increment grid: minimum 10, increment 5 and value 23 give 10 +
        // floor(2.6) * 5 = 20; the 1e-8 keeps an on-grid value whose quotient rounds to 2.9999999
        // from dropping a step.
        dValue = m_Range.dMinimum
                 + std::floor(1e-8 + (dValue - m_Range.dMinimum) / m_Range.dIncrement) * m_Range.dIncrement;
    }
    showNumber(dValue);

    editorWindow->controls()->addWidget(m_Slider);
    editorWindow->controls()->addWidget(m_Edit);
    show(m_bLogarithmic ? kLogarithmicHeight : EditorWindow::kDefaultHeight);
    connect(m_Slider, &QwtSlider::valueChanged, this, &FloatSliderEditor::onSliderChanged);
    connect(m_Filter, &SliderEventFilter::released, this, &FloatSliderEditor::onSliderReleased);
    connect(m_Edit, &QLineEdit::editingFinished, this, &FloatSliderEditor::onEditFinished);
}

FloatSliderEditor::Range FloatSliderEditor::alignedRange(double dMinimum, double dMaximum, double dIncrement)
{
    Range range{dMinimum, dMaximum, dIncrement};
    if (dIncrement > 0.0)
    {
        // Example: minimum 0, maximum 10, increment 3 give floor(3.33) = 3 steps and a grid point
        // of about 9, so the maximum becomes 9; with maximum 9 the grid point is not below 9 and
        // it stays.
        const double dSteps = std::floor(kGridFactor * (dMaximum - dMinimum) / dIncrement);
        const double dOnGrid = kGridFactor * (dIncrement * dSteps) + dMinimum;
        if (dOnGrid < dMaximum)
        {
            range.dMaximum = dOnGrid;
        }
    }
    return range;
}

bool FloatSliderEditor::isExposureTime(const QString& sName, const QString& sDisplayName)
{
    return sName == QLatin1String("ExposureTime") || sName == QLatin1String("ExposureTimeAbs")
        || sDisplayName == QLatin1String("Exposure Time");
}

EditorWindow* FloatSliderEditor::createSlider()
{
    QString sTitle = displayName();
    if (m_bLogarithmic)
    {
        sTitle += QStringLiteral(" (Min: ") + number(m_Range.dMinimum) + QStringLiteral(", Max: ")
                  + number(m_Range.dMaximum, 10) + QStringLiteral(") ") + host().cameraName();
    }
    EditorWindow* editorWindow = window(sTitle);
    m_Slider = new QwtSlider(Qt::Horizontal, editorWindow);
    m_Slider->setObjectName(QStringLiteral("slider"));
    m_Slider->setGroove(true);
    m_Slider->setTrough(false);
    m_Slider->setHandleSize(QSize(12, 18));
    m_Slider->setFocusPolicy(Qt::WheelFocus);
    if (m_bLogarithmic)
    {
        editorWindow->setMinimumWidth(400);
        m_Slider->setScalePosition(QwtSlider::TrailingScale);
        m_Slider->setScaleEngine(new QwtLogScaleEngine(10));
        m_Slider->setScaleMaxMinor(10);
    }
    else
    {
        m_Slider->setScalePosition(QwtSlider::NoScale);
        m_Slider->setScaleEngine(new QwtLinearScaleEngine(10));
        m_Slider->setMinimumWidth(200);
    }
    m_Slider->setScale(m_Range.dMinimum, m_Range.dMaximum);
    const double dStepLimit = m_bLogarithmic ? 1e-4 : 1e-7;
    if (std::fabs(m_Range.dIncrement) > dStepLimit)
    {
        // One slider step per increment, rounded up: 0 to 9 with increment 3 gives 3 steps. At or
        // below the limit the slider keeps its own step count.
        m_Slider->setTotalSteps(uint(std::ceil((m_Range.dMaximum - m_Range.dMinimum) / m_Range.dIncrement)));
    }
    m_Slider->installEventFilter(m_Filter);
    return editorWindow;
}

void FloatSliderEditor::onSliderChanged()
{
    // While the handle is pressed a drag is under way and writes on release instead;
    // m_bHandlerReady keeps a change raised while this one is handled from writing a second time.
    if (m_Filter->isPressed() || !m_bHandlerReady)
    {
        return;
    }
    m_bHandlerReady = false;
    // Only a slider holding focus writes here; other value changes are not sent to the camera.
    if (m_Slider->hasFocus())
    {
        onSliderReleased();
    }
    m_bHandlerReady = true;
}

void FloatSliderEditor::onSliderReleased()
{
    double dValue = m_Slider->value();
    // The slider's top positions stand for the maximum: it cannot land there exactly.
    const double dTop = m_bLogarithmic ? 0.95 : 0.995;
    // Example: with maximum 100 a linear slider at 99.6 is above 99.5 and writes 100; a
    // logarithmic one does so above 95.
    if (dValue > dTop * m_Range.dMaximum)
    {
        dValue = m_Range.dMaximum;
    }
    setFloatingValue(dValue);
}

void FloatSliderEditor::onEditFinished()
{
    bool bOk = false;
    const double dValue = m_Edit->text().toDouble(&bOk);
    if (!bOk)
    {
        // No number: nothing to write, the camera's value comes back.
        request(
            [feature = feature()] {
                FloatWrite read;
                read.readResult = feature->GetValue(read.dRead);
                return read;
            },
            [this](bool bOpen, const FloatWrite& read) {
                if (bOpen && read.readResult == LyrErrorSuccess)
                {
                    showNumber(read.dRead);
                }
            });
        return;
    }
    setFloatingValue(dValue);
}

void FloatSliderEditor::setFloatingValue(double dValue)
{
    // Example: range 10 to 100, a typed 150 writes 100.
    const double dClamped = std::clamp(dValue, m_Range.dMinimum, m_Range.dMaximum);
    const bool bResetsFrameRate = m_bLogarithmic || isExposureTime(name(), displayName());
    // The worker part captures only the feature and the value, not the editor. The GUI part
    // captures the failure log and the host, so logging and the frame-rate reset run whatever
    // bOpen says; only showing the value waits on it.
    request(
        [feature = feature(), dClamped] {
            FloatWrite write;
            write.writeResult = feature->SetValue(dClamped);
            write.readResult = feature->GetValue(write.dRead);
            return write;
        },
        [this, log = failureLog(), &host = host(), dClamped, bResetsFrameRate](bool bOpen, const FloatWrite& write) {
            if (write.writeResult != LyrErrorSuccess)
            {
                log(QStringLiteral("SetValue"), number(dClamped), write.writeResult);
            }
            if (write.readResult != LyrErrorSuccess)
            {
                log(QStringLiteral("GetValue"), QString(), write.readResult);
                // A failed read-back ends here: nothing is shown and the frame rate is not reset,
                // even after a successful write.
                return;
            }
            if (bOpen)
            {
                showNumber(write.dRead);
            }
            if (write.writeResult == LyrErrorSuccess && bResetsFrameRate)
            {
                emit host.resetFPS();
            }
        });
}

void FloatSliderEditor::showNumber(double dValue)
{
    const QSignalBlocker blocker(m_Slider);
    m_Slider->setValue(dValue);
    // setText only when the text differs, so a field already showing the value keeps its cursor.
    if (m_Edit->text() != number(dValue))
    {
        m_Edit->setText(number(dValue));
    }
    if (m_bLogarithmic)
    {
        m_Slider->setToolTip(number(dValue, 16));
    }
}

void FloatSliderEditor::showValue(const QString& sValue)
{
    bool bOk = false;
    // Text that is not a number is ignored and the shown value stays.
    const double dValue = sValue.toDouble(&bOk);
    if (bOk)
    {
        showNumber(dValue);
    }
}
