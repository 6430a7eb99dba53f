#pragma once

#include <QTreeWidgetItem>

#include <map>
#include <string>
#include <vector>

// The tree lines of one transport layer. The lines belong to the tree widget; these are views.
struct TreeInterfaceData
{
    QTreeWidgetItem* transportLayerItem = nullptr;
    std::vector<QTreeWidgetItem*> cameraItems;
    std::map<std::string, QTreeWidgetItem*> interfaceItems; // by interface ID
};

// Checks the first of the lines whose text is sName.
void CheckOpen(std::vector<QTreeWidgetItem*>& items, const QString& sName);
