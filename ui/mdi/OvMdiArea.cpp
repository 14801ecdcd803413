#include "OvMdiArea.h"

#include "OvViewsManager.h"
#include "OvWindowBase.h"

#include <QMdiSubWindow>

#include <algorithm>

OvMdiArea::OvMdiArea(QWidget* parent) : QMdiArea(parent)
{
    setViewMode(QMdiArea::TabbedView);
    setTabShape(QTabWidget::Triangular);
    setTabPosition(QTabWidget::North);
    // Qt gives a maximised window its normal size once another is activated, and maximises
    // that one: each tab switch resized both, their GL views laid out and drawn again. Here
    // the windows maximised stay so behind the one activated (see slotSubWindowActivated).
    setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    connect(this, &QMdiArea::subWindowActivated, this, &OvMdiArea::slotSubWindowActivated);
}

bool OvMdiArea::HandleHelper()
{
    return false;
}

void OvMdiArea::slotSubWindowActivated(QMdiSubWindow* window)
{
    // Maximised as Qt does it in a tabbed area: the only window, or one activated while
    // another is maximised (tiled or cascaded windows keep their places).
    const QList<QMdiSubWindow*> windows = subWindowList();
    const bool othersMaximised = std::any_of(windows.begin(), windows.end(), [window](QMdiSubWindow* other) {
        return other != window && other->isMaximized() && other->isVisible();
    });
    if (window && !window->isMaximized() && (windows.size() == 1 || othersMaximised))
        window->showMaximized();
    OvViewsManager* views = GetViewsManager();
    if (!views)
        return;
    auto* ovWindow = qobject_cast<OvWindowBase*>(window);
    // The views manager directly, not the route: activating a view changes no data.
    views->UpdateAllView(this, eActiveViewChanged, ovWindow ? ovWindow->GetCurrentViewBridge() : nullptr);
}
