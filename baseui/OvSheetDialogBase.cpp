/*
 * Puts a tab widget at the top of the base dialog's layout and corrects a tall shape once, on the
 * first resize event. Pages come in through AddPage, and a change of the current tab reaches a
 * virtual slot that subclasses can override. Later resizes get only the base class's handling.
 */
#include "OvSheetDialogBase.h"

#include <QIcon>
#include <QResizeEvent>
#include <QTabWidget>
#include <QVBoxLayout>

OvSheetDialogBase::OvSheetDialogBase(QWidget* parent, Qt::WindowFlags flags)
    : OvBaseDialog(parent, flags), m_pTabWidget(nullptr), m_bFirstResized(false)
{
    SetHelpVisible(false);
    SetApplyVisible(true);

    m_pTabWidget = new QTabWidget(this);
    m_pTabWidget->setFocusPolicy(Qt::TabFocus);
    m_pTabWidget->setTabPosition(QTabWidget::North);
    m_pTabWidget->setTabShape(QTabWidget::Rounded);
    GetWidgetLayout()->insertWidget(0, m_pTabWidget);

    resize(minimumSize());
    m_bFirstResized = false;

    connect(m_pTabWidget, &QTabWidget::currentChanged, this, &OvSheetDialogBase::slotCurrentPageActived);
}

int OvSheetDialogBase::AddPage(QWidget* page, const QString& title)
{
    // A null page is skipped, so the count returned is then unchanged.
    if (page)
        m_pTabWidget->addTab(page, title);
    return m_pTabWidget->count();
}

int OvSheetDialogBase::AddPage(QWidget* page, const QIcon& icon, const QString& title)
{
    if (page)
        m_pTabWidget->addTab(page, icon, title);
    return m_pTabWidget->count();
}

void OvSheetDialogBase::slotCurrentPageActived(int nIndex)
{
    // The index is -1 once no tab is left; widget() then gives null and nothing is selected.
    if (m_pTabWidget->widget(nIndex))
        m_pTabWidget->setCurrentIndex(nIndex);
}

void OvSheetDialogBase::resizeEvent(QResizeEvent* event)
{
    OvBaseDialog::resizeEvent(event);
    if (m_bFirstResized)
        return;
    // Set first: the resize below must not be taken for the first one again.
    m_bFirstResized = true;
    const QRect area = geometry();
    if (area.width() <= 0)
        return;
    // Height over width is capped at 0.9 by widening, never by lowering the height: 400 by 500
    // gives 1.25, so the width becomes 400 * 1.25 / 0.9, cut to 555.
    const double ratio = double(area.height()) / double(area.width());
    if (ratio > 0.9)
        resize(static_cast<int>(area.width() * (ratio / 0.9)), area.height());
}

void OvSheetDialogBase::moveEvent(QMoveEvent*)
{
}
