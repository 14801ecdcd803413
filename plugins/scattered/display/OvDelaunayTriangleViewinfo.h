#pragma once

#include "Ov3DObjectViewinfo.h"

// How a Delaunay triangulation shows in one view: frame lines or lit facies, flattened
// to one z or not, long edges hidden or not, with its vertices as points or not.
class OvDelaunayTriangleViewinfo : public Ov3DObjectViewinfo
{
    OV_DECLARE_RUNTIME(OvDelaunayTriangleViewinfo)

public:
    enum EDisplayType { eFrameLines = 1, eFacies = 2 };

    OvDelaunayTriangleViewinfo();
    ~OvDelaunayTriangleViewinfo() override;

    bool Serialize(OrveArchive& ar) override;
    bool copy(OvViewInfoBase* other) override;
    bool CreateUIWidgets(QWidget* dialog) override;

    // Whether an edge from a to b is longer than the limit (which acts only when positive).
    bool IsEdgeTooLong(double ax, double ay, double az, double bx, double by, double bz) const;

    bool m_bShowPoints = false;
    int m_nPointSize = 2;
    int m_nPointShape = 2;
    qint16 m_nDisplayType = eFrameLines;
    quint16 m_nLineWidth = 1;
    quint16 m_nLineStipple = 0xFFFF;
    bool m_bInPlane = false;
    double m_dPlaneZ = 0;
    bool m_bLimitEdgeLength = false;
    double m_dMaxEdgeLength = -1.0;
    bool m_bXYZEdgeLength = false;
};
