/*
 * Edits the smoothing factor, the two neighbour counts and the search ellipse of the modified
 * Shepard method. SetPageParameter fits stored values into the fields, IsParameterOK stops at the
 * first one out of range and focuses it, and GetPageParameters copies the fields back. The caller
 * should check before storing, as GetPageParameters itself tests only the parameter's type.
 */
#include "OvPageModifiedShepardMethod.h"

#include "OvEstModifiedShepard.h"
#include "OvNumberField.h"
#include "OvPageWidgets.h"

#include <QLabel>
#include <QDoubleSpinBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cfloat>

OvPageModifiedShepardMethod::OvPageModifiedShepardMethod(OvSheetEstimator2DBase* sheet) : OvPageEstimatorBase(sheet)
{
    auto* layout = new QVBoxLayout(this);
    auto* general = new QGroupBox(tr("GroupBox"), this);
    auto* form = new QFormLayout(general);
    TxtSmoothing = new QLineEdit(general);
    TxtSmoothing->setObjectName(QStringLiteral("TxtSmoothing"));
    // The line edit is the validator's parent because setValidator does not take ownership. The
    // validator is freed together with the field.
    auto* validator = new OvDoubleFieldValidator(0.0, 1e38, 6, TxtSmoothing);
    // Scientific notation lets very small or large factors be typed in the form 1e-5.
    validator->setNotation(QDoubleValidator::ScientificNotation);
    TxtSmoothing->setValidator(validator);
    SpinQuadratic = OvPageWidgets::spin(general, "SpinQuadratic", 3, 32767, 13);
    SpinWeighting = OvPageWidgets::spin(general, "SpinWeighting", 3, 32767, 19);
    form->addRow(tr("Smoothing Factor"), TxtSmoothing);
    form->addRow(tr("Quadratic Neighbor"), SpinQuadratic);
    form->addRow(tr("Weighting Neighbors"), SpinWeighting);
    layout->addWidget(general);
    layout->addWidget(OvPageWidgets::ellipseGroup(this, 0.000001, DBL_MAX, SpinRadius1, SpinRadius2, SpinAngle));
    layout->addWidget(OvPageWidgets::imageLabel(this));
    layout->addStretch();
}

OvPageModifiedShepardMethod::~OvPageModifiedShepardMethod() = default;

// The tests run in the order smoothing, quadratic count, weighting count, angle, and only the
// first failure gets the focus. The radii are not tested here.
bool OvPageModifiedShepardMethod::IsParameterOK()
{
    QWidget* failed = nullptr;
    if (OvNumberField::Value(TxtSmoothing) < 0.0)
        failed = TxtSmoothing;
    else if (SpinQuadratic->value() < 3)
        failed = SpinQuadratic;
    else if (SpinWeighting->value() < 3)
        failed = SpinWeighting;
    else if (SpinAngle->value() < -360.0 || SpinAngle->value() > 360.0)
        failed = SpinAngle;
    if (!failed)
        return true;
    failed->setFocus(Qt::OtherFocusReason);
    return false;
}

bool OvPageModifiedShepardMethod::GetPageParameters(OvEstimatorGridParam* parameter)
{
    auto* p = dynamic_cast<OvEstModifiedShepardParam*>(parameter);
    if (!p)
        return false;
    p->smoothingFactor = OvNumberField::Value(TxtSmoothing);
    // The cast to unsigned relies on a count that is not negative, which the minimum of 3 in
    // IsParameterOK ensures.
    p->quadraticNeighbors = quint32(SpinQuadratic->value());
    p->weightingNeighbors = quint32(SpinWeighting->value());
    p->radius1 = SpinRadius1->value();
    p->radius2 = SpinRadius2->value();
    p->ellipseAngle = SpinAngle->value();
    return true;
}

bool OvPageModifiedShepardMethod::SetPageParameter(OvEstimatorGridParam* parameter)
{
    auto* p = dynamic_cast<OvEstModifiedShepardParam*>(parameter);
    if (!p)
        return false;
    TxtSmoothing->setText(OvPageWidgets::shortNumber(p->smoothingFactor));
    // The limit is applied while the count is still unsigned. A stored 4000000000 becomes 32767,
    // whereas converting it to int first would give a negative number.
    SpinQuadratic->setValue(int(std::min<quint32>(p->quadraticNeighbors, 32767)));
    SpinWeighting->setValue(int(std::min<quint32>(p->weightingNeighbors, 32767)));
    // Both boxes show the smaller radius: 100 and 50 load as 50 and 50, and GetPageParameters then
    // stores 50 for each unless the user changes one.
    const double radius = std::min(p->radius1, p->radius2);
    SpinRadius1->setValue(radius);
    SpinRadius2->setValue(radius);
    SpinAngle->setValue(p->ellipseAngle);
    return true;
}
