/*
 * Draws an irregular surface of 1.1 million stations in a real viewer and checks which level of
 * detail reaches the screen, what the levels cost in memory, and that colours and heights follow a
 * change. The project, the main window and one surface with its node are built once, while init()
 * gives every test a fresh viewer and with it a builder that has no levels yet. The tests share
 * one cycle: UpdateBuilder() brings the node into the scene, a frame asks for a level, a worker
 * thread builds it, and a later frame draws it. That is why a wait on IsBuilding() stands between
 * two calls of frame().
 */
#include "OvUiTestFixture.h"

#include "OvGl3DIrreSurfaceBuilder.h"
#include "OvGlGridLevels.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvGlTestViewer.h"
#include "OvIrreSurface.h"
#include "OvIrreSurface3DViewinfo.h"
#include "OvIrreSurfaceData.h"
#include "OvIrreSurfaceInfo.h"
#include "OvIrreSurfaceLine.h"
#include "OvObjBuildersMgr.h"
#include "OvSurfaceTestSupport.h"

#include <QtTest>

#include <cmath>

namespace {

constexpr qint64 kWindowId = 30;
constexpr qint64 kBridgeId = 31; // the test window's bridge, of type 1001
constexpr unsigned int kGrayScale = 12;
// Marks a station without a value. Exact comparison with it works because the same constant is
// stored and read back as a double.
constexpr double kBlank = 1.70141e38;
// 1.1 million stations at map coordinates: drawn through levels.
constexpr int kStations = 1100, kLines = 1000;
// At 4.1 million a float moves in steps of 0.25 m, so vertices in single precision need a separate
// origin in doubles; the height check in changedValuesShowTheirNodes() adds that origin back.
constexpr double kX0 = 500000.0, kY0 = 4100000.0;

// An irregular surface that counts the times its data is read.
class CountingIrreSurface : public OvIrreSurface
{
public:
    bool GetIrreSurfaceData(OvIrreSurfaceData& data) const override
    {
        // Counted before the base class reads, so a read that fails counts as well.
        ++fetches;
        return OvIrreSurface::GetIrreSurfaceData(data);
    }
    // Mutable because the overridden read is const.
    mutable int fetches = 0;
};

// Survey lines 12.5 m apart, bending, with stations 12.5 m apart along them; the values
// are a smooth relief with a blank disc.
std::unique_ptr<CountingIrreSurface> survey()
{
    OvIrreSurfaceData data;
    data.hasX = data.hasY = true;
    data.hasZ = false;
    data.fillValue = kBlank;
    for (int l = 0; l < kLines; ++l) {
        auto line = std::make_unique<OvIrreSurfaceLine>();
        line->lineID = l;
        line->hasX = line->hasY = true;
        line->hasZ = false;
        line->stationIDs.reserve(kStations);
        line->x.reserve(kStations);
        line->y.reserve(kStations);
        line->values.reserve(kStations);
        for (int s = 0; s < kStations; ++s) {
            const double ds = s - 700.0, dl = l - 400.0;
            line->stationIDs.push_back(s);
            line->x.push_back(kX0 + s * 12.5 + l * 1.5);
            line->y.push_back(kY0 + l * 12.5 + 40 * std::sin(s * 0.005));
            // Sine times cosine stays within -1 and 1, so the values stay within 812.5 - 300 =
            // 512.5 and 812.5 + 300 = 1112.5, the range entered in the info below.
            line->values.push_back(ds * ds + dl * dl < 120.0 * 120.0
                                       ? kBlank
                                       : 812.5 + 300 * std::sin(l * 0.004) * std::cos(s * 0.003));
        }
        // The list holds raw pointers, so the unique_ptr has to let go of the line here.
        data.lines.push_back(line.release());
    }
    auto surface = std::make_unique<CountingIrreSurface>();
    surface->SetID(OvObject::CreateUniqueID());
    surface->SetName(QStringLiteral("Relief"));
    OvIrreSurfaceInfo* info = surface->GetSurfaceObjInfo();
    info->colCount = kStations;
    info->rowCount = kLines;
    info->hasX = info->hasY = true;
    info->hasZ = false;
    info->dataMin = 512.5;
    info->dataMax = 1112.5;
    info->invalidValue = kBlank;
    // The extent has to enclose every station: x ends at 500000 + 1099 * 12.5 + 999 * 1.5 =
    // 515236, and y gets 40 m on both sides for the bend. The z limits are the value range because
    // the values are drawn as heights.
    info->limit.SetLimit(kX0, kY0 - 40, 512.5, kX0 + (kStations - 1) * 12.5 + (kLines - 1) * 1.5,
                         kY0 + (kLines - 1) * 12.5 + 40, 1112.5);
    // Callers get null when the data is refused and check for it before using the surface.
    if (!surface->SetIrreSurfaceData(data))
        return nullptr;
    return surface;
}

} // namespace

