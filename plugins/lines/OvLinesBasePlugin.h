#pragma once

#include "OvPluginObject.h"

// The lines plug-in as the application lists it: its name and its load task.
// Its builder, view info, menu agency and tasks register when its library loads.
class OvLinesBasePlugin : public OvPluginObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ORVE_PLUGIN_IID)
    Q_INTERFACES(OvPluginObject)

public:
    OvLinesBasePlugin();
    ~OvLinesBasePlugin() override;

    bool IsEnabled() override;
    QDateTime GetBuildTime() override;
    double GetVersion() override;

public slots:
    void About() override;
};
