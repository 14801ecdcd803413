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
#include "OvProject.h"
#include "OvSurfaceTestSupport.h"
#include "OvTreeViewItem.h"
#include "OvWindowBase.h"

#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QToolBar>
#include <QtTest>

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

    // How a window is brought to the front.
    enum EToFront { eTabClicked, eTabClickedWhileDrawnBehind, eReopened };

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
        showInFront(surface);
        OvGl3DSceneViewer* view = window->GetGl3DViewBridge()->GetGl3DSceneViewer();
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
    // the screen only its own picture (its last whole frame) or its background, never any
    // of the window it comes in front of, until its new frame is whole. The 3D window
    // behind has a background in a colour that the face window does not show.
    void broughtToTheFrontShowsOnlyItsOwnPicture_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("its tab clicked") << int(eTabClicked);
        QTest::newRow("its tab clicked while its frame is drawn behind") << int(eTabClickedWhileDrawnBehind);
        QTest::newRow("reopened from the Windows dock") << int(eReopened);
    }
    void broughtToTheFrontShowsOnlyItsOwnPicture()
    {
        QFETCH(int, way);
        const bool reopened = way == eReopened;
        QVERIFY(ovAppRoute()->NewProject(false));
        Ov3DWindow* window = newWindowFromMenu();
        QVERIFY(window);
        OvTreeViewItem* surface = addRampSurface();
        QVERIFY(surface);
        showInFront(surface);
        OvGlSceneViewer* view = window->GetGl3DViewBridge()->GetGl3DSceneViewer();
        constexpr QRgb kBehind = 0xFF123456;
        view->GetSceneObjectsMgr()->GetSceneSettingInfo()->m_nBkColor = 0x563412;
        view->update();
        const QImage behind = settledOnScreen(view);
        QVERIFY(ovCountPixels(behind, behind.rect(), [](QRgb p) { return p == kBehind; }) > 0);
        QAction* newFace = ovWindowAction(*m_main, QStringLiteral("New &Face Window"));
        QVERIFY(newFace);
        newFace->trigger();
        auto* face = qobject_cast<OvWindowBase*>(m_main->GetMdiArea()->currentSubWindow());
        QVERIFY(face && face->GetWindowType() == 3001);
        showInFront(surface);
        const qint64 faceId = face->GetWindowID();
        // The face window's view; a window reopened is made anew.
        const auto faceView = [faceId] {
            OvWindowBase* open = GetMdiWindowsManager()->GetMdiWindow(faceId);
            return open ? open->findChild<OvGlSceneViewer*>() : nullptr;
        };
        QVERIFY(faceView() && !settledOnScreen(faceView()).isNull());

        // The 3D window in front, whole on the screen.
        auto* tabs = m_main->GetMdiArea()->findChild<QTabBar*>();
        QVERIFY(tabs);
        const auto clickTab = [&](QMdiSubWindow* w) {
            const int index = m_main->GetMdiArea()->subWindowList().indexOf(w);
            QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
        };
        if (reopened) {
            // Saved first, the window comes back with its surface shown.
            m_prompts->files << m_dir.filePath(QStringLiteral("front"));
            QVERIFY(ovAppRoute()->SaveProject());
            QVERIFY(GetMdiWindowsManager()->SlotCloseWindow(3001, faceId));
        }
        clickTab(window);
        QCOMPARE(m_main->GetMdiArea()->currentSubWindow(), window);
        QVERIFY(!settledOnScreen(view).isNull());

        // The face window brought to the front: the screen looked at between the pieces of
        // its frames, each picture seen kept once, until a whole frame has been shown.
        // Between a resize of the view and its next paint the screen shows there what it
        // showed before, whoever draws: no look then.
        const int pieceMs = OvGlSceneObjectsMgr::SetPieceMilliseconds(1);
        // The frame before the window comes to the front; looks are taken from its next one on.
        const quint64 serial = reopened ? 0 : faceView()->GetSceneObjectsMgr()->GetFrameSerial();
        if (way == eTabClickedWhileDrawnBehind) {
            // Drawn behind the 3D window, in pieces.
            faceView()->update();
            QVERIFY(QTest::qWaitFor([&] { return faceView()->GetSceneObjectsMgr()->IsFrameUnfinished(); },
                                    kOvViewWaitMs));
        }
        OvPaintedSinceResize painted;
        if (reopened)
            QVERIFY(GetMdiWindowsManager()->SlotOpenWindow(3001, faceId));
        else
            clickTab(GetMdiWindowsManager()->GetMdiWindow(faceId));
        QVERIFY(faceView());
        painted.Watch(faceView());
        QVector<QImage> looks;
        int inPieces = 0;
        const bool whole = QTest::qWaitFor(
            [&] {
                OvGlSceneViewer* v = faceView();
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
        if (whole && !settledOnScreen(faceView()).isNull()) {
            own = areaOnScreen();
            faceView()->update();
            if (settledOnScreen(faceView()).isNull() || areaOnScreen() != own)
                own = QImage();
        }
        OvGlSceneObjectsMgr::SetPieceMilliseconds(pieceMs);
        QVERIFY(whole && !own.isNull());
        QVERIFY2(inPieces > 2, qPrintable(QString::number(inPieces)));
        QCOMPARE(ovCountPixels(own, own.rect(), [](QRgb p) { return p == kBehind; }), 0);
        const QRgb background = faceView()->GetSceneObjectsMgr()->GetSceneSettingInfo()->GetBkColor().rgb();
        for (int i = 0; i < looks.size(); ++i) {
            const QImage& look = looks[i];
            QCOMPARE(look.size(), own.size());
            int foreign = 0;
            for (int y = 0; y < look.height(); ++y) {
                for (int x = 0; x < look.width(); ++x)
                    foreign += look.pixel(x, y) != own.pixel(x, y) && look.pixel(x, y) != background;
            }
            QVERIFY2(foreign == 0, qPrintable(QStringLiteral("look %1 of %2: %3 pixels of another picture")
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
