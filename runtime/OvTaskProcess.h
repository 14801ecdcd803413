#pragma once

#include "OvObject.h"

#include <list>

class OvTask;

// An ordered list of tasks that it owns and runs in turn.
class OvTaskProcess : public OvObject
{
public:
    OvTaskProcess() = default;
    ~OvTaskProcess() override;

    OvTaskProcess(const OvTaskProcess&) = delete;
    OvTaskProcess& operator=(const OvTaskProcess&) = delete;

    void PushBackTask(OvTask* task);
    bool Execute();
    void RemoveAllTasks();
    const std::list<OvTask*>& GetTasks() const { return m_tasks; }

private:
    std::list<OvTask*> m_tasks;
};
