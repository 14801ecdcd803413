/*
 * Opens plot windows through the application's own window manager and checks what they show: the
 * scene with its title and viewport, the 3D widget laid over that viewport, printing, editing and
 * the saved file. The small classes at the top replace the factories on the way from route to
 * views manager to window manager, so that a request for window type 4001 ends in a new
 * OvPlotWindow. Main installs that route before the tests run, and cleanup closes the windows
 * after each test. The last test uses a standalone scroll area instead, where the same kind of 3D
 * bridge lives in a layer's widget.
 */
#include "OvUiTestFixture.h"

#include "OvDlgScenePrinter.h"
#include "OvGl3DViewBridge.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvMainWindow.h"
#include "OvPlotGraphicsItemText.h"
#include "OvPlotGraphicsItemViewport.h"
#include "OvPlotGraphicsSceneMgr.h"
#include "OvPlotGraphicsViewer.h"
#include "OvPlotLayerGroupMap.h"
#include "OvPlotLayerViewerBridge.h"
#include "OvPlotLayerWidget.h"
#include "OvPlotLayersManager.h"
#include "OvPlotScrollArea.h"
#include "OvPlotWindow.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsSceneMouseEvent>
#include <QScrollBar>
#include <QtTest>

namespace {

// Just the plot factory builds a window. The other three return null, so a request for one of
// those kinds yields no window in this program.
class OvPlotTestMdi : public OvMdiWinsManager
{
public:
    OvWindowBase* createX3dWindow(qint64, OvMdiArea*) override { return nullptr; }
    OvWindowBase* createSectionWindow(qint64, OvMdiArea*) override { return nullptr; }
    OvWindowBase* createFaceWindow(qint64, OvMdiArea*) override { return nullptr; }
    OvWindowBase* createPlotWindow(qint64 id, OvMdiArea* area) override { return new OvPlotWindow(id, area); }
};

class OvPlotTestViews : public OvTestViewsManager
{
public:
    OvMdiWinsManager* GetMdiWindowsManager() override
    {
        // Built on the first call and kept in the member. Later calls must return the same
        // manager, because the tests open a window through one call and look it up or close it
        // through another.
        if (!m_pMdiWindowsManager)
            m_pMdiWindowsManager = std::make_unique<OvPlotTestMdi>();
        return m_pMdiWindowsManager.get();
    }
};

class OvPlotTestRoute : public OvTestUiRoute
{
public:
    OvViewsManager* GetViewsManager() override
    {
        // Kept for the same reason as the window manager: a second views manager would bring a
        // second, empty set of windows.
        if (!m_pViewsManager)
            m_pViewsManager = std::make_unique<OvPlotTestViews>();
        return m_pViewsManager.get();
    }
};

// Sends a press and a release straight to the scene, past the viewer, so the point is in scene
// coordinates and neither scrolling nor zoom matters. sendEvent returns after the handlers have
// run, so callers can check the result at once.
void scenePress(QGraphicsScene* scene, const QPointF& at, Qt::MouseButton button)
{
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setScenePos(at);
    press.setButton(button);
    press.setButtons(button);
    QApplication::sendEvent(scene, &press);
    // The release leaves buttons() at its default of none, since the one button is up again by
    // then.
    QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
    release.setScenePos(at);
    release.setButton(button);
    QApplication::sendEvent(scene, &release);
}

} // namespace

class TestPlotWindow : public QObject
{
    Q_OBJECT

    OvTestMainWindow* m_main = nullptr;
    // Made once the main window is on screen and reset before that window is deleted. Its
    // debugLogs collect the messages that windowFileRoundTrip searches.
    std::unique_ptr<OvUiTestProject> m_project;

    // Returns null if the manager gives no window or one of another class. Callers check this with
    // QVERIFY themselves, since that macro returns without a value and cannot be used here.
    OvPlotWindow* newWindow(qint64 id)
    {
        auto* window = dynamic_cast<OvPlotWindow*>(GetMdiWindowsManager()->SlotNewWindow(4001, id));
        if (window)
            window->showMaximized();
        return window;
    }
    static OvPlotGraphicsSceneMgr* sceneOf(OvPlotWindow* window) { return window->GetViewer()->GetSceneMgr(); }

private slots:
    void initTestCase()
    {
        m_main = new OvTestMainWindow;
        m_main->resize(1000, 800);
        m_main->show();
        // If this wait fails, Qt Test skips the test functions, which would otherwise measure
        // widgets that are not on screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
        m_project = std::make_unique<OvUiTestProject>();
    }
    void cleanupTestCase()
    {
        // The windows go first, while the project and the main window they were opened in still
        // exist.
        GetMdiWindowsManager()->SlotCloseAllWindow();
        m_project.reset();
        delete m_main;
    }
    // Qt Test calls this after a failed test too, so a test that stops halfway leaves no window
    // open for the next one.
    void cleanup() { GetMdiWindowsManager()->SlotCloseAllWindow(); }

