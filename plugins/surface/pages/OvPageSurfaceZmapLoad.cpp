/*
 * Picks the header reader for the ZMAP, IRAP and EarthVision formats and adds a blank value to the
 * parameter. The base page calls RunHeaderProbe when a new readable file is set, so m_nFormat must
 * be right by then.
 */
#include "OvPageSurfaceZmapLoad.h"

#include "OvDlgSurfaceFormatSelect.h"
#include "OvTaskSurfaceLoaderParam.h"

OvPageSurfaceZmapLoad::OvPageSurfaceZmapLoad(OvSheetTaskBaseDialog* sheet) : OvPageSurfaceGridLoad(sheet)
{
}

OvPageSurfaceZmapLoad::~OvPageSurfaceZmapLoad() = default;

// Like the three readers below, it reads the current file in its own format whatever m_nFormat
// says; only RunHeaderProbe looks at that.
bool OvPageSurfaceZmapLoad::ReadZmapHeader()
{
    return ReadGridHeader(OvDlgSurfaceFormatSelect::Zmap_Grid_ASCII);
}

bool OvPageSurfaceZmapLoad::ReadIrapClassicHeader()
{
    return ReadGridHeader(OvDlgSurfaceFormatSelect::Irap_Classic_ASCII);
}

bool OvPageSurfaceZmapLoad::ReadIrapRmsHeader()
{
    return ReadGridHeader(OvDlgSurfaceFormatSelect::Irap_Rms_ASCII);
}

bool OvPageSurfaceZmapLoad::ReadEarthVisionHeader()
{
    return ReadGridHeader(OvDlgSurfaceFormatSelect::EarthVison_Grid_ASCII);
}

bool OvPageSurfaceZmapLoad::RunHeaderProbe()
{
    switch (m_nFormat) {
    case OvDlgSurfaceFormatSelect::Zmap_Grid_ASCII:
        return ReadZmapHeader();
    case OvDlgSurfaceFormatSelect::Irap_Classic_ASCII:
        return ReadIrapClassicHeader();
    case OvDlgSurfaceFormatSelect::Irap_Rms_ASCII:
        return ReadIrapRmsHeader();
    case OvDlgSurfaceFormatSelect::EarthVison_Grid_ASCII:
        return ReadEarthVisionHeader();
    default:
        // The point and Photon formats have no grid header to probe.
        return false;
    }
}

// The blank value is written only after FillParameter has accepted. It is the float nearest 1e30
// widened to double, about 1.000000015e30, so it does not compare equal to the double literal
// 1e30.
bool OvPageSurfaceZmapLoad::GetPageParameters(OvTaskParameter* parameter)
{
    OvTaskSurfaceLoaderParam* param = FillParameter(parameter);
    if (!param)
        return false;
    param->m_dInvalidValue = kSinglePrecisionBlank;
    return true;
}
