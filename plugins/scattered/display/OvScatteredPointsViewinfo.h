#pragma once

#include "OvTransformViewinfo.h"

// How x-y-z points show in one view: coloured by z, their point size and shape, and
// optionally flattened onto an axis plane.
class OvScatteredPointsViewinfo : public OvTransformViewinfo
{
    OV_DECLARE_RUNTIME(OvScatteredPointsViewinfo)

public:
    OvScatteredPointsViewinfo();
    ~OvScatteredPointsViewinfo() override;

    bool Serialize(OrveArchive& ar) override;
    // Ranges and plane from the object; false for an object of another class.
    bool InitByDataObject(OvObject* object) override;
    bool copy(OvViewInfoBase* other) override;
    // The "Scatter" and "Colormap" pages of a properties dialog.
    bool CreateUIWidgets(QWidget* dialog) override;

    int m_nPointSize = 2;
    // 0 circle, 1 triangle, 2 square, 3 star, 4 cross; kept for the pages.
    int m_nPointShape = 0;
};
