/*
 * Ties the general grid load page to the CPS-3 ASCII format. The header probe reads the file in
 * that format, and GetPageParameters lets the base fill the parameter before it sets the blank.
 */
#include "OvPageSurfaceCPS3Load.h"

#include "OvDlgSurfaceFormatSelect.h"
#include "OvTaskSurfaceLoaderParam.h"

OvPageSurfaceCPS3Load::OvPageSurfaceCPS3Load(OvSheetTaskBaseDialog* sheet) : OvPageSurfaceGridLoad(sheet)
{
    m_nFormat = OvDlgSurfaceFormatSelect::CPS_3_Grid_ASCII;
}

OvPageSurfaceCPS3Load::~OvPageSurfaceCPS3Load() = default;

bool OvPageSurfaceCPS3Load::ReadCps3Header()
{
    return ReadGridHeader(OvDlgSurfaceFormatSelect::CPS_3_Grid_ASCII);
}

bool OvPageSurfaceCPS3Load::RunHeaderProbe()
{
    return ReadCps3Header();
}

bool OvPageSurfaceCPS3Load::GetPageParameters(OvTaskParameter* parameter)
{
    OvTaskSurfaceLoaderParam* param = FillParameter(parameter);
    if (!param)
        return false;
    // Has to come after FillParameter, so that this blank is the one that stays.
    param->m_dInvalidValue = kSinglePrecisionBlank;
    return true;
}
