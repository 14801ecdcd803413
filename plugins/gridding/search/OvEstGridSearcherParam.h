#pragma once

#include "OvEstimatorGridParam.h"

// The neighbour search of the searching methods: an ellipse around the node (radius 1
// along the angle, counter-clockwise from +x in degrees), split into equal sectors.
// With the search flag off every non-blank sample takes part.
class OvEstGridSearcherParam : public OvEstimatorGridParam
{
public:
    OvEstGridSearcherParam();
    OvEstGridSearcherParam(const OvEstGridSearcherParam& other);
    ~OvEstGridSearcherParam() override;

    bool IsValid() const override;
    std::unique_ptr<OvEstimatorGridParam> Clone() const override;

    bool searchFlag = true;
    qint32 sectorCount = 4;
    quint64 maxDataAll = 100;
    quint64 maxDataPerSector = 100;
    quint64 minDataAll = 8;
    // A node is blanked when more sectors than this stay empty.
    quint64 maxEmptySectors = 4;
    double radius1 = 1.0;
    double radius2 = 1.0;
    double ellipseAngle = 0.0;
};
