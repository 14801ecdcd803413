#include "OvMagneticsWindowTestSupport.h"

#include "OvFaceWindow.h"
#include "OvGlBmSceneObjectsMgr.h"
#include "OvGlBmViewBridge.h"
#include "OvGlFaceViewer.h"
#include "OvMagneticProspectVolumeViewinfo.h"
#include "OvMagneticsTestSupport.h"
#include "OvThreadMagneticDataReader.h"

#include <QWheelEvent>

namespace {

OvGlFaceViewer* viewerOf(OvFaceWindow* window)
{
    return window->GetGlBmViewBridge()->GetGlBmSceneViewer();
}

} // namespace

// A magnetic volume in a real face window, zoomed with the mouse wheel.
class TestMagneticFaceWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<OvMagWindowFixture> m_fixture;
    std::unique_ptr<OvMagneticProspectVolume> m_volume;

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<OvMagWindowFixture>();
        QVERIFY(m_fixture->IsExposed());
    }

    void cleanupTestCase() { m_fixture.reset(); }

    void cleanup()
    {
        m_fixture->Reset();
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
        QVERIFY(m_volume);
        auto* window = m_fixture->Open<OvFaceWindow, OvGlFaceViewer>(3001, 301, viewerOf);
        QVERIFY(window);
        OvObjNode* node = m_fixture->Show(window, m_volume.get());
        OvViewsBridge* bridge = window->GetCurrentViewBridge();
        auto* info = dynamic_cast<OvMagneticProspectVolumeViewinfo*>(node->GetViewInfo(301, bridge->GetBridgeID()));
        QVERIFY(info);
        QCOMPARE(info->m_nSliceIndex, 1);
        info->m_bLineDisplay = info->m_bStationDisplay = false;
        bridge->UpdateViewInfo(node);

        OvGlFaceViewer* view = viewerOf(window);
        OvGlSceneObjectsMgr* scene = window->GetGlBmViewBridge()->GetGlSceneObjectsMgr();
        scene->ViewAll();
        const QPoint centre(view->width() / 2, view->height() / 2);
        const QRect middle(centre - QPoint(50, 50), QSize(100, 100));
        QCOMPARE(ovCountPixels(ovFrameOf(view), middle, ovMagColoured), 10000);
        const double radius = scene->GetCamera()->GetRadius();
        for (int i = 0; i < events; ++i) {
            QWheelEvent wheel(centre, view->mapToGlobal(centre), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view, &wheel);
        }
        QVERIFY(scene->GetCamera()->GetRadius() < radius / 1.07);
        QCOMPARE(ovCountPixels(ovFrameOf(view), middle, ovMagColoured), 10000);
    }

    // Lines 10 to 100 by 10, 20 m apart, with an infill line 55 between 50 and 60: the infill takes
    // its own place and no line is made up blank, so the slice covers as much of the window as the
    // same survey without the infill does (the whole survey, not the strip beyond the last blank).
    void infillLineHidesNothing()
    {
        const auto drawn = [this](bool infill) {
            QByteArray text = "Line,Station,X,Y,T1,T2\n";
            const auto row = [&](int line, int s) {
                text += QByteArray::number(line) + ',' + QByteArray::number(s) + ',' + QByteArray::number(500000 + 10 * s) +
                        ',' + QByteArray::number(4100000 + 2 * line) + ',' + QByteArray::number(48000 + s + line) + ',' +
                        QByteArray::number(48500 + s + line) + '\n';
            };
            for (int l = 10; l <= 100; l += 10) {
                for (int s = 1; s <= 12; ++s)
                    row(l, s);
                if (infill && l == 50)
                    for (int s = 1; s <= 12; ++s)
                        row(55, s);
            }
            const QString file = m_fixture->folder() + QStringLiteral("/infill.csv");
            if (!ovMagWrite(file, text))
                return -1;
            OvTaskMagneticDataParam param = ovSurveyParam(file);
            m_volume = OvThreadMagneticDataReader::ReadVolume(param);
            if (!m_volume)
                return -1;
            auto* window = m_fixture->Open<OvFaceWindow, OvGlFaceViewer>(3001, 301, viewerOf);
            OvObjNode* node = window ? m_fixture->Show(window, m_volume.get()) : nullptr;
            if (!node)
                return -1;
            OvViewsBridge* bridge = window->GetCurrentViewBridge();
            auto* info = dynamic_cast<OvMagneticProspectVolumeViewinfo*>(node->GetViewInfo(301, bridge->GetBridgeID()));
            info->m_bLineDisplay = info->m_bStationDisplay = false;
            bridge->UpdateViewInfo(node);
            window->GetGlBmViewBridge()->GetGlSceneObjectsMgr()->ViewAll();
            OvGlFaceViewer* view = viewerOf(window);
            const int count = ovCountPixels(ovFrameOf(view), QRect(QPoint(0, 0), view->size()), ovMagColoured);
            m_fixture->Reset();
            m_volume.reset();
            return count;
        };
        const int regular = drawn(false);
        const int withInfill = drawn(true);
        QVERIFY(regular > 10000);
        QVERIFY2(withInfill >= regular * 95 / 100, qPrintable(QStringLiteral("%1 of %2").arg(withInfill).arg(regular)));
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
