#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include "OvToolBarBase.h"

class OvMdiArea;
class QAction;
class QWidget;

// The Window menu and the Window tool bar, which exist while a project is open.
class OvProjectActions : public QObject
{
    Q_OBJECT

public:
    OvProjectActions();
    ~OvProjectActions() override;

    void SetupActions(bool on);

    OvToolBarBase* GetWindowToolBar() const { return m_pToolBar; }
    // The entries put into the main window's Window menu, separators included.
    QList<QAction*> GetWindowMenuActions() const;

public slots:
    virtual bool slotNewX3dWindow();
    virtual bool slotNewSection();
    virtual bool slotNewFace();
    virtual bool slotNewPlotWindow();

private:
    void _setupWindowToolBar(bool on);
    void _setupWindowMenu(bool on);
    // The new-window and window-arranging entries, separators included, added to a tool bar or a menu.
    QList<QAction*> addWindowEntries(QWidget* target, OvMdiArea* area);
    void clearMenuActions();

    QPointer<OvToolBarBase> m_pToolBar;
    // The menu may delete its actions first (with the main window).
    QList<QPointer<QAction>> m_menuActions;
};
