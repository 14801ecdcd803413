#pragma once

#include "OvObject.h"

// One task a plug-in offers: the registered class name of its OvTask and the name shown to the user.
class OvPluginTaskObject : public OvObject
{
public:
    // The class name is kept as a pointer: plug-ins pass string literals.
    OvPluginTaskObject(const char* taskClassName, const QString& displayName);
    ~OvPluginTaskObject() override;
    OvPluginTaskObject& operator=(const OvPluginTaskObject& other);

    const char* GetTaskClassName() const { return m_lpszTaskClassName; }

private:
    const char* m_lpszTaskClassName;
};
