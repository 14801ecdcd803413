#pragma once

#include "OvObject.h"

#include <list>
#include <memory>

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
    const std::list<std::unique_ptr<OvTask>>& GetTasks() const { return m_tasks; }

private:
    std::list<std::unique_ptr<OvTask>> m_tasks;
};
