/*
 * Pairs a task's class name with its display name; construction takes a fresh id, while assignment
 * takes over the source's.
 */
#include "OvPluginTaskObject.h"

OvPluginTaskObject::OvPluginTaskObject(const char* taskClassName, const QString& displayName)
    : m_lpszTaskClassName(taskClassName)
{
    m_strObjectName = displayName;
    m_nObjectID = CreateUniqueID();
}

OvPluginTaskObject::~OvPluginTaskObject() = default;

OvPluginTaskObject& OvPluginTaskObject::operator=(const OvPluginTaskObject& other)
{
    if (this == &other)
        return *this;
    OvObject::operator=(other);
    m_nObjectID = other.m_nObjectID;
    // Copies only the pointer, so the text has to outlive both objects.
    m_lpszTaskClassName = other.m_lpszTaskClassName;
    return *this;
}
