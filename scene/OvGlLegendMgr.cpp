/*
 * Holds no legends: adding and removing do nothing, a search gives null, and a hit test is false
 * at every point.
 */
#include "OvGlLegendMgr.h"

OvGlLegendMgr::OvGlLegendMgr() = default;

OvGlLegendMgr::~OvGlLegendMgr() = default;

void OvGlLegendMgr::AddLegend(qint64)
{
}

void OvGlLegendMgr::RemoveLegend(qint64)
{
}

OvGlLegendDrawer* OvGlLegendMgr::FindLegendByID(qint64) const
{
    return nullptr;
}

bool OvGlLegendMgr::HitTest(double, double) const
{
    return false;
}

void OvGlLegendMgr::mouseMoveEvent(OvViewsBridge*, QMouseEvent*)
{
}
