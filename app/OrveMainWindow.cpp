/*
 * Builds the main window's tool bar, menus, docks, MDI area and status bar once, in the
 * constructor, and turns the user's actions into calls on the message route, the views manager or
 * QMainWindow. Project commands go to the route, which does the work and answers a changed recent
 * list with a signal that rebuilds the menu here. The setup methods share menu pointers and action
 * lists, so each relies on those run before it. Layout files are written and read by a matching
 * pair of methods, and a request to close the window becomes a request to unload the project.
 */
#include "OrveMainWindow.h"

#include "OrveMessageRoute.h"
#include "OrveViewsManager.h"
#include "OvColorDockWidget.h"
#include "OvDlgAbout.h"
#include "OvImageResource.h"
#include "OvMdiArea.h"
#include "OvPanelDataObjects.h"
#include "OvPanelEventsLog.h"
#include "OvPanelTasks.h"
#include "OvPanelThreadsView.h"
#include "OvPanelWindows.h"
#include "OvStatusWidget.h"
#include "OvToolBarBase.h"
#include "OvUiPrompts.h"
#include "OvWholeFile.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>

#include <iterator>

namespace {

OrveMessageRoute* route()
{
    // The cast gives null when there is no route or it is of another class, so callers test the
    // result before they use it.
    return dynamic_cast<OrveMessageRoute*>(GetMessageRoute());
}

OrveViewsManager* views()
{
    return dynamic_cast<OrveViewsManager*>(GetViewsManager());
}

// The geometry's byte count is stored in one byte.
constexpr int kMaxGeometryBytes = 255;

} // namespace

OrveMainWindow::OrveMainWindow(const QMap<QString, QSize>& dockSizes, QWidget* parent, Qt::WindowFlags flags)
    : OvMainWindow(parent, flags)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(GetPngIcon(QStringLiteral("orve")));
    setObjectName(QStringLiteral("OrveMainWindow"));
    setWindowTitle(tr("ORVE Solution"));

    // The order is fixed by shared members: the dock setup adds entries to the View and Dock
    // Widgets menus that _setupMenuBar creates, and _addToolBarToViewMenu needs both the View menu
    // and the tool bars collected by _setupToolBar.
    _setupToolBar();
    _setupMenuBar();
    _setupDockWidgets(dockSizes);
    _addToolBarToViewMenu();

    m_pMdiArea = new OvMdiArea;
    setCentralWidget(m_pMdiArea);

    OrveMessageRoute* r = route();
    if (r)
        connect(r, &OrveMessageRoute::RecentProjectsChanged, this, &OrveMainWindow::UpdateRecentFile);
    if (OrveViewsManager* manager = views())
        manager->SlotSwitchStartPage();
    // An empty path adds no project, but the route still emits RecentProjectsChanged with the
    // stored list. The connection above must already exist, or the recent menu would stay empty
    // until the next change.
    if (r)
        r->UpdateRecentProject(QString(), false);

    m_pProgressBar = new QProgressBar(statusBar());
    m_pProgressBar->setMinimumWidth(100);
    m_pProgressBar->setMaximumWidth(200);
    statusBar()->addPermanentWidget(m_pProgressBar, 0);
    m_pProgressBar->hide();

    m_pStatusWidget = new OvStatusWidget(statusBar());
    m_pStatusWidget->setMinimumWidth(500);
    m_pStatusWidget->hide();
    statusBar()->addPermanentWidget(m_pStatusWidget, 0);

    statusBar()->showMessage(tr("Ready"));
}

// Nothing is deleted by hand: the docks, tool bars, menus and status bar widgets are Qt children
// of this window or of its parts, and setCentralWidget took ownership of the MDI area.
OrveMainWindow::~OrveMainWindow() = default;

void OrveMainWindow::switchStartPage()
{
    if (OrveViewsManager* manager = views())
        manager->SlotSwitchStartPage();
}

