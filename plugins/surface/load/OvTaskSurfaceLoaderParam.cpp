/*
 * Carries the file name, extent, grid size and blank value of a load as one copyable object. The
 * reader thread works on a copy, so a new field must be added to operator= as well or it is lost
 * on the way.
 */
#include "OvTaskSurfaceLoaderParam.h"

#include "Ov3DObjectInfo.h"

OvTaskSurfaceLoaderParam::OvTaskSurfaceLoaderParam() : m_dInvalidValue(OV_DEFAULT_INVALID_VALUE)
{
    SetName(QStringLiteral("Surface"));
}

// The base starts out default-built and the assignment then copies everything, which keeps the
// list of fields in one place.
OvTaskSurfaceLoaderParam::OvTaskSurfaceLoaderParam(const OvTaskSurfaceLoaderParam& other) : OvTaskParameter()
{
    *this = other;
}

OvTaskSurfaceLoaderParam& OvTaskSurfaceLoaderParam::operator=(const OvTaskSurfaceLoaderParam& other)
{
    OvTaskParameter::operator=(other);
    m_strFileName = other.m_strFileName;
    m_dXMin = other.m_dXMin;
    m_dXMax = other.m_dXMax;
    m_dYMin = other.m_dYMin;
    m_dYMax = other.m_dYMax;
    m_dZMin = other.m_dZMin;
    m_dZMax = other.m_dZMax;
    m_nColCount = other.m_nColCount;
    m_nRowCount = other.m_nRowCount;
    m_dInvalidValue = other.m_dInvalidValue;
    return *this;
}

OvTaskSurfaceLoaderParam::~OvTaskSurfaceLoaderParam() = default;

bool OvTaskSurfaceLoaderParam::IsParamValid()
{
    return true;
}
