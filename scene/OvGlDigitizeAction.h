/*
 * Ties a digitizing action to the GL digitizer that owns it.
 */
#pragma once

#include "OvViewDigitizeAction.h"

class OvGlDigitizer;

// An action of a GL digitizer.
class OvGlDigitizeAction : public OvViewDigitizeAction
{
public:
    explicit OvGlDigitizeAction(OvGlDigitizer* owner);
    ~OvGlDigitizeAction() override;
    OvGlDigitizeAction(const OvGlDigitizeAction&) = default;
    OvGlDigitizeAction& operator=(const OvGlDigitizeAction&) = default;

    OvGlDigitizer* GetGlDigitizer() const { return m_pGlDigitizer; }

private:
    // Not deleted here, so copies of an action share one digitizer.
    OvGlDigitizer* m_pGlDigitizer;
};
