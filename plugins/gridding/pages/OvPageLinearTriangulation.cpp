/*
 * Builds the settings page for linear triangulation and moves its values to and from the
 * estimator's parameter object. The constructor creates the widgets and connects three check boxes
 * to slots that keep the dependent fields in step. SetPageParameter fills the widgets,
 * IsParameterOK checks the anisotropy numbers, and GetPageParameters writes the widgets back. The
 * widgets hold the only copy of the state between those calls.
 */
#include "OvPageLinearTriangulation.h"

#include "OvEstLinearTriangulation.h"
#include "OvNumberField.h"
#include "OvPageWidgets.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

OvPageLinearTriangulation::OvPageLinearTriangulation(OvSheetEstimator2DBase* sheet) : OvPageEstimatorBase(sheet)
{
    setObjectName(QStringLiteral("OvPageLinearTriangulationClass"));
    // Child widgets inherit this locale, so numbers are shown with a decimal point whatever the
    // system uses, matching the text QString::number writes in SetPageParameter.
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    auto* layout = new QVBoxLayout(this);
    // SpinRatio and SpinAngle get their widgets here and nowhere else, so this call must come
    // before any use of them.
    layout->addWidget(OvPageWidgets::anisotropyGroup(this, SpinRatio, SpinAngle));
    layout->addWidget(OvPageWidgets::imageLabel(this));
    auto* edges = new QGridLayout;
    ChkLengthLimit = new QCheckBox(tr("Do not Interpolate the triangle one edge length is Larger than"), this);
    ChkLengthLimit->setObjectName(QStringLiteral("ChkLengthLimit"));
    TxtLengthLimits = new QLineEdit(this);
    TxtLengthLimits->setObjectName(QStringLiteral("TxtLengthLimits"));
    OvNumberField::SetDoubleValidator(TxtLengthLimits);
    TxtLengthLimits->setEnabled(false);
    ChkUseXYZLen = new QCheckBox(tr("using x,y,z length"), this);
    ChkUseXYZLen->setObjectName(QStringLiteral("ChkUseXYZLen"));
    LabEdgeLenFunc = new QLabel(QStringLiteral("Len = sqrt ( dx*dx + dy*dy)"), this);
    LabEdgeLenFunc->setObjectName(QStringLiteral("LabEdgeLenFunc"));
    ChkCreateTriangleMesh = new QCheckBox(tr("Create Delaunay Object"), this);
    ChkCreateTriangleMesh->setObjectName(QStringLiteral("ChkCreateTriangleMesh"));
    ChkCreateTriangleMesh->setChecked(true);
    TxtDelaunayName = new QLineEdit(this);
    TxtDelaunayName->setObjectName(QStringLiteral("TxtDelaunayName"));
    edges->addWidget(ChkLengthLimit, 0, 0);
    edges->addWidget(TxtLengthLimits, 0, 1);
    edges->addWidget(ChkUseXYZLen, 1, 0);
    edges->addWidget(LabEdgeLenFunc, 1, 1);
    edges->addWidget(ChkCreateTriangleMesh, 2, 0);
    edges->addWidget(TxtDelaunayName, 2, 1);
    layout->addLayout(edges);
    layout->addStretch();
    // The slots are connected after the initial states are set, so none of them runs while the
    // page is being built.
    connect(ChkLengthLimit, &QCheckBox::stateChanged, this, &OvPageLinearTriangulation::slotLengthLimitStateChanged);
    connect(ChkCreateTriangleMesh, &QCheckBox::stateChanged, this,
            &OvPageLinearTriangulation::slotCreateTriangleStateChanged);
    connect(ChkUseXYZLen, &QCheckBox::stateChanged, this, &OvPageLinearTriangulation::slotUseXYZEdgeLen);
}

OvPageLinearTriangulation::~OvPageLinearTriangulation() = default;

// The state argument is ignored and the box itself is read, which lets SetPageParameter call this
// slot with a plain 0.
void OvPageLinearTriangulation::slotLengthLimitStateChanged(int)
{
    const bool on = ChkLengthLimit->isChecked();
    TxtLengthLimits->setEnabled(on);
    ChkUseXYZLen->setEnabled(on);
    LabEdgeLenFunc->setEnabled(on);
}

void OvPageLinearTriangulation::slotCreateTriangleStateChanged(int)
{
    TxtDelaunayName->setEnabled(ChkCreateTriangleMesh->isChecked());
}

void OvPageLinearTriangulation::slotUseXYZEdgeLen(int)
{
    LabEdgeLenFunc->setText(ChkUseXYZLen->isChecked() ? QStringLiteral("Len = sqrt(DX * DX + DY * DY + DZ * DZ)")
                                                      : QStringLiteral("Len = sqrt(DX * DX + DY * DY)"));
}

// Both ranges include their ends. The ratio is tested first, so when both values are out of range
// the focus goes to the ratio.
bool OvPageLinearTriangulation::IsParameterOK()
{
    QWidget* failed = nullptr;
    if (SpinRatio->value() < 0.0 || SpinRatio->value() > 8388608.0)
        failed = SpinRatio;
    else if (SpinAngle->value() < -360.0 || SpinAngle->value() > 360.0)
        failed = SpinAngle;
    if (!failed)
        return true;
    failed->setFocus(Qt::OtherFocusReason);
    return false;
}

// A null parameter or one of another type gives false and nothing is written.
bool OvPageLinearTriangulation::GetPageParameters(OvEstimatorGridParam* parameter)
{
    auto* p = dynamic_cast<OvEstLinearTriangulationParam*>(parameter);
    if (!p)
        return false;
    p->anisotropyRatio = SpinRatio->value();
    p->anisotropyAngle = SpinAngle->value();
    p->edgeLengthLimitOn = ChkLengthLimit->isChecked();
    // The limit is stored even while its box is off, so the number survives switching the filter
    // off and on again.
    p->edgeLengthLimit = OvNumberField::Value(TxtLengthLimits);
    p->xyzEdgeLength = ChkUseXYZLen->isChecked();
    p->createDelaunayObject = ChkCreateTriangleMesh->isChecked();
    p->delaunayObjectName = TxtDelaunayName->text();
    return true;
}

bool OvPageLinearTriangulation::SetPageParameter(OvEstimatorGridParam* parameter)
{
    auto* p = dynamic_cast<OvEstLinearTriangulationParam*>(parameter);
    if (!p)
        return false;
    SpinRatio->setValue(p->anisotropyRatio);
    SpinAngle->setValue(p->anisotropyAngle);
    ChkLengthLimit->setChecked(p->edgeLengthLimitOn);
    // setChecked sends stateChanged only when the state really changes. On a new page the box is
    // already off, so loading a parameter with the limit off sends nothing, and without this
    // direct call the x,y,z box would stay enabled. The two slot calls below are there for the
    // same reason.
    slotLengthLimitStateChanged(0);
    TxtLengthLimits->setText(QString::number(p->edgeLengthLimit, 'g'));
    ChkUseXYZLen->setChecked(p->xyzEdgeLength);
    slotUseXYZEdgeLen(0);
    ChkCreateTriangleMesh->setChecked(p->createDelaunayObject);
    slotCreateTriangleStateChanged(0);
    // With no stored name, one is made from the output name: "grid" gives "grid_Delaunay".
    // GetPageParameters then stores whatever name the field shows.
    TxtDelaunayName->setText(p->delaunayObjectName.isEmpty() ? p->outputName + QStringLiteral("_Delaunay")
                                                             : p->delaunayObjectName);
    return true;
}
