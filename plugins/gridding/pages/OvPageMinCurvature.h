#pragma once

#include "OvPageEstimatorBase.h"

class QDoubleSpinBox;

// The "General" tab of minimum curvature. The method is not available, so the page's
// fields are shown disabled and none reaches the parameter.
class OvPageMinCurvature : public OvPageEstimatorBase
{
    Q_OBJECT

public:
    explicit OvPageMinCurvature(OvSheetEstimator2DBase* sheet);
    ~OvPageMinCurvature() override;

    bool IsParameterOK() override;
    bool GetPageParameters(OvEstimatorGridParam* parameter) override;
    bool SetPageParameter(OvEstimatorGridParam* parameter) override;
};
