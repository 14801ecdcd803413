/*
 * Declares an estimator page that carries four numbers between spin boxes and the inverse distance
 * parameter, with its own check and transfers in place of the base's.
 */
#pragma once

#include "OvPageEstimatorBase.h"

class QDoubleSpinBox;

// The "General" tab of inverse distance: power, smoothing and the anisotropy.
class OvPageInverseGeneral : public OvPageEstimatorBase
{
    Q_OBJECT

public:
    explicit OvPageInverseGeneral(OvSheetEstimator2DBase* sheet);
    ~OvPageInverseGeneral() override;

    bool IsParameterOK() override;
    bool GetPageParameters(OvEstimatorGridParam* parameter) override;
    bool SetPageParameter(OvEstimatorGridParam* parameter) override;

private:
    QDoubleSpinBox* SpinPower;
    QDoubleSpinBox* SpinSmoothing;
    QDoubleSpinBox* SpinRatio;
    QDoubleSpinBox* SpinAngle;
};
