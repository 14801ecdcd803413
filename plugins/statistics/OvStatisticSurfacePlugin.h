#pragma once

#include "OvPluginObject.h"

// The statistics plug-in as the application lists it: a name and no tasks. Its menu
// agency registers when the library loads.
class OvStatisticSurfacePlugin : public OvPluginObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ORVE_PLUGIN_IID)
    Q_INTERFACES(OvPluginObject)

public:
    OvStatisticSurfacePlugin();
    ~OvStatisticSurfacePlugin() override;

    bool IsEnabled() override;
    QDateTime GetBuildTime() override;
    double GetVersion() override;

public slots:
    void About() override;
};
