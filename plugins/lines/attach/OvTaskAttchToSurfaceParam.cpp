/*
 * Names the parameter and accepts it only when both ids are non-zero, 0 meaning not chosen.
 */
#include "OvTaskAttchToSurfaceParam.h"

OvTaskAttchToSurfaceParam::OvTaskAttchToSurfaceParam()
{
    SetName(QStringLiteral("Attach Polyline to Surface"));
}

OvTaskAttchToSurfaceParam::~OvTaskAttchToSurfaceParam() = default;

bool OvTaskAttchToSurfaceParam::IsParamValid()
{
    return m_nPolylineID != 0 && m_nSurfaceID != 0;
}
