/*
 * Finds the attribute points that a layers object draws, and stores no link to them in its record.
 */
#include "OvScatteredPointsLayers.h"

#include "OvScatteredAttrPoints.h"
#include "OvScatteredVersion.h"

OV_IMPLEMENT_RUNTIME(OvScatteredPointsLayers, Ov3DObject, sizeof(OvScatteredPointsLayers))

OvScatteredPointsLayers::OvScatteredPointsLayers() = default;

OvScatteredPointsLayers::~OvScatteredPointsLayers() = default;

OvScatteredAttrPoints* OvScatteredPointsLayers::GetAttrPoints()
{
    if (m_pAttrPoints)
        return m_pAttrPoints;
    return dynamic_cast<OvScatteredAttrPoints*>(GetParentDataObj());
}

double OvScatteredPointsLayers::GetInvalidValue()
{
    // Asks only the explicitly set points, not GetAttrPoints(), so a layers object served by its
    // parent reports 1.7e308.
    return m_pAttrPoints ? m_pAttrPoints->GetInvalidValue() : 1.7e308;
}

bool OvScatteredPointsLayers::Serialize(OrveArchive& ar)
{
    return Ov3DObject::Serialize(ar) && OvScatteredVersion(ar);
}
