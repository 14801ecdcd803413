#pragma once

#include "OvPageEstimatorBase.h"

#include <array>

class QRadioButton;
class QSpinBox;
class QTextEdit;

// The "General" tab of polynomial regression: a surface kind or its own orders, with
// the polynomial it stands for written out term by term. Edited orders make the user's own
// polynomial; orders taken back to those of the kind last chosen (a refused edit puts back
// the order held before it) give that kind back.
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
    // The total, x and y orders shown.
    std::array<int, 3> shownOrders() const;

    // The kind last chosen, and the orders it was chosen with.
    QRadioButton* m_pChosenKind = nullptr;
    std::array<int, 3> m_chosenOrders{};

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
