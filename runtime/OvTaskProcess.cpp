#include "OvTaskProcess.h"

#include "OvTask.h"

OvTaskProcess::~OvTaskProcess()
{
    RemoveAllTasks();
}

void OvTaskProcess::PushBackTask(OvTask* task)
{
    if (task)
        m_tasks.push_back(task);
}

bool OvTaskProcess::Execute()
{
    for (OvTask* task : m_tasks)
        task->Execute();
    return true;
}

void OvTaskProcess::RemoveAllTasks()
{
    for (OvTask* task : m_tasks)
        delete task;
    m_tasks.clear();
}
