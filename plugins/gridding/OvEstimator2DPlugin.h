#pragma once

#include "OvPluginObject.h"

// The gridding plug-in as the application lists it. It has no task in the tree: its
// methods come through the data tree's context menu, registered when the library loads.
class OvEstimator2DPlugin : public OvPluginObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ORVE_PLUGIN_IID)
    Q_INTERFACES(OvPluginObject)

public:
    OvEstimator2DPlugin();
    ~OvEstimator2DPlugin() override;

    bool IsEnabled() override;
    QDateTime GetBuildTime() override;
    double GetVersion() override;

public slots:
    void About() override;
};
