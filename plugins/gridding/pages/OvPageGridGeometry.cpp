/*
 * Lets the user edit the name, extent, node counts, same-point tolerance and blank value of a
 * grid, and shows the length and spacing that follow from them. SetPageParameter fills the fields
 * first and then connects the slots that recompute the derived ones. GetPageParameters runs the
 * page's check and copies the fields back only when it passes. The derived spacing fields are more
 * than display, because the check reads them to decide whether an axis is acceptable.
 */
#include "OvPageGridGeometry.h"

#include "OvDoubleSpinBox.h"
#include "OvEstimatorGridParam.h"
#include "OvFieldEditGuard.h"
#include "OvNumberField.h"
#include "OvSpinBox.h"

#include <QDoubleSpinBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {

// Ten significant digits, so 1234567.89123 is shown as 1234567.891. The extent is later read back
// from this text.
QString number(double v)
{
    return QString::number(v, 'g', 10);
}

double value(const QLineEdit* edit)
{
    return OvNumberField::Value(edit);
}

QSpinBox* newCount(QWidget* parent, const char* name)
{
    auto* spin = new OvSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(1, INT_MAX);
    spin->setValue(100);
    return spin;
}

// A count of nodes has one interval fewer: 0 to 10 with 5 nodes gives 10 / 4 = 2.5. A single node
// has no interval, and answering 0 for it also avoids dividing by zero.
QString spacing(double minimum, double maximum, int count)
{
    return count < 2 ? QStringLiteral("0") : number((maximum - minimum) / (count - 1));
}

} // namespace

OvPageGridGeometry::OvPageGridGeometry(OvSheetEstimator2DBase* sheet)
    : OvPageEstimatorBase(sheet), m_pValidator(new OvDoubleFieldValidator(this))
{
    auto* layout = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(tr("Object Name"), this));
    TxtObjName = new QLineEdit(this);
    TxtObjName->setObjectName(QStringLiteral("TxtObjName"));
    nameRow->addWidget(TxtObjName);
    layout->addLayout(nameRow);

    auto* lines = new QGroupBox(tr("Grid Line Geomerty"), this);
    auto* grid = new QGridLayout(lines);
    grid->addWidget(new QLabel(QString(), lines), 0, 0);
    int column = 1;
    for (const QString& heading : {tr("Minimum"), tr("Maximum"), tr("Length"), tr("Spacing"), tr("Line Count")})
        grid->addWidget(new QLabel(heading, lines), 0, column++);
    grid->addWidget(new QLabel(tr("Rows"), lines), 1, 0);
    grid->addWidget(new QLabel(tr("Column"), lines), 2, 0);
    // These fields are made with the page as parent; adding them to the grid layout below moves
    // them into the group box. Length and spacing are disabled because they are computed from the
    // other fields.
    TxtMinY = newEdit("TxtMinY");
    TxtMaxY = newEdit("TxtMaxY");
    TxtHeight = newEdit("TxtHeight", false);
    TxtDy = newEdit("TxtDy", false);
    SpinYCount = newCount(lines, "SpinYCount");
    TxtMinX = newEdit("TxtMinX");
    TxtMaxX = newEdit("TxtMaxX");
    TxtWidth = newEdit("TxtWidth", false);
    TxtDx = newEdit("TxtDx", false);
    SpinXCount = newCount(lines, "SpinXCount");
    column = 1;
    for (QWidget* w : {static_cast<QWidget*>(TxtMinY), static_cast<QWidget*>(TxtMaxY), static_cast<QWidget*>(TxtHeight),
                       static_cast<QWidget*>(TxtDy), static_cast<QWidget*>(SpinYCount)})
        grid->addWidget(w, 1, column++);
    column = 1;
    for (QWidget* w : {static_cast<QWidget*>(TxtMinX), static_cast<QWidget*>(TxtMaxX), static_cast<QWidget*>(TxtWidth),
                       static_cast<QWidget*>(TxtDx), static_cast<QWidget*>(SpinXCount)})
        grid->addWidget(w, 2, column++);
    // Length and spacing follow the extent only through numbers it takes.
    for (QLineEdit* edit : {TxtMinX, TxtMaxX, TxtMinY, TxtMaxY})
        new OvFieldEditGuard(edit);
    layout->addWidget(lines);

    auto* same = new QGroupBox(tr("Regard as same point when separation distance less than:"), this);
    auto* sameRow = new QHBoxLayout(same);
    SpinTolerance = new OvDoubleSpinBox(same);
    SpinTolerance->setObjectName(QStringLiteral("SpinTolerance"));
    // The decimals have to come before the range and the value. The box rounds its limits to the
    // decimals it has at that moment, and with the default two the lower limit of 1e-07 would
    // become 0, a tolerance the check refuses.
    SpinTolerance->setDecimals(8);
    SpinTolerance->setRange(1e-07, INT_MAX);
    SpinTolerance->setValue(0.001);
    sameRow->addWidget(SpinTolerance);
    sameRow->addWidget(new QLabel(QStringLiteral("> 0"), same));
    layout->addWidget(same);

    auto* invalid = new QGridLayout;
    invalid->addWidget(new QLabel(tr("Original Invalid Value"), this), 0, 0);
    TxtOriginalInvalid = newEdit("TxtOriginalInvalid", false);
    TxtOriginalInvalid->setReadOnly(true);
    invalid->addWidget(TxtOriginalInvalid, 0, 1);
    invalid->addWidget(new QLabel(tr("Target Invalid Value"), this), 1, 0);
    TxtGridInvalid = newEdit("TxtGridInvalid");
    invalid->addWidget(TxtGridInvalid, 1, 1);
    layout->addLayout(invalid);
    layout->addStretch();
}

