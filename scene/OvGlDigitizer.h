#pragma once

#include "OvViewDigitizer.h"

// The base of the GL views' digitizers; a plain one ignores all input.
class OvGlDigitizer : public OvViewDigitizer
{
    OV_DECLARE_RUNTIME(OvGlDigitizer)

public:
    OvGlDigitizer();
    ~OvGlDigitizer() override;
};
