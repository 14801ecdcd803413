#pragma once

#include "OvTransformViewinfo.h"

#include <QColor>

// How a polyline node shows in one view: its line, a dot at each vertex, and whether
// every vertex is drawn at one horizontal plane.
class OvPolylineObjViewInfo : public OvTransformViewinfo
{
    OV_DECLARE_RUNTIME(OvPolylineObjViewInfo)

public:
    OvPolylineObjViewInfo();
    ~OvPolylineObjViewInfo() override;

    bool Serialize(OrveArchive& ar) override;
    // The plane starts in the middle of the polyline's z range.
    bool InitByDataObject(OvObject* object) override;
    bool copy(OvViewInfoBase* other) override;
    // The "Polyline" and "Colormap" pages of a properties dialog.
    bool CreateUIWidgets(QWidget* dialog) override;

    int m_nLineWidth = 3;
    int m_nLineStipple = 0;
    QColor m_lineColor = QColor(255, 0, 255);
    bool m_bShowPoints = false;
    int m_nPointSize = 5;
    QColor m_pointColor = QColor(255, 255, 0);
    bool m_bInPlane = false;
    double m_dPlaneZ = 0.0;
};
