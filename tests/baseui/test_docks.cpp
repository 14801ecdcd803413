/*
 * Drives dock widgets, a custom dock title bar and tool bars through Qt Test, mostly by triggering
 * entries of their own menus and then reading back the state Qt reports. A small fixture builds a
 * main window with three docks, and helper functions look up menu entries by their visible text,
 * so the wording of the menus is part of what is checked. The menus are not popped up: a test
 * emits aboutToShow by hand where it needs check marks, enabled states or dock lists brought up to
 * date, and triggers actions after that. The title bar tests send mouse presses directly to the
 * widget instead.
 */
#include "OvColorDockWidget.h"
#include "OvDockWidgetBase.h"
#include "OvToolBarBase.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QtTest>

namespace
{

// Searches one menu level only and returns the first match in menu order, or null. The menu itself
// must not be null.
QAction* findAction(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
        // A submenu entry can also be found by the title of the menu it opens.
        if (action->menu() && action->menu()->title() == text)
            return action;
    }
    return nullptr;
}

// Null means either that no entry matched or that the matching entry opens no submenu; callers
// that pass the result straight on rely on the submenu being there.
QMenu* subMenu(QMenu* menu, const QString& title)
{
    QAction* action = findAction(menu, title);
    return action ? action->menu() : nullptr;
}

// Separators become "|", so one list comparison covers grouping as well as wording and order.
QStringList actionTexts(const QList<QAction*>& actions)
{
    QStringList texts;
    for (QAction* action : actions)
        texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return texts;
}

// Main window with one dock in each of the left, right and bottom areas. The docks are children of
// main and are destroyed with it, so tests must not delete them.
struct Window
{
    QMainWindow main;
    OvColorDockWidget* left;
    OvColorDockWidget* right;
    OvColorDockWidget* bottom;

    Window()
    {
        main.setCentralWidget(new QLabel(QStringLiteral("centre")));
        left = new OvColorDockWidget(QStringLiteral("Data"), &main);
        right = new OvColorDockWidget(QStringLiteral("Tasks"), &main);
        bottom = new OvColorDockWidget(QStringLiteral("Events Log"), &main);
        // The label text comes from objectName(), which the dock already carries after
        // construction.
        for (OvColorDockWidget* dock : {left, right, bottom})
            dock->setWidget(new QLabel(dock->objectName()));
        main.addDockWidget(Qt::LeftDockWidgetArea, left);
        main.addDockWidget(Qt::RightDockWidgetArea, right);
        main.addDockWidget(Qt::BottomDockWidgetArea, bottom);
        main.resize(800, 600);
        main.show();
    }
};

// A failing QVERIFY2 returns from this helper only. The test is marked as failed, but the calling
// function carries on with its next line.
void trigger(QMenu* menu, const QString& text)
{
    QAction* action = findAction(menu, text);
    QVERIFY2(action, qPrintable(text));
    action->trigger();
}

} // namespace

// Qt Test runs each private slot as a test case, and each builds its own widgets, so no state
// passes from one to the next.
class TestDocks : public QObject
{
    Q_OBJECT

private slots:
    void dockTitleAndMenu();
    void movableEnablesAreaActions();
    void floatingDisablesFloatable();
    void placeOutsideAllowedAreas();
    void removeCurrentAreaFromAllowed();
    void modifiedMarksTitle();
    void submenusListAllDocks();
    void tabAndSplitInto();
    void featureToggles();

    // Paired by name: the _data slot fills the table, and titleBarHitAreas then runs once per row.
    void titleBarHitAreas_data();
    void titleBarHitAreas();
    void titleBarSizeHint();

    void toolBarMenu();
    void toolBarPlacement();
    void toolBarOrder();
};

