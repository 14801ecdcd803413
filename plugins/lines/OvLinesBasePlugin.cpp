/*
 * Describes the lines plug-in to the application: the constructor sets its name and lists one load
 * task, and the plug-in reports itself enabled unconditionally.
 */
#include "OvLinesBasePlugin.h"

#include "OvPluginTaskObject.h"

OvLinesBasePlugin::OvLinesBasePlugin()
{
    SetName(tr("Lines Base"));
    m_tasks.push_back(new OvPluginTaskObject("OvTaskPolylineLoader", tr("Load Scattered as Polyline")));
}

OvLinesBasePlugin::~OvLinesBasePlugin() = default;

bool OvLinesBasePlugin::IsEnabled()
{
    return true;
}

QDateTime OvLinesBasePlugin::GetBuildTime()
{
    return QDateTime::currentDateTime();
}

double OvLinesBasePlugin::GetVersion()
{
    return 1.0;
}

void OvLinesBasePlugin::About()
{
}
