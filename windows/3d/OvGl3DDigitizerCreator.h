#pragma once

#include "OvGlDigitizerCreator.h"

// Makes the digitizers of a 3D view: the pick digitizer for id 2.
class OvGl3DDigitizerCreator : public OvGlDigitizerCreator
{
public:
    OvGl3DDigitizerCreator();
    ~OvGl3DDigitizerCreator() override;

    OvGlDigitizer* CreateDigitizer(quint64 id) override;
};
