/*
 * Creates and checks a template's point arrays through the OvColormapPoints helpers, with double
 * as the position type.
 */
#include "OvColorTemplate.h"

#include "OvColormapPoints.h"

OvColorTemplate::OvColorTemplate(const QString& name, unsigned int count)
    : m_strName(name), m_nCount(count)
{
    OvColormapPoints::Allocate<OvColorTemplate, double>(*this, count);
}

OvColorTemplate::~OvColorTemplate() = default;

bool OvColorTemplate::IsValid() const
{
    return OvColormapPoints::IsValid(*this);
}