void TestDocks::dockTitleAndMenu()
{
    Window w;
    QCOMPARE(w.left->objectName(), QStringLiteral("Data"));
    // "[*]" is Qt's placeholder for the modified marker; without it in the title,
    // setWindowModified() would have nowhere to show the change.
    QCOMPARE(w.left->windowTitle(), QStringLiteral("Data [*]"));
    QCOMPARE(w.left->menu->title(), QStringLiteral("Data"));
    QVERIFY(!w.left->HandleHelper());
    // The first text is read from toggleViewAction() because that action belongs to QDockWidget;
    // the remaining texts are fixed here in their exact order.
    QCOMPARE(actionTexts(w.left->menu->actions()),
             (QStringList{w.left->toggleViewAction()->text(), "Raise", "|", "Closable", "Movable", "Floatable",
                          "Floating", "Vertical title bar", "|", "Allow on Left", "Allow on Right", "Allow on Top",
                          "Allow on Bottom", "|", "Place on Left", "Place on Right", "Place on Top",
                          "Place on Bottom", "|", "Split horizontally into", "Split vertically into", "Tab into",
                          "|", "Modified"}));
}

// Switching Movable off must also disable Floatable and the area entries, and switching it on must
// bring them back. aboutToShow is not emitted in between, so the trigger itself has to update the
// enabled states.
void TestDocks::movableEnablesAreaActions()
{
    Window w;
    QMenu* menu = w.left->menu;
    emit menu->aboutToShow();
    QVERIFY(findAction(menu, "Movable")->isChecked());

    trigger(menu, "Movable");
    QVERIFY(!(w.left->features() & QDockWidget::DockWidgetMovable));
    QVERIFY(!findAction(menu, "Floatable")->isEnabled());
    for (const char* text : {"Allow on Left", "Allow on Top", "Place on Right", "Place on Bottom"})
        QVERIFY2(!findAction(menu, text)->isEnabled(), text);

    trigger(menu, "Movable");
    QVERIFY(w.left->features() & QDockWidget::DockWidgetMovable);
    QVERIFY(findAction(menu, "Floatable")->isEnabled());
    for (const char* text : {"Allow on Right", "Place on Right"})
        QVERIFY2(findAction(menu, text)->isEnabled(), text);
}

void TestDocks::floatingDisablesFloatable()
{
    Window w;
    QMenu* menu = w.right->menu;
    emit menu->aboutToShow();
    trigger(menu, "Floating");
    QVERIFY(w.right->isFloating());
    // Checked before the next aboutToShow, so floating the dock has to disable this entry at once.
    QVERIFY(!findAction(menu, "Floatable")->isEnabled());
    emit menu->aboutToShow();
    QVERIFY(findAction(menu, "Floating")->isChecked());

    trigger(menu, "Floating");
    QVERIFY(!w.right->isFloating());
    QVERIFY(findAction(menu, "Floatable")->isEnabled());
}

// Placing a dock moves it even to an area outside its allowed set, and does not add that area to
// the set. With left and right allowed, the dock ends up on top while "Allow on Top" stays
// unchecked.
void TestDocks::placeOutsideAllowedAreas()
{
    Window w;
    w.left->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    QMenu* menu = w.left->menu;
    emit menu->aboutToShow();
    trigger(menu, "Place on Top");
    QCOMPARE(w.main.dockWidgetArea(w.left), Qt::TopDockWidgetArea);
    // The entry for the area the dock now occupies is disabled, while the other three can still be
    // changed.
    QVERIFY(!findAction(menu, "Allow on Top")->isEnabled());
    for (const char* text : {"Allow on Left", "Allow on Right", "Allow on Bottom"})
        QVERIFY2(findAction(menu, text)->isEnabled(), text);

    emit menu->aboutToShow();
    QVERIFY(findAction(menu, "Place on Top")->isChecked());
    QVERIFY(!findAction(menu, "Place on Left")->isChecked());
    QVERIFY(!findAction(menu, "Allow on Top")->isChecked());
    QVERIFY(!findAction(menu, "Place on Top")->isEnabled());
}

