#include "IntSpinBox.h"

IntSpinBox::IntSpinBox(QWidget* parent)
    : QSpinBox(parent)
{
}

void IntSpinBox::setGrid(const IntegerGrid& grid)
{
    m_Grid = grid;
    setRange(int(grid.minimum()), int(grid.maximum()));
    setSingleStep(int(grid.increment()));
}

void IntSpinBox::stepBy(int nSteps)
{
    const qint64 nTarget = qint64(value()) + qint64(nSteps) * m_Grid.increment();
    // A value off the grid moves to the next grid value in the step's direction, not past it.
    const qint64 nOnGrid = nSteps > 0 ? m_Grid.snapDown(nTarget) : m_Grid.snapUp(nTarget);
    setValue(int(nOnGrid));
    emit editingFinished();
}