class TestIrreSurfaceLevels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_project = std::make_unique<OvUiTestProject>();
        m_main = std::make_unique<OvTestMainWindow>();
        QVERIFY(GetMdiWindowsManager()->SlotCreateWindow(1001, kWindowId));
        m_surface = survey();
        QVERIFY(m_surface);
        m_node = std::make_unique<OvObjNode>();
        // The node gets a plain pointer; m_surface remains the owner.
        m_node->SetEmbedObject(m_surface.get());
    }

    void cleanupTestCase()
    {
        // Reverse order of creation: the node points to the surface, so it goes first, and the
        // project that everything was made in goes last.
        m_node.reset();
        m_surface.reset();
        m_main.reset();
        m_project.reset();
    }

    void init()
    {
        m_viewer = std::make_unique<OvGlTestViewer>(kWindowId, kBridgeId);
        // 240,000 pixels for 1.1 million stations: with the whole survey in view, most stations
        // cannot have a pixel of their own.
        m_viewer->resize(600, 400);
        m_viewer->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
        // The tests call UpdateBuilder() directly, outside a paint event, so the OpenGL context
        // has to be current beforehand.
        m_viewer->makeCurrent();
        auto* info = dynamic_cast<OvIrreSurface3DViewinfo*>(m_node->GetViewInfo(kWindowId, kBridgeId));
        QVERIFY(info);
        info->m_nDisplayType = OvIrreSurface3DViewinfo::eFacies;
        info->SetColorIndex(kGrayScale);
        // The node outlives the viewers, and colourMapChangeKeepsTheGeometry() turns this flag on,
        // so it is set back for each test.
        info->SetReverseColormap(false);
    }

    void cleanup() { m_viewer.reset(); }

    // The first picture comes from the coarsest level; the frame it asks for brings a finer
    // one; moving draws coarser again; zooming in brings every station.
    void levelsFollowTheView()
    {
        OvGlSceneObjectsMgr* scene = m_viewer->scene();
        QVERIFY(scene->GetObjBuilderMgr()->UpdateBuilder(m_node.get(), true));
        scene->ViewAll();
        const OvGlGridLevels& levels = builder()->GetLevels();
        // With fewer than three levels, none could lie strictly between the finest and the
        // coarsest, as the check at rest below demands.
        QVERIFY(levels.GetLevelCount() >= 3);
        // Only the coarsest level is built before the first frame.
        QVERIFY(!levels.GetLevel(0));
        // Level 0 is the finest and the highest index the coarsest; a level not built yet is a
        // null pointer.
        QVERIFY(levels.GetLevel(levels.GetLevelCount() - 1));
        const QImage first = m_viewer->frame();
        QCOMPARE(levels.GetLastDrawnLevel(), levels.GetLevelCount() - 1);
        // An all-black picture of the same size and format stands for an empty scene; any drawn
        // pixel makes the two differ.
        QImage background(first.size(), first.format());
        background.fill(Qt::black);
        QVERIFY(first != background);
        // The finer level is built in a worker thread meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(!levels.IsBuilding(), 60000);
        // The finished level shows up in a new frame, not in the one that asked for it.
        m_viewer->frame();
        const int atRest = levels.GetLastDrawnLevel();
        QVERIFY(atRest > 0 && atRest < levels.GetLevelCount() - 1);
        QVERIFY(levels.GetLevel(atRest));

        scene->NoteCameraMoving();
        m_viewer->frame();
        QVERIFY(levels.GetLastDrawnLevel() > atRest);
        // Nothing here ends the movement: the flag drops by itself while this wait runs the event
        // loop.
        QTRY_VERIFY_WITH_TIMEOUT(!scene->IsCameraMoving(), 60000);
        m_viewer->frame();
        QCOMPARE(levels.GetLastDrawnLevel(), atRest);

        scene->Zoom(8);
        // This frame only asks for level 0; the picture that uses it is drawn after the wait.
        m_viewer->frame();
        QTRY_VERIFY_WITH_TIMEOUT(!levels.IsBuilding(), 60000);
        m_viewer->frame();
        QCOMPARE(levels.GetLastDrawnLevel(), 0);
        // Blank stations keep their vertices too: 1100 * 1000 = 1,100,000.
        QCOMPARE(levels.GetLevel(0)->GetVertexCount(), qint64(kStations) * kLines);
        // Every level built: no more than the full arrays and a third.
        qint64 coarser = 0;
        // If each level keeps a quarter of the vertices of the one before, the sum 1/4 + 1/16 +
        // ... stays below 1/3. Levels never asked for count as 0.
        for (int k = 1; k < levels.GetLevelCount(); ++k)
            coarser += levels.GetLevel(k) ? levels.GetLevel(k)->GetMemoryBytes() : 0;
        QVERIFY(coarser <= levels.GetLevel(0)->GetMemoryBytes() / 3);
    }

    // A new colour map recolours the levels built so far in a worker thread, without
    // reading the data again; their geometry is kept, their old colours until then.
    void colourMapChangeKeepsTheGeometry()
    {
        OvGlSceneObjectsMgr* scene = m_viewer->scene();
        QVERIFY(scene->GetObjBuilderMgr()->UpdateBuilder(m_node.get(), true));
        scene->ViewAll();
        m_viewer->frame();
        const OvGlGridLevels& levels = builder()->GetLevels();
        const int level = levels.GetLastDrawnLevel();
        const OvGlVertexArrays* arrays = levels.GetLevel(level);
        QVERIFY(arrays);
        // The address is kept, not the contents: if it is the same at the end, the positions were
        // neither rebuilt nor moved.
        const float* positions = arrays->GetPositions().data();
        // A copy, because the colours of the same arrays object are replaced later.
        const std::vector<quint8> before = arrays->GetColors();
        const int fetches = m_surface->fetches;
        auto* info = dynamic_cast<OvIrreSurface3DViewinfo*>(m_node->GetViewInfo(kWindowId, kBridgeId));
        info->SetReverseColormap(true);
        QVERIFY(scene->GetObjBuilderMgr()->UpdateBuilder(m_node.get(), true));
        QCOMPARE(m_surface->fetches, fetches);
        // No event has been processed since UpdateBuilder(), so the recolouring must still be
        // under way and the old colours in place.
        QVERIFY(levels.IsBuilding());
        QVERIFY(arrays->GetColors() == before);
        QTRY_VERIFY_WITH_TIMEOUT(!levels.IsBuilding(), 60000);
        QCOMPARE(m_surface->fetches, fetches);
        QCOMPARE(levels.GetLevel(level), arrays);
        QCOMPARE(arrays->GetPositions().data(), positions);
        QVERIFY(arrays->GetColors() != before);
    }

    // New values within the same range and extent show their own nodes, also where the
    // heights change in a way that leaves much of their bits as they were.
    void changedValuesShowTheirNodes_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("mirrored within the range") << 0;
        QTest::newRow("every value negated") << 1;
        QTest::newRow("two values negated") << 2;
    }

    void changedValuesShowTheirNodes()
    {
        QFETCH(int, change);
        // Each row changes the values, so it works on its own survey and leaves the shared one as
        // it was.
        const std::unique_ptr<CountingIrreSurface> surface = survey();
        QVERIFY(surface);
        OvObjNode node;
        node.SetEmbedObject(surface.get());
        auto* info = dynamic_cast<OvIrreSurface3DViewinfo*>(node.GetViewInfo(kWindowId, kBridgeId));
        QVERIFY(info);
        info->m_nDisplayType = OvIrreSurface3DViewinfo::eFacies;
        info->SetColorIndex(kGrayScale);
        // Negated values lie below the display range: none is hidden.
        info->SetTransparentLarger(false);
        info->SetTransparentSmaller(false);
        OvGlSceneObjectsMgr* scene = m_viewer->scene();
        OvObjBuildersMgr* builders = scene->GetObjBuilderMgr();
        QVERIFY(builders->UpdateBuilder(&node, true));
        scene->ViewAll();
        scene->Zoom(8);
        const OvGlGridLevels& levels = builder()->GetLevels();
        // Brings level 0 to the screen: one frame to ask for it, a wait for the worker, one frame
        // to draw it.
        const auto settle = [&] {
            m_viewer->frame();
            QTRY_VERIFY_WITH_TIMEOUT(!levels.IsBuilding(), 60000);
            m_viewer->frame();
            QCOMPARE(levels.GetLastDrawnLevel(), 0);
        };
        settle();
        // A failed check inside the lambda returns from the lambda alone, so the test has to stop
        // itself.
        if (QTest::currentTestFailed())
            return;

        OvIrreSurfaceData data;
        QVERIFY(surface->GetIrreSurfaceData(data));
        std::vector<double> expected(size_t(kStations) * kLines, kBlank);
        for (int l = 0; l < kLines; ++l) {
            std::vector<double>& values = data.lines[size_t(l)]->values;
            for (int s = 0; s < kStations; ++s) {
                double& value = values[size_t(s)];
                // Two stations on neighbouring lines, both outside the blank disc. Negating a
                // double flips its sign bit and nothing else, so two bits differ in the whole
                // survey.
                const bool two = (l == 500 && s == 300) || (l == 501 && s == 302);
                // Mirroring swaps the ends of the range, 512.5 and 1112.5, and leaves 812.5 in
                // place, so minimum and maximum stay valid. Blank stations are passed over in
                // every case.
                if (value != kBlank && change == 0)
                    value = 512.5 + 1112.5 - value;
                else if (value != kBlank && (change == 1 || two))
                    value = -value;
                expected[size_t(l) * kStations + size_t(s)] = value;
            }
        }
        QVERIFY(surface->SetIrreSurfaceData(data));
        QVERIFY(builders->UpdateBuilder(&node, true));
        settle();
        if (QTest::currentTestFailed())
            return;
        // Fetched after the second build, since new heights may come in a new arrays object.
        const OvGlVertexArrays* arrays = levels.GetLevel(0);
        QVERIFY(arrays);
        double ox = 0, oy = 0, oz = 0;
        arrays->GetOrigin(ox, oy, oz);
        // Vertices are numbered line by line. The first two are the stations negated in the third
        // row; the other two must keep their old heights there.
        for (const size_t i : {size_t(500) * kStations + 300, size_t(501) * kStations + 302, size_t(20) * kStations + 5,
                               size_t(900) * kStations + 1000}) {
            // Undoes the drawing transform. Vertex 500 * 1100 + 300 = 550300 has its height at
            // index 550300 * 3 + 2 = 1650902, as a scaled offset from the origin. The tolerance of
            // 0.01 leaves room for float rounding.
            const double z = oz + arrays->GetPositions()[i * 3 + 2] / arrays->GetHeightScale();
            QVERIFY2(std::fabs(z - expected[i]) < 0.01,
                     qPrintable(QStringLiteral("station %1 at %2 for %3").arg(i).arg(z).arg(expected[i])));
        }
        // The node is local to this test while the viewer lives until cleanup(), so the scene has
        // to give it up first.
        builders->UpdateBuilder(&node, false);
    }

private:
    OvGl3DIrreSurfaceBuilder* builder() const
    {
        // The tests put one node into a fresh scene, so its builder is at index 0. A builder of
        // another type gives null.
        return dynamic_cast<OvGl3DIrreSurfaceBuilder*>(m_viewer->scene()->GetObjBuilderMgr()->GetBuilder(0));
    }

    std::unique_ptr<OvUiTestProject> m_project;
    std::unique_ptr<OvTestMainWindow> m_main;
    std::unique_ptr<OvGlTestViewer> m_viewer;
    std::unique_ptr<CountingIrreSurface> m_surface;
    std::unique_ptr<OvObjNode> m_node;
};

OV_UI_TEST_MAIN(TestIrreSurfaceLevels)
#include "tst_irresurfacelevels.moc"
