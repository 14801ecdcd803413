#include "OvAppTestSupport.h"
#include "OvGlWindowTestSupport.h"

#include "Ov3DWindow.h"
#include "OrveMainWindow.h"
#include "OvGl3DSceneViewer.h"
#include "OvGl3DViewBridge.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvGlSceneSettingInfo.h"
#include "OvGlViewToolsFrame.h"
#include "OvMdiArea.h"
#include "OvObjBuildersMgr.h"
#include "OvProject.h"
#include "OvSurfaceTestSupport.h"
#include "OvTreeViewItem.h"
#include "OvViewsBridge.h"
#include "OvWindowBase.h"

#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QToolBar>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <utility>

// Whether the view watched has been painted since it was last resized.
class OvPaintedSinceResize : public QObject
{
public:
    // Watches the view from now on, unless it is watched already; false until painted.
    bool Watch(QWidget* view)
    {
        if (view != m_pView) {
            view->installEventFilter(this);
            m_pView = view;
            m_bPainted = false;
        }
        return m_bPainted;
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_pView && event->type() == QEvent::Resize)
            m_bPainted = false;
        else if (watched == m_pView && event->type() == QEvent::Paint)
            m_bPainted = true;
        return false;
    }

private:
    QPointer<QWidget> m_pView;
    bool m_bPainted = false;
};

// What the screen shows each time the watched view's window is told it is exposed, before
// the view answers.
class OvLooksAtExposure : public QObject
{
public:
    explicit OvLooksAtExposure(std::function<QImage()> look) : m_look(std::move(look)) {}
    void Watch(QWidget* view) { view->windowHandle()->installEventFilter(this); }
    const QVector<QImage>& Looks() const { return m_looks; }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Expose)
            m_looks << m_look();
        return false;
    }

private:
    std::function<QImage()> m_look;
    QVector<QImage> m_looks;
};

