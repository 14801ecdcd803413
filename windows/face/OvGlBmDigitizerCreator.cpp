/*
 * Hands out a new pick digitizer for id 2 and null for any other id.
 */
#include "OvGlBmDigitizerCreator.h"

#include "OvGlBmPickDigitizer.h"

OvGlBmDigitizerCreator::OvGlBmDigitizerCreator() = default;

OvGlBmDigitizerCreator::~OvGlBmDigitizerCreator() = default;

OvGlDigitizer* OvGlBmDigitizerCreator::CreateDigitizer(quint64 id)
{
    return id == 2 ? new OvGlBmPickDigitizer : nullptr;
}