// Each call makes its own set of actions with the target as parent, so the tool bar and the File
// menu do not share QAction objects; a state set on one action does not show on its twin.
void OrveMainWindow::addProjectEntries(QWidget* target)
{
    const struct
    {
        const char* text;
        const char* icon;
        bool (OrveMainWindow::*slot)();
    } entries[] = {
        {QT_TR_NOOP("&New Project..."), "orve_projectnew", &OrveMainWindow::_slotNewProject},
        {QT_TR_NOOP("&Load Project..."), "orve_projectopen", &OrveMainWindow::_slotLoadProject},
        {QT_TR_NOOP("&Unload Project..."), "orve_projectclose", &OrveMainWindow::_slotUnloadProject},
        {QT_TR_NOOP("&Save Project"), "orve_projectsave", &OrveMainWindow::_slotSaveProject},
    };
    for (const auto& entry : entries) {
        // QT_TR_NOOP only marks the table's texts for translation; the lookup happens in this tr
        // call.
        auto* action = new QAction(GetPngIcon(QString::fromLatin1(entry.icon)), tr(entry.text), target);
        connect(action, &QAction::triggered, this, entry.slot);
        target->addAction(action);
    }
}

void OrveMainWindow::_setupToolBar()
{
    auto* toolBar = new OvToolBarBase(tr("&File ToolBar"), this);
    // The list is read later by _addToolBarToViewMenu, so a tool bar that is not added here gets
    // no entry in the View menu.
    m_toolBars.push_back(toolBar);
    addToolBar(Qt::TopToolBarArea, toolBar);
    addProjectEntries(toolBar);
    toolBar->addSeparator();
    connect(toolBar->addAction(GetPngIcon(QStringLiteral("orve_startpage")), tr("&Start &Page")), &QAction::triggered,
            this, &OrveMainWindow::switchStartPage);
}

void OrveMainWindow::_setupMenuBar()
{
    m_pFileMenu = menuBar()->addMenu(tr("&File"));
    addProjectEntries(m_pFileMenu);
    m_pFileMenu->addSeparator();
    m_pRecentMenu = m_pFileMenu->addMenu(tr("Recent Projects"));
    m_pFileMenu->addSeparator();
    connect(m_pFileMenu->addAction(GetPngIcon(QStringLiteral("orve_exit")), tr("&Exit")), &QAction::triggered, this,
            &QWidget::close);

    m_pViewMenu = menuBar()->addMenu(tr("&View"));
    QMenu* layoutMenu = m_pViewMenu->addMenu(tr("&Layout"));
    connect(layoutMenu->addAction(tr("Save layout...")), &QAction::triggered, this, &OrveMainWindow::_slotSaveLayout);
    connect(layoutMenu->addAction(tr("Load layout...")), &QAction::triggered, this, &OrveMainWindow::_slotLoadLayout);
    connect(layoutMenu->addAction(tr("Switch layout direction")), &QAction::triggered, this,
            &OrveMainWindow::_slotSwitchLayoutDirection);

    m_pDockOptionsMenu = m_pViewMenu->addMenu(tr("&Dock Options"));
    const struct
    {
        const char* text;
        QMainWindow::DockOption option;
    } options[] = {
        {QT_TR_NOOP("Animated docks"), QMainWindow::AnimatedDocks},
        {QT_TR_NOOP("Allow nested docks"), QMainWindow::AllowNestedDocks},
        {QT_TR_NOOP("Allow tabbed docks"), QMainWindow::AllowTabbedDocks},
        {QT_TR_NOOP("Force tabbed docks"), QMainWindow::ForceTabbedDocks},
        {QT_TR_NOOP("Vertical tabs"), QMainWindow::VerticalTabs},
    };
    for (const auto& option : options) {
        QAction* action = m_pDockOptionsMenu->addAction(tr(option.text));
        action->setCheckable(true);
        // The tick is set before toggled is connected. Connected first, a tick set here would run
        // setDockOptions while m_dockOptionActions is still incomplete, clearing options whose
        // entries do not exist yet, and those entries would then start unticked.
        action->setChecked(dockOptions() & option.option);
        // setDockOptions reads the enum value back from this data, so the order of the entries is
        // free.
        action->setData(int(option.option));
        connect(action, &QAction::toggled, this, &OrveMainWindow::setDockOptions);
        m_dockOptionActions.push_back(action);
    }

    connect(m_pViewMenu->addAction(GetPngIcon(QStringLiteral("orve_startpage")), tr("&Start Page")), &QAction::triggered,
            this, &OrveMainWindow::switchStartPage);
    m_pViewMenu->addSeparator();
    m_pDockWidgetsMenu = m_pViewMenu->addMenu(tr("&Dock Widgets"));

    m_pWindowMenu = menuBar()->addMenu(tr("&Window"));

    m_pHelpMenu = menuBar()->addMenu(tr("&Help"));
    connect(m_pHelpMenu->addAction(GetPngIcon(QStringLiteral("orve_help")), tr("&Help Content")), &QAction::triggered,
            this, &OrveMainWindow::_showHelp);
    m_pHelpMenu->addSeparator();
    connect(m_pHelpMenu->addAction(tr("&About")), &QAction::triggered, this, &OrveMainWindow::_showAbout);
}

