#pragma once

#include "OvObject.h"

#include <QString>

class OvTreeViewItem;

// Loads the plug-ins of a folder and lists them, with their tasks, under the tasks
// tree's "Plug-in" folder. Only library files are tried; a file whose plug-in
// metadata does not carry the application's interface id is never loaded, and
// files or folders that others may write are skipped.
class OvPluginsAgency : public OvObject
{
public:
    OvPluginsAgency();
    ~OvPluginsAgency() override;

    // The plugins folder beside the executable.
    static QString DefaultPluginsFolder();

    // Returns how many plug-ins were listed.
    int LoadPlugins(OvTreeViewItem* rootItem);
    int LoadPlugins(OvTreeViewItem* rootItem, const QString& folder);
};
