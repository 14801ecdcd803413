/*
 * Makes sure the task holds a parameter of its own type and logs a critical event when it holds
 * another; no surface is read or changed.
 */
#include "OvTaskGridDataGridObjAlteration.h"

#include "OvEventsLog.h"

OV_IMPLEMENT_RUNTIME(OvTaskGridDataGridObjAlteration, OvTask, sizeof(OvTaskGridDataGridObjAlteration))

OvTaskGridDataGridObjAlterationParam::OvTaskGridDataGridObjAlterationParam()
{
    SetName(QStringLiteral("Alteration"));
}

bool OvTaskGridDataGridObjAlterationParam::IsParamValid()
{
    return true;
}

OvTaskGridDataGridObjAlteration::OvTaskGridDataGridObjAlteration()
{
    SetName(QStringLiteral("Grid Object Alteration"));
}

OvTaskGridDataGridObjAlteration::~OvTaskGridDataGridObjAlteration() = default;

void OvTaskGridDataGridObjAlteration::Execute()
{
    // A parameter set beforehand is kept, so only one of a foreign type can fail the cast below.
    if (!GetParameter())
        SetParameter(new OvTaskGridDataGridObjAlterationParam);
    if (!dynamic_cast<OvTaskGridDataGridObjAlterationParam*>(GetParameter()))
        OutputEventsLog(OvEventsLog::eCritical, tr("Invalid task parameter!"));
}
