/*
 * Shows a fixed set of minimum curvature settings that cannot be edited. The constructor builds
 * the fields and disables them, and the load and store methods only check that the parameter is of
 * the right type, copying no values either way.
 */
#include "OvPageMinCurvature.h"

#include "OvEstMinCurvature.h"
#include "OvPageWidgets.h"

#include <QLabel>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>

OvPageMinCurvature::OvPageMinCurvature(OvSheetEstimator2DBase* sheet) : OvPageEstimatorBase(sheet)
{
    auto* layout = new QVBoxLayout(this);
    auto* general = new QGroupBox(tr("General"), this);
    auto* form = new QFormLayout(general);
    // The boxes are kept in locals, not members. Their parent group owns them, and later code
    // could find them only by object name.
    auto* residual = OvPageWidgets::doubleSpin(general, "SpinMaxResidual", 0.0, 80.0, 6, 2.0);
    QSpinBox* iterations = OvPageWidgets::spin(general, "SpinMaxIteration", 1, INT_MAX, 100000);
    iterations->setSingleStep(100);
    auto* relaxation = OvPageWidgets::doubleSpin(general, "SpinRelaxation", 0.0, 2.0, 6, 0.0);
    auto* internal = OvPageWidgets::doubleSpin(general, "SpinInternalTension", 0.0, 1.0, 6, 0.0);
    auto* boundary = OvPageWidgets::doubleSpin(general, "SpinBoundaryTension", 0.0, 1.0, 6, 0.0);
    // Without acceleration, holding an arrow down keeps a steady pace of 0.01 a step, which suits
    // factors with such narrow ranges.
    for (QDoubleSpinBox* box : {relaxation, internal, boundary}) {
        box->setAccelerated(false);
        box->setSingleStep(0.01);
    }
    form->addRow(tr("Maximum Residual"), residual);
    form->addRow(tr("Maximum Iteration"), iterations);
    form->addRow(tr("Relaxation Factor"), relaxation);
    form->addRow(tr("Internal Tension"), internal);
    form->addRow(tr("Boundary Tension"), boundary);
    layout->addWidget(general);
    auto* anisotropy = new QGroupBox(tr("Anisotropy"), this);
    auto* ratioRow = new QFormLayout(anisotropy);
    ratioRow->addRow(tr("Ratio"), OvPageWidgets::doubleSpin(anisotropy, "SpinRatio", 0.0, 8388610.0, 6, 1.0));
    layout->addWidget(anisotropy);
    layout->addWidget(OvPageWidgets::imageLabel(this));
    layout->addStretch();
    // Nothing here steers a run: the fields are shown, not offered.
    general->setEnabled(false);
    // Disabling a group box disables its children too, so the single fields need no call of their
    // own.
    anisotropy->setEnabled(false);
}

OvPageMinCurvature::~OvPageMinCurvature() = default;

// With no editable field there is nothing to refuse, so this page never holds up a run.
bool OvPageMinCurvature::IsParameterOK()
{
    return true;
}

// True means only that the type matches. A null parameter gives false.
bool OvPageMinCurvature::GetPageParameters(OvEstimatorGridParam* parameter)
{
    return dynamic_cast<OvEstMinCurvatureParam*>(parameter) != nullptr;
}

// The fields keep the constructor's numbers, so they do not reflect the parameter given.
bool OvPageMinCurvature::SetPageParameter(OvEstimatorGridParam* parameter)
{
    return dynamic_cast<OvEstMinCurvatureParam*>(parameter) != nullptr;
}
