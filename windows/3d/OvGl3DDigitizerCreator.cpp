/*
 * Hands out a new pick digitizer for id 2 and null for any other id.
 */
#include "OvGl3DDigitizerCreator.h"

#include "OvGl3DPickDigitizer.h"

OvGl3DDigitizerCreator::OvGl3DDigitizerCreator() = default;

OvGl3DDigitizerCreator::~OvGl3DDigitizerCreator() = default;

OvGlDigitizer* OvGl3DDigitizerCreator::CreateDigitizer(quint64 id)
{
    return id == 2 ? new OvGl3DPickDigitizer : nullptr;
}
