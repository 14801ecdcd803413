#pragma once

#include "OvPluginObject.h"

// The scattered-points plug-in as the application lists it: its name and its one task.
// Everything else it offers it registers when its library loads.
class OvScatteredBasePlugin : public OvPluginObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ORVE_PLUGIN_IID)
    Q_INTERFACES(OvPluginObject)

public:
    OvScatteredBasePlugin();
    ~OvScatteredBasePlugin() override;

    bool IsEnabled() override;
    QDateTime GetBuildTime() override;
    double GetVersion() override;

public slots:
    void About() override;
};
