#pragma once

#include "OvPageSurfaceGridLoad.h"

// The "General" page of a CPS-3 grid load: the shared grid load page with the CPS-3
// header probe; the parameter it fills carries the blank value 1e30.
class OvPageSurfaceCPS3Load : public OvPageSurfaceGridLoad
{
    Q_OBJECT

public:
    explicit OvPageSurfaceCPS3Load(OvSheetTaskBaseDialog* sheet);
    ~OvPageSurfaceCPS3Load() override;

    bool GetPageParameters(OvTaskParameter* parameter) override;
    bool ReadCps3Header();

protected:
    bool RunHeaderProbe() override;
};
