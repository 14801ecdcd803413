/*
 * Collects what a dialog's tab pages hold into one task parameter, and keeps the dialog registered
 * as a pop-up from construction to destruction. OnApply walks the tabs by index and has each page
 * checked before it writes; switching tabs refreshes the page switched to. The parameter pointer
 * is stored here but not deleted.
 */
#include "OvSheetTaskBaseDialog.h"

#include "OvPageTaskWidgetBase.h"
#include "OvPopupWidgetMgr.h"
#include "OvUiPrompts.h"

#include <QTabWidget>

OvSheetTaskBaseDialog::OvSheetTaskBaseDialog(OvTaskParameter* parameter, QWidget* parent, Qt::WindowFlags flags)
    : OvSheetDialogBase(parent, flags), m_pTaskParameter(parameter)
{
    SetApplyVisible(false);
    SetHelpVisible(true);
    if (OvPopupWidgetMgr* popups = GetPopupWidgetMgr())
        popups->RegisterWidget(this);
}

OvSheetTaskBaseDialog::~OvSheetTaskBaseDialog()
{
    if (OvPopupWidgetMgr* popups = GetPopupWidgetMgr())
        popups->UnregisterWidget(this);
}

void OvSheetTaskBaseDialog::SetTaskParameter(OvTaskParameter* parameter)
{
    m_pTaskParameter = parameter;
}

bool OvSheetTaskBaseDialog::GatherPageParameter(OvTaskParameter* parameter, int index)
{
    if (!parameter || !m_pTabWidget)
        return false;
    auto* page = qobject_cast<OvPageTaskWidgetBase*>(m_pTabWidget->widget(index));
    return page && page->GetPageParameters(parameter);
}

void OvSheetTaskBaseDialog::slotCurrentPageActived(int index)
{
    OvSheetDialogBase::slotCurrentPageActived(index);
    if (!m_pTabWidget)
        return;
    // For an index without a tab, such as -1, widget() gives null and the cast passes it through,
    // so nothing is refreshed.
    if (auto* page = qobject_cast<OvPageTaskWidgetBase*>(m_pTabWidget->widget(index)))
        page->RefreshData();
}

bool OvSheetTaskBaseDialog::OnApply()
{
    if (!m_pTabWidget)
        return false;
    // Pages before a refusing one have already written: if the third of three refuses, the values
    // of the first two are in the parameter.
    for (int i = 0; i < m_pTabWidget->count(); ++i) {
        auto* page = qobject_cast<OvPageTaskWidgetBase*>(m_pTabWidget->widget(i));
        if (!page)
            return false;
        if (!page->IsParameterOK()) {
            OvUiPrompts::Warning(nullptr, QStringLiteral("OvExplorer2009.12"), tr("Getting parameter error!"),
                                 QMessageBox::Ok);
            slotCurrentPageActived(i);
            return false;
        }
        if (!page->GetPageParameters(m_pTaskParameter)) {
            slotCurrentPageActived(i);
            return false;
        }
    }
    return true;
}
