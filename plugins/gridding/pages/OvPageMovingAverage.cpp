/*
 * Edits the fewest samples a node needs and the search ellipse for the moving average.
 * SetPageParameter must run before IsParameterOK, because it records the parameter's maximum data
 * in m_count, the upper bound for the check.
 */
#include "OvPageMovingAverage.h"

#include "OvEstGridSearcherParam.h"
#include "OvPageWidgets.h"

#include <QLabel>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

OvPageMovingAverage::OvPageMovingAverage(OvSheetEstimator2DBase* sheet) : OvPageEstimatorBase(sheet)
{
    auto* layout = new QVBoxLayout(this);
    auto* minimum = new QGroupBox(tr("Mininum number of data(node is blanked if fewer)"), this);
    auto* row = new QVBoxLayout(minimum);
    SpinMinData = OvPageWidgets::spin(minimum, "SpinMinData", 1, INT_MAX, 1);
    row->addWidget(SpinMinData);
    layout->addWidget(minimum);
    layout->addWidget(OvPageWidgets::ellipseGroup(this, 0.0, 1.7e308, SpinRadius1, SpinRadius2, SpinAngle));
    layout->addWidget(OvPageWidgets::imageLabel(this));
    layout->addStretch();
}

OvPageMovingAverage::~OvPageMovingAverage() = default;

// Until a parameter is loaded m_count is 0, so no value passes. The test for at least 1 comes
// first, so the unsigned cast never sees a negative number.
bool OvPageMovingAverage::IsParameterOK()
{
    const qint64 value = SpinMinData->value();
    if (value >= 1 && quint64(value) <= m_count)
        return true;
    SpinMinData->setFocus(Qt::OtherFocusReason);
    return false;
}

bool OvPageMovingAverage::GetPageParameters(OvEstimatorGridParam* parameter)
{
    auto* p = dynamic_cast<OvEstGridSearcherParam*>(parameter);
    if (!p)
        return false;
    p->minDataAll = quint64(SpinMinData->value());
    p->radius1 = SpinRadius1->value();
    p->radius2 = SpinRadius2->value();
    p->ellipseAngle = SpinAngle->value();
    return true;
}

bool OvPageMovingAverage::SetPageParameter(OvEstimatorGridParam* parameter)
{
    auto* p = dynamic_cast<OvEstGridSearcherParam*>(parameter);
    if (!p)
        return false;
    m_count = p->maxDataAll;
    // The range is set before the value because setValue clamps to the current range: a maximum of
    // 64 and a stored minimum of 100 show 64. The lower clamp of 1 keeps the range valid when the
    // maximum is 0.
    SpinMinData->setRange(1, int(std::clamp<quint64>(m_count, 1, INT_MAX)));
    SpinMinData->setValue(int(std::min<quint64>(p->minDataAll, INT_MAX)));
    // Both boxes take the smaller radius, so 30 and 20 load as 20 and 20.
    const double radius = std::min(p->radius1, p->radius2);
    SpinRadius1->setValue(radius);
    SpinRadius2->setValue(radius);
    SpinAngle->setValue(p->ellipseAngle);
    return true;
}
