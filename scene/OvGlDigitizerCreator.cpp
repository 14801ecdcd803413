/*
 * Supplies the fallback creator, which knows no id and returns null.
 */
#include "OvGlDigitizerCreator.h"

OvGlDigitizerCreator::OvGlDigitizerCreator() = default;

OvGlDigitizerCreator::~OvGlDigitizerCreator() = default;

OvGlDigitizer* OvGlDigitizerCreator::CreateDigitizer(quint64)
{
    return nullptr;
}
