#include "OvToolBarBase.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QRandomGenerator>

namespace
{

QAction* CheckableAction(const QString& text, QObject* parent)
{
    auto* action = new QAction(text, parent);
    action->setCheckable(true);
    return action;
}

} // namespace

OvToolBarBase::OvToolBarBase(const QString& title, QWidget* parent)
    : QToolBar(parent)
{
    setWindowTitle(title);
    setObjectName(title);
    setIconSize(QSize(32, 32));

    movableAction = CheckableAction(tr("Movable"), this);
    connect(movableAction, &QAction::triggered, this, &OvToolBarBase::changeMovable);

    allowedAreasActions = new QActionGroup(this);
    allowedAreasActions->setExclusive(false);
    allowLeftAction = CheckableAction(tr("Allow on Left"), allowedAreasActions);
    connect(allowLeftAction, &QAction::triggered, this, &OvToolBarBase::allowLeft);
    allowRightAction = CheckableAction(tr("Allow on Right"), allowedAreasActions);
    connect(allowRightAction, &QAction::triggered, this, &OvToolBarBase::allowRight);
    allowTopAction = CheckableAction(tr("Allow on Top"), allowedAreasActions);
    connect(allowTopAction, &QAction::triggered, this, &OvToolBarBase::allowTop);
    allowBottomAction = CheckableAction(tr("Allow on Bottom"), allowedAreasActions);
    connect(allowBottomAction, &QAction::triggered, this, &OvToolBarBase::allowBottom);

    areaActions = new QActionGroup(this);
    areaActions->setExclusive(true);
    leftAction = CheckableAction(tr("Place on Left"), areaActions);
    connect(leftAction, &QAction::triggered, this, &OvToolBarBase::placeLeft);
    rightAction = CheckableAction(tr("Place on Right"), areaActions);
    connect(rightAction, &QAction::triggered, this, &OvToolBarBase::placeRight);
    topAction = CheckableAction(tr("Place on Top"), areaActions);
    connect(topAction, &QAction::triggered, this, &OvToolBarBase::placeTop);
    bottomAction = CheckableAction(tr("Place on Bottom"), areaActions);
    connect(bottomAction, &QAction::triggered, this, &OvToolBarBase::placeBottom);

    toolBarBreakAction = new QAction(tr("Insert break"), this);
    connect(toolBarBreakAction, &QAction::triggered, this, &OvToolBarBase::insertToolBarBreak);

    connect(movableAction, &QAction::triggered, areaActions, &QActionGroup::setEnabled);
    connect(movableAction, &QAction::triggered, allowedAreasActions, &QActionGroup::setEnabled);

    menu = new QMenu(title, this);
    menu->addAction(toggleViewAction());
    menu->addSeparator();
    menu->addAction(movableAction);
    menu->addSeparator();
    menu->addActions(allowedAreasActions->actions());
    menu->addSeparator();
    menu->addActions(areaActions->actions());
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
    return qobject_cast<QMainWindow*>(parentWidget());
}

void OvToolBarBase::order()
{
    const QList<QAction*> current = actions();
    QList<QAction*> ordered;
    for (QObject* child : children()) {
        auto* action = qobject_cast<QAction*>(child);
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
    areas = a ? areas | area : areas & ~area;
    setAllowedAreas(areas);

    if (areaActions->isEnabled()) {
        leftAction->setEnabled(areas & Qt::LeftToolBarArea);
        rightAction->setEnabled(areas & Qt::RightToolBarArea);
        topAction->setEnabled(areas & Qt::TopToolBarArea);
        bottomAction->setEnabled(areas & Qt::BottomToolBarArea);
    }
}

void OvToolBarBase::place(Qt::ToolBarArea area, bool p)
{
    if (!p)
        return;
    QMainWindow* window = mainWindow();
    if (!window)
        return;
    window->addToolBar(area, this);

    if (allowedAreasActions->isEnabled()) {
        allowLeftAction->setEnabled(area != Qt::LeftToolBarArea);
        allowRightAction->setEnabled(area != Qt::RightToolBarArea);
        allowTopAction->setEnabled(area != Qt::TopToolBarArea);
        allowBottomAction->setEnabled(area != Qt::BottomToolBarArea);
    }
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

void OvToolBarBase::updateMenu()
{
    QMainWindow* window = mainWindow();
    const Qt::ToolBarArea area = window ? window->toolBarArea(this) : Qt::NoToolBarArea;
    const Qt::ToolBarAreas areas = allowedAreas();

    movableAction->setChecked(isMovable());

    const struct
    {
        Qt::ToolBarArea area;
        QAction* allow;
        QAction* place;
    } rows[] = {{Qt::LeftToolBarArea, allowLeftAction, leftAction},
                {Qt::RightToolBarArea, allowRightAction, rightAction},
                {Qt::TopToolBarArea, allowTopAction, topAction},
                {Qt::BottomToolBarArea, allowBottomAction, bottomAction}};
    for (const auto& row : rows) {
        row.allow->setChecked(areas & row.area);
        if (allowedAreasActions->isEnabled())
            row.allow->setEnabled(area != row.area);
        row.place->setChecked(area == row.area);
        if (areaActions->isEnabled())
            row.place->setEnabled(areas & row.area);
    }
}

void OvToolBarBase::insertToolBarBreak()
{
    if (QMainWindow* window = mainWindow())
        window->insertToolBarBreak(this);
}
