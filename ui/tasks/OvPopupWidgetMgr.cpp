/*
 * Tracks widgets by pointer and deletes those still registered on request or when the manager is
 * destroyed.
 */
#include "OvPopupWidgetMgr.h"

#include "OvViewsManager.h"

#include <QWidget>

OvPopupWidgetMgr::OvPopupWidgetMgr() = default;

OvPopupWidgetMgr::~OvPopupWidgetMgr()
{
    DeleteAllWidgets();
}

void OvPopupWidgetMgr::RegisterWidget(QWidget* widget)
{
    if (widget)
        m_widgets.insert(widget);
}

void OvPopupWidgetMgr::UnregisterWidget(QWidget* widget)
{
    if (widget)
        m_widgets.remove(widget);
}

void OvPopupWidgetMgr::DeleteAllWidgets()
{
    while (!m_widgets.isEmpty()) {
        QWidget* widget = *m_widgets.begin();
        // Taken off the set before deletion, so a widget may unregister itself while being
        // destroyed; begin() is fetched anew on each pass.
        m_widgets.erase(m_widgets.begin());
        delete widget;
    }
}

OvPopupWidgetMgr* GetPopupWidgetMgr()
{
    OvViewsManager* views = GetViewsManager();
    return views ? views->GetPopupWidgetMgr() : nullptr;
}