void OrveMainWindow::_setupDockWidgets(const QMap<QString, QSize>&)
{
    struct DockEntry
    {
        const char* title;
        Qt::DockWidgetArea area;
        bool icon;
    };
    const DockEntry entries[] = {
        {"Data", Qt::LeftDockWidgetArea, false},
        {"Task", Qt::LeftDockWidgetArea, true},
        {"Windows", Qt::LeftDockWidgetArea, false},
        {"Threads", Qt::BottomDockWidgetArea, true},
        {"Events Log", Qt::BottomDockWidgetArea, false},
    };
    // Docks and entries are matched by index. A further dock needs a larger array, both loop
    // limits raised and its own setWidget call.
    OvColorDockWidget* docks[5] = {};
    for (int i = 0; i < 5; ++i)
        docks[i] = new OvColorDockWidget(QString::fromLatin1(entries[i].title), this);
    docks[0]->setWidget(new OvPanelDataObjects(docks[0]));
    docks[1]->setWidget(new OvPanelTasks(docks[1]));
    docks[2]->setWidget(new OvPanelWindows(docks[2]));
    docks[3]->setWidget(new OvPanelThreadsView(docks[3]));
    m_pEventsLog = new OvPanelEventsLog(docks[4]);
    docks[4]->setWidget(m_pEventsLog);

    for (int i = 0; i < 5; ++i) {
        // The icon file is "orve.png" itself.
        if (entries[i].icon)
            docks[i]->setWindowIcon(GetPngIcon(QStringLiteral("orve")));
        addDockWidget(entries[i].area, docks[i]);
        m_pDockWidgetsMenu->addMenu(docks[i]->menu);
        m_pViewMenu->addAction(docks[i]->toggleViewAction());
    }
    // tabifyDockWidget puts its second dock on top of its first, so Task joins Windows on the left
    // and Events Log joins Threads at the bottom. It comes after the loop because the docks must
    // already be placed in the window.
    tabifyDockWidget(docks[2], docks[1]);
    tabifyDockWidget(docks[3], docks[4]);
    // The bottom docks start hidden; their toggle actions in the View menu bring them back.
    docks[3]->hide();
    docks[4]->hide();

    m_pDockWidgetsMenu->addSeparator();
    const struct
    {
        const char* menu;
        const char* first;
        const char* second;
    } corners[] = {
        {QT_TR_NOOP("Top left corner"), QT_TR_NOOP("Top dock area"), QT_TR_NOOP("Left dock area")},
        {QT_TR_NOOP("Top right corner"), QT_TR_NOOP("Top dock area"), QT_TR_NOOP("Right dock area")},
        {QT_TR_NOOP("Bottom left corner"), QT_TR_NOOP("Bottom dock area"), QT_TR_NOOP("Left dock area")},
        {QT_TR_NOOP("Bottom right corner"), QT_TR_NOOP("Bottom dock area"), QT_TR_NOOP("Right dock area")},
    };
    // Numbers the entries 0 to 7 across the four menus, and setCorner uses the number as an index
    // into its own table. "Left dock area" under "Bottom left corner" is the second entry of the
    // third menu, so it gets 5, and kCorners[5] is the bottom left corner with the left area. Both
    // tables must change together.
    int id = 0;
    for (const auto& corner : corners) {
        QMenu* menu = m_pDockWidgetsMenu->addMenu(tr(corner.menu));
        auto* group = new QActionGroup(menu);
        group->setExclusive(true);
        for (const char* text : {corner.first, corner.second}) {
            QAction* action = menu->addAction(tr(text));
            action->setCheckable(true);
            group->addAction(action);
            const int entryId = id++;
            // Even ids are the first entry of each pair, the top or bottom area, which is also
            // what QMainWindow gives a corner by default. The ticks therefore match the window
            // without a call to setCorner.
            action->setChecked(entryId % 2 == 0);
            // The id is captured by value, since the counter moves on with each entry.
            connect(action, &QAction::triggered, this, [this, entryId] { setCorner(entryId); });
        }
    }
}

