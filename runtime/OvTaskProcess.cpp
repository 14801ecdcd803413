/*
 * Execute runs tasks in insertion order and keeps them, so calling it again reruns them until
 * RemoveAllTasks deletes them.
 */
#include "OvTaskProcess.h"

#include "OvTask.h"

OvTaskProcess::~OvTaskProcess()
{
    RemoveAllTasks();
}

void OvTaskProcess::PushBackTask(OvTask* task)
{
    if (task)
        m_tasks.emplace_back(task);
}

bool OvTaskProcess::Execute()
{
    for (const std::unique_ptr<OvTask>& task : m_tasks)
        task->Execute();
    return true;
}

void OvTaskProcess::RemoveAllTasks()
{
    m_tasks.clear();
}
