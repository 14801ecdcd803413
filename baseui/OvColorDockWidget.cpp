/*
 * Builds a dock panel's option menu once, in the constructor, and brings its marks and target
 * lists up to date each time it is about to open. Feature entries go through setFeature, and area
 * entries through allow and place, which report the result back to areaMenu. The split and tab
 * menus list docks by object name, and findDock turns the chosen text back into a dock. Area
 * placement, splitting and tabbing need a QMainWindow as the direct parent and do nothing without
 * one.
 */
#include "OvColorDockWidget.h"

#include <QContextMenuEvent>
#include <QMainWindow>

OvColorDockWidget::OvColorDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : QDockWidget(parent, flags)
{
    // The object name doubles as the key by which the split and tab menus find a dock, so two
    // docks of one window should not share a title.
    setObjectName(title);
    // Qt shows the [*] placeholder as a modified mark while the window is flagged modified, and
    // hides it otherwise.
    setWindowTitle(objectName() + QStringLiteral(" [*]"));

    closableAction = OvCheckableAction(tr("Closable"), this);
    // triggered comes from a user's choice and not from setChecked(), so updateContextMenu can set
    // the marks without changing the dock through these slots.
    connect(closableAction, &QAction::triggered, this, &OvColorDockWidget::changeClosable);
    movableAction = OvCheckableAction(tr("Movable"), this);
    connect(movableAction, &QAction::triggered, this, &OvColorDockWidget::changeMovable);
    floatableAction = OvCheckableAction(tr("Floatable"), this);
    connect(floatableAction, &QAction::triggered, this, &OvColorDockWidget::changeFloatable);
    verticalTitleBarAction = OvCheckableAction(tr("Vertical title bar"), this);
    connect(verticalTitleBarAction, &QAction::triggered, this, &OvColorDockWidget::changeVerticalTitleBar);
    floatingAction = OvCheckableAction(tr("Floating"), this);
    connect(floatingAction, &QAction::triggered, this, &OvColorDockWidget::changeFloating);

    // Both lists name their slots in the same order: left, right, top, bottom.
    areaMenu.create(this,
                    {&OvColorDockWidget::allowLeft, &OvColorDockWidget::allowRight, &OvColorDockWidget::allowTop,
                     &OvColorDockWidget::allowBottom},
                    {&OvColorDockWidget::placeLeft, &OvColorDockWidget::placeRight, &OvColorDockWidget::placeTop,
                     &OvColorDockWidget::placeBottom});

    areaMenu.followMovable(movableAction);
    // triggered carries the new check state, which directly enables or disables the dependent
    // entry: Floatable follows Movable, and Floating follows Floatable.
    connect(movableAction, &QAction::triggered, floatableAction, &QAction::setEnabled);
    connect(floatableAction, &QAction::triggered, floatingAction, &QAction::setEnabled);
    // While the dock floats, Floatable is locked, so that the feature cannot be taken away in that
    // state.
    connect(floatingAction, &QAction::triggered, floatableAction, &QAction::setDisabled);

    tabMenu = new QMenu(this);
    tabMenu->setTitle(tr("Tab into"));
    // One connection to the menu serves all its entries, which are thrown away and made anew at
    // each opening.
    connect(tabMenu, &QMenu::triggered, this, &OvColorDockWidget::tabInto);
    splitHMenu = new QMenu(this);
    splitHMenu->setTitle(tr("Split horizontally into"));
    connect(splitHMenu, &QMenu::triggered, this, &OvColorDockWidget::splitInto);
    splitVMenu = new QMenu(this);
    splitVMenu->setTitle(tr("Split vertically into"));
    connect(splitVMenu, &QMenu::triggered, this, &OvColorDockWidget::splitInto);

    windowModifiedAction = OvCheckableAction(tr("Modified"), this);
    windowModifiedAction->setChecked(false);
    // toggled also reports changes made by code, so setChecked() on this action marks the window
    // too.
    connect(windowModifiedAction, &QAction::toggled, this, &QWidget::setWindowModified);

    menu = new QMenu(title, this);
    menu->addAction(toggleViewAction());
    QAction* raiseAction = menu->addAction(tr("Raise"));
    connect(raiseAction, &QAction::triggered, this, &QWidget::raise);
    menu->addSeparator();
    menu->addAction(closableAction);
    menu->addAction(movableAction);
    menu->addAction(floatableAction);
    menu->addAction(floatingAction);
    menu->addAction(verticalTitleBarAction);
    menu->addSeparator();
    areaMenu.addTo(menu);
    menu->addSeparator();
    menu->addMenu(splitHMenu);
    menu->addMenu(splitVMenu);
    menu->addMenu(tabMenu);
    menu->addSeparator();
    menu->addAction(windowModifiedAction);
    // Hooked to the menu itself and not to contextMenuEvent, so the refresh also happens when the
    // menu is opened from somewhere else.
    connect(menu, &QMenu::aboutToShow, this, &OvColorDockWidget::updateContextMenu);
}

bool OvColorDockWidget::HandleHelper()
{
    return false;
}

void OvColorDockWidget::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    menu->exec(event->globalPos());
}

QMainWindow* OvColorDockWidget::mainWindow() const
{
    // Null when the dock has no parent or one of another kind; callers have to allow for that.
    return qobject_cast<QMainWindow*>(parentWidget());
}

