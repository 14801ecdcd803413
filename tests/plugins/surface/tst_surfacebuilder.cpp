#include "OvUiTestFixture.h"

#include "OvGl3DSurfaceBuilder.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvGlTestViewer.h"
#include "OvObjBuildersMgr.h"
#include "OvProject.h"
#include "OvSurface3DViewinfo.h"
#include "OvSurfaceTestSupport.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {

constexpr qint64 kWindowId = 10;
constexpr qint64 kBridgeId = 11; // the test window's bridge, of type 1001
constexpr unsigned int kGrayScale = 12;
constexpr double kBlank = 1.70141e38;

void inPlane(OvSurface3DViewinfo& info)
{
    info.m_nZCoordMode = OvSurface3DViewinfo::eZPlane;
    info.m_dZPlaneCoord = 0;
}

QColor pixel(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y)).toRgb();
}

} // namespace

class TestSurfaceBuilder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_project = std::make_unique<OvUiTestProject>();
        m_main = std::make_unique<OvTestMainWindow>();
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
        m_viewer->makeCurrent();
    }

    void cleanup()
    {
        m_viewer.reset();
        m_node.reset();
        m_surface.reset();
    }

    // A 3 x 3 surface at UTM coordinates, node (0, 0) blank; gray over the display range 0..10.
    void faciesDrawnInTheColourMap()
    {
        show({kBlank, 8, 8, 8, 8, 8, 8, 8, 8});
        const QImage image = m_viewer->frame();
        QCOMPARE(pixel(image, 100, 100), QColor(204, 204, 204));
        QCOMPARE(pixel(image, 140, 60), QColor(204, 204, 204));
        // The cell at the blank node is a hole; outside the grid is background.
        QCOMPARE(pixel(image, 60, 140), QColor(0, 0, 0));
        QCOMPARE(pixel(image, 20, 100), QColor(0, 0, 0));
        QCOMPARE(m_viewer->scene()->MakeSelect(140, 60), builder()->GetUinqueGlName());
    }

    void colourFollowsTheValue()
    {
        // Left column 2, right column 6: a gradient from 51 to 153 across the grid, drawn
        // flat in a plane so that the relief does not move the nodes in the picture.
        show({2, 4, 6, 2, 4, 6, 2, 4, 6}, inPlane);
        const QImage image = m_viewer->frame();
        QCOMPARE(pixel(image, 100, 100), QColor(102, 102, 102));
        QVERIFY(qAbs(pixel(image, 45, 100).red() - 51) <= 6);
        QVERIFY(qAbs(pixel(image, 155, 100).red() - 153) <= 6);
    }

    void hiddenValuesLeaveHoles_data()
    {
        QTest::addColumn<double>("corner");
        QTest::addColumn<bool>("transparent");
        // 12 lies above the display maximum and the transparent-above flag is on.
        QTest::newRow("above the display maximum") << 12.0 << true;
        // Drawn on a plane, a node has a height whatever its value: one with no finite value is a
        // hole all the same, with the transparency off.
        QTest::newRow("infinite, on a plane") << std::numeric_limits<double>::infinity() << false;
        QTest::newRow("minus infinite, on a plane") << -std::numeric_limits<double>::infinity() << false;
        QTest::newRow("not a number, on a plane") << std::numeric_limits<double>::quiet_NaN() << false;
    }

    void hiddenValuesLeaveHoles()
    {
        QFETCH(double, corner);
        QFETCH(bool, transparent);
        show({8, 8, 8, 8, 8, 8, 8, 8, corner}, [transparent](OvSurface3DViewinfo& info) {
            inPlane(info);
            if (!transparent) {
                info.SetTransparentLarger(false);
                info.SetTransparentSmaller(false);
            }
        });
        const QImage image = m_viewer->frame();
        QCOMPARE(pixel(image, 140, 60), QColor(0, 0, 0));
        QCOMPARE(pixel(image, 60, 140), QColor(204, 204, 204));
    }

    void framesAndPoints_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("frame line along the middle row") << 1 << 80 << 100;
        QTest::newRow("point at the middle node") << 0 << 100 << 100;
    }

    void framesAndPoints()
    {
        QFETCH(int, type);
        QFETCH(int, x);
        QFETCH(int, y);
        show({8, 8, 8, 8, 8, 8, 8, 8, 8}, [type](OvSurface3DViewinfo& info) {
            info.m_nDisplayType = qint16(type);
            info.m_nPointSize = 9;
            info.m_nLineWidth = 3;
        });
        const QImage image = m_viewer->frame();
        QCOMPARE(pixel(image, x, y), QColor(204, 204, 204));
        // Inside a cell nothing is drawn.
        QCOMPARE(pixel(image, 70, 70), QColor(0, 0, 0));
    }

    void planeModeFlattensTheLimit()
    {
        show({1, 2, 3, 4, 5, 6, 7, 8, 9}, [](OvSurface3DViewinfo& info) {
            info.m_nZCoordMode = OvSurface3DViewinfo::eZPlane;
            info.m_dZPlaneCoord = -50;
        });
        const Ov3DLimit& limit = builder()->GetLimit();
        QCOMPARE(limit.GetMinZ(), -50.0);
        QCOMPARE(limit.GetMaxZ(), -50.0);
        QCOMPARE(limit.GetMinX(), 4788712.55);
        QCOMPARE(builder()->GetLastZCoordMode(), qint16(2));
    }

    // A geometry surface of another size cannot lend its nodes: the own values stand in.
    void geometrySurfaceOfAnotherSize()
    {
        OvSurface* parent = addToProject(ovMakeSurface(2, 2, {100, 100, 100, 100}, 0, 0, 1, 1));
        show({1, 2, 3, 4, 5, 6, 7, 8, 9}, [parent, this](OvSurface3DViewinfo& info) {
            info.m_nZCoordMode = OvSurface3DViewinfo::eGeometrySurface;
            m_surface->SetGeometrySurface(parent);
        });
        // The project knows the other surface, so the size check is what keeps it out.
        QCOMPARE(m_surface->GetGeometrySurface(), parent);
        double x = 0, y = 0, z = 0;
        builder()->GetArrays().GetOrigin(x, y, z);
        QCOMPARE(z, 5.0);
        QCOMPARE(builder()->GetArrays().GetVertexCount(), qint64(9));
        m_surface->SetGeometrySurface(nullptr);
        QVERIFY(GetProject()->EraseDataObj(parent));
    }

    // Drawn with another surface's heights, a node blank in either surface is a hole,
    // whatever blank value each surface uses.
    void geometrySurfaceBlanksAreHoles()
    {
        constexpr double kOtherBlank = 9999900;
        OvSurface* parent = addToProject(ovMakeSurface(3, 3, {kOtherBlank, 100, 100, 100, 100, 100, 100, 100, 100},
                                                       4788712.55, 5921003.25, 4788712.57, 5921003.27, kOtherBlank));
        show({8, 8, 8, 8, 8, 8, 8, 8, kBlank}, [parent, this](OvSurface3DViewinfo& info) {
            info.m_nZCoordMode = OvSurface3DViewinfo::eGeometrySurface;
            m_surface->SetGeometrySurface(parent);
        });
        QCOMPARE(builder()->GetLastZCoordMode(), qint16(OvSurface3DViewinfo::eGeometrySurface));
        // Only the middle of the grid: the cells at node 0 (the other's blank) and node 8 (own) are holes.
        const std::vector<quint32>& indices = builder()->GetArrays().GetIndices();
        QCOMPARE(QVector<quint32>(indices.begin(), indices.end()), (QVector<quint32>{4, 1, 5, 2, 6, 3, 7, 4}));
        double x = 0, y = 0, z = 0;
        builder()->GetArrays().GetOrigin(x, y, z);
        QCOMPARE(z, 100.0);
        const QImage image = m_viewer->frame();
        QCOMPARE(pixel(image, 60, 140), QColor(0, 0, 0));
        QCOMPARE(pixel(image, 140, 60), QColor(0, 0, 0));
        QCOMPARE(pixel(image, 140, 140), QColor(204, 204, 204));
        m_surface->SetGeometrySurface(nullptr);
        QVERIFY(GetProject()->EraseDataObj(parent));
    }

    // New values change the relief, not only the colours.
    void updateRebuildsTheRelief()
    {
        show({1, 2, 3, 4, 5, 6, 7, 8, 9}, [](OvSurface3DViewinfo& info) { info.SetTransparentLarger(false); });
        double x = 0, y = 0, z = 0;
        builder()->GetArrays().GetOrigin(x, y, z);
        QCOMPARE(z, 5.0);
        OvTDataMatrix2D<double> values;
        QVERIFY(m_surface->GetGridDataArray(values));
        values.AddConstant(100);
        QVERIFY(m_surface->SetGridDataArray(values));
        QVERIFY(m_viewer->scene()->GetObjBuilderMgr()->UpdateBuilder(m_node.get(), true));
        builder()->GetArrays().GetOrigin(x, y, z);
        QCOMPARE(z, 105.0);
    }

    void allBlankDrawsNothing()
    {
        show({kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank});
        QVERIFY(builder()->GetArrays().IsEmpty());
        QCOMPARE(pixel(m_viewer->frame(), 100, 100), QColor(0, 0, 0));
    }

    void nodesPastTheDoublesLeaveTheScene_data()
    {
        QTest::addColumn<double>("far");
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
        QTest::newRow("past the picture's single precision") << 1e300;
    }

    // A surface holding values past the doubles, or past what the picture holds (its range too,
    // as a grid saved with them has it), changes neither the picture nor the box of the scene it
    // is added to, and the scene is the same once it is taken away.
    void nodesPastTheDoublesLeaveTheScene()
    {
        QFETCH(double, far);
        show({8, 8, 8, 8, 8, 8, 8, 8, 8});
        OvGlSceneObjectsMgr* scene = m_viewer->scene();
        const QImage alone = m_viewer->frame();
        const Ov3DLimit box = scene->GetObjBuilderMgr()->GetLimit();
        QCOMPARE(pixel(alone, 100, 100), QColor(204, 204, 204));

        std::unique_ptr<OvSurface> surface = ovMakeSurface(3, 3, {far, -far, far, -far, far, -far, far, -far, far},
                                                           4788712.55, 5921003.25, 4788712.57, 5921003.27);
        QVERIFY(!(std::fabs(surface->GetSurfaceObjInfo()->limit.GetMaxZ()) < 1e300));
        OvObjNode node;
        node.SetEmbedObject(surface.get());
        auto* info = dynamic_cast<OvSurface3DViewinfo*>(node.GetViewInfo(kWindowId, kBridgeId));
        QVERIFY(info);
        info->SetColorIndex(kGrayScale);
        QVERIFY(scene->GetObjBuilderMgr()->UpdateBuilder(&node, true));
        // Its nodes are holes: the picture has no height to give them.
        auto* farBuilder = dynamic_cast<OvGl3DSurfaceBuilder*>(scene->GetObjBuilderMgr()->FindBuilder(&node));
        QVERIFY(farBuilder);
        QVERIFY(farBuilder->GetArrays().IsEmpty());
        scene->ViewAll();
        const Ov3DLimit both = scene->GetObjBuilderMgr()->GetLimit();
        QVERIFY(both.IsLimitValid());
        QCOMPARE(both.GetMinZ(), box.GetMinZ());
        QCOMPARE(both.GetMaxZ(), box.GetMaxZ());
        QCOMPARE(both.GetMinX(), box.GetMinX());
        QCOMPARE(m_viewer->frame(), alone);

        QVERIFY(scene->GetObjBuilderMgr()->UpdateBuilder(&node, false));
        scene->ViewAll();
        QCOMPARE(m_viewer->frame(), alone);
    }

