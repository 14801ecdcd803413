/*
 * Describes the plug-in to its host: a fixed name and version, always enabled, with an About that
 * shows nothing.
 */
#include "OvEstimator2DPlugin.h"

OvEstimator2DPlugin::OvEstimator2DPlugin()
{
    SetName(OvPluginObject::tr("Value Estimator 2D"));
}

OvEstimator2DPlugin::~OvEstimator2DPlugin() = default;

bool OvEstimator2DPlugin::IsEnabled()
{
    return true;
}

QDateTime OvEstimator2DPlugin::GetBuildTime()
{
    return QDateTime::currentDateTime();
}

double OvEstimator2DPlugin::GetVersion()
{
    return 1.0;
}

void OvEstimator2DPlugin::About()
{
}
