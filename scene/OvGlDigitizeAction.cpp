/*
 * Passes the owner to the base and keeps it GL-typed too.
 */
#include "OvGlDigitizeAction.h"

#include "OvGlDigitizer.h"

OvGlDigitizeAction::OvGlDigitizeAction(OvGlDigitizer* owner) : OvViewDigitizeAction(owner), m_pGlDigitizer(owner)
{
}

OvGlDigitizeAction::~OvGlDigitizeAction() = default;
