/*
 * Allocates zero-filled point arrays; a zero count or a failed allocation leaves them null, which
 * IsValid reports as false.
 */
#include "OvColormap.h"

#include "OvColormapPoints.h"

OvColormap::OvColormap(const QString& name, unsigned int count)
    : m_strName(name), m_nCount(count)
{
    OvColormapPoints::Allocate<OvColormap, float>(*this, count);
}

OvColormap::~OvColormap() = default;

bool OvColormap::IsValid() const
{
    return OvColormapPoints::IsValid(*this);
}
