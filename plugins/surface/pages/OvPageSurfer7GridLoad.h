#pragma once

#include "OvPageSurfaceGridLoad.h"

// The "General" page of a Surfer 7 binary grid load: the shared grid load page with the
// Surfer 7 header probe.
class OvPageSurfer7GridLoad : public OvPageSurfaceGridLoad
{
    Q_OBJECT

public:
    explicit OvPageSurfer7GridLoad(OvSheetTaskBaseDialog* sheet);
    ~OvPageSurfer7GridLoad() override;

    bool ReadDsrbHeader();

protected:
    bool RunHeaderProbe() override;
};
