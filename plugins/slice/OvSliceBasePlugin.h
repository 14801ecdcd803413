#pragma once

#include "OvPluginObject.h"

// The slice plug-in as the application lists it: its name and its load task. Its
// menu agency registers when its library loads.
class OvSliceBasePlugin : public OvPluginObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ORVE_PLUGIN_IID)
    Q_INTERFACES(OvPluginObject)

public:
    OvSliceBasePlugin();
    ~OvSliceBasePlugin() override;

    bool IsEnabled() override;
    QDateTime GetBuildTime() override;
    double GetVersion() override;

public slots:
    void About() override;
};
