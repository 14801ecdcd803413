/*
 * Builds 3D scene objects from small data sets and checks what would be drawn: vertex counts,
 * colours, limits, edges and triangles. Most tests put a data object into m_object and call
 * show(), which wraps it in m_node, sets a common gray scale over 0..10, lets the test change the
 * settings and has the scene's manager build it. The result is then read through builder(), so
 * that call makes sense only after show(). The facies test runs its builder by hand instead, and
 * the colour index test needs no scene. The project and main window last for the whole run, while
 * the viewer, node and object are renewed for each test.
 */
#include "OvUiTestFixture.h"

#include "OvDelaunayTriangle.h"
#include "OvDelaunayTriangleViewinfo.h"
#include "OvGl3DDelaunayBuilder.h"
#include "OvGl3DScatteredAttrPointsBuilder.h"
#include "OvGl3DScatteredPointsBuilder.h"
#include "OvGl3DScatteredPointsFaciesBuilder.h"
#include "OvGl3DScatteredPointsLayersBuilder.h"
#include "OvGl3DTriangleMeshBuilder.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvGlTestViewer.h"
#include "OvObjBuildersMgr.h"
#include "OvProject.h"
#include "OvScatteredAttrPoints.h"
#include "OvScatteredAttrPointsInfo.h"
#include "OvScatteredAttrPointsViewinfo.h"
#include "OvScatteredPoints.h"
#include "OvScatteredPointsInfo.h"
#include "OvScatteredLayersViewinfo.h"
#include "OvScatteredPointArrays.h"
#include "OvScatteredPointNode.h"
#include "OvScatteredPointsFacies.h"
#include "OvScatteredPointsFaciesInfo.h"
#include "OvScatteredPointsLayers.h"
#include "OvScatteredPointsViewinfo.h"
#include "OvThreadPointsTriangulation.h"
#include "OvTriangleMesh.h"

#include <QtTest>

#include <cmath>
#include <functional>

namespace {

// The viewer made in init() and the view info fetched in show() must use the same pair of ids, or
// the settings changed would not be those of the window drawn.
constexpr qint64 kWindowId = 10;
constexpr qint64 kBridgeId = 11; // the test window's bridge, of type 1001
// The expected reds rest on this scale running from black to white over the display range 0..10: z
// 2 gives 2 / 10 * 255 = 51, z 4 gives 102 and z 8 gives 204.
constexpr unsigned int kGrayScale = 12;

// The red of each vertex, in vertex order.
QList<int> reds(const OvGlVertexArrays& arrays)
{
    // There are four components to a vertex, red first. Testing i + 3 rather than i skips an
    // incomplete last group and copes with an empty array, where size() - 3 would wrap round.
    QList<int> values;
    for (size_t i = 0; i + 3 < arrays.GetColors().size(); i += 4)
        values << arrays.GetColors()[i];
    return values;
}

// The z of each vertex, back in world coordinates.
QList<double> heights(const OvGlVertexArrays& arrays)
{
    // Positions are stored as offsets from the origin, so the origin's z has to be added back. The
    // loop starts at 2 and steps by 3 to pick z out of x, y, z.
    double x = 0, y = 0, z = 0;
    arrays.GetOrigin(x, y, z);
    QList<double> values;
    for (size_t i = 2; i < arrays.GetPositions().size(); i += 3)
        values << z + arrays.GetPositions()[i];
    return values;
}

} // namespace

