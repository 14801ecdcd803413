#include "OvProjectActions.h"

#include "OvImageResource.h"
#include "OvMainWindow.h"
#include "OvMdiArea.h"
#include "OvMdiWinsManager.h"
#include "OvObject.h"
#include "OvToolBarBase.h"
#include "OvWindowBase.h"

#include <QAction>
#include <QMenu>

namespace {

struct NewWindowEntry
{
    const char* text;
    const char* icon;
    bool (OvProjectActions::*slot)();
};

const NewWindowEntry kNewWindowEntries[] = {
    {QT_TRANSLATE_NOOP("OvProjectActions", "New 3&D Window"), "orve_new3dwindow", &OvProjectActions::slotNewX3dWindow},
    {QT_TRANSLATE_NOOP("OvProjectActions", "New &Section Window"), "orve_newsectionwindow", &OvProjectActions::slotNewSection},
    {QT_TRANSLATE_NOOP("OvProjectActions", "New &Face Window"), "orve_newfacewindow", &OvProjectActions::slotNewFace},
    {QT_TRANSLATE_NOOP("OvProjectActions", "New &Plot Window"), "orve_newplotwindow", &OvProjectActions::slotNewPlotWindow},
};

struct AreaEntry
{
    const char* text;
    void (QMdiArea::*slot)();
    bool separatorBefore;
};

const AreaEntry kAreaEntries[] = {
    {QT_TRANSLATE_NOOP("OvProjectActions", "&Tile Windows"), &QMdiArea::tileSubWindows, true},
    {QT_TRANSLATE_NOOP("OvProjectActions", "&Cascade Windows"), &QMdiArea::cascadeSubWindows, false},
    {QT_TRANSLATE_NOOP("OvProjectActions", "Active &Next Windows"), &QMdiArea::activateNextSubWindow, true},
    {QT_TRANSLATE_NOOP("OvProjectActions", "&Active P&revious Windows"), &QMdiArea::activatePreviousSubWindow, false},
    {QT_TRANSLATE_NOOP("OvProjectActions", "C&lose Active Windows"), &QMdiArea::closeActiveSubWindow, false},
    {QT_TRANSLATE_NOOP("OvProjectActions", "Cl&ose All Windows"), &QMdiArea::closeAllSubWindows, false},
};

} // namespace

OvProjectActions::OvProjectActions() = default;

OvProjectActions::~OvProjectActions()
{
    clearMenuActions();
    delete m_pToolBar.data();
}

void OvProjectActions::SetupActions(bool on)
{
    _setupWindowToolBar(on);
    _setupWindowMenu(on);
}

void OvProjectActions::_setupWindowToolBar(bool on)
{
    delete m_pToolBar.data();
    m_pToolBar = nullptr;
    OvMainWindow* main = GetMainWindow();
    if (!on || !main)
        return;
    m_pToolBar = new OvToolBarBase(tr("Window Toolbar"), main);
    main->addToolBar(Qt::TopToolBarArea, m_pToolBar);
    for (const NewWindowEntry& entry : kNewWindowEntries) {
        QAction* action = m_pToolBar->addAction(GetPngIcon(QString::fromLatin1(entry.icon)), tr(entry.text));
        connect(action, &QAction::triggered, this, entry.slot);
    }
    OvMdiArea* area = main->GetMdiArea();
    for (const AreaEntry& entry : kAreaEntries) {
        if (entry.separatorBefore)
            m_pToolBar->addSeparator()->setVisible(false);
        QAction* action = m_pToolBar->addAction(tr(entry.text));
        action->setVisible(false);
        if (area)
            connect(action, &QAction::triggered, area, entry.slot);
    }
}

void OvProjectActions::clearMenuActions()
{
    for (const QPointer<QAction>& action : m_menuActions)
        delete action.data();
    m_menuActions.clear();
}

void OvProjectActions::_setupWindowMenu(bool on)
{
    clearMenuActions();
    OvMainWindow* main = GetMainWindow();
    if (!on || !main)
        return;
    if (m_pToolBar && main->GetViewMenu())
        main->GetViewMenu()->addMenu(m_pToolBar->menu);
    QMenu* menu = main->GetWindowMenu();
    if (!menu)
        return;
    const auto keep = [this](QAction* action) { m_menuActions.append(action); };
    for (const NewWindowEntry& entry : kNewWindowEntries) {
        QAction* action = menu->addAction(GetPngIcon(QString::fromLatin1(entry.icon)), tr(entry.text));
        connect(action, &QAction::triggered, this, entry.slot);
        keep(action);
    }
    OvMdiArea* area = main->GetMdiArea();
    for (const AreaEntry& entry : kAreaEntries) {
        if (entry.separatorBefore)
            keep(menu->addSeparator());
        QAction* action = menu->addAction(tr(entry.text));
        if (area)
            connect(action, &QAction::triggered, area, entry.slot);
        keep(action);
    }
}

QList<QAction*> OvProjectActions::GetWindowMenuActions() const
{
    QList<QAction*> actions;
    for (const QPointer<QAction>& action : m_menuActions) {
        if (action)
            actions.append(action.data());
    }
    return actions;
}

bool OvProjectActions::newWindow(qint64 type)
{
    OvMdiWinsManager* manager = GetMdiWindowsManager();
    if (!manager)
        return false;
    return manager->SlotNewWindow(type, OvObject::CreateUniqueID()) != nullptr;
}

bool OvProjectActions::slotNewX3dWindow()
{
    return newWindow(OvWindowBase::e3DWindow);
}

bool OvProjectActions::slotNewSection()
{
    return newWindow(OvWindowBase::eSectionWindow);
}

bool OvProjectActions::slotNewFace()
{
    return newWindow(OvWindowBase::eFaceWindow);
}

bool OvProjectActions::slotNewPlotWindow()
{
    return newWindow(OvWindowBase::ePlotWindow);
}