// The application's own managers make the 3D window that the Window menu offers.
class TestApp3DWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<OrveMainWindow> m_main;
    std::unique_ptr<OvPromptRecorder> m_prompts;

    // Window > New 3D Window, then the view once it has painted.
    Ov3DWindow* newWindowFromMenu()
    {
        QAction* action = ovWindowAction(*m_main, QStringLiteral("New 3&D Window"));
        if (!action)
            return nullptr;
        action->trigger();
        auto* window = qobject_cast<Ov3DWindow*>(m_main->GetMdiArea()->currentSubWindow());
        if (!window)
            return nullptr;
        OvGl3DSceneViewer* view = window->GetGl3DViewBridge()->GetGl3DSceneViewer();
        const bool painted = QTest::qWaitFor(
            [view] { return view->GetToolsFrame() && view->windowHandle() && view->windowHandle()->isExposed(); },
            kOvViewWaitMs);
        return painted ? window : nullptr;
    }

    // A 600 x 400 ramp surface in the data tree, large enough to be drawn in pieces of a
    // millisecond.
    static OvTreeViewItem* addRampSurface()
    {
        std::vector<double> values(600 * 400);
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = double(i % 600) + 2.0 * double(i / 600);
        return GetViewsManager()->slotAddDataObj(ovMakeSurface(600, 400, values, 0, 0, 600, 400).release());
    }
    // Ticked in the data tree with the space bar: shown in the window in front.
    void showInFront(OvTreeViewItem* item)
    {
        ovDataTree(*m_main)->setCurrentItem(item);
        QTest::keyClick(ovDataTree(*m_main), Qt::Key_Space);
    }
    // Whether showing gives the view's scene a builder more, which the surface plug-in
    // makes: without it nothing is drawn, let alone in pieces.
    static bool addsBuilder(OvGlSceneViewer* view, const std::function<void()>& show)
    {
        const auto count = [view] {
            OvObjBuildersMgr* builders = view->GetSceneObjectsMgr()->GetObjBuilderMgr();
            return builders ? builders->GetBuildersSize() : 0;
        };
        const int before = count();
        show();
        return count() > before;
    }
    // What the screen shows of the MDI area's inside.
    QImage areaOnScreen() const
    {
        QWidget* area = m_main->GetMdiArea()->viewport();
        const QPoint at = area->mapToGlobal(QPoint());
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, at.x(), at.y(), area->width(), area->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // How a window is brought to the front; the last brings it by its tab, then resizes it.
    enum EToFront { eTabClicked, eTabClickedWhileDrawnBehind, eReopened, eResizedInFront };

    // What the screen shows of the view once its frame is whole and the screen stays the same
    // over its events handled; null when it does not come to rest.
    static QImage settledOnScreen(OvGlSceneViewer* view)
    {
        QImage last;
        QImage now;
        const bool settled = QTest::qWaitFor(
            [&] {
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
                if (!view->isVisible() || view->GetSceneObjectsMgr()->IsFrameUnfinished())
                    return false;
                last = now;
                now = QGuiApplication::primaryScreen()
                          ->grabWindow(0, view->mapToGlobal(QPoint()).x(), view->mapToGlobal(QPoint()).y(),
                                       view->width(), view->height())
                          .toImage();
                return !last.isNull() && now == last;
            },
            kOvViewWaitMs);
        return settled ? now : QImage();
    }

private slots:
    void init()
    {
        m_prompts = std::make_unique<OvPromptRecorder>();
        m_main = ovShownMainWindow();
        QVERIFY(m_main);
    }
    void cleanup()
    {
        m_prompts->answers << QMessageBox::No;
        ovAppRoute()->UnloadProject();
        m_main.reset();
        m_prompts.reset();
    }

    void newProjectThenNew3DWindow()
    {
        QVERIFY(ovAppRoute()->NewProject(false));
        QToolBar* windowBar = nullptr;
        for (QToolBar* bar : m_main->findChildren<QToolBar*>()) {
            if (bar->windowTitle() == QStringLiteral("Window Toolbar"))
                windowBar = bar;
        }
        QVERIFY(windowBar);
        int visible = 0;
        for (QAction* action : windowBar->actions())
            visible += action->isVisible() ? 1 : 0;
        QCOMPARE(visible, 4);

        Ov3DWindow* window = newWindowFromMenu();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("3D Window1"));
        const QImage image = ovFrameOf(window->GetGl3DViewBridge()->GetGl3DSceneViewer());
        const int w = image.width(), h = image.height();
        QCOMPARE(image.pixel(w / 2, h / 2) & 0xFFFFFF, 0u);
        int green = 0;
        for (int y = h - 100; y < h; ++y) {
            for (int x = w - 100; x < w; ++x)
                green += (image.pixel(x, y) & 0xFFFFFF) == 0x00FF00 ? 1 : 0;
        }
        QVERIFY(green > 100);
        // The translucent frame over the black scene: grey from the corner to (153, 235).
        for (const QPoint& p : {QPoint(2, 30), QPoint(150, 230), QPoint(4, 233)}) {
            const QRgb grey = image.pixel(p);
            QVERIFY2(qRed(grey) == qGreen(grey) && qGreen(grey) == qBlue(grey) && qRed(grey) > 40,
                     qPrintable(QString::number(grey, 16)));
        }
        QCOMPARE(image.pixel(156, 120) & 0xFFFFFF, 0u);
        QCOMPARE(image.pixel(60, 239) & 0xFFFFFF, 0u);

        Ov3DWindow* second = newWindowFromMenu();
        QVERIFY(second);
        QCOMPARE(second->windowTitle(), QStringLiteral("3D Window2"));
    }

    void windowSurvivesSaveAndLoad()
    {
        QVERIFY(ovAppRoute()->NewProject(false));
        Ov3DWindow* window = newWindowFromMenu();
        QVERIFY(window);
        const qint64 windowId = window->GetWindowID();
        const qint64 bridgeId = window->GetCurrentViewBridge()->GetBridgeID();
        m_prompts->files << m_dir.filePath(QStringLiteral("views"));
        QVERIFY(ovAppRoute()->SaveProject());
        const QString project = GetProject()->GetProjectFileName();
        QVERIFY(QFileInfo::exists(window->GetWindowFileName()));
        QVERIFY(ovAppRoute()->UnloadProject());
        QVERIFY(m_main->GetMdiArea()->subWindowList().size() <= 1);

        QVERIFY(ovAppRoute()->LoadProject(project));
        OvMdiWinsManager* windows = GetMdiWindowsManager();
        QCOMPARE(windows->GetWindowRecords().size(), 1);
        QCOMPARE(windows->GetWindowRecords().first().name, QStringLiteral("3D Window1"));
        QVERIFY(windows->SlotOpenWindow(1001, windowId));
        auto* reopened = dynamic_cast<Ov3DWindow*>(windows->GetMdiWindow(windowId));
        QVERIFY(reopened);
        QCOMPARE(reopened->windowTitle(), QStringLiteral("3D Window1"));
        QCOMPARE(reopened->GetCurrentViewBridge()->GetBridgeID(), bridgeId);
    }

    // The window in front after a tab switch, its large surface drawn in pieces: it had been
    // laid out at another size while behind (the main window resized), and what the screen
    // shows of it once it has drawn is what it draws when asked again.
    void shownAgainAfterAResizeBehindIsWhole()
    {
        QVERIFY(ovAppRoute()->NewProject(false));
        Ov3DWindow* window = newWindowFromMenu();
        QVERIFY(window);
        OvTreeViewItem* surface = addRampSurface();
        QVERIFY(surface);
        OvGl3DSceneViewer* view = window->GetGl3DViewBridge()->GetGl3DSceneViewer();
        QVERIFY(addsBuilder(view, [&] { showInFront(surface); }));
        QVERIFY(!ovFrameOf(view).isNull());
        OvGlSceneObjectsMgr* scene = view->GetSceneObjectsMgr();
        const int pieceMs = OvGlSceneObjectsMgr::SetPieceMilliseconds(1);
        // Behind the new window, the window is laid out at a new size and drawn whole there.
        QVERIFY(newWindowFromMenu());
        const QSize before = view->size();
        const quint64 serial = scene->GetFrameSerial();
        m_main->resize(m_main->size() + QSize(120, 90));
        QVERIFY(QTest::qWaitFor(
            [&] { return view->size() != before && scene->GetFrameSerial() != serial && !scene->IsFrameUnfinished(); },
            kOvViewWaitMs));
        m_main->GetMdiArea()->setActiveSubWindow(window);
        const QImage shown = settledOnScreen(view);
        view->update();
        const QImage drawnAgain = settledOnScreen(view);
        OvGlSceneObjectsMgr::SetPieceMilliseconds(pieceMs);
        QVERIFY(!shown.isNull() && !drawnAgain.isNull());
        QCOMPARE(view->size(), m_main->GetMdiArea()->viewport()->size());
        QVERIFY(shown == drawnAgain);
    }

    // A window brought to the front while its large surface is drawn in pieces shows on
    // the screen only its own picture, never any of the window it comes in front of, until
    // its new frame is whole: at once, by its tab, the copy of its last whole frame, also
    // when its window is told it is exposed, by which time the plot window's page around
    // its view is on the screen; made anew, or resized, its background until then. The
    // 3D window behind has a background in a colour the front window does not show, and
    // the front window's own background is not black, the colour of nothing drawn.
    void broughtToTheFrontShowsOnlyItsOwnPicture_data()
    {
        QTest::addColumn<int>("front");
        QTest::addColumn<int>("way");
        QTest::newRow("face window, its tab clicked") << 3001 << int(eTabClicked);
        QTest::newRow("face window, its tab clicked while its frame is drawn behind")
            << 3001 << int(eTabClickedWhileDrawnBehind);
        QTest::newRow("face window, reopened from the Windows dock") << 3001 << int(eReopened);
        QTest::newRow("face window, resized while in front and back before its frame is whole")
            << 3001 << int(eResizedInFront);
        QTest::newRow("plot window, its tab clicked") << 4001 << int(eTabClicked);
        QTest::newRow("plot window, its tab clicked while its frame is drawn behind")
            << 4001 << int(eTabClickedWhileDrawnBehind);
    }
    void broughtToTheFrontShowsOnlyItsOwnPicture()
    {
        QFETCH(int, front);
        QFETCH(int, way);
        const bool reopened = way == eReopened;
        const bool byTab = way == eTabClicked || way == eTabClickedWhileDrawnBehind;
        QVERIFY(ovAppRoute()->NewProject(false));
        Ov3DWindow* window = newWindowFromMenu();
        QVERIFY(window);
        OvTreeViewItem* surface = addRampSurface();
        QVERIFY(surface);
        OvGlSceneViewer* view = window->GetGl3DViewBridge()->GetGl3DSceneViewer();
        QVERIFY(addsBuilder(view, [&] { showInFront(surface); }));
        constexpr QRgb kBehind = 0xFF123456;
        view->GetSceneObjectsMgr()->GetSceneSettingInfo()->m_nBkColor = 0x563412;
        view->update();
        const QImage behind = settledOnScreen(view);
        QVERIFY(ovCountPixels(behind, behind.rect(), [](QRgb p) { return p == kBehind; }) > 0);
        // A face and a plot window beside it, the surface shown in each: the plot window's
        // viewport through its view's bridge, which the Data tree does not reach.
        qint64 frontId = 0;
        QVector<std::pair<int, qint64>> others{{1001, window->GetWindowID()}};
        const std::pair<const char*, int> kinds[] = {{"New &Face Window", 3001}, {"New &Plot Window", 4001}};
        for (const auto& [text, type] : kinds) {
            QAction* action = ovWindowAction(*m_main, QLatin1String(text));
            QVERIFY(action);
            action->trigger();
            auto* opened = qobject_cast<OvWindowBase*>(m_main->GetMdiArea()->currentSubWindow());
            QVERIFY(opened && opened->GetWindowType() == type);
            auto* openedView = opened->findChild<OvGlSceneViewer*>();
            QVERIFY(openedView && openedView->GetViewsBridge());
            QVERIFY(addsBuilder(openedView, [&] {
                if (type == 3001)
                    showInFront(surface);
                else
                    openedView->GetViewsBridge()->SetObjectVisible(surface->GetEmbedNode(), true);
            }));
            if (type == front)
                frontId = opened->GetWindowID();
            else
                others.append({type, opened->GetWindowID()});
        }
        // The front window's view; a window reopened is made anew.
        const auto frontView = [frontId] {
            OvWindowBase* open = GetMdiWindowsManager()->GetMdiWindow(frontId);
            return open ? open->findChild<OvGlSceneViewer*>() : nullptr;
        };
        QVERIFY(frontView());
        constexpr QRgb kFront = 0xFF406020;
        OvGlSceneObjectsMgr* frontScene = frontView()->GetSceneObjectsMgr();
        frontScene->GetSceneSettingInfo()->m_nBkColor = 0x206040;
        frontScene->SetBkGndColor(0x206040);
        auto* tabs = m_main->GetMdiArea()->findChild<QTabBar*>();
        QVERIFY(tabs);
        const auto clickTab = [&](QMdiSubWindow* w) {
            const int index = m_main->GetMdiArea()->subWindowList().indexOf(w);
            QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
        };
        clickTab(GetMdiWindowsManager()->GetMdiWindow(frontId));
        frontView()->update();
        const QImage frontAtRest = settledOnScreen(frontView());
        QVERIFY(ovCountPixels(frontAtRest, frontAtRest.rect(), [](QRgb p) { return p == kFront; }) > 0);

        if (reopened) {
            // Saved first, the window comes back with its surface shown.
            m_prompts->files << m_dir.filePath(QStringLiteral("front"));
            QVERIFY(ovAppRoute()->SaveProject());
            QVERIFY(GetMdiWindowsManager()->SlotCloseWindow(front, frontId));
        }
        // The 3D window in front, whole on the screen.
        clickTab(window);
        QCOMPARE(m_main->GetMdiArea()->currentSubWindow(), window);
        QVERIFY(!settledOnScreen(view).isNull());

        // The front window brought to the front: the screen looked at between the pieces of
        // its frames, each picture seen kept once, until a whole frame has been shown.
        // Between a resize of the view and its next paint the screen shows there what it
        // showed before, whoever draws: no look then.
        const int pieceMs = OvGlSceneObjectsMgr::SetPieceMilliseconds(1);
        if (way == eTabClickedWhileDrawnBehind) {
            // Drawn behind the 3D window, in pieces.
            frontView()->update();
            QVERIFY(QTest::qWaitFor([&] { return frontView()->GetSceneObjectsMgr()->IsFrameUnfinished(); },
                                    kOvViewWaitMs));
        }
        QVector<QImage> looks;
        OvLooksAtExposure exposed([this] { return areaOnScreen(); });
        if (byTab)
            exposed.Watch(frontView());
        // The frame before the window comes to the front; looks are taken from its next one on.
        quint64 serial = reopened ? 0 : frontView()->GetSceneObjectsMgr()->GetFrameSerial();
        OvPaintedSinceResize painted;
        if (reopened)
            QVERIFY(GetMdiWindowsManager()->SlotOpenWindow(front, frontId));
        else
            clickTab(GetMdiWindowsManager()->GetMdiWindow(frontId));
        if (way == eResizedInFront) {
            // Whole in front, then laid out larger, its frame begun there, and back. Alone:
            // no other view's context made current between its resizes and its paints, a
            // driver takes the new size of its window at the next buffer swap only.
            OvGlSceneViewer* v = frontView();
            QVERIFY(QTest::qWaitFor([&] { return !settledOnScreen(v).isNull(); }, kOvViewWaitMs));
            for (const auto& [type, id] : others)
                QVERIFY(GetMdiWindowsManager()->SlotCloseWindow(type, id));
            QVERIFY(!settledOnScreen(v).isNull());
            const QSize before = m_main->size();
            const QSize viewBefore = v->size();
            painted.Watch(v);
            m_main->resize(before + QSize(120, 90));
            QVERIFY(QTest::qWaitFor(
                [&] {
                    return v->size() != viewBefore && painted.Watch(v) &&
                           v->GetSceneObjectsMgr()->IsFrameUnfinished();
                },
                kOvViewWaitMs));
            serial = v->GetSceneObjectsMgr()->GetFrameSerial();
            exposed.Watch(v);
            m_main->resize(before);
            QVERIFY(QTest::qWaitFor([&] { return v->size() == viewBefore; }, kOvViewWaitMs));
        }
        QVERIFY(frontView());
        painted.Watch(frontView());
        int inPieces = 0;
        const bool whole = QTest::qWaitFor(
            [&] {
                OvGlSceneViewer* v = frontView();
                OvGlSceneObjectsMgr* s = v ? v->GetSceneObjectsMgr() : nullptr;
                if (!s || s->GetFrameSerial() == serial || !painted.Watch(v))
                    return false;
                const QImage look = areaOnScreen();
                if (looks.isEmpty() || look != looks.last())
                    looks << look;
                inPieces += s->IsFrameUnfinished() ? 1 : 0;
                return inPieces > 0 && !s->IsFrameUnfinished();
            },
            kOvViewWaitMs);
        // The window's own picture: what it shows at rest, the same once drawn again.
        QImage own;
        if (whole && !settledOnScreen(frontView()).isNull()) {
            own = areaOnScreen();
            frontView()->update();
            if (settledOnScreen(frontView()).isNull() || areaOnScreen() != own)
                own = QImage();
        }
        OvGlSceneObjectsMgr::SetPieceMilliseconds(pieceMs);
        QVERIFY(whole && !own.isNull());
        QVERIFY2(inPieces > 2, qPrintable(QString::number(inPieces)));
        QCOMPARE(ovCountPixels(own, own.rect(), [](QRgb p) { return p == kBehind; }), 0);
        const QRgb background = frontView()->GetSceneObjectsMgr()->GetSceneSettingInfo()->GetBkColor().rgb();
        if (!reopened)
            QCOMPARE(background, kFront);
        // By its tab, the window shows its own picture from the first look on: the copy of
        // its last whole frame, not its background alone; and so it does when its view's
        // window is told it is exposed. Resized, it shows its background or its own picture,
        // also when its window is told it is exposed after the resize.
        if (way != eReopened) {
            QVERIFY(!exposed.Looks().isEmpty());
            looks = exposed.Looks() + looks;
        }
        for (int i = 0; i < looks.size(); ++i) {
            const QImage& look = looks[i];
            QCOMPARE(look.size(), own.size());
            int foreign = 0;
            for (int y = 0; y < look.height(); ++y) {
                for (int x = 0; x < look.width(); ++x)
                    foreign += look.pixel(x, y) != own.pixel(x, y) && (byTab || look.pixel(x, y) != background);
            }
            QVERIFY2(foreign == 0, qPrintable(QStringLiteral("look %1 of %2: %3 pixels not of its own picture")
                                                  .arg(i + 1).arg(looks.size()).arg(foreign)));
        }
    }

    // Unticked in the Windows dock, then ticked again before any save: the window has no file
    // to load, and its tab still shows its name.
    void windowReopenedFromTheDockKeepsItsName()
    {
        QVERIFY(ovAppRoute()->NewProject(false));
        QVERIFY(newWindowFromMenu());
        Ov3DWindow* second = newWindowFromMenu();
        QVERIFY(second);
        const qint64 id = second->GetWindowID();
        OvMdiWinsManager* windows = GetMdiWindowsManager();
        QVERIFY(windows->SlotCloseWindow(1001, id));
        QVERIFY(windows->SlotOpenWindow(1001, id));
        auto* reopened = dynamic_cast<Ov3DWindow*>(windows->GetMdiWindow(id));
        QVERIFY(reopened);
        QCOMPARE(reopened->GetWindowName(), QStringLiteral("3D Window2"));
        QCOMPARE(reopened->windowTitle(), QStringLiteral("3D Window2"));
        auto* tabs = m_main->GetMdiArea()->findChild<QTabBar*>();
        QVERIFY(tabs);
        QCOMPARE(tabs->tabText(m_main->GetMdiArea()->subWindowList().indexOf(reopened)), QStringLiteral("3D Window2"));
    }
};

int main(int argc, char** argv)
{
    OvUiTestApplication app(argc, argv);
    app.SetRoute(new OrveMessageRoute);
    TestApp3DWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window3d.moc"
