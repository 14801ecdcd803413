/*
 * Parameters count as invalid until a subclass overrides the check.
 */
#include "OvTaskParameter.h"

OV_IMPLEMENT_RUNTIME(OvTaskParameter, OvObject, 24)

bool OvTaskParameter::IsParamValid()
{
    return false;
}
