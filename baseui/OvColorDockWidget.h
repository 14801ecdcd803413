#pragma once

#include "OvAreaActions.h"

#include <QDockWidget>

class QMainWindow;

// A dock panel whose context menu changes its features, its allowed and current
// areas, splits or tabs it into another panel and marks it modified.
class OvColorDockWidget : public QDockWidget
{
    Q_OBJECT

public:
    explicit OvColorDockWidget(const QString& title, QWidget* parent = nullptr,
                               Qt::WindowFlags flags = Qt::WindowFlags());

public slots:
    virtual bool HandleHelper();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private slots:
    void changeClosable(bool on);
    void changeMovable(bool on);
    void changeFloatable(bool on);
    void changeFloating(bool on);
    void changeVerticalTitleBar(bool on);
    void updateContextMenu();
    void allowLeft(bool a);
    void allowRight(bool a);
    void allowTop(bool a);
    void allowBottom(bool a);
    void placeLeft(bool p);
    void placeRight(bool p);
    void placeTop(bool p);
    void placeBottom(bool p);
    void splitInto(QAction* action);
    void tabInto(QAction* action);

private:
    void allow(Qt::DockWidgetArea area, bool a);
    void place(Qt::DockWidgetArea area, bool p);
    QMainWindow* mainWindow() const;
    OvColorDockWidget* findDock(const QString& name) const;
    void setFeature(QDockWidget::DockWidgetFeature feature, bool on);

    QAction* closableAction;
    QAction* movableAction;
    QAction* floatableAction;
    QAction* floatingAction;
    QAction* verticalTitleBarAction;

    OvAreaActions<Qt::DockWidgetArea> areaMenu;

    QMenu* tabMenu;
    QMenu* splitHMenu;
    QMenu* splitVMenu;

    QAction* windowModifiedAction;

public:
    // The dock's option menu, also offered by the main window's menus.
    QMenu* menu;
};