    void titleAndViewport()
    {
        OvPlotWindow* window = newWindow(301);
        QVERIFY(window);
        QCOMPARE(window->GetWindowType(), qint64(4001));
        QCOMPARE(window->minimumSize(), QSize(100, 60));
        OvPlotGraphicsSceneMgr* scene = sceneOf(window);
        QVERIFY(scene);
        QCOMPARE(scene->sceneRect(), QRectF(0, 0, 800, 600));
        QCOMPARE(scene->GetMode(), OvPlotGraphicsSceneMgr::SelectItem);
        OvPlotGraphicsItemText* title = scene->GetTitle();
        QCOMPARE(title->toPlainText(), QStringLiteral("Title Plot"));
        QCOMPARE(title->pos(), QPointF(200, 20));
        QCOMPARE(title->type(), 65539);
        QCOMPARE(title->zValue(), 1000.0);
        QCOMPARE(title->font().family(), QStringLiteral("Times"));
        OvPlotGraphicsItemViewport* viewport = scene->GetViewport();
        QCOMPARE(viewport->type(), 65551);
        QCOMPARE(viewport->pos(), QPointF(50, 60));
        QCOMPARE(viewport->rect(), QRectF(0, 0, 600, 500));

        auto* bridge = dynamic_cast<OvGl3DViewBridge*>(viewport->GetViewBridge());
        QVERIFY(bridge);
        QCOMPARE(bridge->GetBridgeType(), qint64(1001));
        // The viewport already has its bridge, but the window has no current one until the
        // viewport is selected further down.
        QVERIFY(!window->GetCurrentViewBridge());
        QCOMPARE(window->GetViewBridge(bridge->GetBridgeID()), bridge);
        QVERIFY(!window->GetViewBridge(bridge->GetBridgeID() + 1));
        QWidget* gl = bridge->GetViewWidget();
        QVERIFY(gl);
        QCOMPARE(gl->parentWidget(), window->GetViewer()->viewport());
        // Scene and widget coordinates coincide here, which lets the geometry checks below use
        // scene numbers directly.
        QCOMPARE(window->GetViewer()->mapFromScene(QPointF(54, 64)), QPoint(54, 64));
        // The widget lies 4 pixels inside the viewport on every side: 50 + 4 and 60 + 4 for the
        // corner, 600 - 8 and 500 - 8 for the size.
        QCOMPARE(gl->geometry(), QRect(54, 64, 592, 492));

        // The widget follows the rectangle the viewport had when the move was announced.
        viewport->setPos(100, 100);
        QCOMPARE(gl->geometry(), QRect(54, 64, 592, 492));
        // The widget is one move behind. The move to (100, 100) left it at (54, 64), taken from
        // the old corner (50, 60); this one puts it at (104, 104), taken from (100, 100) and not
        // from (150, 120).
        viewport->setPos(150, 120);
        QCOMPARE(gl->geometry(), QRect(104, 104, 592, 492));

        // Selecting the viewport makes it the viewer's current one.
        window->GetViewer()->itemSelected(viewport);
        QCOMPARE(window->GetCurrentViewBridge(), bridge);
        // Selecting an item without a bridge leaves the current bridge as it was.
        window->GetViewer()->itemSelected(title);
        QCOMPARE(window->GetCurrentViewBridge(), bridge);
    }