void OvColorDockWidget::setFeature(QDockWidget::DockWidgetFeature feature, bool on)
{
    // Starts from the current set so that the other features survive: turning Closable off in
    // Closable and Movable leaves Movable.
    DockWidgetFeatures f = features();
    if (on)
        f |= feature;
    else
        f &= ~DockWidgetFeatures(feature);
    setFeatures(f);
}

void OvColorDockWidget::changeClosable(bool on)
{
    setFeature(QDockWidget::DockWidgetClosable, on);
}

void OvColorDockWidget::changeMovable(bool on)
{
    setFeature(QDockWidget::DockWidgetMovable, on);
}

void OvColorDockWidget::changeFloatable(bool on)
{
    setFeature(QDockWidget::DockWidgetFloatable, on);
}

void OvColorDockWidget::changeFloating(bool on)
{
    setFloating(on);
}

void OvColorDockWidget::changeVerticalTitleBar(bool on)
{
    setFeature(QDockWidget::DockWidgetVerticalTitleBar, on);
}

void OvColorDockWidget::updateContextMenu()
{
    QMainWindow* window = mainWindow();
    // Without a main window the dock counts as being in no area.
    const Qt::DockWidgetArea area = window ? window->dockWidgetArea(this) : Qt::NoDockWidgetArea;
    const Qt::DockWidgetAreas areas = allowedAreas();

    closableAction->setChecked(features() & QDockWidget::DockWidgetClosable);
    if (windowType() == Qt::Drawer) {
        floatableAction->setEnabled(false);
        floatingAction->setEnabled(false);
        movableAction->setEnabled(false);
        verticalTitleBarAction->setChecked(false);
    } else {
        floatableAction->setChecked(features() & QDockWidget::DockWidgetFloatable);
        // A floating dock is a top-level window, which is what isWindow() tells.
        floatingAction->setChecked(isWindow());
        movableAction->setChecked(features() & QDockWidget::DockWidgetMovable);
        verticalTitleBarAction->setChecked(features() & QDockWidget::DockWidgetVerticalTitleBar);
    }

    areaMenu.update(area, areas, true);

    // Emptied before the check for a main window, so that no names from an earlier opening stay
    // behind. The lists are rebuilt because docks may have come, gone or been renamed.
    tabMenu->clear();
    splitHMenu->clear();
    splitVMenu->clear();
    if (!window)
        return;
    // The search covers nested children as well and finds this dock too.
    for (OvColorDockWidget* dock : window->findChildren<OvColorDockWidget*>()) {
        tabMenu->addAction(dock->objectName());
        splitHMenu->addAction(dock->objectName());
        splitVMenu->addAction(dock->objectName());
    }
}

void OvColorDockWidget::allow(Qt::DockWidgetArea area, bool a)
{
    Qt::DockWidgetAreas areas = allowedAreas();
    // Adds or clears the bit of one area and leaves the others: all four areas less the left one
    // gives right, top and bottom.
    areas = a ? areas | area : areas & ~area;
    setAllowedAreas(areas);
    areaMenu.allowedChanged(areas);
}

void OvColorDockWidget::place(Qt::DockWidgetArea area, bool p)
{
    // Only ticking an area moves the dock; a cleared mark asks for nothing.
    if (!p)
        return;
    QMainWindow* window = mainWindow();
    if (!window)
        return;
    window->addDockWidget(area, this);
    areaMenu.placedIn(area);
}

void OvColorDockWidget::allowLeft(bool a)
{
    allow(Qt::LeftDockWidgetArea, a);
}

void OvColorDockWidget::allowRight(bool a)
{
    allow(Qt::RightDockWidgetArea, a);
}

void OvColorDockWidget::allowTop(bool a)
{
    allow(Qt::TopDockWidgetArea, a);
}

void OvColorDockWidget::allowBottom(bool a)
{
    allow(Qt::BottomDockWidgetArea, a);
}

void OvColorDockWidget::placeLeft(bool p)
{
    place(Qt::LeftDockWidgetArea, p);
}

void OvColorDockWidget::placeRight(bool p)
{
    place(Qt::RightDockWidgetArea, p);
}

void OvColorDockWidget::placeTop(bool p)
{
    place(Qt::TopDockWidgetArea, p);
}

void OvColorDockWidget::placeBottom(bool p)
{
    place(Qt::BottomDockWidgetArea, p);
}

OvColorDockWidget* OvColorDockWidget::findDock(const QString& name) const
{
    QMainWindow* window = mainWindow();
    if (!window)
        return nullptr;
    // With equal names the first dock found wins.
    for (OvColorDockWidget* dock : window->findChildren<OvColorDockWidget*>())
        if (dock->objectName() == name)
            return dock;
    return nullptr;
}

void OvColorDockWidget::splitInto(QAction* action)
{
    OvColorDockWidget* target = action ? findDock(action->text()) : nullptr;
    // A dock cannot be split with itself; its own entry does nothing.
    if (!target || target == this)
        return;
    // Both split menus share this slot. An action made by addAction(text) has its menu as parent,
    // and that tells the direction.
    const Qt::Orientation orientation = action->parent() == splitHMenu ? Qt::Horizontal : Qt::Vertical;
    // The window cannot be null here, since findDock found a target in it. The target keeps the
    // first part, and this dock goes to its right or below it.
    mainWindow()->splitDockWidget(target, this, orientation);
}

void OvColorDockWidget::tabInto(QAction* action)
{
    OvColorDockWidget* target = action ? findDock(action->text()) : nullptr;
    if (!target || target == this)
        return;
    // The target comes first: this dock is the one that moves, onto the target's tab group.
    mainWindow()->tabifyDockWidget(target, this);
}
