#include "OvGlWindowTestSupport.h"

#include "OvFaceWindow.h"
#include "OvGlBmSceneObjectsMgr.h"
#include "OvGlBmViewBridge.h"
#include "OvGlFaceViewer.h"
#include "OvMagneticProspectVolumeViewinfo.h"
#include "OvMagneticsTestSupport.h"

#include <QWheelEvent>
#include <QtTest>

namespace {

// A pixel of the colour map's rainbow, not the black background, the white axes or grey.
bool coloured(QRgb p)
{
    return std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}) > 60;
}

} // namespace

// A magnetic volume in a real face window, zoomed with the mouse wheel.
class TestMagneticFaceWindow : public QObject
{
    Q_OBJECT

    OvTestMainWindow* m_main = nullptr;
    OvTestTree* m_data = nullptr;
    std::unique_ptr<OvUiTestProject> m_project;
    std::unique_ptr<OvMagneticProspectVolume> m_volume;

private slots:
    void initTestCase()
    {
        m_main = new OvTestMainWindow;
        m_data = new OvTestTree(1, true, m_main);
        m_main->resize(1000, 800);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
        m_project = std::make_unique<OvUiTestProject>();
    }

    void cleanupTestCase()
    {
        GetMdiWindowsManager()->SlotCloseAllWindow();
        m_project.reset();
        delete m_main;
    }

    void cleanup()
    {
        GetMdiWindowsManager()->SlotCloseAllWindow();
        m_data->clear();
        m_volume.reset();
    }

    // A ground survey in map coordinates whose total field spans more than its width:
    // the slice shown, the upper of two, lies well above the middle of the extent. Zoomed
    // in past View All the eye comes closer than that, and the slice must stay drawn.
    void sliceStaysDrawnWhenZoomedIn_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("events");
        QTest::newRow("1 step") << 1 << 1;
        QTest::newRow("3 steps") << 3 << 1;
        QTest::newRow("10 steps") << 10 << 1;
        QTest::newRow("10 single steps") << 1 << 10;
    }

    void sliceStaysDrawnWhenZoomedIn()
    {
        QFETCH(int, steps);
        QFETCH(int, events);
        m_volume = ovMakeVolume(
            5, 12, 2, [](int l, int s, int k) { return 48000.0 + 2.0 * l + s + 500.0 * k; }, 500000, 4100000);
        OvMagneticProspectVolume* volume = m_volume.get();
        QVERIFY(volume);
        auto* window = dynamic_cast<OvFaceWindow*>(GetMdiWindowsManager()->SlotNewWindow(3001, 301));
        QVERIFY(window);
        window->showMaximized();
        OvGlFaceViewer* view = window->GetGlBmViewBridge()->GetGlBmSceneViewer();
        QVERIFY(QTest::qWaitFor(
            [view] { return view->GetToolsFrame() && view->windowHandle() && view->windowHandle()->isExposed(); }));
        OvObjNode* node = m_data->AddItem(nullptr, QStringLiteral("volume"), volume->GetID())->GetEmbedNode();
        node->SetEmbedObject(volume);
        OvViewsBridge* bridge = window->GetCurrentViewBridge();
        bridge->SetObjectVisible(node, true);
        auto* info = dynamic_cast<OvMagneticProspectVolumeViewinfo*>(node->GetViewInfo(301, bridge->GetBridgeID()));
        QVERIFY(info);
        QCOMPARE(info->m_nSliceIndex, 1);
        info->m_bLineDisplay = info->m_bStationDisplay = false;
        bridge->UpdateViewInfo(node);

        OvGlSceneObjectsMgr* scene = window->GetGlBmViewBridge()->GetGlSceneObjectsMgr();
        scene->ViewAll();
        const QPoint centre(view->width() / 2, view->height() / 2);
        const QRect middle(centre - QPoint(50, 50), QSize(100, 100));
        QCOMPARE(ovCountPixels(ovFrameOf(view), middle, coloured), 10000);
        const double radius = scene->GetCamera()->GetRadius();
        for (int i = 0; i < events; ++i) {
            QWheelEvent wheel(centre, view->mapToGlobal(centre), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view, &wheel);
        }
        QVERIFY(scene->GetCamera()->GetRadius() < radius / 1.07);
        QCOMPARE(ovCountPixels(ovFrameOf(view), middle, coloured), 10000);
    }
};

int main(int argc, char** argv)
{
    OvUiTestApplication app(argc, argv);
    app.SetRoute(new OvGlWindowTestRoute(OvGlWindowTestRoute::eFace, [](qint64 id, OvMdiArea* area) -> OvWindowBase* {
        return new OvFaceWindow(id, area);
    }));
    TestMagneticFaceWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_magneticfacewindow.moc"