void OrveMainWindow::_addToolBarToViewMenu()
{
    m_pViewMenu->addSeparator();
    for (OvToolBarBase* toolBar : m_toolBars)
        m_pViewMenu->addMenu(toolBar->menu);
}

OvColorDockWidget* OrveMainWindow::GetDock(const QString& name) const
{
    // Searches by object name, not by window title, and only among the window's direct children. A
    // name that matches no dock gives null.
    return findChild<OvColorDockWidget*>(name, Qt::FindDirectChildrenOnly);
}

void OrveMainWindow::UpdateView(void*, EUpdateMessage code, void*)
{
    // The comparison relies on the order of the EUpdateMessage values: every code up to and
    // including eUnloadProject resets the log. A value inserted before eUnloadProject would do so
    // too.
    if (code <= eUnloadProject && m_pEventsLog)
        m_pEventsLog->ResetEventsLog();
}

// Needs a fully constructed window, because the progress bar and the status widget are created
// near the end of the constructor.
void OrveMainWindow::UpdateStatusBar(EStatusBarObj item, const QVariant& value)
{
    switch (item) {
    case eStatusTexts:
        if (!m_pStatusWidget->isVisible())
            m_pStatusWidget->show();
        m_pStatusWidget->SetTexts(value.toStringList());
        break;
    case eShowProgress:
        m_pProgressBar->show();
        break;
    case eHideProgress:
        m_pProgressBar->hide();
        break;
    case eProgressValue:
        if (!m_pProgressBar->isVisible())
            m_pProgressBar->show();
        // The range is not set in this class, so unless a user of GetProgressBar changes it, it is
        // Qt's 0 to 100, and QProgressBar ignores a value outside it. A variant that does not
        // convert to a number counts as 0.
        m_pProgressBar->setValue(value.toInt());
        break;
    }
}

void OrveMainWindow::UpdateRecentFile(const QStringList& paths)
{
    if (!m_pRecentMenu)
        return;
    // Deferred: the list is rebuilt while one of its own actions is being handled.
    for (QAction* old : m_pRecentMenu->actions()) {
        // actions() returns a copy of the list, so removing entries does not disturb the loop.
        // removeAction only detaches the action; deleting it is a separate step.
        m_pRecentMenu->removeAction(old);
        old->deleteLater();
    }
    for (const QString& path : paths) {
        // The full path is the action's text, and _slotLoadRencentProject reads it back from
        // there, so the text must not be shortened or decorated.
        QAction* action = m_pRecentMenu->addAction(path);
        connect(action, &QAction::triggered, this, &OrveMainWindow::_slotLoadRencentProject);
    }
}

