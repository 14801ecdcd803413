/*
 * Builds a form for the basis, R2 and anisotropy, and copies its values to and from an
 * OvEstRadialBasisParam. Loading and storing mirror each other field by field, and both return
 * false on another parameter type before anything is changed. The default R2 is written into the
 * same text field that loading fills, so whichever runs last decides what is stored.
 */
#include "OvPageRadialBasis.h"

#include "OvEstRadialBasis.h"
#include "OvNumberField.h"
#include "OvPageWidgets.h"

#include <QLabel>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

OvPageRadialBasis::OvPageRadialBasis(OvSheetEstimator2DBase* sheet) : OvPageEstimatorBase(sheet)
{
    setObjectName(QStringLiteral("OvPageRadialBasisClass"));
    auto* layout = new QVBoxLayout(this);
    auto* general = new QGroupBox(tr("General"), this);
    auto* form = new QFormLayout(general);
    m_pBasis = new QComboBox(general);
    m_pBasis->setObjectName(QStringLiteral("comboBox"));
    // The position in this list is what basisKind stores, so reordering or inserting entries
    // changes the meaning of stored parameters.
    m_pBasis->addItems({tr("Inverse Multiquardric"), tr("Multilog"), tr("Multiquardric"), tr("Natural Cubic Spline"),
                        tr("Thin Plate Spline")});
    TxtR2Param = new QLineEdit(QStringLiteral("600000"), general);
    TxtR2Param->setObjectName(QStringLiteral("TxtR2Param"));
    TxtR2Param->setValidator(new OvDoubleFieldValidator(TxtR2Param));
    form->addRow(tr("Basis Function"), m_pBasis);
    form->addRow(tr("R2 Parameter"), TxtR2Param);
    layout->addWidget(general);
    // SpinRatio and SpinAngle are passed by reference and get their boxes here; until then they
    // are uninitialised.
    layout->addWidget(OvPageWidgets::anisotropyGroup(this, SpinRatio, SpinAngle));
    layout->addWidget(OvPageWidgets::imageLabel(this));
    layout->addStretch();
}

OvPageRadialBasis::~OvPageRadialBasis() = default;

bool OvPageRadialBasis::IsParameterOK()
{
    return true;
}

bool OvPageRadialBasis::GetPageParameters(OvEstimatorGridParam* parameter)
{
    auto* p = dynamic_cast<OvEstRadialBasisParam*>(parameter);
    if (!p)
        return false;
    p->basisKind = m_pBasis->currentIndex();
    p->r2Parameter = OvNumberField::Value(TxtR2Param);
    p->anisotropy.Set(SpinAngle->value(), 0.0, 0.0, SpinRatio->value(), 1.0);
    return true;
}

bool OvPageRadialBasis::SetPageParameter(OvEstimatorGridParam* parameter)
{
    auto* p = dynamic_cast<OvEstRadialBasisParam*>(parameter);
    if (!p)
        return false;
    m_pBasis->setCurrentIndex(p->basisKind);
    // Ten significant digits are kept, so 1234567.891234 is shown, and then stored, as
    // 1234567.891.
    TxtR2Param->setText(QString::number(p->r2Parameter, 'g', 10));
    SpinRatio->setValue(p->anisotropy.ratio1);
    SpinAngle->setValue(p->anisotropy.angle1);
    return true;
}

// With 100 samples and a diagonal of 1000 the field gets 1000 / (5 * 10) = 20.
void OvPageRadialBasis::SetDefaultR2(qint64 sampleCount, double diagonal)
{
    // The negated comparison also turns away NaN; on refusal the field keeps its text.
    if (sampleCount < 1 || !(diagonal >= 0.0) || !std::isfinite(diagonal))
        return;
    // The basis squares R2, so R2 is a length: its square, diagonal^2 / (25 n), is a
    // squared distance and the default follows the coordinates' unit.
    TxtR2Param->setText(QString::number(diagonal / (5.0 * std::sqrt(double(sampleCount))), 'g', 10));
}