private:
    // The project owns the surface from here on.
    static OvSurface* addToProject(std::unique_ptr<OvSurface> surface)
    {
        OvSurface* added = surface.get();
        if (!GetProject()->AddDataObj(surface.get()))
            return nullptr;
        surface.release();
        return added;
    }

    template <class Settings = void (*)(OvSurface3DViewinfo&)>
    void show(const std::vector<double>& values, Settings settings = [](OvSurface3DViewinfo&) {})
    {
        m_surface = ovMakeSurface(3, 3, values, 4788712.55, 5921003.25, 4788712.57, 5921003.27);
        m_node = std::make_unique<OvObjNode>();
        m_node->SetEmbedObject(m_surface.get());
        auto* info = dynamic_cast<OvSurface3DViewinfo*>(m_node->GetViewInfo(kWindowId, kBridgeId));
        QVERIFY(info);
        info->SetColorIndex(kGrayScale);
        info->SetColorInDataRange(false);
        info->SetDisplayMaxMin(10, 0);
        settings(*info);
        OvGlSceneObjectsMgr* scene = m_viewer->scene();
        QVERIFY(scene->GetObjBuilderMgr()->UpdateBuilder(m_node.get(), true));
        QVERIFY(builder());
        scene->ViewAll();
    }

    OvGl3DSurfaceBuilder* builder() const
    {
        return dynamic_cast<OvGl3DSurfaceBuilder*>(m_viewer->scene()->GetObjBuilderMgr()->GetBuilder(0));
    }

    std::unique_ptr<OvUiTestProject> m_project;
    std::unique_ptr<OvTestMainWindow> m_main;
    std::unique_ptr<OvGlTestViewer> m_viewer;
    std::unique_ptr<OvSurface> m_surface;
    std::unique_ptr<OvObjNode> m_node;
};

OV_UI_TEST_MAIN(TestSurfaceBuilder)
#include "tst_surfacebuilder.moc"
