/*
 * Maps class names to records by a linear, case-sensitive search that AddRuntimeClass also uses to
 * refuse duplicates.
 */
#include "OvRuntimeClassModule.h"

#include "OvRuntimeClass.h"

#include <cstring>

OvRuntimeClassModule* OvRuntimeClassModule::Instance()
{
    // Never destroyed: records of libraries unloaded late may still be looked up.
    static OvRuntimeClassModule* s_module = new OvRuntimeClassModule;
    return s_module;
}

void OvRuntimeClassModule::AddRuntimeClass(OvRuntimeClass* record)
{
    if (!record || !record->m_lpszClassName)
        return;
    if (FromName(record->m_lpszClassName))
        return;
    // The pointer is kept, not a copy, and each later search may read the name through it, so the
    // record must stay alive.
    m_classes.push_back(record);
}

OvRuntimeClass* OvRuntimeClassModule::FromName(const char* className) const
{
    if (!className)
        return nullptr;
    for (OvRuntimeClass* record : m_classes) {
        if (std::strcmp(record->m_lpszClassName, className) == 0)
            return record;
    }
    return nullptr;
}