bool OrveMainWindow::_slotNewProject()
{
    OrveMessageRoute* r = route();
    return r && r->NewProject(true);
}

bool OrveMainWindow::_slotLoadProject()
{
    OrveMessageRoute* r = route();
    // An empty path makes the route ask the user for a file; it returns false when that dialog is
    // cancelled.
    return r && r->LoadProject(QString());
}

bool OrveMainWindow::_slotLoadRencentProject()
{
    // sender() is set only while a signal is being delivered to this slot. Called directly, the
    // method finds no action and returns false.
    auto* action = qobject_cast<QAction*>(sender());
    OrveMessageRoute* r = route();
    if (!action || !r)
        return false;
    // Loading rebuilds the recent menu and so deletes this action: the path is taken first.
    const QString path = action->text();
    return r->LoadProject(path);
}

bool OrveMainWindow::_slotUnloadProject()
{
    OrveMessageRoute* r = route();
    // The route asks about unsaved changes first, so false can mean that the user cancelled or
    // that the save failed, with the project still open.
    return r && r->UnloadProject();
}

bool OrveMainWindow::_slotSaveProject()
{
    OrveMessageRoute* r = route();
    return r && r->SaveProject();
}

bool OrveMainWindow::_slotSaveProjectAs()
{
    OrveMessageRoute* r = route();
    return r && r->SaveProjectAs();
}

void OrveMainWindow::actionTriggered(QAction* action)
{
    qDebug("action '%s' triggered", action ? qPrintable(action->text()) : "");
}

bool OrveMainWindow::SaveLayout(const QString& fileName)
{
    // The earlier layout gives way only to a whole one.
    OvWholeFile file(fileName);
    if (!file.Open()) {
        OvUiPrompts::Warning(this, tr("Error"), tr("Failed to open %1\n%2").arg(fileName, file.Why()));
        return false;
    }
    const QByteArray geometry = saveGeometry();
    // The version 0 must equal the one LoadLayout passes to restoreState, which refuses a state
    // saved under another version. Qt identifies docks and tool bars in the state by their object
    // names.
    const QByteArray state = saveState(0);
    // A longer geometry would not fit its one-byte count and could not be read back.
    if (geometry.size() > kMaxGeometryBytes) {
        file.Cancel();
        OvUiPrompts::Warning(this, tr("Error"),
                             tr("Error writing to %1\n%2").arg(fileName, tr("The window geometry is too long.")));
        return false;
    }
    // Only the geometry has a count; the state runs to the end of the file. With a geometry of 66
    // bytes, the first byte is 66, the geometry fills offsets 1 to 66 and the state starts at
    // offset 67.
    const QByteArray bytes = char(quint8(geometry.size())) + geometry + state;
    // Commit runs only after WriteAll has succeeded.
    if (!file.WriteAll(bytes) || !file.Commit()) {
        OvUiPrompts::Warning(this, tr("Error"), tr("Error writing to %1\n%2").arg(fileName, file.Why()));
        return false;
    }
    return true;
}

// Each step runs only if the one before it succeeded, and the window is not touched until a full
// geometry and a non-empty state have been read.
bool OrveMainWindow::LoadLayout(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        OvUiPrompts::Warning(this, tr("Error"), tr("Failed to open %1\n%2").arg(fileName, file.errorString()));
        return false;
    }
    char size = 0;
    bool ok = file.getChar(&size);
    QByteArray geometry;
    QByteArray state;
    if (ok) {
        // The byte goes through quint8 because char may be signed: a count of 200 could otherwise
        // come back as -56.
        const int count = quint8(size);
        geometry = file.read(count);
        // A file cut off inside the geometry gives fewer bytes than the count and is refused here.
        ok = geometry.size() == count;
    }
    if (ok) {
        state = file.readAll();
        ok = !state.isEmpty();
    }
    ok = ok && restoreGeometry(geometry);
    ok = ok && restoreState(state, 0);
    if (!ok) {
        OvUiPrompts::Warning(this, tr("Error"), tr("Error reading %1").arg(fileName));
        return false;
    }
    showNormal();
    // The window ends up maximized, whatever window state the file recorded.
    showMaximized();
    return true;
}

