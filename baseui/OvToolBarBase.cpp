/*
 * Builds the tool bar's option menu and carries out its choices on the bar and on the QMainWindow
 * that is its parent. The slots for the single areas pass their area on to allow() or place(),
 * which change the bar first and then tell areaMenu. updateMenu() reads the bar's real state each
 * time the menu is about to open.
 */
#include "OvToolBarBase.h"

#include <QMainWindow>
#include <QRandomGenerator>

OvToolBarBase::OvToolBarBase(const QString& title, QWidget* parent)
    : QToolBar(parent)
{
    setWindowTitle(title);
    // QMainWindow::saveState() and restoreState() recognise tool bars by object name, so titles
    // should differ within one window.
    setObjectName(title);
    setIconSize(QSize(32, 32));

    movableAction = OvCheckableAction(tr("Movable"), this);
    connect(movableAction, &QAction::triggered, this, &OvToolBarBase::changeMovable);

    // Both lists run left, right, top, bottom. They are matched by position, so a swapped pair
    // would tie an action to the wrong area.
    areaMenu.create(this,
                    {&OvToolBarBase::allowLeft, &OvToolBarBase::allowRight, &OvToolBarBase::allowTop,
                     &OvToolBarBase::allowBottom},
                    {&OvToolBarBase::placeLeft, &OvToolBarBase::placeRight, &OvToolBarBase::placeTop,
                     &OvToolBarBase::placeBottom});

    toolBarBreakAction = new QAction(tr("Insert break"), this);
    connect(toolBarBreakAction, &QAction::triggered, this, &OvToolBarBase::insertToolBarBreak);

    areaMenu.followMovable(movableAction);

    menu = new QMenu(title, this);
    menu->addAction(toggleViewAction());
    menu->addSeparator();
    menu->addAction(movableAction);
    menu->addSeparator();
    areaMenu.addTo(menu);
    menu->addSeparator();
    menu->addAction(toolBarBreakAction);
    connect(menu, &QMenu::aboutToShow, this, &OvToolBarBase::updateMenu);
}

bool OvToolBarBase::HandleHelper()
{
    return false;
}

QMainWindow* OvToolBarBase::mainWindow() const
{
    // Null without a parent or with one that is not a main window; callers check for it.
    return qobject_cast<QMainWindow*>(parentWidget());
}

// Puts the actions back in the order in which they became children of the bar. It relies on them
// being its children, as only those are added again after clear().
void OvToolBarBase::order()
{
    const QList<QAction*> current = actions();
    QList<QAction*> ordered;
    for (QObject* child : children()) {
        auto* action = qobject_cast<QAction*>(child);
        // The children also include actions that are not on the bar, such as movableAction, which
        // belongs to the menu.
        if (action && current.contains(action) && !ordered.contains(action))
            ordered.append(action);
    }
    clear();
    addActions(ordered);
}

void OvToolBarBase::randomize()
{
    QList<QAction*> left = actions();
    QList<QAction*> shuffled;
    // Each round moves one randomly chosen action out of what is left, so each appears exactly
    // once in the new order.
    while (!left.isEmpty())
        shuffled.append(left.takeAt(QRandomGenerator::global()->bounded(left.size())));
    clear();
    addActions(shuffled);
}

void OvToolBarBase::changeMovable(bool movable)
{
    setMovable(movable);
}

void OvToolBarBase::allow(Qt::ToolBarArea area, bool a)
{
    Qt::ToolBarAreas areas = allowedAreas();
    // Changes the bit of this one area and keeps the others: left and top without top leaves left.
    areas = a ? areas | area : areas & ~area;
    setAllowedAreas(areas);
    areaMenu.allowedChanged(areas);
}

void OvToolBarBase::place(Qt::ToolBarArea area, bool p)
{
    // An action that becomes unchecked moves nothing; only the newly checked one places the bar.
    if (!p)
        return;
    QMainWindow* window = mainWindow();
    if (!window)
        return;
    // For a bar the window already holds, addToolBar() moves it to the new area.
    window->addToolBar(area, this);
    areaMenu.placedIn(area);
}

void OvToolBarBase::allowLeft(bool a)
{
    allow(Qt::LeftToolBarArea, a);
}

void OvToolBarBase::allowRight(bool a)
{
    allow(Qt::RightToolBarArea, a);
}

void OvToolBarBase::allowTop(bool a)
{
    allow(Qt::TopToolBarArea, a);
}

void OvToolBarBase::allowBottom(bool a)
{
    allow(Qt::BottomToolBarArea, a);
}

void OvToolBarBase::placeLeft(bool p)
{
    place(Qt::LeftToolBarArea, p);
}

void OvToolBarBase::placeRight(bool p)
{
    place(Qt::RightToolBarArea, p);
}

void OvToolBarBase::placeTop(bool p)
{
    place(Qt::TopToolBarArea, p);
}

void OvToolBarBase::placeBottom(bool p)
{
    place(Qt::BottomToolBarArea, p);
}

// The bar can be dragged or fixed without the menu's actions, so their check marks are set afresh
// here.
void OvToolBarBase::updateMenu()
{
    QMainWindow* window = mainWindow();
    const Qt::ToolBarArea area = window ? window->toolBarArea(this) : Qt::NoToolBarArea;
    const Qt::ToolBarAreas areas = allowedAreas();

    movableAction->setChecked(isMovable());

    areaMenu.update(area, areas, false);
}

void OvToolBarBase::insertToolBarBreak()
{
    if (QMainWindow* window = mainWindow())
        window->insertToolBarBreak(this);
}
