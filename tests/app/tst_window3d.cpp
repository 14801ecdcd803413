#include "OvAppTestSupport.h"
#include "OvGlWindowTestSupport.h"

#include "Ov3DWindow.h"
#include "OrveMainWindow.h"
#include "OvGl3DSceneViewer.h"
#include "OvGl3DViewBridge.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvGlViewToolsFrame.h"
#include "OvMdiArea.h"
#include "OvProject.h"
#include "OvSurfaceTestSupport.h"
#include "OvTreeViewItem.h"

#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QToolBar>
#include <QtTest>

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
    // laid out at another size while behind, and what the screen shows of it once it has
    // drawn is what it draws when asked again.
    void shownAgainAfterAResizeBehindIsWhole()
    {
        QVERIFY(ovAppRoute()->NewProject(false));
        Ov3DWindow* window = newWindowFromMenu();
        QVERIFY(window);
        std::vector<double> values(600 * 400);
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = double(i % 600) + 2.0 * double(i / 600);
        OvTreeViewItem* surface =
            GetViewsManager()->slotAddDataObj(ovMakeSurface(600, 400, values, 0, 0, 600, 400).release());
        QVERIFY(surface);
        ovDataTree(*m_main)->setCurrentItem(surface);
        QTest::keyClick(ovDataTree(*m_main), Qt::Key_Space);
        OvGl3DSceneViewer* view = window->GetGl3DViewBridge()->GetGl3DSceneViewer();
        QVERIFY(!ovFrameOf(view).isNull());
        OvGlSceneObjectsMgr* scene = view->GetSceneObjectsMgr();
        const int pieceMs = OvGlSceneObjectsMgr::SetPieceMilliseconds(1);
        const quint64 serial = scene->GetFrameSerial();
        // Behind the new window, the window is laid out at its own size and drawn whole there.
        QVERIFY(newWindowFromMenu());
        QVERIFY(QTest::qWaitFor([&] { return scene->GetFrameSerial() != serial && !scene->IsFrameUnfinished(); },
                                kOvViewWaitMs));
        QVERIFY(view->size() != m_main->GetMdiArea()->viewport()->size());
        m_main->GetMdiArea()->setActiveSubWindow(window);
        const QImage shown = settledOnScreen(view);
        view->update();
        const QImage drawnAgain = settledOnScreen(view);
        OvGlSceneObjectsMgr::SetPieceMilliseconds(pieceMs);
        QVERIFY(!shown.isNull() && !drawnAgain.isNull());
        QCOMPARE(view->size(), m_main->GetMdiArea()->viewport()->size());
        QVERIFY(shown == drawnAgain);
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
