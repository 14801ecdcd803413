#include "OvTask.h"

#include "OvTaskParameter.h"

OV_IMPLEMENT_RUNTIME(OvTask, OvObject, 40)

OvTask::OvTask()
{
    m_nObjectID = CreateUniqueID();
}

OvTask::~OvTask() = default;

void OvTask::SetParameter(OvTaskParameter* parameter)
{
    m_pParameter.reset(parameter);
}

void OvTask::Execute()
{
}

void OvTask::deleteMe()
{
    // Deferred, since the slot is often reached from a signal of an object the task owns.
    deleteLater();
}
