/*
 * Describes the slice plug-in to the application: the constructor sets its name and adds one task
 * record, which pairs the task class name with a translated title.
 */
#include "OvSliceBasePlugin.h"

#include "OvPluginTaskObject.h"

OvSliceBasePlugin::OvSliceBasePlugin()
{
    SetName(tr("Slice Base"));
    m_tasks.push_back(new OvPluginTaskObject("OvTaskSliceLoader", tr("Load Slice")));
}

OvSliceBasePlugin::~OvSliceBasePlugin() = default;

bool OvSliceBasePlugin::IsEnabled()
{
    return true;
}

QDateTime OvSliceBasePlugin::GetBuildTime()
{
    return QDateTime::currentDateTime();
}

double OvSliceBasePlugin::GetVersion()
{
    return 1.0;
}

void OvSliceBasePlugin::About()
{
}
