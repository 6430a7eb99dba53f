#pragma once

#include "EditorBase.h"

class EditorWindow;
class QLineEdit;
class QwtSlider;
class SliderEventFilter;
struct EditorSetup;

// A float feature: a slider and an edit field. Exposure times and features with a logarithmic
// representation get a logarithmic slider with a scale and their range in the title. A drag
// writes once on release, wheel and keys every step; near its top the slider writes exactly the
// maximum, which an imprecise position would miss. Every write clamps into the range, reads the
// value back and shows what the camera took.
class FloatSliderEditor : public EditorBase
{
    Q_OBJECT

public:
    struct Range
    {
        double dMinimum;
        double dMaximum;
        // 0 when the feature has none.
        double dIncrement;
    };

    FloatSliderEditor(const LyrApi::FeaturePtr& feature, const QString& sName, const QString& sDisplayName,
                      EditorHost& host, const Range& range, bool bLogarithmic, const EditorSetup& setup);

    // The maximum moved down onto the increment's grid; the tiny factor keeps a maximum that
    // lies on the grid from being lost to rounding.
    static Range alignedRange(double dMinimum, double dMaximum, double dIncrement);
    static bool isExposureTime(const QString& sName, const QString& sDisplayName);

    void setFloatingValue(double dValue);

protected:
    void showValue(const QString& sValue) override;

private:
    EditorWindow* createSlider();
    // Wheel and key steps; the value is the slider's own.
    void onSliderChanged();
    void onSliderReleased();
    void onEditFinished();
    void showNumber(double dValue);

    Range m_Range;
    bool m_bLogarithmic;
    QwtSlider* m_Slider = nullptr;
    QLineEdit* m_Edit = nullptr;
    SliderEventFilter* m_Filter;
    bool m_bHandlerReady = true;
};