// Disallowing the area a dock sits in does not move it. The dock stays on the left, and only the
// way back there, "Place on Left", is disabled.
void TestDocks::removeCurrentAreaFromAllowed()
{
    Window w;
    QMenu* menu = w.left->menu;
    emit menu->aboutToShow();
    QVERIFY(findAction(menu, "Allow on Left")->isChecked());
    trigger(menu, "Allow on Left");
    QVERIFY(!(w.left->allowedAreas() & Qt::LeftDockWidgetArea));
    QCOMPARE(w.main.dockWidgetArea(w.left), Qt::LeftDockWidgetArea);
    QVERIFY(!findAction(menu, "Place on Left")->isEnabled());
    QVERIFY(findAction(menu, "Place on Right")->isEnabled());
}

void TestDocks::modifiedMarksTitle()
{
    Window w;
    QMenu* menu = w.bottom->menu;
    QVERIFY(!findAction(menu, "Modified")->isChecked());
    trigger(menu, "Modified");
    QVERIFY(w.bottom->isWindowModified());
    trigger(menu, "Modified");
    QVERIFY(!w.bottom->isWindowModified());
}

void TestDocks::submenusListAllDocks()
{
    Window w;
    emit w.left->menu->aboutToShow();
    // The dock that owns the menu is listed too, and the names follow the order in which the
    // fixture creates the docks.
    const QStringList names{"Data", "Tasks", "Events Log"};
    for (const char* title : {"Tab into", "Split horizontally into", "Split vertically into"}) {
        QMenu* sub = subMenu(w.left->menu, title);
        QVERIFY2(sub, title);
        QCOMPARE(actionTexts(sub->actions()), names);
    }
    // Refilled, not appended to, on every showing.
    emit w.left->menu->aboutToShow();
    // Three entries after two showings; appending would have given six.
    QCOMPARE(subMenu(w.left->menu, "Tab into")->actions().size(), 3);
}

void TestDocks::tabAndSplitInto()
{
    Window w;
    emit w.bottom->menu->aboutToShow();
    trigger(subMenu(w.bottom->menu, "Tab into"), "Data");
    // tabifiedDockWidgets() returns the other docks sharing the tab group, so finding the bottom
    // dock here proves that it left its own area.
    QVERIFY(w.main.tabifiedDockWidgets(w.left).contains(w.bottom));

    // The dock's own entry leaves everything as it was.
    emit w.right->menu->aboutToShow();
    trigger(subMenu(w.right->menu, "Tab into"), "Tasks");
    trigger(subMenu(w.right->menu, "Split vertically into"), "Tasks");
    QCOMPARE(w.main.dockWidgetArea(w.right), Qt::RightDockWidgetArea);
    QVERIFY(w.main.tabifiedDockWidgets(w.right).isEmpty());

    // Splitting with a dock in another area moves this one there: Tasks goes from right to left
    // and sits beside Data, not in a tab with it.
    trigger(subMenu(w.right->menu, "Split horizontally into"), "Data");
    QCOMPARE(w.main.dockWidgetArea(w.right), Qt::LeftDockWidgetArea);
    QVERIFY(!w.main.tabifiedDockWidgets(w.left).contains(w.right));
}

void TestDocks::featureToggles()
{
    Window w;
    QMenu* menu = w.left->menu;
    emit menu->aboutToShow();
    // Compared with the live feature flag, so the menu has to mirror the dock's state.
    QCOMPARE(findAction(menu, "Closable")->isChecked(), bool(w.left->features() & QDockWidget::DockWidgetClosable));
    trigger(menu, "Closable");
    QVERIFY(!(w.left->features() & QDockWidget::DockWidgetClosable));
    trigger(menu, "Vertical title bar");
    QVERIFY(w.left->features() & QDockWidget::DockWidgetVerticalTitleBar);
    emit menu->aboutToShow();
    QVERIFY(findAction(menu, "Vertical title bar")->isChecked());
    QVERIFY(!findAction(menu, "Closable")->isChecked());
}

