/*
 * Draws contour levels in a real OpenGL viewer and checks both the picture and the vertex data
 * behind it. The project and main window live for the whole run, while each test gets a new
 * viewer. show() makes a contour of three levels, wraps it in a node, lets the test change the
 * view settings and then has the scene build it. After that a test reads pixels from the frame, or
 * strips and extent from the builder.
 */
#include "OvUiTestFixture.h"

#include "Ov3DPolyline.h"
#include "OvContour.h"
#include "OvContourCurveData.h"
#include "OvContourInfo.h"
#include "OvContourLevel.h"
#include "OvContourViewInfo.h"
#include "OvGlContourBuilder.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvGlTestViewer.h"
#include "OvObjBuildersMgr.h"

#include <QtTest>

namespace {

constexpr qint64 kWindowId = 10;
constexpr qint64 kBridgeId = 11; // the test window's bridge, of type 1001
// Coordinates of this size are chosen on purpose. Near 4.8 million a float moves in steps of 0.5,
// so a square of 1 m would fall apart if the vertices were stored as plain floats instead of
// offsets from a double origin.
constexpr double kX0 = 4788712.0;
constexpr double kY0 = 5921003.0;

// The points are offsets from the map corner, so {0, 0.5} becomes (4788712, 5921003.5). The new
// polyline is put straight into a level's list by the callers.
Ov3DPolyline* line(std::initializer_list<std::pair<double, double>> points, double z)
{
    auto* polyline = new Ov3DPolyline;
    for (const auto& p : points)
        polyline->emplace_back(kX0 + p.first, kY0 + p.second, z);
    return polyline;
}

// Flat on the plane z = 15, so that the levels' heights do not move them in the picture.
void flat(OvContourViewInfo& info)
{
    // The levels at 10, 20 and 30 all land at the same height this way.
    info.SetProjectToPlane(true);
    info.SetPlaneNormal(Ov3DPoint(0, 0, 1));
    info.SetPlanePoint(Ov3DPoint(0, 0, 15));
}

QColor pixel(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y)).toRgb();
}

} // namespace

