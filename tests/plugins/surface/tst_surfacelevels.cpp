#include "OvUiTestFixture.h"

#include "OvGl3DSurfaceBuilder.h"
#include "OvGlDigitizeSteps.h"
#include "OvGlGridLevels.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvGlTestViewer.h"
#include "OvObjBuildersMgr.h"
#include "OvSurface3DViewinfo.h"
#include "OvSurfaceTestSupport.h"

#include <QThreadPool>
#include <QtTest>

#include <GL/glu.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

namespace {

// While not 0, an allocation of exactly this many bytes runs out of memory: the colours
// of one level, 4 bytes a node, in a worker thread.
std::atomic<size_t> s_failingSize{0};

void* allocate(size_t size)
{
    if (size != 0 && size == s_failingSize.load())
        throw std::bad_alloc();
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

void* allocateOrNull(size_t size) noexcept
{
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

constexpr qint64 kWindowId = 10;
constexpr qint64 kBridgeId = 11; // the test window's bridge, of type 1001
constexpr unsigned int kGrayScale = 12;
constexpr double kBlank = 1.70141e38;
// 1.5 million nodes at map coordinates: drawn through levels.
constexpr quint32 kColumns = 1500, kRows = 1000;
constexpr double kSpacing = 12.5, kX0 = 500000.0, kY0 = 4100000.0;

double height(quint32 r, quint32 c)
{
    return 812.5 + 300 * std::sin(r * 0.004) * std::cos(c * 0.003);
}

// Blocks of 3 x 3 blank nodes, each between the nodes that levels of every 4th node keep.
const QVector<QPoint> kSmallHoles{{302, 302}, {602, 502}, {1102, 702}, {702, 198}, {750, 502}};

// A smooth relief with a blank disc, a blank band along the left edge and small blank blocks.
std::vector<double> survey()
{
    std::vector<double> values(size_t(kColumns) * kRows);
    for (quint32 r = 0; r < kRows; ++r) {
        for (quint32 c = 0; c < kColumns; ++c) {
            const double dc = c - 900.0, dr = r - 400.0;
            bool hole = dc * dc + dr * dr < 150.0 * 150.0 || c < 40;
            for (const QPoint& block : kSmallHoles)
                hole = hole || (std::abs(int(c) - block.x()) <= 1 && std::abs(int(r) - block.y()) <= 1);
            values[size_t(r) * kColumns + c] = hole ? kBlank : height(r, c);
        }
    }
    return values;
}

// The relief with one node in about 200 blank, none beside another.
std::vector<double> dotted(quint32 columns, quint32 rows, bool blanks)
{
    std::vector<double> values(size_t(columns) * rows);
    for (quint32 r = 0; r < rows; ++r)
        for (quint32 c = 0; c < columns; ++c)
            values[size_t(r) * columns + c] = height(r, c);
    if (blanks) {
        for (size_t i = 13; i < values.size(); i += 171 + (i * 7919) % 59)
            values[i] = kBlank;
    }
    return values;
}

// The share of pixels that are not background.
double coverage(const QImage& image)
{
    qint64 drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn += (image.pixel(x, y) & 0xFFFFFF) != 0;
    return double(drawn) / (double(image.width()) * image.height());
}

// The share of pixels whose colour differs by more than the tolerance in any channel.
double differingShare(const QImage& a, const QImage& b, int tolerance)
{
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    qint64 differ = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance)
                ++differ;
        }
    }
    return double(differ) / (double(a.width()) * a.height());
}

// What changes between two pieces of a frame.
enum EChange { eNewColours, eTurned, eObjectBeforeRecoloured };

// A change of colours only: the nodes stay where they are.
enum EColourChange { eReversed, eOtherMap, eDisplayRange };

// A surface that counts the times its values are read.
class CountingSurface : public OvSurface
{
public:
    bool GetGridDataArray(OvTDataMatrix2D<double>& m, const Ov2DSampleRateParam* rate = nullptr) const override
    {
        ++fetches;
        return OvSurface::GetGridDataArray(m, rate);
    }
    mutable int fetches = 0;
};

} // namespace

