#pragma once

#include "OvTransformViewinfo.h"

// The display settings that surfaces and irregular surfaces share: how the node
// shows (points, frame lines or filled facies) and where the z of its nodes comes
// from. Kept as a record after the transform part of their view infos.
class OvSurfaceDisplayFields
{
public:
    enum EZCoordMode { eOwnValues = 0, eGeometrySurface = 1, eZPlane = 2 };
    enum EDisplayType { ePoints = 0, eFrameLines = 1, eFacies = 2 };

    explicit OvSurfaceDisplayFields(qint16 displayType) : m_nDisplayType(displayType) {}

    // The version word 1 and the six fields; loading refuses another version and
    // changes nothing unless the whole record was read.
    bool SerializeDisplayFields(OrveArchive& ar);
    void CopyDisplayFields(const OvSurfaceDisplayFields& other);

    qint16 m_nZCoordMode = eOwnValues;
    double m_dZPlaneCoord = 0;
    qint16 m_nDisplayType;
    quint16 m_nPointSize = 2;
    quint16 m_nLineWidth = 1;
    // The pen style of the line-pattern box (1 to 5); 0xFFFF until a page set it.
    quint16 m_nLineStyle = 0xFFFF;
};

// How a surface node shows in one view; facies at first.
class OvSurface3DViewinfo : public OvTransformViewinfo, public OvSurfaceDisplayFields
{
    OV_DECLARE_RUNTIME(OvSurface3DViewinfo)

public:
    OvSurface3DViewinfo();
    ~OvSurface3DViewinfo() override;

    bool Serialize(OrveArchive& ar) override;
    // The plane z starts in the middle of the data range.
    bool InitByDataObject(OvObject* object) override;
    bool copy(OvViewInfoBase* other) override;
    // The "Surface" and "Colormap" pages of a properties dialog.
    bool CreateUIWidgets(QWidget* dialog) override;
};