class TestContourBuilder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_project = std::make_unique<OvUiTestProject>();
        m_main = std::make_unique<OvTestMainWindow>();
        // The view settings are looked up by window and bridge, so the window has to exist before
        // a test asks a node for them.
        QVERIFY(GetMdiWindowsManager()->SlotCreateWindow(1001, kWindowId));
    }

    void cleanupTestCase()
    {
        // Taken down in the reverse of the order in which they were made.
        m_main.reset();
        m_project.reset();
    }

    void init()
    {
        m_viewer = std::make_unique<OvGlTestViewer>(kWindowId, kBridgeId);
        m_viewer->show();
        // The window must be on the screen before its context is made current for the drawing that
        // follows.
        QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
        m_viewer->makeCurrent();
    }

    void cleanup()
    {
        // The order matters: the viewer's scene was built from the node, and the node holds a
        // plain pointer to the contour, so the user goes before what it uses.
        m_viewer.reset();
        m_node.reset();
        m_contour.reset();
    }

    // Level 10 a red line across the middle, level 20 a green line up the middle, over a
    // square of 1 m at map coordinates seen from above.
    void levelsDrawnInTheirColours()
    {
        show([](OvContourViewInfo& info) {
            flat(info);
            info.m_levels[0].color = QColor(255, 0, 0);
            info.m_levels[0].width = 3;
            info.m_levels[1].color = QColor(0, 255, 0);
            info.m_levels[1].width = 3;
        });
        const QImage image = m_viewer->frame();
        // The lines cross in the middle of the picture, at (100, 100). The first sample lies on
        // the red line left of the crossing and the second on the green line above it, so neither
        // is affected by which line is drawn on top.
        QCOMPARE(pixel(image, 50, 100), QColor(255, 0, 0));
        QCOMPARE(pixel(image, 100, 50), QColor(0, 255, 0));
        // Off both lines, so the black background must show.
        QCOMPARE(pixel(image, 50, 50), QColor(0, 0, 0));
        // Picking at a pixel of the red line has to return the name of the builder that drew it.
        QCOMPARE(m_viewer->scene()->MakeSelect(50, 100), builder()->GetUinqueGlName());
    }

    void hiddenLevelDrawsNothing()
    {
        show([](OvContourViewInfo& info) {
            flat(info);
            info.m_levels[0].visible = false;
            info.m_levels[1].color = QColor(0, 255, 0);
        });
        // There are three levels and one is hidden. It gets no strips at all, rather than strips
        // that are skipped while drawing.
        QCOMPARE(builder()->GetStrips().size(), size_t(2));
        const QImage image = m_viewer->frame();
        QCOMPARE(pixel(image, 50, 100), QColor(0, 0, 0));
        QCOMPARE(pixel(image, 100, 50), QColor(0, 255, 0));
    }

    // Level 30 holds curves of 1, 2, 4 and 5 points: one point is never drawn, and with the
    // switch on and a minimum of 5 only the longest is.
    void shortCurves_data()
    {
        QTest::addColumn<bool>("hide");
        QTest::addColumn<QList<int>>("drawn");
        QTest::newRow("switch off") << false << QList<int>{2, 4, 5};
        QTest::newRow("at least 5 points") << true << QList<int>{5};
    }

    void shortCurves()
    {
        QFETCH(bool, hide);
        QFETCH(QList<int>, drawn);
        show([hide](OvContourViewInfo& info) {
            // With the first two levels hidden, the one remaining set of strips is that of level
            // 30.
            info.m_levels[0].visible = false;
            info.m_levels[1].visible = false;
            info.m_bHideShortCurves = hide;
            // The minimum is 5 in both rows, so the switch alone makes the difference. The curve
            // of exactly 5 points stays, which makes the limit inclusive.
            info.m_nMinPointCount = 5;
        });
        QCOMPARE(builder()->GetStrips().size(), size_t(1));
        QList<int> counts;
        for (qint32 n : builder()->GetStrips().front().arrays.GetStripCounts())
            counts << n;
        QCOMPARE(counts, drawn);
    }

    void projection_data()
    {
        QTest::addColumn<int>("axis");
        QTest::newRow("z plane at 100") << 2;
        QTest::newRow("x plane") << 0;
    }

    // With projection on every vertex lies on the plane, and so does the extent.
    void projection()
    {
        QFETCH(int, axis);
        // The x plane passes through the square, a quarter of the way in, so vertices have to be
        // moved to it from both sides.
        const double value = axis == 2 ? 100.0 : kX0 + 0.25;
        show([axis, value](OvContourViewInfo& info) {
            info.SetProjectToPlane(true);
            Ov3DPoint direction(0, 0, 0), origin(0, 0, 0);
            (axis == 2 ? direction.z : direction.x) = 1;
            (axis == 2 ? origin.z : origin.x) = value;
            // The direction is a unit vector along the tested axis, and the other two coordinates
            // of the plane point do not matter for such a plane.
            info.SetPlaneNormal(direction);
            info.SetPlanePoint(origin);
        });
        for (const auto& strips : builder()->GetStrips()) {
            double origin[3];
            strips.arrays.GetOrigin(origin[0], origin[1], origin[2]);
            const std::vector<float>& positions = strips.arrays.GetPositions();
            // Positions are packed as x, y, z, so starting at the axis and stepping by 3 visits
            // that one coordinate. They are offsets, and the origin has to be added to get map
            // coordinates.
            for (size_t k = size_t(axis); k < positions.size(); k += 3)
                QCOMPARE(origin[axis] + positions[k], value);
        }
        const Ov3DLimit& limit = builder()->GetLimit();
        if (axis == 2) {
            QCOMPARE(limit.GetMinZ(), 100.0);
            QCOMPARE(limit.GetMaxZ(), 100.0);
            // Projection along z must leave the extent in x as it was.
            QCOMPARE(limit.GetMinX(), kX0);
        } else {
            QCOMPARE(limit.GetMinX(), value);
            QCOMPARE(limit.GetMaxX(), value);
        }
    }

    void withoutProjectionTheContoursOwnExtent()
    {
        // The settings stay as the view creates them, so this also checks that projection is off
        // by default.
        show([](OvContourViewInfo&) {});
        const Ov3DLimit& limit = builder()->GetLimit();
        // These numbers are the limit that makeContour writes into the contour's info.
        QCOMPARE(limit.GetMinZ(), 10.0);
        QCOMPARE(limit.GetMaxZ(), 30.0);
        QCOMPARE(limit.GetMaxX(), kX0 + 1);
    }

    void contourWithoutLevelsBuildsNothing()
    {
        // Built by hand because show() insists on three levels and on a builder in the scene.
        m_contour = makeContour(false);
        m_node = std::make_unique<OvObjNode>();
        m_node->SetEmbedObject(m_contour.get());
        OvGlContourBuilder builder;
        // Having nothing to draw is reported as false, the same answer that a missing node gets
        // below.
        QVERIFY(!builder.Build(m_node.get()));
        QVERIFY(builder.GetStrips().empty());
        QVERIFY(!builder.Build(nullptr));
        // A pattern of sixteen set bits is a solid line, and style 0 falls back to it.
        QCOMPARE(OvGlContourBuilder::StipplePattern(1), quint16(0xFFFF));
        QCOMPARE(OvGlContourBuilder::StipplePattern(0), quint16(0xFFFF));
        QVERIFY(OvGlContourBuilder::StipplePattern(2) != 0xFFFF);
    }

