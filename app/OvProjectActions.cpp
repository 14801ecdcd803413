/*
 * Builds the window commands of the main window, once as a tool bar and once as entries of the
 * Window menu. Both are filled from the same two tables, one for opening windows and one for
 * arranging them. Each setup first removes what the previous one made, so it can be repeated or
 * used to switch the commands off. Guarded pointers cover the case that Qt has already deleted a
 * tool bar or action with its parent.
 */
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

#include <iterator>

namespace {

struct NewWindowEntry
{
    // Stored untranslated; the text is translated when the action is made, under the same context
    // name as in the table.
    const char* text;
    const char* icon;
    bool (OvProjectActions::*slot)();
};

// The order here is the order on screen, and the tool bar shows as many leading actions as this
// table has rows.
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
    // Puts a separator action in front of this entry, which makes the list of actions longer than
    // the two tables together.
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
    // Menu actions belong to the menu, which can outlive this object, so they are deleted one by
    // one. The tool bar takes its own actions with it.
    clearMenuActions();
    delete m_pToolBar.data();
}

void OvProjectActions::SetupActions(bool on)
{
    // The tool bar has to come first, because the menu step adds the tool bar's own menu to the
    // View menu.
    _setupWindowToolBar(on);
    _setupWindowMenu(on);
}

// Makes a fresh set of actions owned by target and returns them in display order, separators
// included: 4 window entries, 6 arranging entries and 2 separators, 12 in all.
QList<QAction*> OvProjectActions::addWindowEntries(QWidget* target, OvMdiArea* area)
{
    QList<QAction*> added;
    for (const NewWindowEntry& entry : kNewWindowEntries) {
        auto* action = new QAction(GetPngIcon(QString::fromLatin1(entry.icon)), tr(entry.text), target);
        connect(action, &QAction::triggered, this, entry.slot);
        added.append(action);
    }
    for (const AreaEntry& entry : kAreaEntries) {
        if (entry.separatorBefore) {
            auto* separator = new QAction(target);
            separator->setSeparator(true);
            added.append(separator);
        }
        auto* action = new QAction(tr(entry.text), target);
        // Without an area the entry still appears but does nothing when triggered.
        if (area)
            connect(action, &QAction::triggered, area, entry.slot);
        added.append(action);
    }
    target->addActions(added);
    return added;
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
    // The tool bar shows only the new-window buttons; the arranging entries live in the Window menu.
    const QList<QAction*> added = addWindowEntries(m_pToolBar, main->GetMdiArea());
    // Starts right after the new-window actions: of the 12 added, indexes 0 to 3 stay visible and
    // 4 to 11 are hidden, separators among them.
    for (int i = int(std::size(kNewWindowEntries)); i < added.size(); ++i)
        added[i]->setVisible(false);
}

void OvProjectActions::clearMenuActions()
{
    for (const QPointer<QAction>& action : m_menuActions)
        delete action.data();
    // The list is emptied too, so a later setup does not append behind dead entries.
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
    for (QAction* action : addWindowEntries(menu, main->GetMdiArea()))
        m_menuActions.append(action);
}

// Leaves out actions deleted elsewhere in the meantime, so the result holds no null, but it does
// include the separators.
QList<QAction*> OvProjectActions::GetWindowMenuActions() const
{
    QList<QAction*> actions;
    for (const QPointer<QAction>& action : m_menuActions) {
        if (action)
            actions.append(action.data());
    }
    return actions;
}

// This slot and the three below differ only in the window type they pass on. The result is for
// direct callers, as a triggered action ignores it.
bool OvProjectActions::slotNewX3dWindow()
{
    return NewMdiWindow(OvWindowBase::e3DWindow);
}

bool OvProjectActions::slotNewSection()
{
    return NewMdiWindow(OvWindowBase::eSectionWindow);
}

bool OvProjectActions::slotNewFace()
{
    return NewMdiWindow(OvWindowBase::eFaceWindow);
}

bool OvProjectActions::slotNewPlotWindow()
{
    return NewMdiWindow(OvWindowBase::ePlotWindow);
}
