#pragma once

#include "OvPageEstimatorBase.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;

// The "General" tab of triangulation with linear interpolation: the anisotropy, the
// edge length filter and the Delaunay object handed over beside the grid.
class OvPageLinearTriangulation : public OvPageEstimatorBase
{
    Q_OBJECT

public:
    explicit OvPageLinearTriangulation(OvSheetEstimator2DBase* sheet);
    ~OvPageLinearTriangulation() override;

    bool IsParameterOK() override;
    bool GetPageParameters(OvEstimatorGridParam* parameter) override;
    bool SetPageParameter(OvEstimatorGridParam* parameter) override;

protected slots:
    void slotLengthLimitStateChanged(int state);
    void slotCreateTriangleStateChanged(int state);
    void slotUseXYZEdgeLen(int state);

private:
    QDoubleSpinBox* SpinRatio;
    QDoubleSpinBox* SpinAngle;
    QCheckBox* ChkLengthLimit;
    QLineEdit* TxtLengthLimits;
    QCheckBox* ChkUseXYZLen;
    QLabel* LabEdgeLenFunc;
    QCheckBox* ChkCreateTriangleMesh;
    QLineEdit* TxtDelaunayName;
};
