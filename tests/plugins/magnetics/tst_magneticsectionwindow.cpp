/*
 * Builds a synthetic magnetic volume for each data row, cuts one section from it and shows that
 * section in a live section window. The check then runs in two stages: first the vertices of the
 * built strips against the builder's own limit, then the colours of a rendered frame. One window
 * fixture serves all rows, while volume and section are made anew for each row and dropped after
 * it, the fixture being reset first.
 */
#include "OvMagneticsWindowTestSupport.h"

#include "OvGlMagneticBuilderBase.h"
#include "OvGlSectionSceneObjectsMgr.h"
#include "OvGlSectionSceneViewer.h"
#include "OvGlSectionViewBridge.h"
#include "OvMagneticSection.h"
#include "OvMagneticsTestSupport.h"
#include "OvMenuAgencyMagnetics.h"
#include "OvObjBuildersMgr.h"
#include "OvSecMagneticSectionViewinfo.h"
#include "OvSectionWindow.h"

#include <cmath>

namespace {

OvGlSectionSceneViewer* viewerOf(OvSectionWindow* window)
{
    return window->GetGlSectionViewBridge()->GetGlSectionSceneViewer();
}

} // namespace

// Magnetic sections as "New Line", "New Station" and "New Horizontal Slice" make them,
// shown in a real section window, whose view info starts in the wave display.
class TestMagneticSectionWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<OvMagWindowFixture> m_fixture;
    // Members rather than locals, because a failing QVERIFY returns from the test at once and the
    // shown section must outlive that return until cleanup().
    std::unique_ptr<OvMagneticProspectVolume> m_volume;
    std::unique_ptr<OvMagneticSection> m_section;

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<OvMagWindowFixture>();
        QVERIFY(m_fixture->IsExposed());
    }

    void cleanupTestCase() { m_fixture.reset(); }

    // Runs after every data row, passed or failed. The order goes from user to used: the window
    // side first, then the section it shows, then the volume the section was cut from.
    void cleanup()
    {
        m_fixture->Reset();
        m_section.reset();
        m_volume.reset();
    }

    // Total-field values (near 48000 nT) and anomalies about 0 alike: the waves are drawn
    // in the colour map, and everything drawn lies in the extent the window frames.
    void waveDrawsTheValues_data()
    {
        QTest::addColumn<double>("base");
        QTest::addColumn<int>("orientation");
        QTest::newRow("total field, line") << 48000.0 << 1;
        QTest::newRow("total field, station") << 48000.0 << 2;
        QTest::newRow("total field, slice") << 48000.0 << 3;
        QTest::newRow("negative field, line") << -3000.0 << 1;
        QTest::newRow("anomaly, line") << 0.0 << 1;
    }

    // The sine term swings by at most 50 about the base, so a base of 48000 gives values from
    // 47950 to 48050: a narrow band far from zero.
    void waveDrawsTheValues()
    {
        QFETCH(double, base);
        QFETCH(int, orientation);
        m_volume = ovMakeVolume(
            5, 12, 2, [base](int l, int s, int k) { return base + 50.0 * std::sin(s + l + k); }, 500000, 4100000);
        QVERIFY(m_volume);
        m_section.reset(OvMenuAgencyMagnetics::CreateSection(m_volume.get(), orientation));
        auto* window = m_fixture->Open<OvSectionWindow, OvGlSectionSceneViewer>(2001, 401, viewerOf);
        QVERIFY(window);
        OvObjNode* node = m_fixture->Show(window, m_section.get());
        auto* info = dynamic_cast<OvSecMagneticSectionViewinfo*>(
            node->GetViewInfo(401, window->GetCurrentViewBridge()->GetBridgeID()));
        QVERIFY(info);
        QVERIFY(info->m_bWaveDisplay);

        OvObjBuildersMgr* builders = window->GetGlSectionViewBridge()->GetGlSceneObjectsMgr()->GetObjBuilderMgr();
        auto* builder = dynamic_cast<OvGlMagneticBuilderBase*>(builders->GetBuilder(0));
        QVERIFY(builder);
        QVERIFY(builder->IsLimitValid());
        const Ov3DLimit& limit = builder->GetLimit();
        const OvMagneticGlStrips& strips = builder->GetStrips();
        // Without vertices the loop below would pass having checked nothing.
        QVERIFY(strips.GetVertexCount() > 0);
        // Values are kept as floats: near 48000 they lie within a float's step of the range.
        const double tolerance = 1e-4 * (limit.GetMaxX() - limit.GetMinX() + limit.GetMaxY() - limit.GetMinY());
        // The tolerance grows with the extent: a width of 100 and a height of 300 allow 0.04 on
        // each side.
        for (qint64 i = 0; i < strips.GetVertexCount(); ++i) {
            double x = 0, y = 0, z = 0;
            strips.GetVertex(i, x, y, z);
            QVERIFY2(x >= limit.GetMinX() - tolerance && x <= limit.GetMaxX() + tolerance,
                     qPrintable(QString::number(x)));
            QVERIFY2(y >= limit.GetMinY() - tolerance && y <= limit.GetMaxY() + tolerance,
                     qPrintable(QString::number(y)));
        }
        const QImage image = ovFrameOf(viewerOf(window));
        // More than a twentieth of the frame must be coloured, for example over 24000 pixels at
        // 800 by 600, so correct vertices that never reach the screen still fail.
        QVERIFY(ovCountPixels(image, image.rect(), ovMagColoured) > image.width() * image.height() / 20);
    }
};

int main(int argc, char** argv)
{
    OvUiTestApplication app(argc, argv);
    // The route supplies the function that makes section windows, so it is set before qExec starts
    // the tests that open them.
    app.SetRoute(
        new OvGlWindowTestRoute(OvGlWindowTestRoute::eSection, [](qint64 id, OvMdiArea* area) -> OvWindowBase* {
            return new OvSectionWindow(id, area);
        }));
    TestMagneticSectionWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_magneticsectionwindow.moc"
