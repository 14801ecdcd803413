#pragma once

#include "OvPageEstimatorBase.h"

class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

// The "General" tab of the modified Shepard method: smoothing, the two neighbour counts
// and the search ellipse.
class OvPageModifiedShepardMethod : public OvPageEstimatorBase
{
    Q_OBJECT

public:
    explicit OvPageModifiedShepardMethod(OvSheetEstimator2DBase* sheet);
    ~OvPageModifiedShepardMethod() override;

    bool IsParameterOK() override;
    bool GetPageParameters(OvEstimatorGridParam* parameter) override;
    bool SetPageParameter(OvEstimatorGridParam* parameter) override;

private:
    QLineEdit* TxtSmoothing;
    QSpinBox* SpinQuadratic;
    QSpinBox* SpinWeighting;
    QDoubleSpinBox* SpinRadius1;
    QDoubleSpinBox* SpinRadius2;
    QDoubleSpinBox* SpinAngle;
};
