#include "OvMdiArea.h"

#include "OvViewsManager.h"
#include "OvWindowBase.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QTabBar>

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

bool OvMdiArea::viewportEvent(QEvent* event)
{
    const int tabs = tabCount();
    const bool handled = QMdiArea::viewportEvent(event);
    // Qt activates the window after a closed one in creation order, and none when that one
    // is hidden (a start page put away): then no window is active, though one is in front.
    if (event->type() == QEvent::ChildRemoved && tabCount() < tabs)
        activateFrontWindow();
    return handled;
}

bool OvMdiArea::eventFilter(QObject* object, QEvent* event)
{
    const bool filtered = QMdiArea::eventFilter(object, event);
    // A window that closing only hides leaves no active window behind it. Looked at once
    // the events are handled: a window changing its state hides itself for a moment too.
    if (event->type() == QEvent::Hide) {
        auto* window = qobject_cast<QMdiSubWindow*>(object);
        if (window && window->isHidden() && subWindowList().contains(window))
            QMetaObject::invokeMethod(this, &OvMdiArea::activateFrontWindow, Qt::QueuedConnection);
    }
    return filtered;
}

int OvMdiArea::tabCount() const
{
    const QTabBar* tabs = findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
    return tabs ? tabs->count() : 0;
}

void OvMdiArea::activateFrontWindow()
{
    if (!isVisible())
        return;
    QMdiSubWindow* active = activeSubWindow();
    if (active && !active->isHidden())
        return;
    // The tab shown in front, or the next one whose window is not hidden; tabs follow creation order.
    const QList<QMdiSubWindow*> windows = subWindowList(QMdiArea::CreationOrder);
    const QTabBar* tabs = findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
    const int front = tabs ? std::max(0, tabs->currentIndex()) : 0;
    for (int step = 0; step < windows.size(); ++step) {
        QMdiSubWindow* window = windows.at((front + step) % windows.size());
        if (!window->isHidden()) {
            setActiveSubWindow(window);
            return;
        }
    }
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
