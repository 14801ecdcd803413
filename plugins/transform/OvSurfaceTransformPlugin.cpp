#include "OvSurfaceTransformPlugin.h"

#include "OvPluginTaskObject.h"

OvSurfaceTransformPlugin::OvSurfaceTransformPlugin()
{
    SetName(tr("Surface Transformer"));
    m_tasks.push_back(new OvPluginTaskObject("OvTaskGridDataValueAlteration", tr("Grid Value Alteration")));
    m_tasks.push_back(new OvPluginTaskObject("OvTaskGridDataGridObjAlteration", tr("Grid Object Alteration")));
}

OvSurfaceTransformPlugin::~OvSurfaceTransformPlugin() = default;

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
