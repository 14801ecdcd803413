#include "OvPluginObject.h"
#include "OvPluginTaskObject.h"
#include "OvTask.h"

#include <QCoreApplication>
#include <QVariant>
#include <QtPlugin>

// A task that counts its runs in an application property the tests read.
class OvTaskTestPluginRun : public OvTask
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvTaskTestPluginRun)

public:
    void Execute() override
    {
        QCoreApplication* app = QCoreApplication::instance();
        app->setProperty("ovTestTaskRuns", app->property("ovTestTaskRuns").toInt() + 1);
        deleteMe();
    }
};
OV_IMPLEMENT_RUNTIME(OvTaskTestPluginRun, OvTask, sizeof(OvTaskTestPluginRun))

// The test plug-in: one task that runs and one whose class nobody registered.
class OvTestPluginObject : public OvPluginObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ORVE_PLUGIN_IID)
    Q_INTERFACES(OvPluginObject)

public:
    OvTestPluginObject()
    {
        SetName(tr("Test Plug-in"));
        m_tasks.push_back(new OvPluginTaskObject("OvTaskTestPluginRun", tr("Run Test Task")));
        m_tasks.push_back(new OvPluginTaskObject("OvTaskNobodyRegistered", tr("Missing Task")));
    }

    bool IsEnabled() override { return true; }
    QDateTime GetBuildTime() override { return QDateTime::currentDateTime(); }
    double GetVersion() override { return 1.0; }
};

#include "OvTestPlugin.moc"