class TestScatteredBuilder : public QObject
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
        // Taken down in the reverse order of creation, so the main window still has its project
        // while it closes.
        m_main.reset();
        m_project.reset();
    }

    void init()
    {
        // A new viewer brings a new scene, which is why builder() can rely on index 0 being the
        // object of the running test.
        m_viewer = std::make_unique<OvGlTestViewer>(kWindowId, kBridgeId);
        m_viewer->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
        // A test body runs outside any paint event, so the GL context has to be made current by
        // hand before a build can make GL calls.
        m_viewer->makeCurrent();
    }

    void cleanup()
    {
        // The order matters: the scene was handed m_node by raw pointer, and m_node holds m_object
        // by raw pointer, so users go before what they use.
        m_viewer.reset();
        m_node.reset();
        m_object.reset();
    }

    // Gray over 0..10: z 2 is 51, z 8 is 204; 10 on the display maximum is drawn even
    // with transparent-above on, 12 above it is left out.
    void coloursAndDisplayRange()
    {
        showPoints({{0, 0, 2}, {1, 0, 8}, {0, 1, 10}, {1, 1, 12}});
        OvGl3DScatteredPointsBuilder* b = pointsBuilder();
        QCOMPARE(b->GetArrays().GetVertexCount(), qint64(3));
        QCOMPARE(reds(b->GetArrays()), (QList<int>{51, 204, 255}));
    }

    // A set whose values span no range is drawn in the single colour, flag or not.
    void flatValuesUseTheSingleColour()
    {
        // With z 5 throughout, showPoints() sets dataMin and dataMax both to 5. The gray scale
        // would have given about 128, so a red of 10 can only come from the single colour.
        showPoints({{0, 0, 5}, {1, 0, 5}, {0, 1, 5}}, [](OvScatteredPointsViewinfo& info) {
            info.SetSingleColor(QColor(10, 20, 30));
        });
        QCOMPARE(reds(pointsBuilder()->GetArrays()), (QList<int>{10, 10, 10}));
    }

    // The axis column indexes x, y, z as 0, 1, 2. A slanted normal and a zero normal both expect
    // Z; X or Y is expected only where the normal points along that axis alone.
    void projectionPlanes_data()
    {
        QTest::addColumn<double>("nx");
        QTest::addColumn<double>("ny");
        QTest::addColumn<double>("nz");
        QTest::addColumn<int>("axis");
        QTest::newRow("(0,0,1) is Z") << 0.0 << 0.0 << 1.0 << 2;
        QTest::newRow("(1,1,1) is Z") << 1.0 << 1.0 << 1.0 << 2;
        QTest::newRow("(0,0,0) is Z") << 0.0 << 0.0 << 0.0 << 2;
        QTest::newRow("(0,1,0) is Y") << 0.0 << 1.0 << 0.0 << 1;
        QTest::newRow("(1,0,0) is X") << 1.0 << 0.0 << 0.0 << 0;
    }

    void projectionPlanes()
    {
        QFETCH(double, nx);
        QFETCH(double, ny);
        QFETCH(double, nz);
        QFETCH(int, axis);
        showPoints({{0, 0, 2}, {1, 3, 8}, {2, 1, 4}}, [&](OvScatteredPointsViewinfo& info) {
            info.SetProjectToPlane(true);
            info.SetPlaneNormal(Ov3DPoint(nx, ny, nz));
            // The three coordinates differ, and none can be mistaken for a limit of the data, so
            // projecting along the wrong axis shows up in the compares below.
            info.SetPlanePoint(Ov3DPoint(-7, 12.5, 6));
        });
        const Ov3DLimit& limit = pointsBuilder()->GetLimit();
        const double lo[3] = {limit.GetMinX(), limit.GetMinY(), limit.GetMinZ()};
        const double hi[3] = {limit.GetMaxX(), limit.GetMaxY(), limit.GetMaxZ()};
        const double plane[3] = {-7, 12.5, 6};
        // Flattening onto the plane makes the minimum and maximum meet at the plane's coordinate
        // on that axis; unprojected, z would still span 2..8.
        QCOMPARE(lo[axis], plane[axis]);
        QCOMPARE(hi[axis], plane[axis]);
        double origin[3];
        pointsBuilder()->GetArrays().GetOrigin(origin[0], origin[1], origin[2]);
        QCOMPARE(origin[axis], plane[axis]);
        // Colours still follow z.
        QCOMPARE(reds(pointsBuilder()->GetArrays()), (QList<int>{51, 204, 102}));
    }

    // Asks for a projection to z 100 and expects the points to stay at their own heights of 2 and
    // 8, in the vertices as well as in the limit.
    void attributePointsIgnoreTheProjection()
    {
        auto points = std::make_unique<OvScatteredAttrPoints>();
        points->SetID(OvObject::CreateUniqueID());
        auto* info = dynamic_cast<OvScatteredAttrPointsInfo*>(points->GetDataObjInfo());
        info->limit.SetLimit(0, 0, 2, 1, 1, 8);
        info->dataMin = 2;
        info->dataMax = 8;
        QVERIFY(points->SetScatteredPoints({OvNDPoint(0, 0, 2, {1}), OvNDPoint(1, 1, 8, {2})}));
        m_object = std::move(points);
        show([](Ov3DObjectViewinfo& base) {
            auto& settings = dynamic_cast<OvScatteredAttrPointsViewinfo&>(base);
            settings.SetProjectToPlane(true);
            settings.SetPlanePoint(Ov3DPoint(0, 0, 100));
        });
        auto* b = dynamic_cast<OvGl3DScatteredAttrPointsBuilder*>(builder());
        QVERIFY(b);
        QCOMPARE(heights(b->GetArrays()), (QList<double>{2, 8}));
        // Colour comes from z, not from the attribute: the attributes 1 and 2 would give about 26
        // and 51 on the same scale.
        QCOMPARE(reds(b->GetArrays()), (QList<int>{51, 204}));
        QCOMPARE(b->GetLimit().GetMaxZ(), 8.0);
    }

    // Points at UTM coordinates, drawn big enough to see: the middle one is gray 204.
    void pointsAreDrawn()
    {
        // The points lie 0.01 apart at coordinates of several millions, where neighbouring 32-bit
        // floats are 0.5 apart. Stored as plain floats they would fall together; they separate
        // only as offsets from a nearby origin. The third point is the middle of the x and y
        // limits, so ViewAll() brings it to the pixel read below.
        showPoints({{4788712.55, 5921003.25, 8},
                    {4788712.57, 5921003.25, 8},
                    {4788712.56, 5921003.26, 8},
                    {4788712.55, 5921003.27, 2},
                    {4788712.57, 5921003.27, 8}},
                   [](OvScatteredPointsViewinfo& info) { info.m_nPointSize = 9; });
        const QImage image = m_viewer->frame();
        QCOMPARE(QColor(image.pixel(100, 100)).toRgb(), QColor(204, 204, 204));
        // This pixel lies in the gap beside the middle point, so black proves that the points are
        // drawn apart and do not fill the view.
        QCOMPARE(QColor(image.pixel(60, 100)).toRgb(), QColor(0, 0, 0));
        // Picking at the same pixel must give back the GL name of the builder that drew it.
        QCOMPARE(m_viewer->scene()->MakeSelect(100, 100), pointsBuilder()->GetUinqueGlName());
    }

    // Edges of 3, 4 and 5 in a 3-4-5 triangle: a limit of exactly 5 hides nothing, 4.5 hides
    // the hypotenuse, 0 or below hides nothing; z differences count only when asked.
    void delaunayEdgeLimit_data()
    {
        QTest::addColumn<bool>("limit");
        QTest::addColumn<double>("length");
        QTest::addColumn<bool>("xyz");
        QTest::addColumn<int>("edges");
        // A length of 1 would hide all three edges, so the count of 3 shows that the length is
        // ignored while the flag is off.
        QTest::newRow("no limit") << false << 1.0 << false << 3;
        QTest::newRow("exactly the longest") << true << 5.0 << false << 3;
        QTest::newRow("shorter than the longest") << true << 4.5 << false << 2;
        QTest::newRow("limit 0 hides nothing") << true << 0.0 << false << 3;
        // With z counted the edges measure 3, sqrt(16 + 100) = 10.8 and sqrt(9 + 16 + 100) = 11.2,
        // so a limit of 5 leaves only the first.
        QTest::newRow("z counts with xyz") << true << 5.0 << true << 1;
    }

    void delaunayEdgeLimit()
    {
        QFETCH(bool, limit);
        QFETCH(double, length);
        QFETCH(bool, xyz);
        QFETCH(int, edges);
        // The z of 10 separates the plan lengths from the xyz lengths while staying on, not above,
        // the display maximum that show() sets.
        showDelaunay({{0, 0, 0}, {3, 0, 0}, {0, 4, 10}}, [&](OvDelaunayTriangleViewinfo& info) {
            info.m_bLimitEdgeLength = limit;
            info.m_dMaxEdgeLength = length;
            info.m_bXYZEdgeLength = xyz;
        });
        auto* b = dynamic_cast<OvGl3DDelaunayBuilder*>(builder());
        QVERIFY(b);
        // Elements are edges here; with eFacies, as in the next test, they are triangles.
        QCOMPARE(b->GetElementCount(), edges);
    }

    void delaunayFaciesAndPlane()
    {
        // The corners of a square can be split along either diagonal. The count of 1 below holds
        // only for the split from (1,0) to (0,1), because the other diagonal would put the vertex
        // with z 12 in both triangles and leave none.
        showDelaunay({{0, 0, 2}, {1, 0, 8}, {0, 1, 4}, {1, 1, 12}}, [](OvDelaunayTriangleViewinfo& info) {
            info.m_nDisplayType = OvDelaunayTriangleViewinfo::eFacies;
            info.m_bInPlane = true;
            info.m_dPlaneZ = -3;
        });
        auto* b = dynamic_cast<OvGl3DDelaunayBuilder*>(builder());
        // 12 lies above the display maximum: its triangle goes whole.
        QCOMPARE(b->GetElementCount(), 1);
        // Drawing in the plane replaces the heights in the limit too: z 2..12 becomes -3 at both
        // ends.
        QCOMPARE(b->GetLimit().GetMinZ(), -3.0);
        QCOMPARE(b->GetLimit().GetMaxZ(), -3.0);
        // OpenGL uses 0 for no list, so a non-zero id means that a display list was made.
        QVERIFY(b->GetObjectListID() != 0);
    }

    void meshOutlines()
    {
        auto mesh = std::make_unique<OvTriangleMesh>();
        mesh->SetID(OvObject::CreateUniqueID());
        mesh->GetDataObjInfo()->limit.SetLimit(0, 0, 2, 1, 1, 12);
        const double xyz[4][3] = {{0, 0, 2}, {1, 0, 8}, {0, 1, 4}, {1, 1, 12}};
        for (int i = 0; i < 4; ++i) {
            // The nodes are made with new and left to the mesh's own list; the test does not
            // delete them.
            auto* node = new OvScatteredPointNode(OvNDPoint(xyz[i][0], xyz[i][1], xyz[i][2]));
            node->id = i;
            mesh->GetPointNode()->push_back(node);
        }
        OvThreadPointsTriangulation triangulation;
        // The triangulation works directly on the mesh's node and triangle lists, so its result is
        // already in the mesh when run() returns.
        triangulation.m_pNodes = mesh->GetPointNode();
        triangulation.m_pTriangles = mesh->GetTriangle();
        triangulation.m_limit = mesh->GetDataObjInfo()->limit;
        // Calling run() rather than start() does the work in the test's own thread, so no waiting
        // is needed before the size is read.
        triangulation.run();
        QCOMPARE(mesh->GetTriangle()->size(), size_t(2));
        m_object = std::move(mesh);
        show([](Ov3DObjectViewinfo&) {});
        auto* b = dynamic_cast<OvGl3DTriangleMeshBuilder*>(builder());
        QVERIFY(b);
        // The triangle with z 12, above the display maximum, is left out whole.
        QCOMPARE(b->GetSideCount(), 3);
        // The limit still covers the whole mesh, the left-out triangle included.
        QCOMPARE(b->GetLimit().GetMaxZ(), 12.0);
    }

    void layersStepAndHide()
    {
        // The parent points are handed to the project, not kept in m_object, which holds the
        // layers object that is shown.
        auto* points = new OvScatteredAttrPoints;
        points->SetID(OvObject::CreateUniqueID());
        auto* info = dynamic_cast<OvScatteredAttrPointsInfo*>(points->GetDataObjInfo());
        info->layerNames = QStringList{"a", "b", "c"};
        info->limit.SetLimit(0, 0, 1, 500, 200, 3);
        info->dataMin = 1;
        info->dataMax = 3;
        // Each point carries one value per layer name, so layer a holds 1 and 2, b holds 5 and 6,
        // and c holds 9 and 10. The range 1..10 given to the layers object below spans them all.
        QVERIFY(points->SetScatteredPoints({OvNDPoint(0, 0, 1, {1, 5, 9}), OvNDPoint(500, 200, 3, {2, 6, 10})}));
        QVERIFY(GetProject()->AddDataObj(points));
        auto layers = std::make_unique<OvScatteredPointsLayers>();
        layers->SetID(OvObject::CreateUniqueID());
        layers->SetParentObj(points);
        layers->Get3DDataObjInfo()->dataMin = 1;
        layers->Get3DDataObjInfo()->dataMax = 10;
        m_object = std::move(layers);
        show([](Ov3DObjectViewinfo& base) {
            auto& settings = dynamic_cast<OvScatteredLayersViewinfo&>(base);
            QCOMPARE(settings.m_vecLayers.size(), size_t(3));
            QCOMPARE(settings.m_dOffsetZ, 20.0);
            settings.m_vecLayers[1].m_bVisible = false;
            // One record short, as after a reload: the last layer takes the defaults.
            settings.m_vecLayers.pop_back();
        });
        auto* b = dynamic_cast<OvGl3DScatteredPointsLayersBuilder*>(builder());
        QVERIFY(b);
        // Both points count for a and c, and none for the hidden b; c is drawn although its record
        // was removed.
        QCOMPARE(b->GetLayerPointCounts(), (std::vector<int>{2, 0, 2}));
        // Each layer sits one offset lower than the one before, starting one offset below the
        // points: 1 - 3 * 20 = -59. The hidden layer keeps its step, so hiding it does not move c
        // up.
        QCOMPARE(b->GetLimit().GetMinZ(), 1.0 - 3 * 20.0);
    }

    void layerColourIndex_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("index");
        QTest::newRow("the layer maximum") << 10.0 << 255;
        QTest::newRow("above it") << 12.0 << 255;
        QTest::newRow("the minimum") << 2.0 << 0;
        QTest::newRow("an invalid placeholder below") << -9999.99 << 0;
        // 6 lies (6 - 2) / (10 - 2) = 0.5 of the way up, and the upper of the two middle indices
        // is expected.
        QTest::newRow("half way") << 6.0 << 128;
        // Comparisons with NaN are false, so clamping by comparison alone could let it through to
        // the index; it must come out as 0.
        QTest::newRow("not a number") << std::nan("") << 0;
    }

    void layerColourIndex()
    {
        QFETCH(double, value);
        QFETCH(int, index);
        QCOMPARE(OvLayerColourIndex(value, 2, 10), index);
    }

    // built is what Build() returns and drawn is whether a list exists afterwards. The two differ
    // for x-z and y-z, which are accepted but draw nothing for these points; types 0 and 4 are
    // refused.
    void faciesTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("built");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("x-y") << 1 << true << true;
        QTest::newRow("x-z") << 2 << true << false;
        QTest::newRow("y-z") << 3 << true << false;
        QTest::newRow("none") << 0 << false << false;
        QTest::newRow("four") << 4 << false << false;
    }

    void faciesTypes()
    {
        QFETCH(int, type);
        QFETCH(bool, built);
        QFETCH(bool, drawn);
        OvTestTree tree(1, true);
        auto* points = new OvScatteredAttrPoints;
        points->SetID(OvObject::CreateUniqueID());
        points->GetDataObjInfo()->limit.SetLimit(0, 0, 1, 1, 1, 4);
        QVERIFY(points->SetScatteredPoints({OvNDPoint(0, 0, 1), OvNDPoint(1, 0, 2), OvNDPoint(0, 1, 3),
                                            OvNDPoint(1, 1, 4)}));
        GetViewsManager()->slotAddDataObj(points);
        auto facies = std::make_unique<OvScatteredPointsFacies>();
        facies->SetID(OvObject::CreateUniqueID());
        // The builder gets its points through the parent, so the facies object needs no points of
        // its own.
        facies->SetParentObj(points);
        dynamic_cast<OvScatteredPointsFaciesInfo*>(facies->GetDataObjInfo())->m_nFaciesType = type;
        m_node = std::make_unique<OvObjNode>();
        m_node->SetEmbedObject(facies.get());
        OvGl3DScatteredPointsFaciesBuilder b;
        // This builder is not made by the scene's manager, so it has to be given the scene before
        // it builds.
        b.SetSceneObjectManager(m_viewer->scene());
        QCOMPARE(b.Build(m_node.get()), built);
        QCOMPARE(b.HasList(), drawn);
        QCOMPARE(b.GetTriangles().size(), size_t(drawn ? 2 : 0));
        // A second build starts from a fresh network.
        b.Build(m_node.get());
        // Four triangles here would mean that the second build had added to the first.
        QCOMPARE(b.GetTriangles().size(), size_t(drawn ? 2 : 0));
        // The node points at the local facies object, which is destroyed when this method returns.
        // Leaving the node to cleanup() would let it outlive that object.
        m_node.reset();
        GetViewsManager()->ResetViews();
    }

