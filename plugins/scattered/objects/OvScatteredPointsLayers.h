#pragma once

#include "Ov3DObject.h"

class OvScatteredAttrPoints;

// The "Layers" child of attribute points: draws one shifted copy of its parent's
// points per attribute layer. It holds no data; the points are its parent's.
class OvScatteredPointsLayers : public Ov3DObject
{
    OV_DECLARE_RUNTIME(OvScatteredPointsLayers)

public:
    OvScatteredPointsLayers();
    ~OvScatteredPointsLayers() override;

    // The points set explicitly, else the parent when that is attribute points.
    OvScatteredAttrPoints* GetAttrPoints();
    // The blank value of explicitly set points; 1.7e308 otherwise.
    double GetInvalidValue() override;
    bool Serialize(OrveArchive& ar) override;

    // Not stored; when null the parent serves.
    OvScatteredAttrPoints* m_pAttrPoints = nullptr;
};
