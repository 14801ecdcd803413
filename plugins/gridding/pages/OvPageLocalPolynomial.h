#pragma once

#include "OvPageEstimatorBase.h"

class QRadioButton;
class QSpinBox;

// The "General" tab of the local polynomial: the distance weight's power and the order.
class OvPageLocalPolynomial : public OvPageEstimatorBase
{
    Q_OBJECT

public:
    explicit OvPageLocalPolynomial(OvSheetEstimator2DBase* sheet);
    ~OvPageLocalPolynomial() override;

    bool IsParameterOK() override;
    bool GetPageParameters(OvEstimatorGridParam* parameter) override;
    bool SetPageParameter(OvEstimatorGridParam* parameter) override;

private:
    int order() const;
    // The search page shows the fewest samples a fit of the order chosen takes.
    void tellSearch();

    QSpinBox* SpinPower;
    QRadioButton* RadioLinear;
    QRadioButton* RadioQuadratic;
    QRadioButton* RadioCubic;
};
