/*
 * Gives the application the contour plug-in's fixed details: its translated name, a constant
 * version and an enabled state that is always true.
 */
#include "OvContourTracerPlugin.h"

OvContourTracerPlugin::OvContourTracerPlugin()
{
    SetName(tr("Contour Tracer"));
}

OvContourTracerPlugin::~OvContourTracerPlugin() = default;

bool OvContourTracerPlugin::IsEnabled()
{
    return true;
}

QDateTime OvContourTracerPlugin::GetBuildTime()
{
    return QDateTime::currentDateTime();
}

double OvContourTracerPlugin::GetVersion()
{
    return 1.0;
}

void OvContourTracerPlugin::About()
{
}
