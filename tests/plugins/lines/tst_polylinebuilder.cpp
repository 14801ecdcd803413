/*
 * Draws polylines through the real scene and checks both the vertex arrays of the builder and the
 * pixels of the rendered frame. The project and main window last for the whole run, while each
 * test gets a new viewer. The tests go through show(), which builds a polyline and its node, lets
 * the test change the view info, and then has the scene update its builder. After that the arrays
 * can be read through builder() and the picture through the viewer's frame(). The viewer must be
 * torn down before the node and the polyline it was given by raw pointer.
 */
#include "OvUiTestFixture.h"

#include "OvGl3DPolylineBuilder.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvGlTestViewer.h"
#include "OvObjBuildersMgr.h"
#include "OvPolylineObj.h"
#include "OvPolylineObjInfo.h"
#include "OvPolylineObjViewInfo.h"

#include <QtTest>

#include <functional>

namespace {

constexpr qint64 kWindowId = 10;
constexpr qint64 kBridgeId = 11; // the test window's bridge, of type 1001
// At this size neighbouring float values lie 0.5 apart, so steps of 0.01 survive in float
// positions only when these are kept relative to an origin held in double.
constexpr double kX0 = 4788712.55;
constexpr double kY0 = 5921003.25;

// A QColor made from a QRgb ignores its alpha and is opaque, so comparisons depend on red, green
// and blue alone.
QColor pixel(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y)).toRgb();
}

} // namespace

class TestPolylineBuilder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_project = std::make_unique<OvUiTestProject>();
        m_main = std::make_unique<OvTestMainWindow>();
        // The viewer and GetViewInfo() use the same window and bridge ids later, so this window
        // has to exist before the first test.
        QVERIFY(GetMdiWindowsManager()->SlotCreateWindow(1001, kWindowId));
    }

    void cleanupTestCase()
    {
        m_main.reset();
        m_project.reset();
    }

    void init()
    {
        m_viewer = std::make_unique<OvGlTestViewer>(kWindowId, kBridgeId);
        m_viewer->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
        // The builder is updated from the test body, outside a paint event, so the context is made
        // current here for its GL work.
        m_viewer->makeCurrent();
    }

    void cleanup()
    {
        // From user to used: the scene was given the raw node pointer and the node the raw
        // polyline pointer, so the reverse order would leave dangling pointers.
        m_viewer.reset();
        m_node.reset();
        m_polyline.reset();
    }

    // A diagonal at map coordinates, 2 cm long: the line crosses the middle of the view
    // in its colour; beside it the view stays black.
    void lineDrawnInItsColour()
    {
        show({{kX0, kY0, 5}, {kX0 + 0.01, kY0 + 0.01, 5}, {kX0 + 0.02, kY0 + 0.02, 5}},
             [](OvPolylineObjViewInfo& info) { info.m_nLineWidth = 5; });
        const QImage image = m_viewer->frame();
        QCOMPARE(pixel(image, 100, 100), QColor(255, 0, 255));
        // Image rows count downwards, so a line rising to the right misses (60, 60) and (140,
        // 140), which lie on the other diagonal.
        QCOMPARE(pixel(image, 60, 60), QColor(0, 0, 0));
        QCOMPARE(pixel(image, 140, 140), QColor(0, 0, 0));
        double x = 0, y = 0, z = 0;
        builder()->GetArrays().GetOrigin(x, y, z);
        // The origin is the middle of the x range. QCOMPARE of doubles allows a relative error of
        // 1e-12, here about 0.000005, so it still tells steps of 0.01 apart.
        QCOMPARE(x, kX0 + 0.01);
        QCOMPARE(builder()->GetLimit().GetMaxX(), kX0 + 0.02);
    }

    void pointsDrawnOverTheLine()
    {
        show({{kX0, kY0, 5}, {kX0 + 0.01, kY0 + 0.01, 5}, {kX0 + 0.02, kY0 + 0.02, 5}},
             [](OvPolylineObjViewInfo& info) {
                 info.m_bShowPoints = true;
                 info.m_nPointSize = 9;
                 info.m_pointColor = QColor(4, 250, 6);
             });
        const QImage image = m_viewer->frame();
        QCOMPARE(pixel(image, 100, 100), QColor(4, 250, 6));
        // Three pixels right and up is still on the line, but inside a point 9 wide, which reaches
        // 4 pixels from its centre. The line colour here would mean the point was drawn under the
        // line.
        QCOMPARE(pixel(image, 103, 97), QColor(4, 250, 6));
    }

    // Vertices above the display maximum are left out and their neighbours joined.
    void hiddenVerticesAreLeftOut()
    {
        show({{0, 0, 10}, {1, 1, 30}, {2, 0, 12}, {3, 1, 14}}, [](OvPolylineObjViewInfo& info) {
            info.SetTransparentLarger(true);
            info.SetDisplayMaxMin(15, 0);
        });
        QCOMPARE(builder()->GetArrays().GetVertexCount(), qint64(3));
        const std::vector<float>& p = builder()->GetArrays().GetPositions();
        double x = 0, y = 0, z = 0;
        builder()->GetArrays().GetOrigin(x, y, z);
        // Positions are x, y, z triples, so p[3] to p[5] are the second kept vertex. With z 30
        // above 15 dropped, that is (2, 0, 12), once the origin is added back.
        QCOMPARE(p[3] + x, 2.0);
        QCOMPARE(p[5] + z, 12.0);
    }

    // In plane every vertex is drawn at the plane z, which starts in the middle of the z range.
    void inPlaneFlattens()
    {
        show({{0, 0, 10}, {1, 1, 30}, {2, 0, 15}}, [](OvPolylineObjViewInfo& info) {
            // Middle of the range, (10 + 30) / 2 = 20, not the mean of the three heights. It is
            // already set when the settings callback runs.
            QCOMPARE(info.m_dPlaneZ, 20.0);
            info.m_bInPlane = true;
        });
        double x = 0, y = 0, z = 0;
        builder()->GetArrays().GetOrigin(x, y, z);
        QCOMPARE(z, 20.0);
        const std::vector<float>& p = builder()->GetArrays().GetPositions();
        // Offsets from the plane must be zero; unflattened heights would give -10, 10 and -5 from
        // the same origin.
        for (size_t i = 2; i < p.size(); i += 3)
            QCOMPARE(p[i], 0.0f);
    }

    void emptyPolylineDrawsNothing()
    {
        show({}, [](OvPolylineObjViewInfo&) {});
        QVERIFY(builder()->GetArrays().IsEmpty());
        QCOMPARE(pixel(m_viewer->frame(), 100, 100), QColor(0, 0, 0));
    }

