#pragma once

#include <QtGlobal>

class OvGlDigitizer;

// Makes digitizers by id; each window library derives one for the ids it knows.
class OvGlDigitizerCreator
{
public:
    OvGlDigitizerCreator();
    virtual ~OvGlDigitizerCreator();

    OvGlDigitizerCreator(const OvGlDigitizerCreator&) = delete;
    OvGlDigitizerCreator& operator=(const OvGlDigitizerCreator&) = delete;

    // A new digitizer owned by the caller, or null for an unknown id.
    virtual OvGlDigitizer* CreateDigitizer(quint64 id);
};
