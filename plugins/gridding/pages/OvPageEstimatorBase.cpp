/*
 * Gives gridding pages their default check and transfers, which derived pages override, and a
 * one-time widening of tall pages.
 */
#include "OvPageEstimatorBase.h"

#include "OvEstimatorGridParam.h"
#include "OvSheetEstimator2DBase.h"

#include <QResizeEvent>

OvPageEstimatorBase::OvPageEstimatorBase(OvSheetEstimator2DBase* sheet) : QWidget(sheet), m_pSheet(sheet)
{
    resize(size().expandedTo(minimumSizeHint()));
}

OvPageEstimatorBase::~OvPageEstimatorBase() = default;

bool OvPageEstimatorBase::IsParameterOK()
{
    const OvEstimatorGridParam* p = m_pSheet ? m_pSheet->GetEstimatorParameter() : nullptr;
    return p && !p->outputName.isEmpty() && p->xMin <= p->xMax && p->yMin <= p->yMax && p->xNodeCount > 0 &&
           p->yNodeCount > 0;
}

bool OvPageEstimatorBase::GetPageParameters(OvEstimatorGridParam* parameter)
{
    return parameter != nullptr;
}

bool OvPageEstimatorBase::SetPageParameter(OvEstimatorGridParam*)
{
    return false;
}

void OvPageEstimatorBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_bFirstResized)
        return;
    const int w = width();
    const int h = height();
    // A page not yet laid out has no width to take a ratio of: wait for a real size.
    if (w <= 0)
        return;
    // Set before resize(), whose own resize event would otherwise come back here.
    m_bFirstResized = true;
    // A page 400 wide and 540 high has a ratio of 1.35 and grows to about 600 wide, where 540 /
    // 600 is 0.9.
    const double r = double(h) / double(w);
    if (r > 0.9)
        resize(int(w * (r / 0.9)), h);
}