// fromEnd is the distance in pixels from the end of the bar where the buttons start. The rows
// sample one point in each area, 3, 30 and 50, plus 80 beyond them, and do not pin the exact
// borders between areas.
void TestDocks::titleBarHitAreas_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("fromEnd");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("floating");
    QTest::addColumn<bool>("verticalAfter");
    QTest::newRow("3 px closes") << false << 3 << true << true << false << false;
    QTest::newRow("30 px floats") << false << 30 << true << false << true << false;
    QTest::newRow("50 px turns vertical") << false << 50 << true << false << false << true;
    QTest::newRow("80 px ignored") << false << 80 << false << false << false << false;
    QTest::newRow("vertical 3 px from top closes") << true << 3 << true << true << false << true;
    QTest::newRow("vertical 50 px turns back") << true << 50 << true << false << false << false;
}

void TestDocks::titleBarHitAreas()
{
    QFETCH(bool, vertical);
    QFETCH(int, fromEnd);
    QFETCH(bool, accepted);
    QFETCH(bool, closed);
    QFETCH(bool, floating);
    QFETCH(bool, verticalAfter);

    Window w;
    auto* bar = new OvDockWidgetBase(w.left);
    w.left->setTitleBarWidget(bar);
    if (vertical)
        w.left->setFeatures(w.left->features() | QDockWidget::DockWidgetVerticalTitleBar);
    // The press position is computed from the bar's width, so the window must be exposed and the
    // bar laid out and visible first.
    QVERIFY(QTest::qWaitForWindowExposed(&w.main));
    QTRY_VERIFY(bar->isVisible());
    QVERIFY(!bar->HandleHelper());

    // Horizontal: measured from the right edge; vertical: from the top, the
    // right end of the bar once it is turned.
    const QPoint at = vertical ? QPoint(bar->width() / 2, fromEnd) : QPoint(bar->width() - 1 - fromEnd, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The flag starts as the opposite of the expected result, so the comparison below passes only
    // if handling the press changes it.
    press.setAccepted(!accepted);
    QApplication::sendEvent(bar, &press);

    QCOMPARE(press.isAccepted(), accepted);
    QCOMPARE(w.left->isHidden(), closed);
    QCOMPARE(w.left->isFloating(), floating);
    QCOMPARE(bool(w.left->features() & QDockWidget::DockWidgetVerticalTitleBar), verticalAfter);
}

// The size hint follows the dock's features even though the bar is not installed as its title bar
// here. A horizontal hint of 40 by 16 would have to become 16 by 40.
void TestDocks::titleBarSizeHint()
{
    Window w;
    auto* bar = new OvDockWidgetBase(w.left);
    const QSize horizontal = bar->sizeHint();
    QVERIFY(horizontal.width() > horizontal.height());
    QCOMPARE(bar->minimumSizeHint(), horizontal);
    w.left->setFeatures(w.left->features() | QDockWidget::DockWidgetVerticalTitleBar);
    QCOMPARE(bar->sizeHint(), horizontal.transposed());

    // A bar without a dock must still cope with a press. Qt creates events as accepted, so the
    // press has to be actively ignored for the last check to hold.
    OvDockWidgetBase orphan;
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&orphan, &press);
    QVERIFY(!press.isAccepted());
}

void TestDocks::toolBarMenu()
{
    QMainWindow main;
    auto* bar = new OvToolBarBase(QStringLiteral("&File ToolBar"), &main);
    main.addToolBar(Qt::TopToolBarArea, bar);
    QCOMPARE(bar->windowTitle(), QStringLiteral("&File ToolBar"));
    QCOMPARE(bar->objectName(), QStringLiteral("&File ToolBar"));
    QCOMPARE(bar->iconSize(), QSize(32, 32));
    QCOMPARE(bar->GetRootMenu(), bar->menu);
    QCOMPARE(bar->menu->title(), QStringLiteral("&File ToolBar"));
    QVERIFY(!bar->HandleHelper());
    QCOMPARE(actionTexts(bar->menu->actions()),
             (QStringList{bar->toggleViewAction()->text(), "|", "Movable", "|", "Allow on Left", "Allow on Right",
                          "Allow on Top", "Allow on Bottom", "|", "Place on Left", "Place on Right", "Place on Top",
                          "Place on Bottom", "|", "Insert break"}));

    emit bar->menu->aboutToShow();
    QVERIFY(findAction(bar->menu, "Movable")->isChecked());
    QVERIFY(findAction(bar->menu, "Place on Top")->isChecked());
    // The bar already sits at the top, so permission for that area cannot be withdrawn from the
    // menu.
    QVERIFY(!findAction(bar->menu, "Allow on Top")->isEnabled());

    trigger(bar->menu, "Movable");
    QVERIFY(!bar->isMovable());
    QVERIFY(!findAction(bar->menu, "Place on Left")->isEnabled());
    QVERIFY(!findAction(bar->menu, "Allow on Left")->isEnabled());
    trigger(bar->menu, "Movable");
    QVERIFY(bar->isMovable());
    QVERIFY(findAction(bar->menu, "Place on Left")->isEnabled());
}

