#include "OvMdiArea.h"

#include "OvViewsManager.h"
#include "OvWindowBase.h"

#include <QMdiSubWindow>

OvMdiArea::OvMdiArea(QWidget* parent) : QMdiArea(parent)
{
    setViewMode(QMdiArea::TabbedView);
    setTabShape(QTabWidget::Triangular);
    setTabPosition(QTabWidget::North);
    // Qt gives a maximised window its normal size once another is activated, and maximises
    // that one: each tab switch resized both, their GL views laid out and drawn again. Here
    // every window activated is maximised and stays so behind the others.
    setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    connect(this, &QMdiArea::subWindowActivated, this, &OvMdiArea::slotSubWindowActivated);
}

bool OvMdiArea::HandleHelper()
{
    return false;
}

void OvMdiArea::slotSubWindowActivated(QMdiSubWindow* window)
{
    if (window && !window->isMaximized())
        window->showMaximized();
    OvViewsManager* views = GetViewsManager();
    if (!views)
        return;
    auto* ovWindow = qobject_cast<OvWindowBase*>(window);
    // The views manager directly, not the route: activating a view changes no data.
    views->UpdateAllView(this, eActiveViewChanged, ovWindow ? ovWindow->GetCurrentViewBridge() : nullptr);
}
