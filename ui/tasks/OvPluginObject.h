#pragma once

#include "OvObject.h"

#include <QDateTime>

#include <vector>

class OvPluginTaskObject;

// The one interface id of every plug-in of the application (Q_PLUGIN_METADATA(IID ORVE_PLUGIN_IID)).
#define ORVE_PLUGIN_IID "Orve.Plugin.PluginObject/1.0"

// What a plug-in hands to the application: its name and the tasks it offers.
// The subclass's constructor sets the name and appends the tasks; everything else
// a plug-in contributes it registers from static initialisers.
class OvPluginObject : public OvObject
{
    Q_OBJECT

public:
    OvPluginObject();
    // The task objects are the plug-in's: they live as long as its library stays loaded.
    ~OvPluginObject() override;
    OvPluginObject& operator=(const OvPluginObject& other);

    std::vector<OvPluginTaskObject*>* GetTasksObj() { return &m_tasks; }

    virtual bool IsEnabled() = 0;
    virtual QDateTime GetBuildTime() = 0;
    virtual double GetVersion() = 0;

public slots:
    virtual void About();

protected:
    std::vector<OvPluginTaskObject*> m_tasks;
};

// The plug-in classes name OvPluginObject as their Qt interface (Q_INTERFACES), so that a
// cast by the interface id (qobject_cast, QPluginLoader) finds the plug-in object.
Q_DECLARE_INTERFACE(OvPluginObject, ORVE_PLUGIN_IID)
