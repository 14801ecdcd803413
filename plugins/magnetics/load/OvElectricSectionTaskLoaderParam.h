#pragma once

#include "Ov2DPoint.h"
#include "OvTaskParameter.h"

#include <vector>

// What the electric section loader reads: the Surfer ASCII grid, its geometry as the
// load page took it from the header, and the map points of the section's trace.
class OvElectricSectionTaskLoaderParam : public OvTaskParameter
{
public:
    OvElectricSectionTaskLoaderParam();
    ~OvElectricSectionTaskLoaderParam() override;
    OvElectricSectionTaskLoaderParam(const OvElectricSectionTaskLoaderParam& other);
    OvElectricSectionTaskLoaderParam& operator=(const OvElectricSectionTaskLoaderParam& other);

    // A file and a grid size: the page has checked the rest.
    bool IsParamValid() override;

    QString m_strFileName;
    double m_dLengthMin = 0;
    double m_dLengthMax = 0;
    double m_dDepthMin = 0;
    double m_dDepthMax = 0;
    double m_dValueMin = 0;
    double m_dValueMax = 0;
    quint32 m_nCols = 0;
    quint32 m_nRows = 0;
    std::vector<Ov2DPoint> m_controlPoints;
};
