/*
 * Registers the main window with the views manager while it lives and offers do-nothing defaults
 * for its update hooks. GetMainWindow returns null without a views manager.
 */
#include "OvMainWindow.h"

#include "OvViewsManager.h"

OvMainWindow::OvMainWindow(QWidget* parent, Qt::WindowFlags flags) : QMainWindow(parent, flags)
{
    if (OvViewsManager* views = GetViewsManager())
        views->setMainWindow(this);
}

OvMainWindow::~OvMainWindow()
{
    OvViewsManager* views = GetViewsManager();
    // Clears the registration just when it is still this window's, so a newer main window stays
    // registered.
    if (views && views->GetMainWindow() == this)
        views->setMainWindow(nullptr);
}

void OvMainWindow::UpdateView(void*, EUpdateMessage, void*)
{
}

void OvMainWindow::UpdateStatusBar(EStatusBarObj, const QVariant&)
{
}

bool OvMainWindow::HandleHelper()
{
    return false;
}

OvMainWindow* GetMainWindow()
{
    OvViewsManager* views = GetViewsManager();
    return views ? views->GetMainWindow() : nullptr;
}
