/*
 * Checks the first tree line whose first-column text equals the name; if none matches, nothing
 * changes.
 */
#include "TreeInterfaceData.h"

void CheckOpen(std::vector<QTreeWidgetItem*>& items, const QString& sName)
{
    for (QTreeWidgetItem* item : items)
    {
        if (item->text(0) == sName)
        {
            item->setCheckState(0, Qt::Checked);
            return;
        }
    }
}
