#pragma once

#include "OvGlDigitizerCreator.h"

// Makes the digitizers of a section view: the pick digitizer for id 2.
class OvGlSectionDigitizerCreator : public OvGlDigitizerCreator
{
public:
    OvGlSectionDigitizerCreator();
    ~OvGlSectionDigitizerCreator() override;

    OvGlDigitizer* CreateDigitizer(quint64 id) override;
};
