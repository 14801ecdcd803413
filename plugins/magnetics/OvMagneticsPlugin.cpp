/*
 * Names the plug-in and lists its two load tasks in m_tasks, each as a class name in text with a
 * translated label, so no task class is included or created here.
 */
#include "OvMagneticsPlugin.h"

#include "OvPluginTaskObject.h"

OvMagneticsPlugin::OvMagneticsPlugin()
{
    SetName(tr("Magnetics"));
    m_tasks.push_back(new OvPluginTaskObject("OvTaskMagneticDataLoader", tr("Load Magnetic Data")));
    m_tasks.push_back(new OvPluginTaskObject("OvElectricSectionTaskLoader", tr("Load Electric Section")));
}

OvMagneticsPlugin::~OvMagneticsPlugin() = default;

bool OvMagneticsPlugin::IsEnabled()
{
    return true;
}

QDateTime OvMagneticsPlugin::GetBuildTime()
{
    return QDateTime::currentDateTime();
}

double OvMagneticsPlugin::GetVersion()
{
    return 1.0;
}

void OvMagneticsPlugin::About()
{
}
