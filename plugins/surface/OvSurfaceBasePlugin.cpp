/*
 * Presents the surface plug-in to the application: the constructor sets the name and fills the
 * task list with two entries, each pairing a task class name with a translated label.
 */
#include "OvSurfaceBasePlugin.h"

#include "OvPluginTaskObject.h"

OvSurfaceBasePlugin::OvSurfaceBasePlugin()
{
    SetName(tr("Surface Base"));
    m_tasks.push_back(new OvPluginTaskObject("OvTaskSurfaceLoader", tr("Load Surface File")));
    m_tasks.push_back(new OvPluginTaskObject("OvTaskIrreSurfaceLoader", tr("Load Irregular Surface File")));
}

OvSurfaceBasePlugin::~OvSurfaceBasePlugin() = default;

bool OvSurfaceBasePlugin::IsEnabled()
{
    return true;
}

QDateTime OvSurfaceBasePlugin::GetBuildTime()
{
    return QDateTime::currentDateTime();
}

double OvSurfaceBasePlugin::GetVersion()
{
    return 1.0;
}

void OvSurfaceBasePlugin::About()
{
}
