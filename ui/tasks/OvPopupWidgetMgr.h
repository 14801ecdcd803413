#pragma once

#include <QSet>

class QWidget;

// The free-standing dialogs of the open project, closed all at once when it goes away.
class OvPopupWidgetMgr
{
public:
    OvPopupWidgetMgr();
    OvPopupWidgetMgr(const OvPopupWidgetMgr& other) = default;
    OvPopupWidgetMgr& operator=(const OvPopupWidgetMgr& other) = default;
    virtual ~OvPopupWidgetMgr();

    void RegisterWidget(QWidget* widget);
    void UnregisterWidget(QWidget* widget);
    void DeleteAllWidgets();
    const QSet<QWidget*>& GetWidgets() const { return m_widgets; }

private:
    QSet<QWidget*> m_widgets;
};

OvPopupWidgetMgr* GetPopupWidgetMgr();
