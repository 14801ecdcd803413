#pragma once

#include "OvMainWindow.h"

#include <QMap>
#include <QSize>
#include <QStringList>

#include <vector>

class OvColorDockWidget;
class OvPanelEventsLog;
class OvStatusWidget;
class OvToolBarBase;
class QAction;
class QProgressBar;

// The application's one top-level window: the file tool bar, the File, View, Window
// and Help menus, five docks, the MDI area with the start page and the view windows,
// and a status bar with a progress bar and the coordinate read-out.
class OrveMainWindow : public OvMainWindow
{
    Q_OBJECT

public:
    // The dock sizes are accepted and not read.
    explicit OrveMainWindow(const QMap<QString, QSize>& dockSizes = QMap<QString, QSize>(), QWidget* parent = nullptr,
                            Qt::WindowFlags flags = Qt::WindowFlags());
    ~OrveMainWindow() override;

    void UpdateView(void* sender, EUpdateMessage code, void* data) override;
    void UpdateStatusBar(EStatusBarObj item, const QVariant& value) override;
    void UpdateRecentFile(const QStringList& paths);

    QMenu* GetFileMenu() const { return m_pFileMenu; }
    QMenu* GetRecentMenu() const { return m_pRecentMenu; }
    QMenu* GetHelpMenu() const { return m_pHelpMenu; }
    QMenu* GetDockWidgetsMenu() const { return m_pDockWidgetsMenu; }
    const std::vector<OvToolBarBase*>& GetToolBars() const { return m_toolBars; }
    OvColorDockWidget* GetDock(const QString& name) const;
    OvPanelEventsLog* GetEventsLogPanel() const { return m_pEventsLog; }
    QProgressBar* GetProgressBar() const { return m_pProgressBar; }
    OvStatusWidget* GetStatusWidget() const { return m_pStatusWidget; }

    // Writes and reads a layout file: one byte n, n bytes of geometry, then the dock and tool-bar state.
    bool SaveLayout(const QString& fileName);
    bool LoadLayout(const QString& fileName);

public slots:
    bool _slotNewProject();
    bool _slotLoadProject();
    bool _slotLoadRencentProject();
    bool _slotUnloadProject();
    bool _slotSaveProject();
    bool _slotSaveProjectAs();
    // Only writes a debug line; no action is connected to it.
    void actionTriggered(QAction* action);
    void _slotSaveLayout();
    void _slotLoadLayout();
    void _slotSwitchLayoutDirection();
    void setCorner(int id);
    void setDockOptions();
    void setActiveSubWindow(QWidget* window);
    // Empty until there is help content to open.
    void _showHelp();
    void _showAbout();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // New, Load, Unload and Save Project, for the File tool bar and the File menu alike.
    void addProjectEntries(QWidget* target);
    void _setupToolBar();
    void _setupMenuBar();
    void _setupDockWidgets(const QMap<QString, QSize>& dockSizes);
    void _addToolBarToViewMenu();
    void switchStartPage();

    QMenu* m_pFileMenu = nullptr;
    QMenu* m_pRecentMenu = nullptr;
    QMenu* m_pHelpMenu = nullptr;
    QMenu* m_pDockOptionsMenu = nullptr;
    QMenu* m_pDockWidgetsMenu = nullptr;
    std::vector<OvToolBarBase*> m_toolBars;
    std::vector<QAction*> m_dockOptionActions;
    QProgressBar* m_pProgressBar = nullptr;
    OvStatusWidget* m_pStatusWidget = nullptr;
    OvPanelEventsLog* m_pEventsLog = nullptr;
};
