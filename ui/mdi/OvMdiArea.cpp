#include "OvMdiArea.h"

#include "OvViewsManager.h"
#include "OvWindowBase.h"

OvMdiArea::OvMdiArea(QWidget* parent) : QMdiArea(parent)
{
    setViewMode(QMdiArea::TabbedView);
    setTabShape(QTabWidget::Triangular);
    setTabPosition(QTabWidget::North);
    connect(this, &QMdiArea::subWindowActivated, this, &OvMdiArea::slotSubWindowActivated);
}

bool OvMdiArea::HandleHelper()
{
    return false;
}

void OvMdiArea::slotSubWindowActivated(QMdiSubWindow* window)
{
    OvViewsManager* views = GetViewsManager();
    if (!views)
        return;
    auto* ovWindow = qobject_cast<OvWindowBase*>(window);
    // The views manager directly, not the route: activating a view changes no data.
    views->UpdateAllView(this, eActiveViewChanged, ovWindow ? ovWindow->GetCurrentViewBridge() : nullptr);
}