void OrveMainWindow::_slotSaveLayout()
{
    const QString fileName = OvUiPrompts::GetSaveFileName(this, tr("Save layout"), QString(), QString());
    if (!fileName.isEmpty())
        SaveLayout(fileName);
}

void OrveMainWindow::_slotLoadLayout()
{
    const QString fileName = OvUiPrompts::GetOpenFileName(this, tr("Load layout"), QString(), QString());
    if (!fileName.isEmpty())
        LoadLayout(fileName);
}

void OrveMainWindow::_slotSwitchLayoutDirection()
{
    // The direction is set for the whole application, not just this window, so other windows that
    // follow the application's direction turn as well.
    QApplication::setLayoutDirection(layoutDirection() == Qt::LeftToRight ? Qt::RightToLeft : Qt::LeftToRight);
}

void OrveMainWindow::setCorner(int id)
{
    // The corner menus' entries in order: two dock areas for each corner.
    static const struct
    {
        Qt::Corner corner;
        Qt::DockWidgetArea area;
    } kCorners[] = {
        {Qt::TopLeftCorner, Qt::TopDockWidgetArea},
        {Qt::TopLeftCorner, Qt::LeftDockWidgetArea},
        {Qt::TopRightCorner, Qt::TopDockWidgetArea},
        {Qt::TopRightCorner, Qt::RightDockWidgetArea},
        {Qt::BottomLeftCorner, Qt::BottomDockWidgetArea},
        {Qt::BottomLeftCorner, Qt::LeftDockWidgetArea},
        {Qt::BottomRightCorner, Qt::BottomDockWidgetArea},
        {Qt::BottomRightCorner, Qt::RightDockWidgetArea},
    };
    // Ids outside 0 to 7 are ignored. The call is qualified because this method hides the base
    // class's setCorner with two parameters.
    if (id >= 0 && id < int(std::size(kCorners)))
        QMainWindow::setCorner(kCorners[id].corner, kCorners[id].area);
}

void OrveMainWindow::setDockOptions()
{
    // The set is rebuilt from nothing at each toggle, so an option without an entry in the Dock
    // Options menu is switched off. With only "Animated docks" and "Vertical tabs" ticked, the
    // result is exactly those two flags.
    QMainWindow::DockOptions options;
    for (QAction* action : m_dockOptionActions) {
        if (action->isChecked())
            options |= QMainWindow::DockOption(action->data().toInt());
    }
    QMainWindow::setDockOptions(options);
}

void OrveMainWindow::setActiveSubWindow(QWidget* window)
{
    // A widget that is not a QMdiSubWindow is handed on as null by the cast.
    if (window && m_pMdiArea)
        m_pMdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window));
}

void OrveMainWindow::_showHelp()
{
}

void OrveMainWindow::_showAbout()
{
    OvDlgAbout about(this);
    OvUiPrompts::ExecDialog(&about);
}

// File > Exit arrives here too, through QWidget::close. If the user cancels or the save fails,
// UnloadProject returns false and the application goes on running. Otherwise exit ends the event
// loop, and aboutToQuit then lets OrveApplication wait for the remaining tasks.
void OrveMainWindow::closeEvent(QCloseEvent* event)
{
    // The window never closes by itself: unloading the project ends the event loop instead.
    event->ignore();
    OrveMessageRoute* r = route();
    if (r && r->UnloadProject())
        QCoreApplication::exit(0);
}