    // The print button's scene call shows the preview with the view's image on the page.
    void printOpensThePreview()
    {
        OvPlotWindow* window = newWindow(305);
        QVERIFY(window);
        auto* bridge = dynamic_cast<OvGl3DViewBridge*>(sceneOf(window)->GetViewport()->GetViewBridge());
        QVERIFY(bridge);
        QWidget* gl = bridge->GetViewWidget();
        // Events are processed between the tries, so the widget can get its native window and be
        // exposed before its image is printed. windowHandle is tested for null before it is used.
        QVERIFY(QTest::qWaitFor([gl] { return gl->isVisible() && gl->windowHandle() && gl->windowHandle()->isExposed(); },
                                60000));
        OvGlSceneObjectsMgr* scene = bridge->GetGlSceneObjectsMgr();
        QVERIFY(scene);
        scene->Print();
        OvDlgScenePrinter* first = OvDlgScenePrinter::Current();
        QVERIFY(first);
        QVERIFY(first->isVisible());
        QCOMPARE(first->parentWidget(), GetMainWindow());
        QGraphicsPixmapItem* image = nullptr;
        for (QGraphicsItem* item : first->GetScene()->items()) {
            if (auto* pixmap = qgraphicsitem_cast<QGraphicsPixmapItem*>(item))
                image = pixmap;
        }
        QVERIFY(image);
        QVERIFY(!image->pixmap().isNull());
        QCOMPARE(image->pos(), QPointF(50, 100));
        // A second print replaces the preview by a fresh one.
        QPointer<OvDlgScenePrinter> old = first;
        scene->Print();
        QVERIFY(!old);
        QVERIFY(OvDlgScenePrinter::Current());
        // The preview's parent is the main window, and cleanup closes MDI windows, so the test
        // deletes it here.
        delete OvDlgScenePrinter::Current();
    }

    void clicksAndTexts()
    {
        OvPlotWindow* window = newWindow(302);
        QVERIFY(window);
        OvPlotGraphicsSceneMgr* scene = sceneOf(window);
        OvPlotGraphicsItemText* title = scene->GetTitle();
        OvPlotGraphicsItemViewport* viewport = scene->GetViewport();
        // With the title selected beforehand, a right or middle click that touched the selection
        // would show up as a lost title or a newly selected viewport.
        title->setSelected(true);
        const QPointF onViewport(300, 300);
        scenePress(scene, onViewport, Qt::RightButton);
        scenePress(scene, onViewport, Qt::MiddleButton);
        QVERIFY(title->isSelected());
        QVERIFY(!viewport->isSelected());
        // QSignalSpy stores signal arguments as QVariants and needs the pointer type registered to
        // do so. The spy starts after the right and middle clicks, so it counts the left click
        // alone.
        qRegisterMetaType<QGraphicsItem*>();
        QSignalSpy selected(scene, &OvPlotGraphicsSceneMgr::itemSelected);
        scenePress(scene, onViewport, Qt::LeftButton);
        QVERIFY(viewport->isSelected());
        QVERIFY(!title->isSelected());
        QCOMPARE(selected.size(), 1);
        // Which kinds of item the selection holds.
        QVERIFY(scene->isItemChange(viewport->type()));
        QVERIFY(!scene->isItemChange(title->type()));
        // Selecting from code adds to the selection, whereas the click above replaced it. Both
        // types are therefore held at once.
        title->setSelected(true);
        QVERIFY(scene->isItemChange(title->type()) && scene->isItemChange(viewport->type()));
        scene->clearSelection();
        QVERIFY(!scene->isItemChange(viewport->type()) && !scene->isItemChange(title->type()));

        QList<OvPlotGraphicsItemText*> inserted;
        connect(scene, &OvPlotGraphicsSceneMgr::textInserted, this, [&](OvPlotGraphicsItemText* item) { inserted << item; });
        scene->setMode(OvPlotGraphicsSceneMgr::InsertText);
        // The point is clear of the viewport, which ends at x = 650. In this mode the press places
        // a text there and hands it out through textInserted.
        scenePress(scene, QPointF(700, 560), Qt::LeftButton);
        QCOMPARE(inserted.size(), 1);
        OvPlotGraphicsItemText* text = inserted.first();
        QCOMPARE(text->pos(), QPointF(700, 560));
        QCOMPARE(text->zValue(), 1000.0);
        scene->setMode(OvPlotGraphicsSceneMgr::SelectItem);

        // An emptied text goes when its editor loses focus.
        QPointer<OvPlotGraphicsItemText> gone = title;
        title->setPlainText(QString());
        QFocusEvent out(QEvent::FocusOut);
        // The scene delivers the event directly to the item, so the title need not have the real
        // keyboard focus.
        scene->sendEvent(title, &out);
        QVERIFY(!scene->items().contains(title));
        QVERIFY(!scene->GetTitle());
        // The item leaves the scene at once, but its object may be deleted later from the event
        // loop, hence the wait.
        QTRY_VERIFY_WITH_TIMEOUT(!gone, 60000);
        QCOMPARE(text->textInteractionFlags(), Qt::TextEditorInteraction);
        text->setPlainText(QStringLiteral("note"));
        // A text with content survives the loss of focus and just stops being editable.
        scene->sendEvent(text, &out);
        QCOMPARE(text->textInteractionFlags(), Qt::NoTextInteraction);
        QVERIFY(scene->items().contains(text));
    }

