#pragma once

class OvViewDigitizer;

// An action bound to the digitizer it belongs to; the scene library derives the real ones.
class OvViewDigitizeAction
{
public:
    explicit OvViewDigitizeAction(OvViewDigitizer* digitizer) : m_pDigitizer(digitizer) {}
    virtual ~OvViewDigitizeAction() = default;
    OvViewDigitizeAction(const OvViewDigitizeAction&) = default;
    OvViewDigitizeAction& operator=(const OvViewDigitizeAction&) = default;

    OvViewDigitizer* GetDigitizer() const { return m_pDigitizer; }

protected:
    OvViewDigitizer* m_pDigitizer;
};
