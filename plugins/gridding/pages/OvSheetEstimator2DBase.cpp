/*
 * Carries one parameter object through the gridding pages of a tabbed dialog. Setting it hands the
 * same pointer to each gridding page; applying walks the tabs in order, checks a page and lets it
 * write into the parameter before the next is looked at. The dialog also registers itself with the
 * popup manager for as long as it lives.
 */
#include "OvSheetEstimator2DBase.h"

#include "OvPageEstimatorBase.h"
#include "OvPopupWidgetMgr.h"
#include "OvUiPrompts.h"

#include <QTabWidget>

OvSheetEstimator2DBase::OvSheetEstimator2DBase(QWidget* parent, Qt::WindowFlags flags)
    : OvSheetDialogBase(parent, flags)
{
    SetApplyVisible(false);
    SetHelpVisible(true);
    if (OvPopupWidgetMgr* popups = GetPopupWidgetMgr())
        popups->RegisterWidget(this);
}

OvSheetEstimator2DBase::~OvSheetEstimator2DBase()
{
    if (OvPopupWidgetMgr* popups = GetPopupWidgetMgr())
        popups->UnregisterWidget(this);
}

bool OvSheetEstimator2DBase::SetEstimatorParameter(OvEstimatorGridParam* parameter)
{
    // Stored before the tab check, so GetEstimatorParameter returns it even when this call returns
    // false.
    m_pParameter = parameter;
    if (!m_pTabWidget)
        return false;
    for (int i = 0; i < m_pTabWidget->count(); ++i) {
        if (auto* page = qobject_cast<OvPageEstimatorBase*>(m_pTabWidget->widget(i)))
            page->SetPageParameter(parameter);
    }
    return true;
}

bool OvSheetEstimator2DBase::GatherPageParameter(OvEstimatorGridParam* parameter, int index)
{
    if (!parameter || !m_pTabWidget)
        return false;
    // An index outside the tabs yields a null widget, which the cast passes on as null, so the
    // result is false.
    auto* page = qobject_cast<OvPageEstimatorBase*>(m_pTabWidget->widget(index));
    return page && page->GetPageParameters(parameter);
}

bool OvSheetEstimator2DBase::OnApply()
{
    if (!m_pTabWidget)
        return false;
    for (int i = 0; i < m_pTabWidget->count(); ++i) {
        auto* page = qobject_cast<OvPageEstimatorBase*>(m_pTabWidget->widget(i));
        if (!page)
            return false;
        if (!page->IsParameterOK()) {
            // The page's reason, where it gives one, follows the refusal.
            const QString why = page->RefusalReason();
            OvUiPrompts::Warning(nullptr, tr("Orve"),
                                 why.isEmpty() ? QStringLiteral("Getting parameter error!")
                                               : QStringLiteral("Getting parameter error!\n") + why,
                                 QMessageBox::Ok);
            // Brings the refusing page to the front; what earlier pages wrote stays in the
            // parameter.
            slotCurrentPageActived(i);
            return false;
        }
        if (!page->GetPageParameters(m_pParameter)) {
            slotCurrentPageActived(i);
            return false;
        }
    }
    return true;
}
