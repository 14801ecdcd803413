#pragma once

#include "OvPluginObject.h"

// The surface plug-in as the application lists it: its name and its load tasks.
// Everything else it offers it registers when its library loads.
class OvSurfaceBasePlugin : public OvPluginObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ORVE_PLUGIN_IID)
    Q_INTERFACES(OvPluginObject)

public:
    OvSurfaceBasePlugin();
    ~OvSurfaceBasePlugin() override;

    bool IsEnabled() override;
    QDateTime GetBuildTime() override;
    double GetVersion() override;

public slots:
    void About() override;
};