    void frontAndBack()
    {
        OvPlotWindow* window = newWindow(303);
        QVERIFY(window);
        OvPlotGraphicsSceneMgr* scene = sceneOf(window);
        OvPlotGraphicsItemViewport* viewport = scene->GetViewport();
        // Both rectangles lie within the viewport's area, so they are the items it is stacked
        // against. Bringing it to the front puts it 0.1 above the higher one, 5 + 0.1 = 5.1;
        // sending it to the back gives 0, below both.
        scene->addRect(100, 100, 50, 50)->setZValue(3);
        scene->addRect(200, 200, 50, 50)->setZValue(5);
        scene->clearSelection();
        viewport->setSelected(true);
        window->GetViewer()->bringToFront();
        QCOMPARE(viewport->zValue(), 5.1);
        window->GetViewer()->sendToBack();
        QCOMPARE(viewport->zValue(), 0.0);
        // Works on the selection, which still holds the viewport. With the viewport gone the
        // window must report no current bridge.
        window->GetViewer()->deleteItem();
        QVERIFY(!scene->items().contains(viewport));
        QVERIFY(!window->GetCurrentViewBridge());
    }

    void windowFileRoundTrip()
    {
        OvPlotWindow* window = newWindow(304);
        QVERIFY(window);
        window->SetWindowName(QStringLiteral("Plot Window1"));
        QVERIFY(window->Save());
        const QString file = window->GetWindowFileName();
        OvBytes expected;
        // The whole file is a number, the name and another number. It holds nothing about the
        // viewport, so the reopened window has to make its own viewport and bridge, as checked
        // below.
        expected.u16(1).str(QStringLiteral("Plot Window1")).u16(1);
        QCOMPARE(ovReadFile(file).toHex(), expected.bytes.toHex());

        GetMdiWindowsManager()->SlotCloseWindow(4001, 304);
        QVERIFY(GetMdiWindowsManager()->SlotOpenWindow(4001, 304));
        auto* reopened = dynamic_cast<OvPlotWindow*>(GetMdiWindowsManager()->GetMdiWindow(304));
        QVERIFY(reopened);
        QCOMPARE(reopened->GetWindowName(), QStringLiteral("Plot Window1"));
        QVERIFY(sceneOf(reopened)->GetViewport()->GetViewBridge());

        // A later version, a cut file and an empty one all fail, each told in the log.
        QByteArray later = expected.bytes;
        // The second byte from the end belongs to the closing number, so that number stops being 1
        // while the file keeps its length.
        later[later.size() - 2] = 2;
        QVERIFY(ovWriteFile(file, later));
        // Cleared so that the message found below comes from this load.
        m_project->debugLogs.clear();
        QVERIFY(!reopened->Load());
        QVERIFY2(m_project->debugLogs.join('|').contains(QStringLiteral("OvPlotWindow::Serialize error!")),
                 qPrintable(m_project->debugLogs.join('|')));
        // One byte short cuts the closing number in half; the empty array fails at the first read.
        for (const QByteArray& damaged : {expected.bytes.left(expected.bytes.size() - 1), QByteArray()}) {
            QVERIFY(ovWriteFile(file, damaged));
            QVERIFY(!reopened->Load());
        }
    }

