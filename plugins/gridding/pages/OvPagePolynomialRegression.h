#pragma once

#include "OvPageEstimatorBase.h"

class QRadioButton;
class QSpinBox;
class QTextEdit;

// The "General" tab of polynomial regression: a surface kind or its own orders, with
// the polynomial it stands for written out term by term.
class OvPagePolynomialRegression : public OvPageEstimatorBase
{
    Q_OBJECT

public:
    explicit OvPagePolynomialRegression(OvSheetEstimator2DBase* sheet);
    ~OvPagePolynomialRegression() override;

    bool IsParameterOK() override;
    bool GetPageParameters(OvEstimatorGridParam* parameter) override;
    bool SetPageParameter(OvEstimatorGridParam* parameter) override;

    void UpdateFunctionText();

protected slots:
    void slotTypeDefined(bool checked);
    void slotOrderEdited();

private:
    // The message for orders that make no polynomial; empty when they make one.
    QString orderProblem() const;

    QRadioButton* RadioSimple;
    QRadioButton* RadioBiLinear;
    QRadioButton* RadioQuadratic;
    QRadioButton* RadioCubic;
    QRadioButton* RadioPolynomial;
    QSpinBox* SpinMaxOrderX;
    QSpinBox* SpinMaxOrderY;
    QSpinBox* SpinMaxOrderTotal;
    QTextEdit* TxtFunction;
};
