#include "OvAppTestSupport.h"
#include "OvGlWindowTestSupport.h"

#include "OrveMainWindow.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvGlSceneViewer.h"
#include "OvGlViewsBridge.h"
#include "OvObjBuildersMgr.h"
#include "OvMdiArea.h"
#include "OvSurfaceTestSupport.h"
#include "OvTreeViewItem.h"
#include "OvWindowBase.h"

#include <QMdiSubWindow>
#include <QtTest>

#include <algorithm>

// Every window kind opened in normal use, on an empty project and on one with a surface
// shown, prints nothing on the console.
namespace {

QStringList s_console;

void recordConsole(QtMsgType, const QMessageLogContext&, const QString& text)
{
    s_console << text;
}

} // namespace

class TestQuietWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<OrveMainWindow> m_main;
    std::unique_ptr<OvPromptRecorder> m_prompts;
    QtMessageHandler m_previous = nullptr;

    // Opens a window through the Window menu and lets it show and paint: the window painted,
    // and a whole frame of each of its views drawn.
    bool openWindow(const QString& text)
    {
        QAction* action = ovWindowAction(*m_main, text);
        if (!action)
            return false;
        action->trigger();
        QMdiSubWindow* window = m_main->GetMdiArea()->currentSubWindow();
        if (!window || !QTest::qWaitForWindowExposed(window, kOvViewWaitMs))
            return false;
        window->repaint();
        return framesDrawn(window);
    }
    static bool framesDrawn(QMdiSubWindow* window)
    {
        const QList<OvGlSceneViewer*> views = window->findChildren<OvGlSceneViewer*>();
        return std::none_of(views.begin(), views.end(), [](OvGlSceneViewer* view) { return ovFrameOf(view).isNull(); });
    }
    // The builders of the GL view in the window in front.
    int builders() const
    {
        auto* window = qobject_cast<OvWindowBase*>(m_main->GetMdiArea()->currentSubWindow());
        auto* bridge = window ? dynamic_cast<OvGlViewsBridge*>(window->GetCurrentViewBridge()) : nullptr;
        OvGlSceneObjectsMgr* scene = bridge ? bridge->GetGlSceneObjectsMgr() : nullptr;
        return scene && scene->GetObjBuilderMgr() ? scene->GetObjBuilderMgr()->GetBuildersSize() : 0;
    }
    // A surface at map coordinates in the data tree, as a load leaves one.
    OvTreeViewItem* addSurface()
    {
        std::vector<double> values(40 * 30);
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = 812.5 + double(i % 40) * 2.5 + double(i / 40);
        OvSurface* surface = ovMakeSurface(40, 30, values, 500000, 4100000, 500975, 4100725).release();
        return GetViewsManager()->slotAddDataObj(surface);
    }

private slots:
    void init()
    {
        m_prompts = std::make_unique<OvPromptRecorder>();
        m_main = ovShownMainWindow();
        QVERIFY(m_main);
        QVERIFY(ovAppRoute()->NewProject(false));
        s_console.clear();
        m_previous = qInstallMessageHandler(recordConsole);
    }
    void cleanup()
    {
        qInstallMessageHandler(m_previous);
        m_prompts->answers << QMessageBox::No;
        ovAppRoute()->UnloadProject();
        m_main.reset();
        m_prompts.reset();
    }

    void eachKindOnAnEmptyProject()
    {
        for (const char* kind : {"New 3&D Window", "New &Section Window", "New &Face Window", "New &Plot Window"})
            QVERIFY2(openWindow(QString::fromLatin1(kind)), kind);
        QVERIFY2(s_console.isEmpty(), qPrintable(s_console.join(QLatin1Char('\n'))));
    }

    void eachKindWithASurfaceShown()
    {
        OvTreeViewItem* surface = addSurface();
        QVERIFY(surface);
        QList<int> shown;
        for (const char* kind : {"New 3&D Window", "New &Section Window", "New &Face Window", "New &Plot Window"}) {
            QVERIFY2(openWindow(QString::fromLatin1(kind)), kind);
            // Ticked in the data tree with the space bar: shown in the window in front.
            QCOMPARE(surface->checkState(0), Qt::Unchecked);
            ovDataTree(*m_main)->setCurrentItem(surface);
            QTest::keyClick(ovDataTree(*m_main), Qt::Key_Space);
            QVERIFY(framesDrawn(m_main->GetMdiArea()->currentSubWindow()));
            shown << builders();
        }
        // Surfaces are drawn in 3D and face windows.
        QCOMPARE(shown, (QList<int>{1, 0, 1, 0}));
        QVERIFY2(s_console.isEmpty(), qPrintable(s_console.join(QLatin1Char('\n'))));
    }
};

int main(int argc, char** argv)
{
    OvUiTestApplication app(argc, argv);
    app.SetRoute(new OrveMessageRoute);
    TestQuietWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_quietwindows.moc"