    void pageWithViewerLayer()
    {
        OvPlotScrollArea view(77, m_main);
        const QSize s = view._getDefaultContentsSize();
        view.resize(s.width() + 40, s.height());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.ZoomHome();

        auto* group = dynamic_cast<OvPlotLayerGroupMap*>(view.GetLayersManager()->GetAllLayerGroups()->front());
        QVERIFY(group);
        OvPlotLayerViewerBridge* viewer = group->GetLayerViewport();
        QVERIFY(viewer);
        // The page image holds the margin frame, the viewport's axes and the title's frame.
        view.PreviewMapView();
        const QImage page = view.GetPixmap()->toImage();
        QCOMPARE(page.size(), s);
        // The margin is a fortieth of the shorter side, rounded to the nearest pixel: a side of
        // 830 gives 20.75, so 21. The frame is sampled at that column and the white paper two
        // columns to its left.
        const int m = int(std::min(s.width(), s.height()) / 40.0 + 0.5);
        QCOMPARE(page.pixel(m, s.height() / 2), qRgb(0, 0, 0));
        QCOMPARE(page.pixel(m - 2, s.height() / 2), qRgb(255, 255, 255));
        const QRect r = viewer->GetRect();
        // The widget area starts a thirtieth of the width inside the layer, so this is the last
        // column before it. In a layer 600 wide that is column 19.
        QCOMPARE(page.pixel(r.left() + r.width() / 30 - 1, r.center().y()), qRgb(10, 10, 20));
        QVERIFY(qGray(page.pixel(group->GetGroupLayers()->at(1)->GetRect().left(), group->GetGroupLayers()->at(1)->GetRect().center().y())) < 100);

        // Drawing gave the layer its widget and 3D bridge, now the view's current one.
        OvPlotLayerWidget* widget = viewer->GetLayerWidget();
        QVERIFY(widget);
        // A second call returns the existing widget and makes no new one.
        QCOMPARE(viewer->CreateLayerWidget(), widget);
        QCOMPARE(widget->geometry(), viewer->GetWidgetRect());
        QCOMPARE(view.GetCurLayerWidget(), widget);
        auto* bridge = dynamic_cast<OvGl3DViewBridge*>(view.GetCurrentViewBridge());
        QVERIFY(bridge);
        QCOMPARE(bridge->GetMdiWindowID(), qint64(77));
        QCOMPARE(view.GetViewBridge(bridge->GetBridgeID()), bridge);
        QVERIFY(!view.GetViewBridge(bridge->GetBridgeID() + 1));
        QVERIFY(bridge->GetViewWidget());
        QCOMPARE(bridge->GetViewWidget()->parentWidget(), widget);

        // Moving the layer moves its widget.
        viewer->MoveTo(r.translated(30, 20), &view, false);
        QCOMPARE(widget->geometry(), viewer->GetWidgetRect());
        // The inset uses whole-number division: a layer of 600 by 450 has its widget 20 pixels to
        // the right of and 15 below its corner.
        QCOMPARE(widget->geometry().topLeft(), QRect(r.translated(30, 20)).topLeft() + QPoint(r.width() / 30, r.height() / 30));

        // New scroll ranges, and the page moving under the scroll bars, fit the viewer
        // widgets to their layers again.
        const QRect stray(0, 0, 10, 10);
        // Puts the widget in a wrong place on purpose, so that the next comparison can hold only
        // if the call in between moved it back.
        widget->setGeometry(stray);
        view.updateScrollBars();
        QCOMPARE(widget->geometry(), viewer->GetWidgetRect());
        widget->setGeometry(stray);
        QScrollBar* bar = view.verticalScrollBar();
        // The bar needs room to move: setValue clamps to the range and signals nothing when the
        // value stays the same.
        QVERIFY(bar->maximum() > 20);
        bar->setValue(bar->value() - 20);
        QCOMPARE(widget->geometry(), viewer->GetWidgetRect());

        // The view paints the page and the selected layer's handles.
        view.SelectLayer(viewer, false);
        const QImage shown = view.viewport()->grab().toImage();
        const QPoint handle = viewer->GetHandle(1) - QPoint(1, 1);
        // The handle may be scrolled out of sight, and then there is no pixel to compare.
        if (shown.rect().contains(handle))
            QCOMPARE(QColor(shown.pixel(handle)), QColor(0, 255, 0));

        // Deleting the current viewer layer hands the current widget to the next viewer
        // layer, and deleting the last one clears it.
        auto* second = new OvPlotLayerViewerBridge(&view, QRect(100, 700, 300, 200));
        view.GetLayersManager()->AddMapLayer(second);
        // Gives the second layer its widget without drawing the page, so there is a widget to pass
        // on to when the first layer is deleted.
        OvPlotLayerWidget* secondWidget = second->EnsureWidget();
        QVERIFY(secondWidget);
        // Makes the first layer's widget current again, so that deleting it has to move the
        // current widget on.
        view.SelectLayer(viewer, false);
        QCOMPARE(view.GetCurLayerWidget(), widget);
        QPointer<OvPlotLayerWidget> watch = widget;
        view.slotEditDeleteLayers();
        QVERIFY(!watch);
        QCOMPARE(view.GetCurLayerWidget(), secondWidget);
        QCOMPARE(view.GetCurrentViewBridge(), secondWidget->GetViewBridge());
        view.SelectLayer(second, false);
        view.slotEditDeleteLayers();
        QVERIFY(!view.GetCurLayerWidget());
        QVERIFY(!view.GetCurrentViewBridge());
        QVERIFY(!group->GetLayerViewport());
    }
};

int main(int argc, char** argv)
{
    OvUiTestApplication app(argc, argv);
    // Must come before the tests, because they reach the window manager through this route.
    app.SetRoute(new OvPlotTestRoute);
    TestPlotWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_plotwindow.moc"
