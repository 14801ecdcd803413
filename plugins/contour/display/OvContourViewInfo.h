#pragma once

#include "OvTransformViewinfo.h"

#include <QColor>

#include <vector>

// The display settings of one contour level.
struct OvContourLevelSetting
{
    double value = 0.0;
    bool visible = true;
    quint8 width = 1;
    QColor color = QColor(60, 60, 60, 255);
    // A pen style of the line-pattern box (1 solid to 5 dash-dot-dot); 0 until a page set one.
    qint32 lineStyle = 0;
};

// How a contour node shows in one view: a record per level, a switch that hides curves
// of too few points, and (from the base) the projection of all curves onto an axis plane.
class OvContourViewInfo : public OvTransformViewinfo
{
    OV_DECLARE_RUNTIME(OvContourViewInfo)

public:
    enum EPlane { ePlaneX = 0, ePlaneY = 1, ePlaneZ = 2 };

    OvContourViewInfo();
    ~OvContourViewInfo() override;

    // A level count that the bytes left cannot hold is refused, the records kept.
    bool Serialize(OrveArchive& ar) override;
    // One grey record per level of the contour, every fifth level twice as wide.
    bool InitByDataObject(OvObject* object) override;
    bool copy(OvViewInfoBase* other) override;
    // The "Contour" page of a properties dialog.
    bool CreateUIWidgets(QWidget* dialog) override;

    // The axis of the projection plane: the largest direction component, Z before Y before X.
    static EPlane PlaneOf(const Ov3DPoint& direction);
    // The plane's axis and its value on that axis.
    EPlane GetPlane() const { return PlaneOf(m_planeNormal); }
    double GetPlaneValue() const;

    // Bytes of one stored level record.
    static constexpr qint64 kLevelRecordBytes = 30;

    std::vector<OvContourLevelSetting> m_levels;
    bool m_bHideShortCurves = false;
    quint64 m_nMinPointCount = 2;
};
