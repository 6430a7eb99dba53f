#pragma once

#include "IntegerGrid.h"

#include <QSpinBox>

// A spin box whose arrow steps stay on the feature's grid and are written at once: every step
// ends with editingFinished().
class IntSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit IntSpinBox(QWidget* parent = nullptr);

    // Range and single step follow the grid, which must fit an int.
    void setGrid(const IntegerGrid& grid);
    void stepBy(int nSteps) override;

private:
    IntegerGrid m_Grid{0, 0, 1};
};
