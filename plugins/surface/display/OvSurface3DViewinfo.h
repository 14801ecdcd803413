#pragma once

#include "OvTransformViewinfo.h"

// How a surface node shows in one view: as points, frame lines or filled facies, and
// where the z of its nodes comes from (its values, its geometry surface or a plane).
class OvSurface3DViewinfo : public OvTransformViewinfo
{
    OV_DECLARE_RUNTIME(OvSurface3DViewinfo)

public:
    enum EZCoordMode { eOwnValues = 0, eGeometrySurface = 1, eZPlane = 2 };
    enum EDisplayType { ePoints = 0, eFrameLines = 1, eFacies = 2 };

    OvSurface3DViewinfo();
    ~OvSurface3DViewinfo() override;

    bool Serialize(OrveArchive& ar) override;
    // The plane z starts in the middle of the data range.
    bool InitByDataObject(OvObject* object) override;
    bool copy(OvViewInfoBase* other) override;
    // The "Surface" and "Colormap" pages of a properties dialog.
    bool CreateUIWidgets(QWidget* dialog) override;

    qint16 m_nZCoordMode = eOwnValues;
    double m_dZPlaneCoord = 0;
    qint16 m_nDisplayType = eFacies;
    quint16 m_nPointSize = 2;
    quint16 m_nLineWidth = 1;
    // The pen style of the line-pattern box (1 to 5); 0xFFFF until a page set it.
    quint16 m_nLineStyle = 0xFFFF;
};