OvPageGridGeometry::~OvPageGridGeometry() = default;

// All fields made here share the one validator, which the page owns.
QLineEdit* OvPageGridGeometry::newEdit(const char* name, bool enabled)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setValidator(m_pValidator);
    edit->setEnabled(enabled);
    return edit;
}

// Can be called again for another parameter: it refills every field and leaves each signal
// connected once. Returns false, with nothing changed, when there is no parameter.
bool OvPageGridGeometry::SetPageParameter(OvEstimatorGridParam* p)
{
    if (!p)
        return false;
    TxtObjName->setText(p->outputName);
    OvNumberField::SetText(TxtMinX, number(p->xMin));
    OvNumberField::SetText(TxtMaxX, number(p->xMax));
    OvNumberField::SetText(TxtMinY, number(p->yMin));
    OvNumberField::SetText(TxtMaxY, number(p->yMax));
    OvNumberField::SetText(TxtWidth, number(p->xMax - p->xMin));
    OvNumberField::SetText(TxtHeight, number(p->yMax - p->yMin));
    // One node shows a spacing of 0, the same answer spacing() gives once the slots take over.
    OvNumberField::SetText(TxtDx, p->xNodeCount < 2 ? QStringLiteral("0") : number(p->GetDx()));
    OvNumberField::SetText(TxtDy, p->yNodeCount < 2 ? QStringLiteral("0") : number(p->GetDy()));
    OvNumberField::SetText(TxtOriginalInvalid, number(p->originalInvalidValue));
    OvNumberField::SetText(TxtGridInvalid, number(p->targetInvalidValue));
    // Counts past the box's range show its top rather than a wrapped number.
    SpinXCount->setValue(int(std::min<quint64>(p->xNodeCount, INT_MAX)));
    SpinYCount->setValue(int(std::min<quint64>(p->yNodeCount, INT_MAX)));
    SpinTolerance->setValue(p->samePointTolerance);
    // The tolerance offered is a hundredth of the smaller spacing: spacings of 2 and 5 give 0.02,
    // and the arrows then step by a fifth of it, 0.004. The negated comparison sends a NaN as well
    // as a zero or negative result to 0.001.
    double tolerance = std::min(p->GetDx(), p->GetDy()) / 100.0;
    if (!(tolerance > 0.0))
        tolerance = 0.001;
    SpinTolerance->setValue(tolerance);
    SpinTolerance->setSingleStep(SpinTolerance->value() / 5.0);

    for (QLineEdit* edit : {TxtMinX, TxtMaxX}) {
        // Dropping the connection first keeps it single. Without this, each further call would add
        // another one and a single edit would run the slot several times.
        disconnect(edit, &QLineEdit::textChanged, this, &OvPageGridGeometry::_slotUpdateDx);
        connect(edit, &QLineEdit::textChanged, this, &OvPageGridGeometry::_slotUpdateDx);
    }
    disconnect(SpinXCount, QOverload<int>::of(&QSpinBox::valueChanged), this, &OvPageGridGeometry::_slotUpdateDx);
    connect(SpinXCount, QOverload<int>::of(&QSpinBox::valueChanged), this, &OvPageGridGeometry::_slotUpdateDx);
    for (QLineEdit* edit : {TxtMinY, TxtMaxY}) {
        disconnect(edit, &QLineEdit::textChanged, this, &OvPageGridGeometry::_slotUpdateDy);
        connect(edit, &QLineEdit::textChanged, this, &OvPageGridGeometry::_slotUpdateDy);
    }
    disconnect(SpinYCount, QOverload<int>::of(&QSpinBox::valueChanged), this, &OvPageGridGeometry::_slotUpdateDy);
    connect(SpinYCount, QOverload<int>::of(&QSpinBox::valueChanged), this, &OvPageGridGeometry::_slotUpdateDy);
    return true;
}

