/*
 * Holds the point, offset and per-layer settings that the layers of attribute points are drawn
 * with. InitByDataObject sizes the records and the z step from the parent points, copy takes them
 * from another view info, and Serialize leaves them out.
 */
#include "OvScatteredLayersViewinfo.h"

#include "OvDataObjectInfo.h"
#include "OvScatteredAttrPoints.h"
#include "OvScatteredPointsLayers.h"
#include "OvScatteredVersion.h"
#include "OvScatteredViewinfoPages.h"
#include "OvStaticColormap.h"

#include <algorithm>

OV_IMPLEMENT_RUNTIME(OvScatteredLayersViewinfo, Ov3DObjectViewinfo, sizeof(OvScatteredLayersViewinfo))

OvScatteredLayersViewinfo::OvScatteredLayersViewinfo() = default;

OvScatteredLayersViewinfo::~OvScatteredLayersViewinfo() = default;

bool OvScatteredLayersViewinfo::Serialize(OrveArchive& ar)
{
    return Ov3DObjectViewinfo::Serialize(ar) && OvScatteredVersion(ar);
}

bool OvScatteredLayersViewinfo::InitByDataObject(OvObject* object)
{
    if (!Ov3DObjectViewinfo::InitByDataObject(object))
        return false;
    // Stays false unless the parent points and their info are found, whatever the base class has
    // set.
    m_bInitedByObject = false;
    auto* layers = dynamic_cast<OvScatteredPointsLayers*>(object);
    auto* points = layers ? dynamic_cast<OvScatteredAttrPoints*>(layers->GetParentDataObj()) : nullptr;
    if (!points || !points->GetDataObjInfo())
        return false;
    // Records that already exist keep their settings; added ones get the defaults, and those
    // beyond the layer count are dropped.
    m_vecLayers.resize(points->GetLayerCount());
    const Ov3DLimit& limit = points->GetDataObjInfo()->limit;
    // Extents of 2000 by 5000 give a step of 200, which keeps the spacing in proportion to the
    // data.
    m_dOffsetZ = 0.1 * std::min(limit.GetMaxX() - limit.GetMinX(), limit.GetMaxY() - limit.GetMinY());
    m_bInitedByObject = true;
    return true;
}

bool OvScatteredLayersViewinfo::copy(OvViewInfoBase* other)
{
    if (other == this || !other || !Ov3DObjectViewinfo::copy(other))
        return false;
    // Checked after the base copy: a source of another class has passed on its colour settings by
    // now, but the layer settings stay untouched.
    auto* source = dynamic_cast<OvScatteredLayersViewinfo*>(other);
    if (!source)
        return false;
    m_nPointSize = source->m_nPointSize;
    m_nPointShape = source->m_nPointShape;
    m_nColorMode = source->m_nColorMode;
    m_bSamePointSize = source->m_bSamePointSize;
    m_bSamePointShape = source->m_bSamePointShape;
    m_dOffsetX = source->m_dOffsetX;
    m_dOffsetY = source->m_dOffsetY;
    m_dOffsetZ = source->m_dOffsetZ;
    m_vecLayers = source->m_vecLayers;
    return true;
}

bool OvScatteredLayersViewinfo::CreateUIWidgets(QWidget* dialog)
{
    return OvAddScatteredPages(dialog, OvScatteredPageKind::eLayers);
}

bool OvScatteredLayersViewinfo::GetLayerColormap(int layer, unsigned char*& red, unsigned char*& green,
                                                 unsigned char*& blue) const
{
    // The negative test comes first, since the cast to size_t would turn -1 into a huge index.
    if (layer < 0 || size_t(layer) >= m_vecLayers.size())
        return false;
    const OvScatteredLayerSetting& record = m_vecLayers[size_t(layer)];
    return OvStaticColormap::Instance()->GetNormalColormap(record.m_nColormapIndex, record.m_bColormapReversed, red,
                                                           green, blue);
}