private:
    // The order matters: the z range is filled before the view info is fetched, and the settings
    // run before the builder reads them. A failed QVERIFY returns from this helper alone, not from
    // the calling test.
    void show(const std::vector<Ov3DPoint>& points, const std::function<void(OvPolylineObjViewInfo&)>& settings)
    {
        m_polyline = std::make_unique<OvPolylineObj>();
        m_polyline->SetID(OvObject::CreateUniqueID());
        for (const Ov3DPoint& p : points)
            m_polyline->AddPoint(p);
        auto* info = dynamic_cast<OvPolylineObjInfo*>(m_polyline->GetDataObjInfo());
        // Without points there is no extent to take over, and nothing for ViewAll() to fit below.
        if (!points.empty()) {
            const Ov3DLimit limit = m_polyline->GetPolyline()->GetLimit();
            info->limit.SetLimit(limit);
            info->dataMax = limit.GetMaxZ();
            info->dataMin = limit.GetMinZ();
        }
        m_node = std::make_unique<OvObjNode>();
        m_node->SetEmbedObject(m_polyline.get());
        auto* viewInfo = dynamic_cast<OvPolylineObjViewInfo*>(m_node->GetViewInfo(kWindowId, kBridgeId));
        QVERIFY(viewInfo);
        settings(*viewInfo);
        OvGlSceneObjectsMgr* scene = m_viewer->scene();
        QVERIFY(scene->GetObjBuilderMgr()->UpdateBuilder(m_node.get(), true));
        QVERIFY(builder());
        if (!points.empty())
            scene->ViewAll();
    }

    // Index 0 is enough because each test puts one node into a new viewer. The cast gives null for
    // a builder of another type, which show() checks.
    OvGl3DPolylineBuilder* builder() const
    {
        return dynamic_cast<OvGl3DPolylineBuilder*>(m_viewer->scene()->GetObjBuilderMgr()->GetBuilder(0));
    }

    std::unique_ptr<OvUiTestProject> m_project;
    std::unique_ptr<OvTestMainWindow> m_main;
    std::unique_ptr<OvGlTestViewer> m_viewer;
    std::unique_ptr<OvPolylineObj> m_polyline;
    std::unique_ptr<OvObjNode> m_node;
};

OV_UI_TEST_MAIN(TestPolylineBuilder)
#include "tst_polylinebuilder.moc"
