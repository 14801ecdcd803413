#pragma once

#include "OvTaskParameter.h"

// The polyline to drape and the surface to drape it on, by object id.
class OvTaskAttchToSurfaceParam : public OvTaskParameter
{
public:
    OvTaskAttchToSurfaceParam();
    ~OvTaskAttchToSurfaceParam() override;

    // Both objects chosen.
    bool IsParamValid() override;

    qint64 m_nPolylineID = 0;
    qint64 m_nSurfaceID = 0;
};
