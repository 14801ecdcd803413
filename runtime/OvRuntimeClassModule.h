#pragma once

#include <vector>

class OvRuntimeClass;

// The one registry of run-time class records of the process, in registration order.
class OvRuntimeClassModule
{
public:
    static OvRuntimeClassModule* Instance();

    OvRuntimeClassModule(const OvRuntimeClassModule&) = default;
    OvRuntimeClassModule& operator=(const OvRuntimeClassModule&) = default;

    // Appends the record unless it is null or its name is taken: the first registration wins.
    void AddRuntimeClass(OvRuntimeClass* record);
    OvRuntimeClass* FromName(const char* className) const;
    const std::vector<OvRuntimeClass*>& GetRuntimeClasses() const { return m_classes; }

protected:
    OvRuntimeClassModule() = default;

private:
    std::vector<OvRuntimeClass*> m_classes;
};
