/*
 * Names the plug-in and fills the inherited task list with one entry per alteration task.
 */
#include "OvSurfaceTransformPlugin.h"

#include "OvPluginTaskObject.h"

#include <QtAlgorithms>

OvSurfaceTransformPlugin::OvSurfaceTransformPlugin()
{
    SetName(tr("Surface Transformer"));
    // The first string repeats the task's class name letter for letter, so the two must change
    // together; only the label is translated.
    m_tasks.push_back(new OvPluginTaskObject("OvTaskGridDataValueAlteration", tr("Grid Value Alteration")));
    m_tasks.push_back(new OvPluginTaskObject("OvTaskGridDataGridObjAlteration", tr("Grid Object Alteration")));
}

// The base keeps only the list; the entries are this plug-in's, made above.
OvSurfaceTransformPlugin::~OvSurfaceTransformPlugin()
{
    qDeleteAll(m_tasks);
    // Emptied so that no dangling pointers remain for the base destructor, which runs next.
    m_tasks.clear();
}

bool OvSurfaceTransformPlugin::IsEnabled()
{
    return true;
}

QDateTime OvSurfaceTransformPlugin::GetBuildTime()
{
    return QDateTime::currentDateTime();
}

double OvSurfaceTransformPlugin::GetVersion()
{
    return 1.0;
}

void OvSurfaceTransformPlugin::About()
{
}
