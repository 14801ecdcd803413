#pragma once

#include "OvPluginObject.h"

// The transform plug-in as the application lists it: its name and its two alteration
// tasks. Its menu agency and task classes register when the library loads.
class OvSurfaceTransformPlugin : public OvPluginObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ORVE_PLUGIN_IID)
    Q_INTERFACES(OvPluginObject)

public:
    OvSurfaceTransformPlugin();
    ~OvSurfaceTransformPlugin() override;

    bool IsEnabled() override;
    QDateTime GetBuildTime() override;
    double GetVersion() override;

public slots:
    void About() override;
};
