#pragma once

#include "OvMessageRoute.h"

#include <QMainWindow>
#include <QVariant>

class OvMdiArea;
class QMenu;

// The base of the application's main window; it registers with the views manager
// so that any code reaches it through GetMainWindow().
class OvMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    enum EStatusBarObj { eStatusTexts = 0, eShowProgress = 1, eHideProgress = 2, eProgressValue = 3 };

    explicit OvMainWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~OvMainWindow() override;

    virtual void UpdateView(void* sender, EUpdateMessage code, void* data);
    virtual void UpdateStatusBar(EStatusBarObj item, const QVariant& value);

    QMenu* GetViewMenu() const { return m_pViewMenu; }
    QMenu* GetWindowMenu() const { return m_pWindowMenu; }
    OvMdiArea* GetMdiArea() const { return m_pMdiArea; }

public slots:
    virtual bool HandleHelper();

protected:
    QMenu* m_pViewMenu = nullptr;
    QMenu* m_pWindowMenu = nullptr;
    OvMdiArea* m_pMdiArea = nullptr;
};

OvMainWindow* GetMainWindow();
