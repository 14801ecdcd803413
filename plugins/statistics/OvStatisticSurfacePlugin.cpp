/*
 * Gives the application fixed answers, enabled and version 1.0, with an About that does nothing;
 * only the translated name is set at construction.
 */
#include "OvStatisticSurfacePlugin.h"

OvStatisticSurfacePlugin::OvStatisticSurfacePlugin()
{
    SetName(tr("Surface Filter"));
}

OvStatisticSurfacePlugin::~OvStatisticSurfacePlugin() = default;

bool OvStatisticSurfacePlugin::IsEnabled()
{
    return true;
}

QDateTime OvStatisticSurfacePlugin::GetBuildTime()
{
    return QDateTime::currentDateTime();
}

double OvStatisticSurfacePlugin::GetVersion()
{
    return 1.0;
}

void OvStatisticSurfacePlugin::About()
{
}
