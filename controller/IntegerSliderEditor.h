#pragma once

#include "EditorBase.h"
#include "IntegerGrid.h"

#include <memory>

class IntSpinBox;
class QSlider;
class SliderEventFilter;
struct EditorSetup;

// An integer feature with a small range: a slider over the feature's grid and a spin box. A drag
// writes once on release; wheel, keys and arrows write every step. Width and Height are written
// between a stop and a restart of the stream.
class IntegerSliderEditor : public EditorBase
{
    Q_OBJECT

public:
    IntegerSliderEditor(const LyrApi::FeaturePtr& feature, const QString& sName, const QString& sDisplayName,
                        EditorHost& host, const IntegerGrid& grid, const EditorSetup& setup);

    void setIntegerValue(qint64 nValue);

protected:
    void showValue(const QString& sValue) override;

private:
    void onSliderChanged(int nPosition);
    void onSliderReleased();
    void onSpinBoxFinished();
    void setControls(qint64 nValue);

    IntegerGrid m_Grid;
    QSlider* m_Slider;
    IntSpinBox* m_SpinBox;
    SliderEventFilter* m_Filter;
    bool m_bHandlerReady = true;
    qint64 m_nShownValue = 0;
};
