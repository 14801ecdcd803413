#pragma once

#include "OvPageEstimatorBase.h"

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;

// The "General" tab of radial basis functions: the basis, its R2 parameter and the
// anisotropy, all carried into the parameter.
class OvPageRadialBasis : public OvPageEstimatorBase
{
    Q_OBJECT

public:
    explicit OvPageRadialBasis(OvSheetEstimator2DBase* sheet);
    ~OvPageRadialBasis() override;

    bool IsParameterOK() override;
    bool GetPageParameters(OvEstimatorGridParam* parameter) override;
    bool SetPageParameter(OvEstimatorGridParam* parameter) override;

    // Proposes R2 = diagonal / (5 sqrt(samples)) from the number of samples and the
    // diagonal of the grid's extent, so that R2^2 = diagonal^2 / (25 samples).
    void SetDefaultR2(qint64 sampleCount, double diagonal);

private:
    QComboBox* m_pBasis;
    QLineEdit* TxtR2Param;
    QDoubleSpinBox* SpinRatio;
    QDoubleSpinBox* SpinAngle;
};
