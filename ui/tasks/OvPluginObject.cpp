#include "OvPluginObject.h"

OvPluginObject::OvPluginObject()
{
    m_nObjectID = CreateUniqueID();
}

// Out of line, so that the class's type information lives once, in this library,
// and a plug-in's instance is recognised by dynamic_cast in the application.
OvPluginObject::~OvPluginObject() = default;

OvPluginObject& OvPluginObject::operator=(const OvPluginObject& other)
{
    if (this == &other)
        return *this;
    OvObject::operator=(other);
    m_nObjectID = other.m_nObjectID;
    m_tasks = other.m_tasks;
    return *this;
}

void OvPluginObject::About()
{
}
