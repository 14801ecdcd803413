/*
 * Makes a new pick digitizer on each call with id 2 and returns null for other ids.
 */
#include "OvGlSectionDigitizerCreator.h"

#include "OvGlSectionPickDigitizer.h"

OvGlSectionDigitizerCreator::OvGlSectionDigitizerCreator() = default;

OvGlSectionDigitizerCreator::~OvGlSectionDigitizerCreator() = default;

OvGlDigitizer* OvGlSectionDigitizerCreator::CreateDigitizer(quint64 id)
{
    return id == 2 ? new OvGlSectionPickDigitizer : nullptr;
}
