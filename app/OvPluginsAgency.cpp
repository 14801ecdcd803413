/*
 * Finds plug-in libraries in a folder and adds a tree item for each, with its tasks as child
 * items. A file passes through ever stricter checks: library file name, interface id in the
 * metadata, then the type of the object it creates. A file that fails one is skipped and the scan
 * goes on.
 */
#include "OvPluginsAgency.h"

#include "OvPluginObject.h"
#include "OvPluginTaskObject.h"
#include "OvTaskTreeViewItem.h"
#include "OvTreeItemsOperator.h"
#include "OvTreeView.h"
#include "OvViewsManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>

OvPluginsAgency::OvPluginsAgency() = default;

OvPluginsAgency::~OvPluginsAgency() = default;

QString OvPluginsAgency::DefaultPluginsFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/plugins");
}

int OvPluginsAgency::LoadPlugins(OvTreeViewItem* rootItem)
{
    return LoadPlugins(rootItem, DefaultPluginsFolder());
}

int OvPluginsAgency::LoadPlugins(OvTreeViewItem* rootItem, const QString& folder)
{
    if (!rootItem)
        return 0;
    // Code is loaded from the plugins folder only, never from the application's own folder.
    const QDir dir(folder);
    if (!dir.exists())
        return 0;
    // The cast also gives null when the item is not yet in a tree, so the root item must be
    // inserted before this call.
    auto* tree = dynamic_cast<OvTreeView*>(rootItem->treeWidget());
    OvTreeItemsOperator* items = tree ? tree->GetTreeItemsOperator() : nullptr;
    if (!items)
        return 0;

    int listed = 0;
    const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files) {
        const QString path = file.absoluteFilePath();
        if (!QLibrary::isLibrary(path))
            continue;
        QPluginLoader loader(path);
        // The metadata is read without running any of the library's code.
        if (loader.metaData().value(QStringLiteral("IID")).toString() != QLatin1String(ORVE_PLUGIN_IID))
            continue;
        // Asking for the instance loads the library and runs its code, so the interface id has to
        // be checked before this line.
        auto* plugin = dynamic_cast<OvPluginObject*>(loader.instance());
        if (!plugin) {
            loader.unload();
            continue;
        }
        auto* pluginItem = dynamic_cast<OvTaskTreeViewItem*>(items->AddObjectItem(plugin, rootItem));
        // The library stays loaded here, as the loader's destructor does not unload it.
        if (!pluginItem)
            continue;
        pluginItem->SetTaskType(OvTaskTreeNode::ePlugin);
        for (OvPluginTaskObject* task : *plugin->GetTasksObj()) {
            if (auto* taskItem = dynamic_cast<OvTaskTreeViewItem*>(items->AddObjectItem(task, pluginItem)))
                taskItem->SetTaskType(OvTaskTreeNode::ePluginTask);
        }
        // Counts plug-ins, not tasks: two plug-ins with three tasks each give 2.
        ++listed;
    }
    return listed;
}