void TestDocks::toolBarPlacement()
{
    QMainWindow main;
    auto* first = new OvToolBarBase(QStringLiteral("First"), &main);
    auto* bar = new OvToolBarBase(QStringLiteral("Second"), &main);
    // Both bars start in the same area, so the second one can later be checked for a line break in
    // front of it.
    main.addToolBar(Qt::TopToolBarArea, first);
    main.addToolBar(Qt::TopToolBarArea, bar);
    main.show();

    emit bar->menu->aboutToShow();
    trigger(bar->menu, "Place on Left");
    QCOMPARE(main.toolBarArea(bar), Qt::LeftToolBarArea);
    // The locked entry follows the bar: after the move Left is disabled and Top is available
    // again.
    QVERIFY(!findAction(bar->menu, "Allow on Left")->isEnabled());
    QVERIFY(findAction(bar->menu, "Allow on Top")->isEnabled());

    // Tool bars allow all areas by default, so this trigger withdraws the bottom one, and "Place
    // on Bottom" has to be disabled with it.
    trigger(bar->menu, "Allow on Bottom");
    QVERIFY(!(bar->allowedAreas() & Qt::BottomToolBarArea));
    QVERIFY(!findAction(bar->menu, "Place on Bottom")->isEnabled());

    trigger(bar->menu, "Place on Top");
    QCOMPARE(main.toolBarArea(bar), Qt::TopToolBarArea);
    QVERIFY(!main.toolBarBreak(bar));
    trigger(bar->menu, "Insert break");
    QVERIFY(main.toolBarBreak(bar));
}

void TestDocks::toolBarOrder()
{
    OvToolBarBase bar(QStringLiteral("Tools"));
    QAction* a = bar.addAction(QStringLiteral("a"));
    QAction* b = bar.addAction(QStringLiteral("b"));
    QAction* c = bar.addAction(QStringLiteral("c"));
    QAction* d = bar.addAction(QStringLiteral("d"));
    // Moves b in front of a, giving b, a, c, d, so the current order differs from the creation
    // order that is checked at the end.
    bar.removeAction(b);
    bar.insertAction(a, b);
    QCOMPARE(bar.actions(), (QList<QAction*>{b, a, c, d}));

    // Called by name through the meta-object system; invokeMethod() returns false if no such
    // invokable method exists, so renaming it breaks this test at run time and not at compile
    // time.
    QVERIFY(QMetaObject::invokeMethod(&bar, "randomize"));
    QList<QAction*> shuffled = bar.actions();
    QCOMPARE(shuffled.size(), 4);
    // A shuffle may give any order, including the old one, so both lists are sorted by pointer and
    // compared only for content: nothing lost, nothing duplicated.
    std::sort(shuffled.begin(), shuffled.end());
    QList<QAction*> all{a, b, c, d};
    std::sort(all.begin(), all.end());
    QCOMPARE(shuffled, all);

    // Creation order, without the tool bar's own menu actions.
    QVERIFY(QMetaObject::invokeMethod(&bar, "order"));
    QCOMPARE(bar.actions(), (QList<QAction*>{a, b, c, d}));
}

// Supplies main() with a QApplication, which the widgets need. The moc include below is required
// because a Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestDocks)
#include "test_docks.moc"
