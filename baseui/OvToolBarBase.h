#pragma once

#include "OvAreaActions.h"

#include <QToolBar>

class QMainWindow;

// A tool bar with a menu that makes it movable or fixed, changes its allowed
// and current areas and inserts a break before it. The tool bar does not show
// the menu by itself; the main window offers it.
class OvToolBarBase : public QToolBar
{
    Q_OBJECT

public:
    explicit OvToolBarBase(const QString& title, QWidget* parent = nullptr);

    QMenu* GetRootMenu() const { return menu; }

public slots:
    virtual bool HandleHelper();

private slots:
    void order();
    void randomize();
    void changeMovable(bool movable);
    void allowLeft(bool a);
    void allowRight(bool a);
    void allowTop(bool a);
    void allowBottom(bool a);
    void placeLeft(bool p);
    void placeRight(bool p);
    void placeTop(bool p);
    void placeBottom(bool p);
    void updateMenu();
    void insertToolBarBreak();

private:
    void allow(Qt::ToolBarArea area, bool a);
    void place(Qt::ToolBarArea area, bool p);
    QMainWindow* mainWindow() const;

    QAction* movableAction;

    OvAreaActions<Qt::ToolBarArea> areaMenu;

    QAction* toolBarBreakAction;

public:
    // The tool bar's option menu, titled with its title.
    QMenu* menu;
};
