/*
 * Edits the numbers of inverse distance gridding in four spin boxes. Both transfers first cast the
 * parameter to the inverse distance type and return false, touching nothing, for any other type or
 * for null. The range check is separate from the write-back, so it has to be called before it.
 */
#include "OvPageInverseGeneral.h"

#include "OvEstInverseDistance.h"
#include "OvPageWidgets.h"

#include <QLabel>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

OvPageInverseGeneral::OvPageInverseGeneral(OvSheetEstimator2DBase* sheet) : OvPageEstimatorBase(sheet)
{
    auto* layout = new QVBoxLayout(this);
    auto* general = new QGroupBox(tr("General"), this);
    auto* form = new QFormLayout(general);
    SpinPower = OvPageWidgets::doubleSpin(general, "SpinPower", 0.0, 20.0, 6, 2.0);
    SpinSmoothing = OvPageWidgets::doubleSpin(general, "SpinSmoothing", 0.0, 9000.0, 6, 0.0);
    form->addRow(tr("Power"), SpinPower);
    form->addRow(tr("Smoothing"), SpinSmoothing);
    layout->addWidget(general);
    // This call also supplies SpinRatio and SpinAngle, which are not set before it.
    layout->addWidget(OvPageWidgets::anisotropyGroup(this, SpinRatio, SpinAngle));
    layout->addWidget(OvPageWidgets::imageLabel(this));
    layout->addStretch();
}

OvPageInverseGeneral::~OvPageInverseGeneral() = default;

// Replaces the base check and looks only at this page's boxes. The limits of power and smoothing
// repeat the numbers given to doubleSpin in the constructor, so the two places must change
// together.
bool OvPageInverseGeneral::IsParameterOK()
{
    const auto outside = [](const QDoubleSpinBox* box, double low, double high) {
        return box->value() < low || box->value() > high;
    };
    QWidget* failed = nullptr;
    if (outside(SpinPower, 0.0, 20.0))
        failed = SpinPower;
    else if (outside(SpinSmoothing, 0.0, 9000.0))
        failed = SpinSmoothing;
    else if (outside(SpinRatio, 0.0, 8388608.0))
        failed = SpinRatio;
    else if (outside(SpinAngle, -360.0, 360.0))
        failed = SpinAngle;
    if (!failed)
        return true;
    failed->setFocus(Qt::OtherFocusReason);
    return false;
}

bool OvPageInverseGeneral::GetPageParameters(OvEstimatorGridParam* parameter)
{
    auto* p = dynamic_cast<OvEstInverseDistanceParam*>(parameter);
    if (!p)
        return false;
    p->power = SpinPower->value();
    p->smoothing = SpinSmoothing->value();
    p->anisotropyRatio = SpinRatio->value();
    p->anisotropyAngle = SpinAngle->value();
    return true;
}

bool OvPageInverseGeneral::SetPageParameter(OvEstimatorGridParam* parameter)
{
    auto* p = dynamic_cast<OvEstInverseDistanceParam*>(parameter);
    if (!p)
        return false;
    SpinPower->setValue(p->power);
    SpinSmoothing->setValue(p->smoothing);
    SpinRatio->setValue(p->anisotropyRatio);
    SpinAngle->setValue(p->anisotropyAngle);
    return true;
}
