/*
 * Ties the shared grid load page to the Surfer 7 reader.
 */
#include "OvPageSurfer7GridLoad.h"

#include "OvDlgSurfaceFormatSelect.h"

OvPageSurfer7GridLoad::OvPageSurfer7GridLoad(OvSheetTaskBaseDialog* sheet) : OvPageSurfaceGridLoad(sheet)
{
    // Set here so GetFormat answers correctly without SetFormat; the probe itself does not consult
    // it.
    m_nFormat = OvDlgSurfaceFormatSelect::Surfer7_Binary_DSRB;
}

OvPageSurfer7GridLoad::~OvPageSurfer7GridLoad() = default;

bool OvPageSurfer7GridLoad::ReadDsrbHeader()
{
    return ReadGridHeader(OvDlgSurfaceFormatSelect::Surfer7_Binary_DSRB);
}

bool OvPageSurfer7GridLoad::RunHeaderProbe()
{
    return ReadDsrbHeader();
}