private:
    // The levels are added in ascending order, so m_levels[0], [1] and [2] in the view settings
    // stand for 10, 20 and 30. Without levels the info still has its extent and range, and just
    // the curves are missing.
    static std::unique_ptr<OvContour> makeContour(bool withLevels)
    {
        auto contour = std::make_unique<OvContour>();
        contour->SetID(OvObject::CreateUniqueID());
        auto* info = dynamic_cast<OvContourInfo*>(contour->GetDataObjInfo());
        info->limit.SetLimit(kX0, kY0, 10, kX0 + 1, kY0 + 1, 30);
        info->dataMin = 10;
        info->dataMax = 30;
        OvContourCurveData curves;
        if (withLevels) {
            auto* across = new OvContourLevel;
            across->value = 10;
            across->polylines.push_back(line({{0, 0.5}, {1, 0.5}}, 10));
            curves.AddLevel(across);
            auto* up = new OvContourLevel;
            up->value = 20;
            up->polylines.push_back(line({{0.5, 0}, {0.5, 1}}, 20));
            curves.AddLevel(up);
            auto* lengths = new OvContourLevel;
            lengths->value = 30;
            for (int n : {1, 2, 4, 5}) {
                auto* polyline = new Ov3DPolyline;
                for (int k = 0; k < n; ++k)
                    polyline->emplace_back(kX0 + 0.1 * k, kY0 + 0.9, 30);
                lengths->polylines.push_back(polyline);
            }
            curves.AddLevel(lengths);
        }
        contour->SetContourCurves(curves);
        return contour;
    }

    template <class Settings>
    void show(Settings settings)
    {
        m_contour = makeContour(true);
        m_node = std::make_unique<OvObjNode>();
        m_node->SetEmbedObject(m_contour.get());
        // The settings belong to a pair of window and bridge, and these must be the ids the viewer
        // was made with, or the changes would not reach the picture.
        auto* info = dynamic_cast<OvContourViewInfo*>(m_node->GetViewInfo(kWindowId, kBridgeId));
        QVERIFY(info);
        QCOMPARE(info->m_levels.size(), size_t(3));
        // Has to run before UpdateBuilder, which turns the settings into strips.
        settings(*info);
        OvGlSceneObjectsMgr* scene = m_viewer->scene();
        QVERIFY(scene->GetObjBuilderMgr()->UpdateBuilder(m_node.get(), true));
        QVERIFY(builder());
        // Fits the view to the contour, which the fixed pixel positions in the tests depend on.
        scene->ViewAll();
    }

    OvGlContourBuilder* builder() const
    {
        // Index 0 is enough because the viewer is new for each test and show() adds one node. The
        // cast gives null if a different kind of builder was made.
        return dynamic_cast<OvGlContourBuilder*>(m_viewer->scene()->GetObjBuilderMgr()->GetBuilder(0));
    }

    std::unique_ptr<OvUiTestProject> m_project;
    std::unique_ptr<OvTestMainWindow> m_main;
    std::unique_ptr<OvGlTestViewer> m_viewer;
    std::unique_ptr<OvContour> m_contour;
    std::unique_ptr<OvObjNode> m_node;
};

OV_UI_TEST_MAIN(TestContourBuilder)
#include "tst_contourbuilder.moc"
