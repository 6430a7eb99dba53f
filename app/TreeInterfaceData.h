#pragma once

#include <QTreeWidgetItem>

#include <map>
#include <string>

// The tree lines of one transport layer. The lines belong to the tree widget; these are views.
struct TreeInterfaceData
{
    QTreeWidgetItem* transportLayerItem = nullptr;
    std::map<std::string, QTreeWidgetItem*> interfaceItems; // by interface ID
};