// Runs on an edit of either X end or of the column count. With ends 0 and 10 and 6 nodes it shows
// a spacing of 2 and a length of 10.
void OvPageGridGeometry::_slotUpdateDx()
{
    const double minimum = OvFieldEditGuard::Value(TxtMinX), maximum = OvFieldEditGuard::Value(TxtMaxX);
    OvNumberField::SetText(TxtDx, spacing(minimum, maximum, SpinXCount->value()));
    OvNumberField::SetText(TxtWidth, number(maximum - minimum));
}

void OvPageGridGeometry::_slotUpdateDy()
{
    const double minimum = OvFieldEditGuard::Value(TxtMinY), maximum = OvFieldEditGuard::Value(TxtMaxY);
    OvNumberField::SetText(TxtDy, spacing(minimum, maximum, SpinYCount->value()));
    OvNumberField::SetText(TxtHeight, number(maximum - minimum));
}

// Stops at the first failure, in the order below. Equal ends pass the extent tests but then give a
// spacing of 0, which is refused, and so does a single node on an axis. An accepted grid therefore
// has at least two nodes and a positive length each way.
bool OvPageGridGeometry::IsParameterOK()
{
    QWidget* failed = nullptr;
    if (TxtObjName->text().isEmpty())
        failed = TxtObjName;
    else if (value(TxtMinX) > value(TxtMaxX))
        failed = TxtMaxX;
    else if (value(TxtMinY) > value(TxtMaxY))
        failed = TxtMaxY;
    else if (!(value(TxtDx) > 0.0))
        failed = TxtDx;
    else if (!(value(TxtDy) > 0.0))
        failed = TxtDy;
    else if (SpinXCount->value() < 1)
        failed = SpinXCount;
    else if (SpinYCount->value() < 1)
        failed = SpinYCount;
    else if (!(SpinTolerance->value() > 0.0))
        failed = SpinTolerance;
    if (!failed)
        return true;
    failed->setFocus(Qt::OtherFocusReason);
    return false;
}

// The check comes before the first assignment, so a refused page leaves the parameter as it was.
// The original invalid value is shown read-only and is not written back.
bool OvPageGridGeometry::GetPageParameters(OvEstimatorGridParam* p)
{
    if (!p || !IsParameterOK())
        return false;
    p->outputName = TxtObjName->text();
    p->targetInvalidValue = value(TxtGridInvalid);
    p->xMin = value(TxtMinX);
    p->xMax = value(TxtMaxX);
    p->yMin = value(TxtMinY);
    p->yMax = value(TxtMaxY);
    // The boxes start at 1, so the conversion to unsigned cannot meet a negative number.
    p->xNodeCount = quint64(SpinXCount->value());
    p->yNodeCount = quint64(SpinYCount->value());
    p->samePointTolerance = SpinTolerance->value();
    return true;
}
