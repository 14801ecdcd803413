#pragma once

#include "OvPageEstimatorBase.h"

class QDoubleSpinBox;
class QSpinBox;

// The "General" tab of the moving average: the fewest samples a node needs and the
// search ellipse. The count is bounded by the maximum data of the parameter shown.
class OvPageMovingAverage : public OvPageEstimatorBase
{
    Q_OBJECT

public:
    explicit OvPageMovingAverage(OvSheetEstimator2DBase* sheet);
    ~OvPageMovingAverage() override;

    bool IsParameterOK() override;
    bool GetPageParameters(OvEstimatorGridParam* parameter) override;
    bool SetPageParameter(OvEstimatorGridParam* parameter) override;

private:
    quint64 m_count = 0;
    QSpinBox* SpinMinData;
    QDoubleSpinBox* SpinRadius1;
    QDoubleSpinBox* SpinRadius2;
    QDoubleSpinBox* SpinAngle;
};