void* operator new(size_t size)
{
    return allocate(size);
}
void* operator new[](size_t size)
{
    return allocate(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return allocateOrNull(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return allocateOrNull(size);
}
void operator delete(void* block) noexcept
{
    std::free(block);
}
void operator delete[](void* block) noexcept
{
    std::free(block);
}
void operator delete(void* block, size_t) noexcept
{
    std::free(block);
}
void operator delete[](void* block, size_t) noexcept
{
    std::free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

class TestSurfaceLevels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_project = std::make_unique<OvUiTestProject>();
        m_main = std::make_unique<OvTestMainWindow>();
        QVERIFY(GetMdiWindowsManager()->SlotCreateWindow(1001, kWindowId));
        m_surface = ovMakeSurface<CountingSurface>(kColumns, kRows, survey(), kX0, kY0,
                                                   kX0 + (kColumns - 1) * kSpacing, kY0 + (kRows - 1) * kSpacing);
        m_node = std::make_unique<OvObjNode>();
        m_node->SetEmbedObject(m_surface.get());
    }

    void cleanupTestCase()
    {
        m_node.reset();
        m_surface.reset();
        m_main.reset();
        m_project.reset();
    }

    void init()
    {
        OvGlGridLevels::SetLevelsEnabled(true);
        m_viewer = std::make_unique<OvGlTestViewer>(kWindowId, kBridgeId);
        m_viewer->resize(600, 400);
        m_viewer->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
        m_viewer->makeCurrent();
        OvSurface3DViewinfo* info = viewInfo();
        QVERIFY(info);
        info->SetColorIndex(kGrayScale);
        info->SetColorInDataRange(false);
        info->SetDisplayMaxMin(1200, 400);
        info->SetTransparentLarger(true);
        info->SetTransparentSmaller(true);
        info->SetReverseColormap(false);
    }

    void cleanup()
    {
        m_viewer.reset();
        OvGlGridLevels::SetLevelsEnabled(true);
    }

    // The first picture comes from the coarsest level; the frame it asks for brings the
    // level with a node per pixel; moving draws coarser; zooming in brings every node.
    void levelsFollowTheView()
    {
        show();
        const OvGlGridLevels& levels = builder()->GetLevels();
        QVERIFY(levels.GetLevelCount() >= 3);
        // Only the coarsest level is built before the first frame.
        QVERIFY(!levels.GetLevel(0));
        QVERIFY(levels.GetLevel(levels.GetLevelCount() - 1));
        m_viewer->frame();
        QCOMPARE(levels.GetLastDrawnLevel(), levels.GetLevelCount() - 1);
        // The finer level is built in a worker thread meanwhile.
        QTRY_VERIFY(!levels.IsBuilding());
        m_viewer->frame();
        const int atRest = levels.GetLastDrawnLevel();
        QVERIFY(atRest > 0 && atRest < levels.GetLevelCount() - 1);
        QVERIFY(levels.GetLevel(atRest));
        // A node per pixel across the grid on screen, where the next level has fewer along a side.
        const QPoint corner = toWindow(kX0, kY0), right = toWindow(kX0 + (kColumns - 1) * kSpacing, kY0),
                     top = toWindow(kX0, kY0 + (kRows - 1) * kSpacing);
        const double acrossColumns = std::hypot(right.x() - corner.x(), right.y() - corner.y());
        const double acrossRows = std::hypot(top.x() - corner.x(), top.y() - corner.y());
        const auto nodes = [](quint32 side, int level) {
            return double(OvGlVertexArrays::LevelNodes(side, OvGlGridLevels::LevelStep(level)));
        };
        QVERIFY(nodes(kColumns, atRest) >= acrossColumns && nodes(kRows, atRest) >= acrossRows);
        QVERIFY(nodes(kColumns, atRest + 1) < acrossColumns * 1.05 || nodes(kRows, atRest + 1) < acrossRows * 1.05);

        m_viewer->scene()->NoteCameraMoving();
        m_viewer->frame();
        QVERIFY(levels.GetLastDrawnLevel() > atRest);
        QTRY_VERIFY(!m_viewer->scene()->IsCameraMoving());
        m_viewer->frame();
        QCOMPARE(levels.GetLastDrawnLevel(), atRest);

        m_viewer->scene()->Zoom(8);
        settled();
        QCOMPARE(levels.GetLastDrawnLevel(), 0);
        // Every level built: no more than the full arrays and a third.
        qint64 coarser = 0;
        for (int k = 1; k < levels.GetLevelCount(); ++k)
            coarser += levels.GetLevel(k) ? levels.GetLevel(k)->GetMemoryBytes() : 0;
        QVERIFY(coarser <= levels.GetLevel(0)->GetMemoryBytes() / 3);
    }

    // At rest the picture is the full-detail picture but for a few pixels at the edges of
    // the holes and the relief, seen from above and turned.
    void restingPictureMatchesTheFullDetail_data()
    {
        QTest::addColumn<double>("tilt");
        QTest::addColumn<double>("zScale");
        QTest::newRow("from above") << 0.0 << 1.0;
        QTest::newRow("tilted, relief raised") << -55.0 << 15.0;
    }

    void restingPictureMatchesTheFullDetail()
    {
        QFETCH(double, tilt);
        QFETCH(double, zScale);
        show();
        m_viewer->scene()->SetAxisRotation(tilt, 1, 0, 0);
        m_viewer->scene()->SetZScale(zScale);
        const QImage detail = settled();
        QVERIFY(builder()->GetLevels().GetLastDrawnLevel() > 0);

        OvGlGridLevels::SetLevelsEnabled(false);
        QVERIFY(m_viewer->scene()->GetObjBuilderMgr()->UpdateBuilder(m_node.get(), true));
        QCOMPARE(builder()->GetLevels().GetLevelCount(), 1);
        const QImage full = settled();
        QCOMPARE(builder()->GetLevels().GetLastDrawnLevel(), 0);
        const double share = differingShare(detail, full, 24);
        qInfo("pixels differing from the full detail: %.3f%%", share * 100);
        QVERIFY(share < 0.01);
        // The picture is not empty: most of the grid is drawn.
        QImage background(full.size(), full.format());
        background.fill(Qt::black);
        QVERIFY(differingShare(full, background, 0) > 0.1);
    }

    // A blank area stays a hole at every level: over the blank disc only background is
    // drawn. A small blank block shows at full detail and vanishes at the levels whose
    // coarse nodes stand for blocks it is less than half of. The levels are seen while the
    // camera moves, when their cells are two to four pixels wide.
    void holesAtEveryLevel()
    {
        show();
        const OvGlGridLevels& levels = builder()->GetLevels();
        movingFrame();
        for (int guard = 0; guard < 40 && levels.GetLastDrawnLevel() < levels.GetLevelCount() - 1; ++guard) {
            m_viewer->scene()->Zoom(1 / 1.2);
            movingFrame();
        }
        for (int level = levels.GetLevelCount() - 1; level >= 0; --level) {
            QImage image = movingFrame();
            for (int guard = 0; guard < 40 && levels.GetLastDrawnLevel() > level; ++guard) {
                m_viewer->scene()->Zoom(1.2);
                image = movingFrame();
            }
            QCOMPARE(levels.GetLastDrawnLevel(), level);
            // The disc's centre node and points two thirds out to its rim are background.
            QVector<QPoint> nodes{{900, 400}};
            for (double angle = 0; angle < 6.28; angle += 0.785)
                nodes << QPoint(900 + int(std::lround(100 * std::cos(angle))), 400 + int(std::lround(100 * std::sin(angle))));
            int seen = 0;
            for (const QPoint& node : nodes) {
                const QPoint p = window(node);
                if (!image.rect().contains(p))
                    continue;
                ++seen;
                QCOMPARE(QColor(image.pixel(p)), QColor(0, 0, 0));
            }
            // A 3 x 3 block leaves background beside the pixel it falls in at full detail, and
            // none where a coarse node stands for 16 nodes or more.
            for (const QPoint& block : kSmallHoles) {
                const QPoint p = window(block);
                if (!image.rect().adjusted(1, 1, -1, -1).contains(p) || level == 1)
                    continue;
                bool hole = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        hole = hole || QColor(image.pixel(p + QPoint(dx, dy))) == QColor(0, 0, 0);
                QVERIFY2(hole == (level == 0),
                         qPrintable(QStringLiteral("level %1, block at node %2, %3").arg(level).arg(block.x()).arg(block.y())));
                ++seen;
            }
            QVERIFY(seen >= 3);
        }
    }

    // Lone blank nodes (0.5 %) do not eat into the picture: the surface covers within 5 %
    // of the pixels it covers without them, in the first (coarsest) picture and at rest.
    void isolatedBlanksKeepTheCoverage()
    {
        double covered[2][2] = {};
        for (int blanks : {0, 1}) {
            const std::unique_ptr<OvSurface> surface =
                ovMakeSurface(kColumns, kRows, dotted(kColumns, kRows, blanks), kX0, kY0,
                              kX0 + (kColumns - 1) * kSpacing, kY0 + (kRows - 1) * kSpacing);
            OvObjNode node;
            node.SetEmbedObject(surface.get());
            OvGlSceneObjectsMgr* scene = m_viewer->scene();
            QVERIFY(scene->GetObjBuilderMgr()->UpdateBuilder(&node, true));
            scene->ViewAll();
            scene->SetAxisRotation(-40, 1, 0, 0);
            const QImage first = m_viewer->frame();
            QCOMPARE(builder()->GetLevels().GetLastDrawnLevel(), builder()->GetLevels().GetLevelCount() - 1);
            covered[blanks][0] = coverage(first);
            covered[blanks][1] = coverage(settled());
            QVERIFY(builder()->GetLevels().GetLastDrawnLevel() < builder()->GetLevels().GetLevelCount() - 1);
            scene->GetObjBuilderMgr()->UpdateBuilder(&node, false);
            cleanup();
            init();
        }
        qInfo("surface pixels, first picture: %.1f%% without blanks, %.1f%% with; at rest %.1f%%, %.1f%%",
              covered[0][0] * 100, covered[1][0] * 100, covered[0][1] * 100, covered[1][1] * 100);
        for (int picture : {0, 1}) {
            QVERIFY(covered[0][picture] > 0.1);
            QVERIFY(covered[1][picture] >= covered[0][picture] * 0.95);
        }
    }

    // A grid replaced by one of another size before the builder rebuilds: the finer levels
    // come from the grid the levels were shown, never from the new one with the old size;
    // the rebuild then takes the new size.
    void replacedGridIsNeverReadWithTheOldSize()
    {
        const std::unique_ptr<OvSurface> surface =
            ovMakeSurface(kColumns, kRows, dotted(kColumns, kRows, false), kX0, kY0, kX0 + (kColumns - 1) * kSpacing,
                          kY0 + (kRows - 1) * kSpacing);
        OvObjNode node;
        node.SetEmbedObject(surface.get());
        OvGlSceneObjectsMgr* scene = m_viewer->scene();
        QVERIFY(scene->GetObjBuilderMgr()->UpdateBuilder(&node, true));
        scene->ViewAll();
        m_viewer->frame();
        const quint32 columns = 300, rows = 200;
        OvSurfaceInfo* info = surface->GetSurfaceObjInfo();
        info->colCount = columns;
        info->rowCount = rows;
        OvTDataMatrix2D<double> matrix;
        matrix.invalidValue = kBlank;
        matrix.Create(columns, rows);
        std::fill(matrix.data.get(), matrix.data.get() + matrix.GetCellCount(), 700.0);
        surface->SetGridDataArray(matrix);
        settled();
        scene->Zoom(8);
        settled();
        const OvGlGridLevels& levels = builder()->GetLevels();
        QCOMPARE(levels.GetLastDrawnLevel(), 0);
        QCOMPARE(levels.GetLevel(0)->GetVertexCount(), qint64(kColumns) * kRows);
        QVERIFY(scene->GetObjBuilderMgr()->UpdateBuilder(&node, true));
        QCOMPARE(levels.GetLevelCount(), 1);
        QCOMPARE(levels.GetLevel(0)->GetVertexCount(), qint64(columns) * rows);
        scene->GetObjBuilderMgr()->UpdateBuilder(&node, false);
    }

    // A level built for values that then change is dropped, not shown, though the worker
    // finished it before the change.
    void changedValuesDropTheBuild()
    {
        show();
        const OvGlGridLevels& levels = builder()->GetLevels();
        m_viewer->frame();
        QVERIFY(levels.IsBuilding());
        // Built, but not taken: that waits for the event loop.
        QThreadPool::globalInstance()->waitForDone();
        // Nodes above 1000 hidden: other nodes.
        viewInfo()->SetDisplayMaxMin(1000, 400);
        QVERIFY(m_viewer->scene()->GetObjBuilderMgr()->UpdateBuilder(m_node.get(), true));
        // No frame asks for a finer level of the new values meanwhile.
        m_viewer->hide();
        waitForLevels();
        for (int level = 0; level + 1 < levels.GetLevelCount(); ++level)
            QVERIFY(!levels.GetLevel(level));
    }

    // A change of colours only neither reads the values again nor recolours in the GUI
    // thread: a worker colours the levels built, whose old colours show until it is done;
    // then the picture is the one a view shown afresh in the new colours gives. An update
    // that changes no colour gives the worker nothing to do.
    void colourChangeRecoloursInTheBackground_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("reversed colours") << int(eReversed);
        QTest::newRow("another colour map") << int(eOtherMap);
        QTest::newRow("display range, nothing hidden") << int(eDisplayRange);
    }

    void colourChangeRecoloursInTheBackground()
    {
        QFETCH(int, change);
        OvSurface3DViewinfo* info = viewInfo();
        if (change == eDisplayRange) {
            info->SetTransparentLarger(false);
            info->SetTransparentSmaller(false);
        }
        show();
        const QImage before = settled();
        const OvGlGridLevels& levels = builder()->GetLevels();
        const int level = levels.GetLastDrawnLevel();
        const OvGlVertexArrays* arrays = levels.GetLevel(level);
        QVERIFY(level < levels.GetLevelCount() - 1 && arrays);
        const std::vector<quint8> oldColours = arrays->GetColors();
        const float* positions = arrays->GetPositions().data();
        const int fetches = m_surface->fetches;
        if (change == eReversed)
            info->SetReverseColormap(true);
        else if (change == eOtherMap)
            info->SetColorIndex(0);
        else
            info->SetDisplayMaxMin(1000, 600);
        OvObjBuildersMgr* builders = m_viewer->scene()->GetObjBuilderMgr();
        QVERIFY(builders->UpdateBuilder(m_node.get(), true));
        QCOMPARE(m_surface->fetches, fetches);
        QVERIFY(levels.IsBuilding());
        QVERIFY(arrays->GetColors() == oldColours);
        QCOMPARE(m_viewer->frame(), before);
        // The worker is done; the GUI thread takes its colours when its events run.
        QThreadPool::globalInstance()->waitForDone();
        QVERIFY(arrays->GetColors() == oldColours);
        waitForLevels();
        QCOMPARE(levels.GetLevel(level), arrays);
        QCOMPARE(arrays->GetPositions().data(), positions);
        QVERIFY(arrays->GetColors() != oldColours);
        const QImage recoloured = m_viewer->frame();
        QCOMPARE(levels.GetLastDrawnLevel(), level);
        QCOMPARE(m_surface->fetches, fetches);
        QVERIFY(differingShare(recoloured, before, 0) > 0.1);
        // An update that changes nothing the colours follow gives no work.
        QVERIFY(builders->UpdateBuilder(m_node.get(), true));
        QVERIFY(!levels.IsBuilding());
        QCOMPARE(m_surface->fetches, fetches);
        builders->UpdateBuilder(m_node.get(), false);
        show();
        QCOMPARE(settled(), recoloured);
    }

    // Ten colour changes in a row while every node is being built, a change of the values
    // among them: never two jobs of the view at once, and the last colours win.
    void oneJobAtATime()
    {
        show();
        settled();
        const OvGlGridLevels& levels = builder()->GetLevels();
        OvObjBuildersMgr* builders = m_viewer->scene()->GetObjBuilderMgr();
        m_viewer->scene()->Zoom(8);
        m_viewer->frame();
        QVERIFY(levels.IsBuilding());
        OvSurface3DViewinfo* info = viewInfo();
        for (int change = 0; change < 10; ++change) {
            info->SetReverseColormap(change % 2 == 0);
            if (change == 5)
                info->SetDisplayMaxMin(1150, 400);
            QVERIFY(builders->UpdateBuilder(m_node.get(), true));
            QVERIFY(levels.GetRunningJobs() <= 1);
            m_viewer->update();
            QTest::qWait(5);
        }
        const QImage last = settled();
        QCOMPARE(levels.GetLastDrawnLevel(), 0);
        QCOMPARE(levels.GetMostJobsAtOnce(), 1);
        builders->UpdateBuilder(m_node.get(), false);
        show();
        m_viewer->scene()->Zoom(8);
        QCOMPARE(settled(), last);
    }

    // The window answers throughout, from the first picture of a 2000 x 2000 grid with lone
    // blanks, through a turn with the mouse, to every node coming back once the mouse stops:
    // a 5 ms timer goes on firing while the levels are built in a worker thread and is never
    // held up for long. The bound is ten times the longest wait seen on two busy processor
    // cores (0.41 s); bench/bench_surfacelevels measures the waits closely.
    void windowAnswersThroughout()
    {
        constexpr qint64 kLongestWaitMs = 4000;
        constexpr quint32 kSide = 2000;
        const std::unique_ptr<OvSurface> surface = ovMakeSurface(
            kSide, kSide, dotted(kSide, kSide, true), kX0, kY0, kX0 + (kSide - 1) * kSpacing, kY0 + (kSide - 1) * kSpacing);
        OvObjNode node;
        node.SetEmbedObject(surface.get());
        OvGlSceneObjectsMgr* scene = m_viewer->scene();
        QVERIFY(scene->GetObjBuilderMgr()->UpdateBuilder(&node, true));
        scene->ViewAll();
        const OvGlGridLevels& levels = builder()->GetLevels();
        QElapsedTimer clock;
        qint64 last = 0, longest = 0;
        int ticksWhileBuilding = 0;
        QTimer tick;
        tick.setInterval(5);
        connect(&tick, &QTimer::timeout, [&] {
            longest = std::max(longest, clock.elapsed() - last);
            last = clock.elapsed();
            ticksWhileBuilding += levels.GetRunningJobs() > 0;
        });
        clock.start();
        tick.start();
        m_viewer->update();
        QTest::qWait(200);
        QPoint from(300, 200);
        for (int step = 0; step < 15; ++step) {
            const QPoint to = from + QPoint(2, 1);
            OvGlDigitizeSteps::MoveCamera(m_viewer.get(), Qt::LeftButton, from, to, true);
            from = to;
            QTest::qWait(30);
        }
        // A turn of the wheel by ten notches zooms in to where every node is wanted at rest.
        QWheelEvent wheel(QPointF(300, 200), m_viewer->mapToGlobal(QPoint(300, 200)), QPoint(), QPoint(0, 10 * 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        OvGlDigitizeSteps::WheelZoom(m_viewer.get(), &wheel);
        QTest::qWait(30);
        // At rest the frame asks for the finer level, the worker builds it and the view is drawn again.
        QVERIFY(QTest::qWaitFor(
            [&] {
                return !scene->IsCameraMoving() && !levels.IsBuilding() && !scene->IsFrameUnfinished() &&
                       levels.GetLevel(levels.GetLastDrawnLevel()) == levels.GetFinest() && levels.GetLastDrawnLevel() == 0;
            },
            20000));
        QTest::qWait(50);
        tick.stop();
        qInfo("longest wait of the 5 ms timer: %lld ms, level %d at rest", longest, levels.GetLastDrawnLevel());
        QVERIFY(ticksWhileBuilding > 0);
        QCOMPARE(levels.GetMostJobsAtOnce(), 1);
        QVERIFY(longest <= kLongestWaitMs);
        scene->GetObjBuilderMgr()->UpdateBuilder(&node, false);
    }

    // A frame at rest drawn in pieces, the events handled between them, ends as the frame
    // drawn at once: each piece goes on over what the pieces before drew. A print or grab
    // meanwhile draws the whole frame.
    void framesInPiecesEndWhole()
    {
        const PieceTime pieces(1);
        m_viewer->scene()->GetSceneSettingInfo()->m_bLighting = true;
        m_viewer->scene()->SetAxisRotation(-40, 1, 0, 0);
        show();
        settled();
        int paints = 0;
        restInPieces(paints, [] {});
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(paints > 1, qPrintable(QString("the frame came in %1 piece(s)").arg(paints)));
        const QImage inPieces = m_viewer->scene()->GrabImage();
        QVERIFY(coverage(inPieces) > 0.1);
        QCOMPARE(inPieces, m_viewer->frame());
        // A whole frame drawn between two pieces ends the frame.
        QImage whole;
        paints = 0;
        restInPieces(paints, [&] {
            whole = m_viewer->frame();
            QVERIFY(!m_viewer->scene()->IsFrameUnfinished());
        });
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(whole, inPieces);
        QCOMPARE(m_viewer->scene()->GrabImage(), inPieces);
    }

    // A change asked for between two pieces starts the frame again: no piece of the old
    // frame stays in the new one. An object drawn before the large surface is recoloured
    // while the surface's own drawing stands where it stopped.
    void changeBetweenPiecesStartsAgain_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("new colours") << int(eNewColours);
        QTest::newRow("turned") << int(eTurned);
        QTest::newRow("object before recoloured") << int(eObjectBeforeRecoloured);
    }

    void changeBetweenPiecesStartsAgain()
    {
        QFETCH(int, change);
        const PieceTime pieces(1);
        OvObjBuildersMgr* builders = m_viewer->scene()->GetObjBuilderMgr();
        // A small surface over the middle of the large one, drawn before it, in the first
        // piece or the second.
        const std::unique_ptr<OvSurface> small =
            ovMakeSurface(3, 3, std::vector<double>(9, 1150.0), kX0 + 5000, kY0 + 3000, kX0 + 9000, kY0 + 7000);
        OvObjNode smallNode;
        smallNode.SetEmbedObject(small.get());
        auto* smallInfo = dynamic_cast<OvSurface3DViewinfo*>(smallNode.GetViewInfo(kWindowId, kBridgeId));
        QVERIFY(smallInfo);
        smallInfo->SetColorInDataRange(false);
        smallInfo->SetDisplayMaxMin(1200, 400);
        if (change == eObjectBeforeRecoloured)
            QVERIFY(builders->UpdateBuilder(&smallNode, true));
        show();
        settled();
        int paints = 0;
        restInPieces(paints, [&] {
            if (change == eNewColours) {
                viewInfo()->SetReverseColormap(true);
                QVERIFY(builders->UpdateBuilder(m_node.get(), true));
            } else if (change == eTurned) {
                m_viewer->scene()->SetAxisRotation(-30, 1, 0, 0);
            } else {
                smallInfo->SetReverseColormap(true);
                QVERIFY(builders->UpdateBuilder(&smallNode, true));
            }
            m_viewer->update();
        }, 3);
        const QImage inPieces = m_viewer->scene()->GrabImage();
        const QImage whole = m_viewer->frame();
        builders->UpdateBuilder(&smallNode, false);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(inPieces, whole);
    }

    // A new colour map recolours the levels built so far; their geometry is kept.
    void colourMapChangeKeepsTheGeometry()
    {
        show();
        settled();
        const OvGlGridLevels& levels = builder()->GetLevels();
        const int level = levels.GetLastDrawnLevel();
        const OvGlVertexArrays* arrays = levels.GetLevel(level);
        const float* positions = arrays->GetPositions().data();
        const std::vector<quint8> before = arrays->GetColors();
        OvSurface3DViewinfo* info = viewInfo();
        info->SetReverseColormap(true);
        QVERIFY(m_viewer->scene()->GetObjBuilderMgr()->UpdateBuilder(m_node.get(), true));
        waitForLevels();
        QCOMPARE(levels.GetLevel(level), arrays);
        QCOMPARE(arrays->GetPositions().data(), positions);
        QVERIFY(arrays->GetColors() != before);
        // New heights rebuild.
        info->SetDisplayMaxMin(1000, 400);
        QVERIFY(m_viewer->scene()->GetObjBuilderMgr()->UpdateBuilder(m_node.get(), true));
        QVERIFY(!levels.GetLevel(level) || levels.GetLevel(level)->GetPositions().data() != positions ||
                levels.GetLevel(level) != arrays);
    }

    // New values of a large grid show their own nodes, also where the heights change in a
    // way that leaves much of their bits as they were: every height negated, or two.
    void changedValuesShowTheirNodes_data()
    {
        QTest::addColumn<int>("negated");
        QTest::newRow("every height negated") << 0;
        QTest::newRow("two heights negated") << 2;
    }

    void changedValuesShowTheirNodes()
    {
        QFETCH(int, negated);
        std::vector<double> values = dotted(kColumns, kRows, false);
        const std::unique_ptr<OvSurface> surface = ovMakeSurface(
            kColumns, kRows, values, kX0, kY0, kX0 + (kColumns - 1) * kSpacing, kY0 + (kRows - 1) * kSpacing);
        OvObjNode node;
        node.SetEmbedObject(surface.get());
        auto* info = dynamic_cast<OvSurface3DViewinfo*>(node.GetViewInfo(kWindowId, kBridgeId));
        QVERIFY(info);
        info->SetColorIndex(kGrayScale);
        info->SetColorInDataRange(false);
        info->SetDisplayMaxMin(1200, -1200);
        info->SetTransparentLarger(false);
        info->SetTransparentSmaller(false);
        OvGlSceneObjectsMgr* scene = m_viewer->scene();
        OvObjBuildersMgr* builders = scene->GetObjBuilderMgr();
        QVERIFY(builders->UpdateBuilder(&node, true));
        scene->ViewAll();
        scene->Zoom(8);
        settled();
        const OvGlGridLevels& levels = builder()->GetLevels();
        QCOMPARE(levels.GetLastDrawnLevel(), 0);

        std::vector<qint64> changed;
        if (negated == 0) {
            for (qint64 i = 0; i < qint64(values.size()); ++i)
                changed.push_back(i);
        } else {
            changed = {qint64(kColumns) * 500 + 700, qint64(kColumns) * 501 + 702};
        }
        for (qint64 i : changed)
            values[size_t(i)] = -values[size_t(i)];
        OvTDataMatrix2D<double> matrix;
        matrix.invalidValue = kBlank;
        matrix.Create(kColumns, kRows);
        std::copy(values.begin(), values.end(), matrix.data.get());
        QVERIFY(surface->SetGridDataArray(matrix));
        QVERIFY(builders->UpdateBuilder(&node, true));
        settled();
        const OvGlVertexArrays* arrays = levels.GetLevel(0);
        QCOMPARE(levels.GetLastDrawnLevel(), 0);
        QVERIFY(arrays);
        double ox = 0, oy = 0, oz = 0;
        arrays->GetOrigin(ox, oy, oz);
        for (size_t k = 0; k < changed.size(); k += 997) {
            const qint64 i = changed[k];
            const double z = oz + arrays->GetPositions()[size_t(i) * 3 + 2] / arrays->GetHeightScale();
            QVERIFY2(std::fabs(z - values[size_t(i)]) < 0.01,
                     qPrintable(QStringLiteral("node %1 at %2 for %3").arg(i).arg(z).arg(values[size_t(i)])));
        }
        builders->UpdateBuilder(&node, false);
    }

    // A colour change while a level is being built stops the build at its next row or
    // strip rather than waiting for it to end; the level is then built in the new colours.
    void colourChangeStopsTheRunningBuild()
    {
        show();
        settled();
        const OvGlGridLevels& levels = builder()->GetLevels();
        OvObjBuildersMgr* builders = m_viewer->scene()->GetObjBuilderMgr();
        m_viewer->scene()->Zoom(8);
        m_viewer->frame();
        QVERIFY(levels.IsBuilding());
        const int stopped = levels.GetStoppedBuilds();
        viewInfo()->SetReverseColormap(true);
        QVERIFY(builders->UpdateBuilder(m_node.get(), true));
        waitForLevels();
        QCOMPARE(levels.GetStoppedBuilds(), stopped + 1);
        const QImage last = settled();
        QCOMPARE(levels.GetLastDrawnLevel(), 0);
        builders->UpdateBuilder(m_node.get(), false);
        show();
        m_viewer->scene()->Zoom(8);
        QCOMPARE(settled(), last);
    }

    // Every level built, the levels keep only the values the colours follow. A level that
    // then cannot take new colours (memory) is dropped; the frame that asks for it has the
    // grid read again and the level built anew: the view shows the surface in every node
    // and in the new colours, as a view shown afresh does.
    void levelDroppedForItsColoursIsBuiltAgain()
    {
        show();
        const OvGlGridLevels& levels = builder()->GetLevels();
        OvObjBuildersMgr* builders = m_viewer->scene()->GetObjBuilderMgr();
        const auto everyLevel = [&levels] {
            for (int level = 0; level < levels.GetLevelCount(); ++level)
                if (!levels.GetLevel(level))
                    return false;
            return true;
        };
        // Each zoom asks for a finer level at rest and a coarser one while moving.
        double zoom = 1;
        for (int k = 0; k < 5 && !everyLevel(); ++k) {
            settled();
            movingFrame();
            QTRY_VERIFY(!m_viewer->scene()->IsCameraMoving());
            m_viewer->scene()->Zoom(2);
            zoom *= 2;
        }
        settled();
        QVERIFY(everyLevel());
        QCOMPARE(levels.GetLastDrawnLevel(), 0);

        s_failingSize = size_t(levels.GetLevel(0)->GetVertexCount()) * 4;
        viewInfo()->SetReverseColormap(true);
        QVERIFY(builders->UpdateBuilder(m_node.get(), true));
        waitForLevels();
        s_failingSize = 0;
        QVERIFY(!levels.GetLevel(0));
        const int fetches = m_surface->fetches;
        const QImage shown = settled();
        QCOMPARE(levels.GetLastDrawnLevel(), 0);
        QCOMPARE(m_surface->fetches, fetches + 1);
        builders->UpdateBuilder(m_node.get(), false);
        show();
        m_viewer->scene()->Zoom(zoom);
        QCOMPARE(settled(), shown);
    }

private:
    // Sets the time of a piece while in scope.
    struct PieceTime
    {
        explicit PieceTime(int ms) : before(OvGlSceneObjectsMgr::SetPieceMilliseconds(ms)) {}
        ~PieceTime() { OvGlSceneObjectsMgr::SetPieceMilliseconds(before); }
        int before;
    };

    // Asks for a frame at rest as a finer level does and waits until its last piece is
    // drawn, counting the paint events it took; after the given number of pieces calls
    // meanwhile.
    void restInPieces(int& paints, const std::function<void()>& meanwhile, int after = 1)
    {
        OvGlSceneObjectsMgr* scene = m_viewer->scene();
        PaintCounter counter(m_viewer.get(), paints);
        scene->RequestFrame();
        QVERIFY(QTest::qWaitFor([&] { return paints >= after; }, 5000));
        QVERIFY2(scene->IsFrameUnfinished(), "the first piece drew the whole frame");
        meanwhile();
        const auto building = [scene] {
            OvObjBuildersMgr* builders = scene->GetObjBuilderMgr();
            for (int k = 0; k < builders->GetBuildersSize(); ++k) {
                auto* surface = dynamic_cast<OvGlSurfaceLevelsBuilder*>(builders->GetBuilder(k));
                if (surface && surface->GetLevels().IsBuilding())
                    return true;
            }
            return false;
        };
        QVERIFY(QTest::qWaitFor([&] { return !scene->IsFrameUnfinished() && !building(); }, 20000));
        QTest::qWait(20);
    }

    struct PaintCounter : QObject
    {
        PaintCounter(QWidget* widget, int& count) : m_count(count) { widget->installEventFilter(this); }
        bool eventFilter(QObject*, QEvent* event) override
        {
            m_count += event->type() == QEvent::Paint;
            return false;
        }
        int& m_count;
    };

    void show()
    {
        OvGlSceneObjectsMgr* scene = m_viewer->scene();
        QVERIFY(scene->GetObjBuilderMgr()->UpdateBuilder(m_node.get(), true));
        QVERIFY(builder());
        scene->ViewAll();
    }

    // The picture once the level the frame asks for is built: a frame asks while no job of
    // the levels runs.
    QImage settled()
    {
        for (int frame = 0; frame < 5; ++frame) {
            m_viewer->frame();
            if (!builder()->GetLevels().IsBuilding())
                break;
            waitForLevels();
        }
        return m_viewer->frame();
    }

    // A build that never ends fails the test in place of a picture of a level not there.
    void waitForLevels()
    {
        if (!QTest::qWaitFor([this] { return !builder()->GetLevels().IsBuilding(); }, 10000))
            QTest::qFail("the level asked for was not built within 10 s", __FILE__, __LINE__);
    }

    // The window pixel of a grid node (column, row).
    QPoint window(const QPoint& node)
    {
        return toWindow(kX0 + node.x() * kSpacing, kY0 + node.y() * kSpacing,
                        height(quint32(node.y()), quint32(node.x())));
    }

    // The picture while the camera moves, once the builder has what it asked for.
    QImage movingFrame()
    {
        m_viewer->scene()->NoteCameraMoving();
        m_viewer->frame();
        waitForLevels();
        m_viewer->scene()->NoteCameraMoving();
        return m_viewer->frame();
    }

    QPoint toWindow(double x, double y, double z = 812.5)
    {
        m_viewer->makeCurrent();
        OvGlCamera* camera = m_viewer->scene()->GetCamera();
        double wx = 0, wy = 0, wz = 0;
        gluProject(x, y, z, camera->GetModelViewMatrix(), camera->GetProjectMatrix(), camera->GetViewPort(), &wx,
                   &wy, &wz);
        return QPoint(int(std::lround(wx)), camera->GetViewPort()[3] - 1 - int(std::lround(wy)));
    }

    OvSurface3DViewinfo* viewInfo() const
    {
        return dynamic_cast<OvSurface3DViewinfo*>(m_node->GetViewInfo(kWindowId, kBridgeId));
    }

    // The builder of the surface the tests show, the last shown.
    OvGl3DSurfaceBuilder* builder() const
    {
        OvObjBuildersMgr* builders = m_viewer->scene()->GetObjBuilderMgr();
        return dynamic_cast<OvGl3DSurfaceBuilder*>(builders->GetBuilder(builders->GetBuildersSize() - 1));
    }

    std::unique_ptr<OvUiTestProject> m_project;
    std::unique_ptr<OvTestMainWindow> m_main;
    std::unique_ptr<OvGlTestViewer> m_viewer;
    std::unique_ptr<CountingSurface> m_surface;
    std::unique_ptr<OvObjNode> m_node;
};

OV_UI_TEST_MAIN(TestSurfaceLevels)
#include "tst_surfacelevels.moc"