private:
    // Shows a plain point set after working out its limits, with z serving as the data value. The
    // optional settings run last, so they can override what show() sets.
    void showPoints(const std::vector<Ov3DPoint>& xyz,
                    const std::function<void(OvScatteredPointsViewinfo&)>& settings = {})
    {
        auto points = std::make_unique<OvScatteredPoints>();
        points->SetID(OvObject::CreateUniqueID());
        auto* info = dynamic_cast<OvScatteredPointsInfo*>(points->GetDataObjInfo());
        // The start values lie beyond ordinary coordinates on the wrong side, so the first point
        // replaces them. The list must not be empty, or the minimum would stay above the maximum.
        double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
        for (const Ov3DPoint& p : xyz) {
            const double v[3] = {p.x, p.y, p.z};
            for (int a = 0; a < 3; ++a) {
                lo[a] = std::min(lo[a], v[a]);
                hi[a] = std::max(hi[a], v[a]);
            }
        }
        info->limit.SetLimit(lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]);
        info->dataMin = lo[2];
        info->dataMax = hi[2];
        QVERIFY(points->SetScatteredPoints(xyz));
        m_object = std::move(points);
        show([&settings](Ov3DObjectViewinfo& base) {
            // An empty std::function throws when called, so the default argument has to be tested
            // first.
            if (settings)
                settings(dynamic_cast<OvScatteredPointsViewinfo&>(base));
        });
    }

    // Unlike showPoints(), this sets no limit or data range itself, and settings must not be empty
    // because it is called unchecked.
    void showDelaunay(const std::vector<Ov3DPoint>& xyz,
                      const std::function<void(OvDelaunayTriangleViewinfo&)>& settings)
    {
        auto delaunay = std::make_unique<OvDelaunayTriangle>();
        delaunay->SetID(OvObject::CreateUniqueID());
        delaunay->SetScatteredPoint(xyz);
        m_object = std::move(delaunay);
        show([&settings](Ov3DObjectViewinfo& base) { settings(dynamic_cast<OvDelaunayTriangleViewinfo&>(base)); });
    }

    // Builds and frames whatever m_object holds, so m_object must be set first.
    void show(const std::function<void(Ov3DObjectViewinfo&)>& settings)
    {
        m_node = std::make_unique<OvObjNode>();
        m_node->SetEmbedObject(m_object.get());
        auto* info = dynamic_cast<Ov3DObjectViewinfo*>(m_node->GetViewInfo(kWindowId, kBridgeId));
        QVERIFY(info);
        info->SetColorIndex(kGrayScale);
        // Colours follow the fixed display range, given maximum first, and not the range of the
        // data. Otherwise z 2 would turn black in a set that starts at 2, and the expected reds
        // would change from test to test.
        info->SetColorInDataRange(false);
        info->SetDisplayMaxMin(10, 0);
        // Called after the common values, so a test can replace them, and before the build, so the
        // changes take effect.
        settings(*info);
        OvGlSceneObjectsMgr* scene = m_viewer->scene();
        QVERIFY(scene->GetObjBuilderMgr()->UpdateBuilder(m_node.get(), true));
        QVERIFY(builder());
        scene->ViewAll();
    }

    OvDataObjBuilder* builder() const { return m_viewer->scene()->GetObjBuilderMgr()->GetBuilder(0); }
    // Null when the object shown has another kind of builder, so this is for tests that go through
    // showPoints().
    OvGl3DScatteredPointsBuilder* pointsBuilder() const
    {
        return dynamic_cast<OvGl3DScatteredPointsBuilder*>(builder());
    }

    std::unique_ptr<OvUiTestProject> m_project;
    std::unique_ptr<OvTestMainWindow> m_main;
    std::unique_ptr<OvGlTestViewer> m_viewer;
    // Owns the object shown; m_node only points at it.
    std::unique_ptr<Ov3DObject> m_object;
    std::unique_ptr<OvObjNode> m_node;
};

// A Q_OBJECT class defined in a .cpp file needs its moc output included after the class, which the
// next line does.
OV_UI_TEST_MAIN(TestScatteredBuilder)
#include "tst_scatteredbuilder.moc"
