#include "OvScatteredBasePlugin.h"

#include "OvPluginTaskObject.h"

OvScatteredBasePlugin::OvScatteredBasePlugin()
{
    SetName(tr("Scattered Point Base"));
    m_tasks.push_back(new OvPluginTaskObject("OvTaskScatteredLoader", tr("Load Scattered Point")));
}

OvScatteredBasePlugin::~OvScatteredBasePlugin() = default;

bool OvScatteredBasePlugin::IsEnabled()
{
    return true;
}

QDateTime OvScatteredBasePlugin::GetBuildTime()
{
    return QDateTime::currentDateTime();
}

double OvScatteredBasePlugin::GetVersion()
{
    return 1.0;
}

void OvScatteredBasePlugin::About()
{
}
