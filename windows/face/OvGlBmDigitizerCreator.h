#pragma once

#include "OvGlDigitizerCreator.h"

// Makes the digitizers of a face view: the pick digitizer for id 2.
class OvGlBmDigitizerCreator : public OvGlDigitizerCreator
{
public:
    OvGlBmDigitizerCreator();
    ~OvGlBmDigitizerCreator() override;

    OvGlDigitizer* CreateDigitizer(quint64 id) override;
};
