#pragma once

#include "OvPluginObject.h"

// The contour plug-in as the application lists it. It has no task of its own: its
// commands come through the data tree's context menu, registered when the library loads.
class OvContourTracerPlugin : public OvPluginObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ORVE_PLUGIN_IID)
    Q_INTERFACES(OvPluginObject)

public:
    OvContourTracerPlugin();
    ~OvContourTracerPlugin() override;

    bool IsEnabled() override;
    QDateTime GetBuildTime() override;
    double GetVersion() override;

public slots:
    void About() override;
};
