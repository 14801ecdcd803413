#include "OvScatteredBasePlugin.h"

#include "OvPluginTaskObject.h"

#include <QtAlgorithms>

OvScatteredBasePlugin::OvScatteredBasePlugin()
{
    SetName(tr("Scattered Point Base"));
    m_tasks.push_back(new OvPluginTaskObject("OvTaskScatteredLoader", tr("Load Scattered Point")));
}

// The base keeps only the list; the entries are this plug-in's, made above.
OvScatteredBasePlugin::~OvScatteredBasePlugin()
{
    qDeleteAll(m_tasks);
    m_tasks.clear();
}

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
