#include "OvPluginObject.h"
#include "OvTask.h"

#include <QtPlugin>

// Registers a class when its library is loaded: the loader must never load it, since
// its interface id is not the application's.
class OvTaskWrongIid : public OvTask
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvTaskWrongIid)
};
OV_IMPLEMENT_RUNTIME(OvTaskWrongIid, OvTask, sizeof(OvTaskWrongIid))

class OvWrongIidPluginObject : public OvPluginObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Other.Vendor.Plugin/2.0")

public:
    bool IsEnabled() override { return true; }
    QDateTime GetBuildTime() override { return QDateTime::currentDateTime(); }
    double GetVersion() override { return 2.0; }
};

#include "OvTestWrongIidPlugin.moc"
