#include "OrveArchive.h"
#include "OvDataTestFixture.h"
#include "OvEstDataMetrics.h"
#include "OvEstInverseDistance.h"
#include "OvEstKrig.h"
#include "OvEstKriging.h"
#include "OvEstLocalPolynomial.h"
#include "OvEstModifiedShepard.h"
#include "OvEstPolynomialRegression.h"
#include "OvEstRadialBasis.h"
#include "OvEstLinearTriangulation.h"
#include "OvEstMinCurvature.h"
#include "OvEstNearestNeighbor.h"
#include "OvFileWrites.h"
#include "OvGridRowRunner.h"
#include "OvGriddingTestSupport.h"
#include "OvSurface.h"
#include "OvSurfaceInfo.h"
#include "OvThreadEstimator2D.h"
#include "OvThreadTriangulation.h"
#include "OvSystemMemory.h"
#include "OvThreadsManager.h"

#include <QPointer>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QtTest>

#include "../../runtime/OvFileSizeLimit.h"

#include <algorithm>
#include <set>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>
#include <numeric>

#include <sys/prctl.h>

using namespace OvGriddingTest;

namespace {
// Runs the thread to its end and collects what it handed over (the objects are owned here).
struct Run
{
    std::vector<std::unique_ptr<OvObject>> created;
    QList<QPair<int, QString>> progress;
    // What stayed set aside for the systems of griddings when the thread told its end.
    quint64 pendingAtEnd = 0;
};

Run runThread(OvThreadEstimator2D* thread, std::unique_ptr<OvEstimatorGridParam> param)
{
    Run run;
    QObject::connect(thread, &OvDataLoadThread::sigCreatedObject, thread,
                     [&](OvObject* o) { run.created.emplace_back(o); }, Qt::DirectConnection);
    QObject::connect(thread, &OvDataLoadThread::sigCreatedObjects, thread, [&](const QList<OvObject*>& objects) {
        for (OvObject* o : objects)
            run.created.emplace_back(o);
    }, Qt::DirectConnection);
    QObject::connect(thread, &OvThread::sigProcessPercent, thread,
                     [&](int p, const QString& t) { run.progress.append({p, t}); }, Qt::DirectConnection);
    QObject::connect(thread, &QThread::finished, thread, [&] { run.pendingAtEnd = OvSystemMemory::Pending(); },
                     Qt::DirectConnection);
    QSignalSpy done(thread, &QThread::finished);
    if (!thread->StartEstimate(std::move(param))) {
        delete thread;
        return run;
    }
    // The thread deletes itself once finished: it is watched, not touched, after that. A run that
    // ended before the wait began has told the spy already.
    const QPointer<OvThreadEstimator2D> alive(thread);
    if (done.isEmpty() && !done.wait(120000) && alive && !alive->isFinished()) {
        // A slow machine: the run is stopped and waited for, so that nothing it tells reaches this
        // frame after it is gone, and the test fails cleanly.
        alive->requestInterruption();
        alive->wait();
        QTest::qFail("the run did not end within two minutes", __FILE__, __LINE__);
    }
    QCoreApplication::processEvents();
    return run;
}

// A kriging run of 200 samples onto 21 x 21 nodes with its grid of deviations, "Top_Krig" and
// "Top_KrigStdDev": the samples and the estimator set on thread, the parameter answered.
std::unique_ptr<OvEstKrigParam> krigingWithDeviations(OvThreadEstimator2D* thread)
{
    thread->SetSampleList(std::make_unique<OvEstimatorSamples>(samples(randomPoints(200, 6))));
    thread->SetEstimator(std::make_unique<OvEstKrig>());
    auto p = gridParam<OvEstKrigParam>(0, 100, 0, 100, 21, 21);
    p->outputName = QStringLiteral("Top_Krig");
    p->createStdDevGrid = true;
    p->stdDevGridName = QStringLiteral("Top_KrigStdDev");
    p->radius1 = p->radius2 = 200;
    return p;
}

std::unique_ptr<OvEstInverseDistanceParam> idwParam(quint64 nx, quint64 ny)
{
    auto p = gridParam<OvEstInverseDistanceParam>(0, 100, 0, 100, nx, ny);
    p->outputName = QStringLiteral("Top_Inverse");
    p->minDataAll = 8;
    p->maxDataAll = p->maxDataPerSector = 16;
    p->radius1 = p->radius2 = 150;
    return p;
}

// A method that solves one system of every sample ("No Search") over the test's grid at map
// coordinates: 0 kriging (with its deviation grid), 1 linear-variogram kriging, 2 radial basis.
void everySampleEstimator(int method, quint64 nx, quint64 ny, std::unique_ptr<OvEstimatorGrid>& est,
                          std::unique_ptr<OvEstimatorGridParam>& p)
{
    const auto setup = [&](auto estimator, auto param) {
        param->searchFlag = false;
        p = param->Clone();
        estimator->SetParameter(std::move(param));
        est = std::move(estimator);
    };
    const auto grid = [nx, ny](auto param) {
        return gridParam<typename decltype(param)::element_type>(500000, 502000, 4100000, 4101500, nx, ny);
    };
    switch (method) {
    case 0: {
        auto param = grid(std::make_unique<OvEstKrigParam>());
        param->createStdDevGrid = true;
        param->stdDevGridName = QStringLiteral("Top_KrigStdDev");
        setup(std::make_unique<OvEstKrig>(), std::move(param));
        break;
    }
    case 1: setup(std::make_unique<OvEstKriging>(), grid(std::make_unique<OvEstKrigingParam>())); break;
    default: setup(std::make_unique<OvEstRadialBasis>(), grid(std::make_unique<OvEstRadialBasisParam>()));
    }
}

// Asks itself to stop once the first grid's values are stored, and keeps the names of the grids
// whose values were stored.
class StopOnceStored : public OvThreadEstimator2D
{
public:
    explicit StopOnceStored(int at = 1) : stopAt(at) {}
    std::atomic<int> stored{0};
    const int stopAt;
    QStringList names;

protected:
    void ValuesStored(OvSurface* surface) override
    {
        names << surface->GetName();
        if (++stored == stopAt)
            requestInterruption();
    }
};

// Tells, through a flag it shares, when the first grid's values are stored.
class FirstGridStored : public OvThreadEstimator2D
{
public:
    const std::shared_ptr<std::atomic<bool>> stored = std::make_shared<std::atomic<bool>>(false);

protected:
    void ValuesStored(OvSurface*) override { *stored = true; }
};

// Its clock moves on by step milliseconds each time it is read: a percent of nodes takes seconds.
class SlowClockThread : public OvThreadEstimator2D
{
public:
    explicit SlowClockThread(qint64 step) : m_step(step) {}

protected:
    qint64 ClockMilliseconds() const override { return m_now += m_step; }

private:
    const qint64 m_step;
    mutable qint64 m_now = 0;
};

// The bytes of this process resident in memory now.
qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

// A method of everySampleEstimator over n samples at map coordinates, its samples set.
struct EverySampleSetup
{
    OvEstimatorSamples list;
    std::unique_ptr<OvEstimatorGrid> est;
    std::unique_ptr<OvEstimatorGridParam> p;

    EverySampleSetup(int method, size_t n, unsigned seed, quint64 nx, quint64 ny)
        : list(samples(randomPoints(n, seed, 500000, 502000, 4100000, 4101500)))
    {
        everySampleEstimator(method, nx, ny, est, p);
        est->SetSampleList(&list);
    }
};

// The rows of a table over the methods of everySampleEstimator.
void addEverySampleMethods()
{
    QTest::addColumn<int>("method");
    QTest::newRow("kriging") << 0;
    QTest::newRow("linear-variogram kriging") << 1;
    QTest::newRow("radial basis") << 2;
}

OvSurface* surfaceOf(Run& run)
{
    for (auto& o : run.created) {
        if (auto* s = dynamic_cast<OvSurface*>(o.get()))
            return s;
    }
    return nullptr;
}
} // namespace

class TestGridThreads : public QObject
{
    Q_OBJECT

private slots:
    // The memory tests read what this process holds resident. Where the kernel backs memory with
    // 2 MB pages, one write makes a whole such page resident, and the resident size no longer tells
    // what was written: the process asks for small pages.
    void initTestCase()
    {
        QCOMPARE(::prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0), 0);
    }

    // Rows in parallel give exactly the values of a single-threaded run, for every method.
    void parallelRowsAreBitIdentical_data()
    {
        QTest::addColumn<int>("method");
        QTest::newRow("inverse distance") << 0;
        QTest::newRow("kriging") << 1;
        QTest::newRow("modified Shepard") << 2;
        QTest::newRow("local polynomial") << 3;
        QTest::newRow("radial basis") << 4;
        QTest::newRow("data metrics") << 5;
    }
    void parallelRowsAreBitIdentical()
    {
        QFETCH(int, method);
        const OvEstimatorSamples list = samples(randomPoints(3000, 13));
        OvTDataMatrix2D<double> serial, parallel;
        for (OvTDataMatrix2D<double>* m : {&serial, &parallel}) {
            std::unique_ptr<OvEstimatorGrid> made;
            std::unique_ptr<OvEstimatorGridParam> p;
            const auto setup = [&](auto estimator, auto param) {
                param->xMin = param->yMin = 0;
                param->xMax = param->yMax = 100;
                param->xNodeCount = 120;
                param->yNodeCount = 97;
                param->dataLimit.SetLimit(0, 0, -1e30, 100, 100, 1e30);
                param->minDataAll = param->maxDataAll = param->maxDataPerSector = 16;
                param->radius1 = param->radius2 = 150;
                p = param->Clone();
                estimator->SetParameter(std::move(param));
                made = std::move(estimator);
            };
            switch (method) {
            case 0: setup(std::make_unique<OvEstInverseDistance>(), std::make_unique<OvEstInverseDistanceParam>()); break;
            case 1: setup(std::make_unique<OvEstKrig>(), std::make_unique<OvEstKrigParam>()); break;
            case 2: setup(std::make_unique<OvEstModifiedShepard>(), std::make_unique<OvEstModifiedShepardParam>()); break;
            case 3: setup(std::make_unique<OvEstLocalPolynomial>(), std::make_unique<OvEstLocalPolynomialParam>()); break;
            case 4: setup(std::make_unique<OvEstRadialBasis>(), std::make_unique<OvEstRadialBasisParam>()); break;
            default: {
                auto dm = std::make_unique<OvEstDataMetricsParam>();
                dm->metric = OvEstDataMetrics::eMedianDistance;
                setup(std::make_unique<OvEstDataMetrics>(), std::move(dm));
            }
            }
            OvEstimatorGrid& est = *made;
            est.SetSampleList(&list);
            m->invalidValue = p->targetInvalidValue;
            QVERIFY(m->Create(120, 97));
            OvGridRowRunner runner;
            runner.threadCount = m == &serial ? 1 : 4;
            quint64 lastRows = 0, lastNodes = 0;
            runner.rowsDone = [&](quint64 rows) { lastRows = rows; };
            runner.nodesDone = [&](quint64 nodes) { lastNodes = nodes; };
            QCOMPARE(runner.Run(est, *p, *m), OvGridRowRunner::Outcome::eDone);
            // The last counts are told, however fast the rows went.
            QCOMPARE(lastRows, quint64(97));
            QCOMPARE(lastNodes, quint64(97 * 120));
            QVERIFY(m->GetMinValue() < m->GetMaxValue());
        }
        QVERIFY(std::memcmp(serial.data.get(), parallel.data.get(), serial.GetCellCount() * sizeof(double)) == 0);
    }

    void runnerStopsWhenInterrupted()
    {
        const OvEstimatorSamples list = samples(randomPoints(2000, 2));
        for (int threads : {1, 3}) {
            OvEstInverseDistance est;
            auto p = idwParam(50, 400);
            est.SetParameter(p->Clone());
            est.SetSampleList(&list);
            OvTDataMatrix2D<double> m;
            QVERIFY(m.Create(50, 400));
            OvGridRowRunner runner;
            runner.threadCount = threads;
            quint64 done = 0;
            runner.rowsDone = [&](quint64 rows) { done = rows; };
            // One thread stops after the row it asked at; several stop before starting.
            runner.isInterrupted = [&]() { return threads > 1 || done >= 5; };
            QCOMPARE(runner.Run(est, *p, m), OvGridRowRunner::Outcome::eInterrupted);
            QCOMPARE(done, quint64(threads > 1 ? 0 : 5));
        }
    }

    // A short run may end between two of the watching thread's looks, or while it tells them: its
    // last counts are told all the same, the rows before the nodes that finished them, so the two
    // agree. Reports that take a while make such ends likely.
    void shortRunsTellTheirLastCounts()
    {
        const OvEstimatorSamples list = samples(randomPoints(60, 3));
        OvEstNearestNeighbor est;
        auto p = gridParam<OvEstNearestNeighborParam>(0, 100, 0, 100, 40, 8);
        useAllSamples(*p, 1);
        est.SetParameter(p->Clone());
        est.SetSampleList(&list);
        for (int run = 0; run < 300; ++run) {
            OvTDataMatrix2D<double> m;
            QVERIFY(m.Create(40, 8));
            OvGridRowRunner runner;
            runner.threadCount = 4;
            quint64 rows = 0, nodes = 0, rowsWhenNodesTold = 0;
            runner.rowsDone = [&](quint64 done) {
                rows = done;
                QThread::msleep(1);
            };
            runner.nodesDone = [&](quint64 done) {
                nodes = done;
                rowsWhenNodesTold = rows;
                QVERIFY(rows * 40 <= done);
                QThread::msleep(1);
            };
            QCOMPARE(runner.Run(est, *p, m), OvGridRowRunner::Outcome::eDone);
            QCOMPARE(nodes, quint64(320));
            QCOMPARE(rowsWhenNodesTold, quint64(8));
        }
    }

    void surfaceHandedOver()
    {
        OvTestProject project;
        auto* thread = new OvThreadEstimator2D;
        thread->SetWorkerCount(3);
        thread->SetSampleList(std::make_unique<OvEstimatorSamples>(samples(randomPoints(500, 8))));
        thread->SetEstimator(std::make_unique<OvEstNearestNeighbor>());
        auto p = gridParam<OvEstNearestNeighborParam>(0, 100, 0, 50, 11, 6);
        p->outputName = QStringLiteral("Top_Near");
        p->radius1 = p->radius2 = 200;
        Run run = runThread(thread, std::move(p));
        QCOMPARE(run.created.size(), size_t(1));
        OvSurface* s = surfaceOf(run);
        QVERIFY(s);
        QCOMPARE(s->GetName(), QStringLiteral("Top_Near"));
        OvSurfaceInfo* info = s->GetSurfaceObjInfo();
        QCOMPARE(info->colCount, 11u);
        QCOMPARE(info->rowCount, 6u);
        QCOMPARE(info->colEndX, 100.0);
        QCOMPARE(info->rowEndY, 50.0);
        QVERIFY(info->dataMin <= info->dataMax);
        const std::vector<double> values = OvTestGrids::valuesOf(*s);
        QCOMPARE(values.size(), size_t(66));
        QCOMPARE(*std::max_element(values.begin(), values.end()), info->dataMax);
        // Progress: whole percents, first row report at 0.
        QVERIFY(run.progress.contains({0, QStringLiteral("Estimated 0 Rows")}));
        QCOMPARE(run.progress.last().first, 100);
    }

    void allBlankGridIsHandedOverWithWarning()
    {
        OvTestProject project;
        auto* thread = new OvThreadEstimator2D;
        thread->SetSampleList(std::make_unique<OvEstimatorSamples>(samples({{0.5, 0.5, 1}, {1, 1.5, 2}})));
        thread->SetEstimator(std::make_unique<OvEstNearestNeighbor>());
        auto p = gridParam<OvEstNearestNeighborParam>(0, 10, 0, 10, 5, 5);
        p->minDataAll = 8;
        p->radius1 = p->radius2 = 100;
        Run run = runThread(thread, std::move(p));
        OvSurface* s = surfaceOf(run);
        QVERIFY(s);
        // A finite, ordered range, and the info says there is no valid node.
        OvSurfaceInfo* info = s->GetSurfaceObjInfo();
        QVERIFY(!info->HasValidNode());
        QCOMPARE(info->dataMin, 0.0);
        QCOMPARE(info->dataMax, 0.0);
        QCOMPARE(info->limit.GetMinZ(), 0.0);
        QCOMPARE(info->limit.GetMaxZ(), 0.0);
        QVERIFY(info->IsValid());
        // Nearest neighbour has no minimum to lower: the radius is the way out.
        QVERIFY(project.HasLog(QStringLiteral("Surface: no node estimated. 25 nodes were left blank. 25 found fewer than 8 "
                                              "samples within the search's radius: widen the radius.")));

        // Stored, it is byte for byte the same info with the empty range that files have
        // always held for it; loaded, either reads as no valid node. Values keep their range.
        const QString mine = QDir(project.folder()).filePath(QStringLiteral("blank.bin"));
        const QString older = QDir(project.folder()).filePath(QStringLiteral("older.bin"));
        const auto store = [](OvSurfaceInfo* stored, const QString& path) {
            OrveArchive ar(path, OrveArchive::eStore);
            return stored->Serialize(ar) && ar.Commit();
        };
        QVERIFY(store(info, mine));
        // The same info as runs left it before: the empty range itself in the fields.
        info->SetValueRange(0, 0);
        info->dataMin = std::numeric_limits<double>::max();
        info->dataMax = -std::numeric_limits<double>::max();
        QVERIFY(store(info, older));
        QFile a(mine), b(older);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll(), b.readAll());
        OvSurfaceInfo back;
        {
            OrveArchive in(older, OrveArchive::eLoad);
            QVERIFY(back.Serialize(in));
        }
        QVERIFY(!back.HasValidNode());
        QCOMPARE(back.dataMin, 0.0);
        QCOMPARE(back.dataMax, 0.0);
        back.SetValueRange(-3, 4);
        QVERIFY(store(&back, mine));
        OvSurfaceInfo valued;
        OrveArchive in(mine, OrveArchive::eLoad);
        QVERIFY(valued.Serialize(in));
        QVERIFY(valued.HasValidNode());
        QCOMPARE(valued.dataMin, -3.0);
        QCOMPARE(valued.dataMax, 4.0);
    }

    void unusableSamplesAreDroppedWithWarning()
    {
        OvTestProject project;
        auto* thread = new OvThreadEstimator2D;
        const double nan = std::numeric_limits<double>::quiet_NaN();
        thread->SetSampleList(std::make_unique<OvEstimatorSamples>(
            samples({{0, 0, 1}, {nan, 1, 2}, {1, std::numeric_limits<double>::infinity(), 3}, {5, 5, nan}, {9, 9, 4}})));
        thread->SetEstimator(std::make_unique<OvEstNearestNeighbor>());
        auto p = gridParam<OvEstNearestNeighborParam>(0, 10, 0, 10, 3, 3);
        useAllSamples(*p, 1);
        Run run = runThread(thread, std::move(p));
        QVERIFY(surfaceOf(run));
        QVERIFY(project.HasLog(
            QStringLiteral("3 samples whose coordinates or values are not numbers were left out of the gridding.")));
    }

    void krigingHandsOverDeviationGrid()
    {
        OvTestProject project;
        auto* thread = new OvThreadEstimator2D;
        auto p = krigingWithDeviations(thread);
        Run run = runThread(thread, std::move(p));
        QCOMPARE(run.created.size(), size_t(2));
        QCOMPARE(run.created[0]->GetName(), QStringLiteral("Top_Krig"));
        QCOMPARE(run.created[1]->GetName(), QStringLiteral("Top_KrigStdDev"));
        auto* deviation = dynamic_cast<OvSurface*>(run.created[1].get());
        QVERIFY(deviation);
        QVERIFY(deviation->GetSurfaceObjInfo()->dataMin >= 0.0);
        QVERIFY(deviation->GetSurfaceObjInfo()->dataMax > 0.0);
    }

    // The samples copied from a surface: regridded onto its own nodes it keeps its values.
    void samplesOfASurface()
    {
        OvTestProject project;
        OvSurface source;
        const std::vector<double> cells{1, 2, 3, OvTestGrids::kBlank, 5, 6};
        OvTestGrids::fillGrid(source, QStringLiteral("Top"), 3, 2, cells, 0, 0, 20, 10);
        OvSurfaceInfo* sourceInfo = source.GetSurfaceObjInfo();
        sourceInfo->xMax = 20;
        sourceInfo->yMax = 10;
        auto copy = std::make_unique<OvEstimatorSamples>();
        QVERIFY(OvThreadEstimator2D::PrepareSamples(&source, *copy));
        QCOMPARE(copy->size(), size_t(6));
        QCOMPARE((*copy)[4].point.x, 10.0);
        QCOMPARE((*copy)[4].point.y, 10.0);
        QCOMPARE((*copy)[3].point.z, OvTestGrids::kBlank);

        auto* thread = new OvThreadEstimator2D;
        thread->SetSampleList(std::move(copy));
        thread->SetEstimator(std::make_unique<OvEstNearestNeighbor>());
        auto p = gridParam<OvEstNearestNeighborParam>(0, 20, 0, 10, 3, 2);
        p->originalInvalidValue = OvTestGrids::kBlank;
        p->targetInvalidValue = -1;
        useAllSamples(*p, 1);
        Run run = runThread(thread, std::move(p));
        OvSurface* s = surfaceOf(run);
        QVERIFY(s);
        QCOMPARE(OvTestGrids::valuesOf(*s), (std::vector<double>{1, 2, 3, 1, 5, 6}));
    }

    // Samples near the edge of the doubles make sums past it: such a node is stored blank, as in
    // every derived surface, and the surface's range is that of its finite nodes.
    void nodesPastTheDoublesAreBlank()
    {
        OvTestProject project;
        auto* thread = new OvThreadEstimator2D;
        std::vector<Ov3DPoint> points = randomPoints(400, 12, 500000, 502000, 4100000, 4101500);
        for (size_t i = 0; i < points.size(); ++i)
            points[i].z = i % 3 ? 1.7e308 : -1.7e308;
        thread->SetSampleList(std::make_unique<OvEstimatorSamples>(samples(points)));
        thread->SetEstimator(std::make_unique<OvEstKriging>());
        auto p = gridParam<OvEstKrigingParam>(500000, 502000, 4100000, 4101500, 20, 15);
        p->outputName = QStringLiteral("Top_Krig");
        p->minDataAll = p->maxDataAll = p->maxDataPerSector = 16;
        p->radius1 = p->radius2 = 3000;
        Run run = runThread(thread, std::move(p));
        OvSurface* s = surfaceOf(run);
        QVERIFY(s);
        const std::vector<double> values = OvTestGrids::valuesOf(*s);
        QVERIFY(std::all_of(values.begin(), values.end(), [](double z) { return std::isfinite(z); }));
        const auto blank = std::count(values.begin(), values.end(), s->GetInvalidValue());
        QVERIFY(blank > 0);
        QVERIFY(blank < qint64(values.size()));
        const OvSurfaceInfo* info = s->GetSurfaceObjInfo();
        QVERIFY(info->HasValidNode());
        QVERIFY(std::isfinite(info->dataMin) && std::isfinite(info->dataMax));
    }

    // A run asked to stop hands nothing over.
    void interruptedRunHandsOverNothing()
    {
        OvTestProject project;
        auto* thread = new OvThreadEstimator2D;
        thread->SetSampleList(std::make_unique<OvEstimatorSamples>(samples(randomPoints(100, 3))));
        // Asked from the worker itself, once it runs: the stop is certain to come before the end.
        QObject::connect(thread, &OvThread::sigProcessMessage, thread, [thread](const QString& text) {
            if (text == QStringLiteral("Initial Parameter"))
                thread->requestInterruption();
        }, Qt::DirectConnection);
        thread->SetEstimator(std::make_unique<OvEstNearestNeighbor>());
        auto p = gridParam<OvEstNearestNeighborParam>(0, 100, 0, 100, 50, 50);
        useAllSamples(*p, 1);
        Run run = runThread(thread, std::move(p));
        QVERIFY(run.created.empty());
    }

    // A surface whose values the disk cannot hold is never handed over; the writer says why,
    // and the gridding which surface it could not make.
    void fullDiskHandsOverNothing()
    {
        OvTestProject project;
        auto* thread = new OvThreadEstimator2D;
        thread->SetSampleList(std::make_unique<OvEstimatorSamples>(samples(randomPoints(200, 5, 500000, 500490, 4100000, 4100290))));
        thread->SetEstimator(std::make_unique<OvEstNearestNeighbor>());
        auto p = gridParam<OvEstNearestNeighborParam>(500000, 500490, 4100000, 4100290, 50, 30);
        p->outputName = QStringLiteral("Top_Near");
        useAllSamples(*p, 1);
        Run run;
        {
            const FileSizeLimit limit(1024);
            run = runThread(thread, std::move(p));
        }
        QVERIFY(run.created.empty());
        const QString reason = QStringLiteral("]: %1.").arg(qt_error_string(EFBIG));
        QVERIFY(std::any_of(project.logs.begin(), project.logs.end(), [&](const OvTestProject::Entry& entry) {
            return entry.text.startsWith(QStringLiteral("Fail to write file [")) && entry.text.endsWith(reason);
        }));
        QVERIFY(project.HasLog(QStringLiteral("Gridding: the values of [Top_Near] could not be stored; nothing was added.")));
    }

    void everySampleSystemStopsAtOnce_data()
    {
        QTest::addColumn<int>("method");
        // The step told when the stop is asked for, and the look at the request, counted within
        // that step, whose answer is yes.
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("stopAt");
        const QString building = QStringLiteral("Building the system of 1,500 samples");
        const QString factorising = QStringLiteral("Factorising the system of 1,500 samples");
        for (int method : {0, 1, 2}) {
            const char* name = method == 0 ? "kriging" : method == 1 ? "linear-variogram kriging" : "radial basis";
            QTest::addRow("%s, while the system is built", name) << method << building << 1;
            QTest::addRow("%s, while it is factorised", name) << method << factorising << 40;
        }
    }

    // A run of every sample ("No Search") looks at the stop request all through the building and
    // the factorisation of its one system, tells each step as it goes, and ends at the first
    // look that says stop: no later step is begun and every node is blank.
    void everySampleSystemStopsAtOnce()
    {
        QFETCH(int, method);
        QFETCH(QString, step);
        QFETCH(int, stopAt);
        EverySampleSetup setup(method, 1500, 21, 40, 30);
        std::unique_ptr<OvEstimatorGrid>& est = setup.est;
        std::unique_ptr<OvEstimatorGridParam>& p = setup.p;
        QString current;
        QStringList steps;
        int asked = 0, askedInStep = 0;
        est->SetStopCheck([&] {
            ++asked;
            return current == step && ++askedInStep >= stopAt;
        });
        const bool prepared = est->PrepareRun([&](const QString& told, int) {
            if (told != current)
                steps << told;
            current = told;
        });
        QVERIFY(!prepared);
        QCOMPARE(askedInStep, stopAt);
        QCOMPARE(steps.last(), step);
        // Nothing asked after the stop: the work ended at that look.
        const int total = asked;
        OvTDataMatrix2D<double> m;
        m.invalidValue = p->targetInvalidValue;
        QVERIFY(m.Create(40, 30));
        OvGridRowRunner runner;
        runner.threadCount = 4;
        QCOMPARE(runner.Run(*est, *p, m), OvGridRowRunner::Outcome::eDone);
        QCOMPARE(asked, total);
        for (size_t i = 0; i < m.GetCellCount(); ++i)
            QCOMPARE(m.data[i], p->targetInvalidValue);
    }

    void nodesStopAtOnce_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("threads");
        QTest::addRow("kriging with its deviation grid, one thread") << 0 << 1;
        QTest::addRow("kriging with its deviation grid, 4 threads") << 0 << 4;
        QTest::addRow("linear-variogram kriging, one thread") << 1 << 1;
        QTest::addRow("linear-variogram kriging, 4 threads") << 1 << 4;
    }

    // Where each node solves against the system of every sample, a node takes long: the stop
    // request is asked before every node, and no node is estimated once it says stop.
    void nodesStopAtOnce()
    {
        QFETCH(int, method);
        QFETCH(int, threads);
        EverySampleSetup setup(method, 300, 17, 400, 8);
        std::unique_ptr<OvEstimatorGrid>& est = setup.est;
        std::unique_ptr<OvEstimatorGridParam>& p = setup.p;
        QVERIFY(est->PrepareRun({}));
        const bool deviation = !est->GetDeviationGridName().isEmpty();
        QCOMPARE(deviation, method == 0);
        OvTDataMatrix2D<double> m, d;
        m.invalidValue = d.invalidValue = p->targetInvalidValue;
        QVERIFY(m.Create(400, 8) && d.Create(400, 8));
        constexpr int stopAt = 30;
        std::atomic<int> asked{0};
        OvGridRowRunner runner;
        runner.threadCount = threads;
        runner.isInterrupted = [&asked] { return ++asked >= stopAt; };
        QCOMPARE(runner.Run(*est, *p, m, deviation ? &d : nullptr), OvGridRowRunner::Outcome::eInterrupted);
        const auto estimated = [&p](const OvTDataMatrix2D<double>& grid) {
            return std::count_if(grid.data.get(), grid.data.get() + grid.GetCellCount(),
                                 [&p](double z) { return z != p->targetInvalidValue; });
        };
        // Each node follows a look that said go on.
        QVERIFY(estimated(m) > 0);
        QVERIFY(estimated(m) < stopAt);
        if (deviation)
            QCOMPARE(estimated(d), estimated(m));
    }

    void sharedSystemMatchesOneThread_data()
    {
        addEverySampleMethods();
    }

    // The one system of every sample that the row threads share gives, on several threads, made
    // before the rows or by the first row thread to need it, the grid of a single thread.
    void sharedSystemMatchesOneThread()
    {
        QFETCH(int, method);
        const OvEstimatorSamples list = samples(randomPoints(400, 23, 500000, 502000, 4100000, 4101500));
        std::vector<OvTDataMatrix2D<double>> grids(3);
        for (int run = 0; run < 3; ++run) {
            std::unique_ptr<OvEstimatorGrid> est;
            std::unique_ptr<OvEstimatorGridParam> p;
            everySampleEstimator(method, 30, 40, est, p);
            est->SetSampleList(&list);
            if (run == 2)
                QVERIFY(est->PrepareRun({}));
            OvTDataMatrix2D<double>& m = grids[static_cast<size_t>(run)];
            m.invalidValue = p->targetInvalidValue;
            QVERIFY(m.Create(30, 40));
            OvGridRowRunner runner;
            runner.threadCount = run == 0 ? 1 : 4;
            QCOMPARE(runner.Run(*est, *p, m), OvGridRowRunner::Outcome::eDone);
            for (size_t i = 0; i < m.GetCellCount(); ++i)
                QVERIFY(std::isfinite(m.data[i]) && m.data[i] != p->targetInvalidValue);
        }
        for (int run : {1, 2})
            QVERIFY(std::memcmp(grids[0].data.get(), grids[size_t(run)].data.get(),
                                grids[0].GetCellCount() * sizeof(double)) == 0);
    }

    // The Threads row follows the system of every sample as it is built and factorised, and
    // exit while the nodes are estimated asks the run to stop and waits for it: it ends by
    // itself, soon, and hands nothing over.
    void exitDuringEverySampleRunEndsIt()
    {
        OvTestProject project;
        auto manager = std::make_unique<OvThreadsManager>();
        auto* thread = new OvThreadEstimator2D;
        GetThreadsManager()->EraseThread(thread);
        manager->AddThread(thread);
        thread->SetSampleList(std::make_unique<OvEstimatorSamples>(
            samples(randomPoints(1500, 31, 500000, 502000, 4100000, 4101500))));
        std::unique_ptr<OvEstimatorGrid> est;
        std::unique_ptr<OvEstimatorGridParam> p;
        // Two rows, each of which takes many seconds: a stop between rows would come too late.
        everySampleEstimator(0, 20000, 2, est, p);
        p->outputName = QStringLiteral("Top_Krig");
        thread->SetEstimator(std::move(est));
        QMutex mutex;
        QStringList steps;
        std::atomic<bool> estimating{false};
        bool created = false;
        QObject::connect(thread, &OvThread::sigProcessPercent, thread, [&](int, const QString& text) {
            QMutexLocker lock(&mutex);
            if (steps.isEmpty() || steps.last() != text.section(QLatin1Char(' '), 0, 0))
                steps << text.section(QLatin1Char(' '), 0, 0);
            if (text.startsWith(QStringLiteral("Estimated")))
                estimating = true;
        }, Qt::DirectConnection);
        QObject::connect(thread, &OvDataLoadThread::sigCreatedObjects, thread, [&](const QList<OvObject*>& objects) {
            created = true;
            qDeleteAll(objects);
        }, Qt::DirectConnection);
        QVERIFY(thread->StartEstimate(std::move(p)));
        QTRY_VERIFY_WITH_TIMEOUT(estimating.load(), 120000);
        manager.reset();
        QVERIFY(!created);
        QMutexLocker lock(&mutex);
        QCOMPARE(steps.mid(0, 4), (QStringList{QStringLiteral("Creating"), QStringLiteral("Building"),
                                               QStringLiteral("Factorising"), QStringLiteral("Estimating")}));
    }

    void systemMemoryIsTakenAsItIsBuilt_data()
    {
        addEverySampleMethods();
    }

    // The memory of a system of every sample is taken as the build writes it, in takes that look
    // at the stop request: stopped at its first look, the build has touched little of it.
    void systemMemoryIsTakenAsItIsBuilt()
    {
        QFETCH(int, method);
        EverySampleSetup setup(method, 6000, 21, 4, 4);
        std::unique_ptr<OvEstimatorGrid>& est = setup.est;
        const quint64 system = est->SystemBytes(6000);
        const qint64 before = residentBytes();
        QString step;
        qint64 grown = -1;
        // Read at the build's first look, while the system is held whatever the method: the takes
        // under way then are done, more of them on a busy machine; a pass over the memory before
        // the build would have touched all of it.
        est->SetStopCheck([&] {
            if (!step.startsWith(QStringLiteral("Building")))
                return false;
            if (grown < 0)
                grown = residentBytes() - before;
            return true;
        });
        QVERIFY(!est->PrepareRun([&step](const QString& told, int) { step = told; }));
        QVERIFY(grown >= 0);
        QVERIFY2(grown < qint64(system / 2), qPrintable(QStringLiteral("%1 of %2 bytes").arg(grown).arg(system)));
    }

    // A node's system of a search that takes every sample is grown without a pass of its own over
    // it: stopped at its build's first look, the node has touched a small part of it.
    void searchSystemMemoryIsTakenAsItIsBuilt()
    {
        const OvEstimatorSamples list = samples(randomPoints(6000, 21, 500000, 502000, 4100000, 4101500));
        auto p = gridParam<OvEstRadialBasisParam>(500000, 502000, 4100000, 4101500, 4, 4);
        useAllSamples(*p, 6000, 5000);
        const double blank = p->targetInvalidValue;
        OvEstRadialBasis est;
        est.SetParameter(std::move(p));
        est.SetSampleList(&list);
        const quint64 system = est.SystemBytes(6000);
        const qint64 before = residentBytes();
        qint64 grown = -1;
        est.SetStopCheck([&] {
            if (grown < 0)
                grown = residentBytes() - before;
            return true;
        });
        QCOMPARE(est.Estimate(501000.5, 4100700.5), blank);
        QVERIFY(grown >= 0);
        QVERIFY2(grown < qint64(system / 2), qPrintable(QStringLiteral("%1 of %2 bytes").arg(grown).arg(system)));
    }

    void stepsTellTheirPercents_data()
    {
        addEverySampleMethods();
    }

    // Each step of a system of every sample tells its percent from 0, rising, to 100 at its end.
    void stepsTellTheirPercents()
    {
        QFETCH(int, method);
        EverySampleSetup setup(method, 1200, 22, 4, 4);
        std::unique_ptr<OvEstimatorGrid>& est = setup.est;
        QStringList steps;
        QMap<QString, QList<int>> percents;
        QVERIFY(est->PrepareRun([&](const QString& step, int percent) {
            if (!steps.contains(step))
                steps << step;
            percents[step] << percent;
        }));
        QCOMPARE(steps, (QStringList{QStringLiteral("Building the system of 1,200 samples"),
                                     QStringLiteral("Factorising the system of 1,200 samples")}));
        for (const QString& step : steps) {
            const QList<int>& told = percents[step];
            QCOMPARE(told.first(), 0);
            QCOMPARE(told.last(), 100);
            QVERIFY2(std::is_sorted(told.begin(), told.end()), qPrintable(step));
        }
    }

    void longRowsTellTheirNodes_data()
    {
        QTest::addColumn<int>("threads");
        // How far the run's clock moves each time it is read; 0: the real clock.
        QTest::addColumn<int>("clockStep");
        QTest::newRow("one thread") << 1 << 0;
        QTest::newRow("2 threads") << 2 << 0;
        QTest::newRow("one thread, a percent takes seconds") << 1 << 600;
    }

    // Where every node solves against a system of every sample a row takes long: the Threads row
    // counts nodes, so its percent moves within the first row; where a percent takes more than a
    // second, the count of nodes is told within it too.
    void longRowsTellTheirNodes()
    {
        QFETCH(int, threads);
        QFETCH(int, clockStep);
        OvTestProject project;
        auto* thread = clockStep > 0 ? new SlowClockThread(clockStep) : new OvThreadEstimator2D;
        thread->SetWorkerCount(threads);
        thread->SetSampleList(std::make_unique<OvEstimatorSamples>(
            samples(randomPoints(1500, 7, 500000, 502000, 4100000, 4101500))));
        std::unique_ptr<OvEstimatorGrid> est;
        std::unique_ptr<OvEstimatorGridParam> p;
        everySampleEstimator(1, 300, 2, est, p);
        p->outputName = QStringLiteral("Top");
        thread->SetEstimator(std::move(est));
        Run run = runThread(thread, std::move(p));
        QVERIFY(surfaceOf(run));
        QVERIFY(std::any_of(run.progress.begin(), run.progress.end(), [](const QPair<int, QString>& told) {
            return told.first > 0 && told.first < 50 && told.second.startsWith(QStringLiteral("Estimated 0 Rows, "))
                && told.second.endsWith(QStringLiteral(" Nodes"));
        }));
        QCOMPARE(run.progress.last(), qMakePair(100, QStringLiteral("Estimated 2 Rows, 600 Nodes")));
        if (clockStep == 0)
            return;
        // Two counts of nodes told within one percent.
        bool within = false;
        for (int i = 1; i < run.progress.size(); ++i) {
            const QPair<int, QString>&before = run.progress[i - 1], &told = run.progress[i];
            within = within || (told.first == before.first && told.second != before.second &&
                                told.second.endsWith(QStringLiteral(" Nodes")) &&
                                before.second.endsWith(QStringLiteral(" Nodes")));
        }
        QVERIFY(within);
    }

    void lastTellingCountsEveryRowAndNode_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("threads");
        QTest::addColumn<QString>("told");
        QTest::newRow("2 rows, one thread") << 300 << 2 << 1 << QStringLiteral("Estimated 2 Rows, 600 Nodes");
        QTest::newRow("2 rows, 2 threads") << 300 << 2 << 2 << QStringLiteral("Estimated 2 Rows, 600 Nodes");
        QTest::newRow("1,200 rows, one thread") << 2 << 1200 << 1 << QStringLiteral("Estimated 1,200 Rows, 2,400 Nodes");
        QTest::newRow("1,200 rows, 3 threads") << 2 << 1200 << 3 << QStringLiteral("Estimated 1,200 Rows, 2,400 Nodes");
    }

    // The Threads row ends on every row and every node, the counts written alike.
    void lastTellingCountsEveryRowAndNode()
    {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(int, threads);
        QFETCH(QString, told);
        OvTestProject project;
        auto* thread = new OvThreadEstimator2D;
        thread->SetWorkerCount(threads);
        thread->SetSampleList(std::make_unique<OvEstimatorSamples>(samples(randomPoints(50, 4))));
        thread->SetEstimator(std::make_unique<OvEstNearestNeighbor>());
        auto p = gridParam<OvEstNearestNeighborParam>(0, 100, 0, 100, quint64(columns), quint64(rows));
        useAllSamples(*p, 1);
        Run run = runThread(thread, std::move(p));
        QVERIFY(surfaceOf(run));
        QCOMPARE(run.progress.last(), qMakePair(100, told));
    }

    // A linear drift over samples on one line, every sample at every node: the drift is determined
    // along the line only. The nodes on it are the samples' linear trend; the others are blank and
    // told, and the grid is handed over.
    void samplesOnOneLineGiveTheirLineOnly()
    {
        OvTestProject project;
        auto* thread = new OvThreadEstimator2D;
        std::vector<Ov3DPoint> line;
        for (int i = 0; i < 40; ++i)
            line.emplace_back(500012.5 + 25.0 * i, 4100012.5 + 25.0 * i, 100.0 + i);
        thread->SetSampleList(std::make_unique<OvEstimatorSamples>(samples(line)));
        thread->SetEstimator(std::make_unique<OvEstKrig>());
        auto p = gridParam<OvEstKrigParam>(500000, 501000, 4100000, 4101000, 11, 11);
        p->outputName = QStringLiteral("Top");
        p->searchFlag = false;
        p->driftType = OvEstKrigParam::eLinearDrift;
        Run run = runThread(thread, std::move(p));
        OvSurface* s = surfaceOf(run);
        QVERIFY(s);
        const std::vector<double> values = OvTestGrids::valuesOf(*s);
        for (int r = 0; r < 11; ++r) {
            for (int c = 0; c < 11; ++c) {
                const double z = values[size_t(r * 11 + c)];
                if (r == c)
                    QVERIFY2(std::fabs(z - (100 + (100.0 * c - 12.5) / 25)) <= 1e-6, qPrintable(QString::number(z)));
                else
                    QCOMPARE(z, s->GetInvalidValue());
            }
        }
        QVERIFY(project.HasLog(QStringLiteral(
            "Top: 110 nodes were left blank. At 110, the samples each of them found lie on a line that the node is off: "
            "they determine the linear drift along them, not across. Search with sectors and a few samples from each, "
            "a larger minimum, or no drift.")));
    }

    // Cancel as the grid's values are stored: its deviations are not written, and neither grid is
    // handed over, so the project never gets one without the other.
    void stopAfterTheValuesHandsOverNeither()
    {
        OvTestProject project;
        auto* thread = new StopOnceStored;
        auto p = krigingWithDeviations(thread);
        QStringList stored;
        QObject::connect(thread, &QThread::finished, thread, [&] { stored = thread->names; }, Qt::DirectConnection);
        Run run = runThread(thread, std::move(p));
        QVERIFY(run.created.empty());
        // The stop came after the grid's values and before its deviations'.
        QCOMPARE(stored, QStringList{QStringLiteral("Top_Krig")});
    }

    // A stop that comes as the grid is handed over finds its deviations handed over with it.
    void stopDuringTheHandOverHandsOverBoth()
    {
        OvTestProject project;
        auto* thread = new OvThreadEstimator2D;
        auto p = krigingWithDeviations(thread);
        // Connected before the run's own recorders, so the stop is asked before they take what came.
        const auto stop = [thread] { thread->requestInterruption(); };
        QObject::connect(thread, &OvDataLoadThread::sigCreatedObject, thread, stop, Qt::DirectConnection);
        QObject::connect(thread, &OvDataLoadThread::sigCreatedObjects, thread, stop, Qt::DirectConnection);
        Run run = runThread(thread, std::move(p));
        QCOMPARE(run.created.size(), size_t(2));
    }

    // Deviations whose values cannot be written leave the grid to be handed over alone, and the
    // user is told which were left out.
    void deviationsNotStoredAreTold()
    {
        OvTestProject project;
        auto* thread = new FirstGridStored;
        // Once the grid's values are stored, the disk refuses to hold what is written after them.
        OvFileWrites::SetFaultHook([stored = thread->stored](OvFileWrites::EStep step, const QString&) {
            return stored->load() && step == OvFileWrites::eSync ? EIO : 0;
        });
        auto p = krigingWithDeviations(thread);
        Run run = runThread(thread, std::move(p));
        OvFileWrites::SetFaultHook(nullptr);
        QCOMPARE(run.created.size(), size_t(1));
        QCOMPARE(run.created[0]->GetName(), QStringLiteral("Top_Krig"));
        QVERIFY(project.HasLog(
            QStringLiteral("Top_Krig: its standard deviations [Top_KrigStdDev] could not be stored; they were left out.")));
    }

    // A polynomial fitted to every sample looks at the stop request while it sums them, and a
    // fit stopped leaves every node blank.
    void everySampleFitStopsAtOnce()
    {
        const OvEstimatorSamples list = samples(randomPoints(50000, 8, 500000, 502000, 4100000, 4101500));
        OvEstPolynomialRegression est;
        auto p = gridParam<OvEstPolynomialRegressionParam>(500000, 502000, 4100000, 4101500, 5, 5);
        const double blank = p->targetInvalidValue;
        est.SetParameter(std::move(p));
        int asked = 0;
        est.SetStopCheck([&asked] { return ++asked >= 3; });
        est.SetSampleList(&list);
        QCOMPARE(asked, 3);
        QCOMPARE(est.Estimate(501000, 4100700), blank);
        est.SetStopCheck(nullptr);
        est.SetSampleList(&list);
        QVERIFY(est.Estimate(501000, 4100700) != blank);
    }

    // A radial basis search that takes every sample solves a system of all of them at each node:
    // the build and the solve look at the stop request, and a node stopped is blank.
    void everySampleSearchSolveStops()
    {
        const OvEstimatorSamples list = samples(randomPoints(1500, 9, 500000, 502000, 4100000, 4101500));
        auto p = gridParam<OvEstRadialBasisParam>(500000, 502000, 4100000, 4101500, 5, 5);
        p->minDataAll = p->maxDataAll = p->maxDataPerSector = 1500;
        p->radius1 = p->radius2 = 5000;
        const double blank = p->targetInvalidValue;
        OvEstRadialBasis est;
        est.SetParameter(std::move(p));
        est.SetSampleList(&list);
        int asked = 0;
        est.SetStopCheck([&asked] { return ++asked >= 3; });
        QCOMPARE(est.Estimate(501000.5, 4100700.5), blank);
        QCOMPARE(asked, 3);
        // The build looked, every 256 rows, and stopped before it wrote its last rows.
        QCOMPARE(est.GetWeights().size(), size_t(1501));
        QCOMPARE(est.GetWeights()[1400], 0.0);
        est.SetStopCheck(nullptr);
        QVERIFY(est.Estimate(501000.5, 4100700.5) != blank);
    }

    void systemLargerThanTheMachineIsRefused_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<bool>("search");
        // The most samples the search takes at a node.
        QTest::addColumn<int>("taken");
        // The most it takes from each of its 4 sectors; 0: as many as in all.
        QTest::addColumn<int>("perSector");
        // Samples of the 2,000 whose value is the blank one: no part of the system.
        QTest::addColumn<int>("blanks");
        QTest::addColumn<quint64>("available");
        QTest::addColumn<QString>("told");
        const QString refused = QStringLiteral(
            "Top: gridding all %1 samples at every node (No Search) needs %2 of memory for their system of "
            "equations; this machine has %3 free now, and a run takes at most three quarters of that. Use a "
            "search instead, so that each node solves a system of its nearest samples only.");
        const QString searchRefused = QStringLiteral(
            "Top: a search of up to %1 samples at each node needs %2 of memory for the systems of equations of its "
            "2 threads; this machine has %3 free now, and a run takes at most three quarters of that. Take fewer "
            "samples in the search.");
        const quint64 mb = 1 << 20;
        QTest::newRow("kriging") << 0 << false << 8 << 0 << 0 << mb << refused.arg("2,000", "30.5 MB", "1.0 MB");
        QTest::newRow("linear-variogram kriging") << 1 << false << 8 << 0 << 0 << mb << refused.arg("2,000", "30.5 MB", "1.0 MB");
        QTest::newRow("radial basis") << 2 << false << 8 << 0 << 0 << mb << refused.arg("2,000", "30.5 MB", "1.0 MB");
        // Less than what is free, but more than a run may take of it.
        QTest::newRow("kriging, within the free memory") << 0 << false << 8 << 0 << 0 << 40 * mb
                                                         << refused.arg("2,000", "30.5 MB", "40.0 MB");
        QTest::newRow("kriging, blank samples left out") << 0 << false << 8 << 0 << 500 << mb
                                                         << refused.arg("1,500", "17.2 MB", "1.0 MB");
        QTest::newRow("kriging, room enough") << 0 << false << 8 << 0 << 0 << 48 * mb << QString();
        QTest::newRow("kriging with a search") << 0 << true << 8 << 0 << 0 << mb << QString();
        // A search whose maximum reaches the samples holds a system of every one in each row thread.
        QTest::newRow("kriging, a search of every sample") << 0 << true << 2000 << 0 << 0 << 80 * mb
                                                           << searchRefused.arg("2,000", "61.1 MB", "80.0 MB");
        QTest::newRow("radial basis, a search of every sample") << 2 << true << 5000 << 0 << 500 << 30 * mb
                                                                << searchRefused.arg("1,500", "34.3 MB", "30.0 MB");
        QTest::newRow("kriging, a search of 1,000 samples") << 0 << true << 1000 << 0 << 0 << 30 * mb << QString();
        // 100 from each of 4 sectors: systems of 400 samples (2.5 MB for two threads), not of 2,000.
        QTest::newRow("kriging, a search of 100 a sector") << 0 << true << 2000 << 100 << 0 << 10 * mb << QString();
    }

    // The systems of equations of a run larger than three quarters of the memory free now are
    // refused before any of them is asked for, saying how much they need and the way out: one of
    // every usable sample without a search, one in each row thread of the samples a search takes.
    void systemLargerThanTheMachineIsRefused()
    {
        QFETCH(int, method);
        QFETCH(bool, search);
        QFETCH(int, taken);
        QFETCH(int, perSector);
        QFETCH(int, blanks);
        QFETCH(quint64, available);
        QFETCH(QString, told);
        OvTestProject project;
        auto* thread = new OvThreadEstimator2D;
        thread->SetWorkerCount(2);
        std::vector<Ov3DPoint> points = randomPoints(2000, 4, 500000, 502000, 4100000, 4101500);
        for (int i = 0; i < blanks; ++i)
            points[size_t(i) * 4].z = OvTestGrids::kBlank;
        thread->SetSampleList(std::make_unique<OvEstimatorSamples>(samples(points)));
        std::unique_ptr<OvEstimatorGridParam> p;
        std::unique_ptr<OvEstimatorGrid> est;
        everySampleEstimator(method, 9, 7, est, p);
        auto* searched = dynamic_cast<OvEstGridSearcherParam*>(p.get());
        searched->outputName = QStringLiteral("Top");
        searched->originalInvalidValue = OvTestGrids::kBlank;
        searched->searchFlag = search;
        searched->minDataAll = 8;
        searched->maxDataAll = searched->maxDataPerSector = quint64(taken);
        if (perSector > 0)
            searched->maxDataPerSector = quint64(perSector);
        searched->sectorCount = 4;
        searched->radius1 = searched->radius2 = 3000;
        thread->SetEstimator(std::move(est));
        const quint64 previous = OvThreadEstimator2D::SetAvailableMemory(available);
        Run run;
        if (told.isEmpty() && search && taken > 8) {
            // Room enough: the run is let through, and is stopped once it estimates.
            QObject::connect(thread, &OvThread::sigProcessPercent, thread, [thread](int, const QString& text) {
                if (text.startsWith(QStringLiteral("Estimated")))
                    thread->requestInterruption();
            }, Qt::DirectConnection);
            run = runThread(thread, std::move(p));
            QVERIFY(run.progress.contains({0, QStringLiteral("Estimated 0 Rows")}));
        } else {
            run = runThread(thread, std::move(p));
            QCOMPARE(run.created.empty(), !told.isEmpty());
        }
        OvThreadEstimator2D::SetAvailableMemory(previous);
        if (!told.isEmpty())
            QVERIFY2(project.HasLog(told), qPrintable(project.logs.isEmpty() ? QString() : project.logs.last().text));
        // Refused before the samples were even indexed.
        QCOMPARE(run.progress.contains({0, QStringLiteral("Creating Searching Grid")}), told.isEmpty());
        QCOMPARE(OvSystemMemory::Pending(), quint64(0));
    }

    // What the runs under way were granted and have not yet taken counts against the next run: a
    // run that fits alone is refused beside one that holds most of the memory, and goes through
    // once that one has ended. A run's own grant goes as its system of every sample is built: while
    // it builds, what the build has still to write stays set aside, none once it is factorised, so a
    // second run that fits beside the built system is granted. Another run's grant, alive all the
    // while, stays whole.
    void runsUnderWayAreCounted_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<quint64>("system");
        // The share of the matrix its rows write as they are built (right of the diagonal: half).
        QTest::addColumn<double>("rowsWrite");
        QTest::addColumn<int>("made");
        // 1,500 samples: kriging's rows with the unbiasedness row, the radial basis's alone.
        QTest::newRow("kriging") << 0 << quint64(1501ull * 1501ull * 8) << 0.5 << 2;
        QTest::newRow("linear-variogram kriging") << 1 << quint64(1501ull * 1501ull * 8) << 1.0 << 1;
        QTest::newRow("radial basis") << 2 << quint64(1500ull * 1500ull * 8) << 0.5 << 1;
    }
    void runsUnderWayAreCounted()
    {
        QFETCH(int, method);
        QFETCH(quint64, system);
        QFETCH(double, rowsWrite);
        QFETCH(int, made);
        OvTestProject project;
        const quint64 mb = 1 << 20;
        const quint64 previous = OvThreadEstimator2D::SetAvailableMemory(48 * mb);
        const auto start = [method](std::unique_ptr<OvEstimatorGridParam>& p) {
            auto* thread = new OvThreadEstimator2D;
            thread->SetSampleList(std::make_unique<OvEstimatorSamples>(
                samples(randomPoints(1500, 4, 500000, 502000, 4100000, 4101500))));
            std::unique_ptr<OvEstimatorGrid> est;
            everySampleEstimator(method, 9, 7, est, p);
            p->outputName = QStringLiteral("Top");
            thread->SetEstimator(std::move(est));
            return thread;
        };
        {
            // Another run holds 30 MB: 17.2 MB fits in three quarters of 48 alone, not of 18.
            const std::unique_ptr<OvSystemMemory::Grant> other = OvSystemMemory::Take(30 * mb, 48 * mb);
            QVERIFY(other);
            std::unique_ptr<OvEstimatorGridParam> p;
            OvThreadEstimator2D* thread = start(p);
            Run run = runThread(thread, std::move(p));
            QVERIFY(run.created.empty());
            QVERIFY2(project.HasLog(QStringLiteral(
                         "Top: gridding all 1,500 samples at every node (No Search) needs 17.2 MB of memory for their "
                         "system of equations; this machine has 18.0 MB free now, and a run takes at most three "
                         "quarters of that. Use a search instead, so that each node solves a system of its nearest "
                         "samples only. A further 30.0 MB is set aside for the systems of the griddings running now.")),
                     qPrintable(project.logs.isEmpty() ? QString() : project.logs.last().text));
        }
        QCOMPARE(OvSystemMemory::Pending(), quint64(0));
        const std::unique_ptr<OvSystemMemory::Grant> another = OvSystemMemory::Take(4 * mb, 48 * mb);
        QVERIFY(another);
        std::unique_ptr<OvEstimatorGridParam> p;
        OvThreadEstimator2D* thread = start(p);
        QList<QPair<int, quint64>> whileBuilding;
        QList<quint64> whileFactorising, whileEstimating;
        bool secondGranted = false;
        QObject::connect(thread, &OvThread::sigProcessPercent, thread, [&](int percent, const QString& text) {
            if (text.startsWith(QStringLiteral("Building"))) {
                whileBuilding.append({percent, OvSystemMemory::Pending()});
            } else if (text.startsWith(QStringLiteral("Factorising"))) {
                whileFactorising << OvSystemMemory::Pending();
                // 30 MB fit in three quarters of 48 less 4 only while nothing of the first run is set aside.
                secondGranted = secondGranted || OvSystemMemory::Take(30 * mb, 48 * mb) != nullptr;
            } else if (text.startsWith(QStringLiteral("Estimat"))) {
                whileEstimating << OvSystemMemory::Pending();
            }
        }, Qt::DirectConnection);
        Run run = runThread(thread, std::move(p));
        OvThreadEstimator2D::SetAvailableMemory(previous);
        QCOMPARE(run.created.size(), size_t(made));
        QVERIFY(!whileBuilding.isEmpty() && !whileFactorising.isEmpty() && !whileEstimating.isEmpty());
        // Set aside whole before the build writes; at each percent of the build what its rows have
        // still to write from there on, and the other run's grant.
        QCOMPARE(whileBuilding.first(), qMakePair(0, 4 * mb + system));
        for (const auto& told : whileBuilding) {
            const double most = 4.0 * mb + double(system) * (1.0 - rowsWrite * told.first / 100.0);
            const double least = 4.0 * mb + double(system) * (1.0 - rowsWrite * (told.first + 1) / 100.0);
            QVERIFY2(double(told.second) <= most + 1024 && double(told.second) >= least - 1024,
                     qPrintable(QStringLiteral("%1 set aside at %2 %: from %3 to %4")
                                    .arg(told.second)
                                    .arg(told.first)
                                    .arg(qint64(least))
                                    .arg(qint64(most))));
        }
        // Built, the system is in the memory the machine reports as used: no longer set aside.
        for (quint64 held : whileFactorising + whileEstimating)
            QCOMPARE(held, 4 * mb);
        QVERIFY(secondGranted);
        QCOMPARE(run.pendingAtEnd, 4 * mb);
        QCOMPARE(OvSystemMemory::Pending(), 4 * mb);
    }

    void searchSystemsAreSetAsideUntilTaken_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("threads");
        for (int threads : {1, 2}) {
            QTest::addRow("kriging, %d row threads", threads) << 0 << threads;
            QTest::addRow("linear-variogram kriging, %d row threads", threads) << 1 << threads;
            QTest::addRow("radial basis, %d row threads", threads) << 2 << threads;
        }
    }

    // A search's systems are set aside for each row thread until the thread holds one of every
    // sample the search takes: once a node is counted, its thread has taken its share.
    void searchSystemsAreSetAsideUntilTaken()
    {
        QFETCH(int, method);
        QFETCH(int, threads);
        OvTestProject project;
        const quint64 previous = OvThreadEstimator2D::SetAvailableMemory(48 << 20);
        auto* thread = new OvThreadEstimator2D;
        thread->SetWorkerCount(threads);
        thread->SetSampleList(std::make_unique<OvEstimatorSamples>(
            samples(randomPoints(400, 8, 500000, 502000, 4100000, 4101500))));
        std::unique_ptr<OvEstimatorGrid> est;
        std::unique_ptr<OvEstimatorGridParam> p;
        everySampleEstimator(method, 4, 4, est, p);
        const quint64 system = est->SystemBytes(400);
        auto* searched = dynamic_cast<OvEstGridSearcherParam*>(p.get());
        searched->outputName = QStringLiteral("Top");
        searched->searchFlag = true;
        useAllSamples(*searched, 400, 5000);
        thread->SetEstimator(std::move(est));
        QList<quint64> beforeNodes, afterNodes;
        QObject::connect(thread, &OvThread::sigProcessPercent, thread, [&](int, const QString& text) {
            if (text == QStringLiteral("Estimated 0 Rows"))
                beforeNodes << OvSystemMemory::Pending();
            else if (text.endsWith(QStringLiteral(" Nodes")))
                afterNodes << OvSystemMemory::Pending();
        }, Qt::DirectConnection);
        Run run = runThread(thread, std::move(p));
        OvThreadEstimator2D::SetAvailableMemory(previous);
        QVERIFY(surfaceOf(run));
        QCOMPARE(beforeNodes, QList<quint64>{quint64(threads) * system});
        QVERIFY(!afterNodes.isEmpty());
        // A counted node's thread holds its system; with several, another may not have begun yet.
        for (quint64 held : afterNodes)
            QVERIFY2(held <= quint64(threads - 1) * system, qPrintable(QString::number(held)));
        QCOMPARE(run.pendingAtEnd, quint64(0));
        QCOMPARE(OvSystemMemory::Pending(), quint64(0));
    }

    // A search whose nodes find fewer samples than it may take leaves part of its grant untaken
    // while the nodes are estimated: the rest goes with the run, before it tells its end.
    void untakenGrantGoesWithTheRun_data()
    {
        addEverySampleMethods();
    }
    void untakenGrantGoesWithTheRun()
    {
        QFETCH(int, method);
        OvTestProject project;
        const quint64 previous = OvThreadEstimator2D::SetAvailableMemory(48 << 20);
        auto* thread = new OvThreadEstimator2D;
        thread->SetWorkerCount(2);
        thread->SetSampleList(std::make_unique<OvEstimatorSamples>(
            samples(randomPoints(400, 8, 500000, 502000, 4100000, 4101500))));
        std::unique_ptr<OvEstimatorGrid> est;
        std::unique_ptr<OvEstimatorGridParam> p;
        everySampleEstimator(method, 6, 6, est, p);
        auto* searched = dynamic_cast<OvEstGridSearcherParam*>(p.get());
        searched->outputName = QStringLiteral("Top");
        searched->searchFlag = true;
        // Up to every sample, within 300 m: a node finds a few dozen.
        useAllSamples(*searched, 400, 300);
        searched->minDataAll = 1;
        thread->SetEstimator(std::move(est));
        QList<quint64> afterNodes;
        QObject::connect(thread, &OvThread::sigProcessPercent, thread, [&](int, const QString& text) {
            if (text.endsWith(QStringLiteral(" Nodes")))
                afterNodes << OvSystemMemory::Pending();
        }, Qt::DirectConnection);
        Run run = runThread(thread, std::move(p));
        OvThreadEstimator2D::SetAvailableMemory(previous);
        QVERIFY(surfaceOf(run));
        QVERIFY(!afterNodes.isEmpty());
        QVERIFY(afterNodes.last() > 0);
        QCOMPARE(run.pendingAtEnd, quint64(0));
        QCOMPARE(OvSystemMemory::Pending(), quint64(0));
    }

    // A node's system of a search is told as its rows are written, with no report listening: what
    // the run set aside goes during the build, not only once it is built.
    void searchSystemIsToldAsItIsBuilt_data()
    {
        QTest::addColumn<int>("method");
        QTest::newRow("kriging") << 0;
        QTest::newRow("linear-variogram kriging") << 1;
    }
    void searchSystemIsToldAsItIsBuilt()
    {
        QFETCH(int, method);
        std::unique_ptr<OvEstimatorGrid> est;
        std::unique_ptr<OvEstimatorGridParam> p;
        everySampleEstimator(method, 4, 4, est, p);
        auto* searched = dynamic_cast<OvEstGridSearcherParam*>(p.get());
        searched->searchFlag = true;
        // Few enough samples that the build is done by this thread alone, take by take.
        useAllSamples(*searched, 150, 5000);
        est->SetParameter(p->Clone());
        const OvEstimatorSamples list = samples(randomPoints(150, 12, 500000, 502000, 4100000, 4101500));
        est->SetSampleList(&list);
        QList<quint64> told;
        est->SetMemoryTaken([&told](quint64 bytes) { told << bytes; });
        QVERIFY(est->Estimate(501000.5, 4100700.5) != p->targetInvalidValue);
        const quint64 system = est->SystemBytes(150);
        QCOMPARE(std::accumulate(told.begin(), told.end(), quint64(0)), system);
        QVERIFY2(told.size() > 2 && told.first() < system / 4,
                 qPrintable(QStringLiteral("%1 tellings, the first %2 of %3").arg(told.size()).arg(told.value(0)).arg(system)));
    }

    // Samples that cannot make a method's model at any node (no more of them than a local fit's
    // terms, fewer than a drift's): the run says so, with the way out, and adds nothing. A blank sample is no
    // sample of the model.
    void modelOfTooFewSamplesIsRefused_data()
    {
        QTest::addColumn<bool>("kriging");
        // The local fit's order, or the drift.
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("blank");
        QTest::addColumn<QString>("told");
        QTest::newRow("quadratic fit of 5 samples")
            << false << 2 << 5 << false
            << QStringLiteral("Top_Poly: 5 samples cannot make a local fit of order 2: its 6 terms need at least 7 "
                              "samples. Choose order 1.");
        QTest::newRow("plane of 3 samples")
            << false << 1 << 3 << false
            << QStringLiteral("Top_Poly: 3 samples cannot make a local fit of order 1: its 3 terms need at least 4 "
                              "samples. Grid them by another method.");
        QTest::newRow("plane of 4 samples, one blank")
            << false << 1 << 4 << true
            << QStringLiteral("Top_Poly: 3 samples cannot make a local fit of order 1: its 3 terms need at least 4 "
                              "samples. Grid them by another method.");
        QTest::newRow("linear drift of 2 samples")
            << true << int(OvEstKrigParam::eLinearDrift) << 2 << false
            << QStringLiteral("Top_Krig: 2 samples cannot make a kriging with a linear drift: its 3 terms need at "
                              "least 3 samples. Choose no drift.");
        QTest::newRow("linear drift of 3 samples, one blank")
            << true << int(OvEstKrigParam::eLinearDrift) << 3 << true
            << QStringLiteral("Top_Krig: 2 samples cannot make a kriging with a linear drift: its 3 terms need at "
                              "least 3 samples. Choose no drift.");
        QTest::newRow("quadratic drift of 6 samples, one blank")
            << true << int(OvEstKrigParam::eQuadraticDrift) << 6 << true
            << QStringLiteral("Top_Krig: 5 samples cannot make a kriging with a quadratic drift: its 6 terms need "
                              "at least 6 samples. Choose a linear drift.");
        QTest::newRow("quadratic drift of 3 samples")
            << true << int(OvEstKrigParam::eQuadraticDrift) << 3 << false
            << QStringLiteral("Top_Krig: 3 samples cannot make a kriging with a quadratic drift: its 6 terms need "
                              "at least 6 samples. Choose a linear drift.");
        QTest::newRow("quadratic drift of 2 samples")
            << true << int(OvEstKrigParam::eQuadraticDrift) << 2 << false
            << QStringLiteral("Top_Krig: 2 samples cannot make a kriging with a quadratic drift: its 6 terms need "
                              "at least 6 samples. Choose no drift.");
    }
    void modelOfTooFewSamplesIsRefused()
    {
        QFETCH(bool, kriging);
        QFETCH(int, model);
        QFETCH(int, points);
        QFETCH(bool, blank);
        QFETCH(QString, told);
        OvTestProject project;
        auto* thread = new OvThreadEstimator2D;
        std::vector<Ov3DPoint> placed = randomPoints(size_t(points), 5, 500000, 501000, 4100000, 4101000);
        for (Ov3DPoint& q : placed)
            q.z = 300 + 0.004 * (q.x - 500000) - 0.003 * (q.y - 4100000);
        if (blank)
            placed[2].z = OvTestGrids::kBlank;
        thread->SetSampleList(std::make_unique<OvEstimatorSamples>(samples(placed)));
        std::unique_ptr<OvEstGridSearcherParam> p;
        if (kriging) {
            auto q = gridParam<OvEstKrigParam>(500000, 501000, 4100000, 4101000, 50, 50);
            q->outputName = QStringLiteral("Top_Krig");
            q->driftType = model;
            p = std::move(q);
            thread->SetEstimator(std::make_unique<OvEstKrig>());
        } else {
            auto q = gridParam<OvEstLocalPolynomialParam>(500000, 501000, 4100000, 4101000, 50, 50);
            q->outputName = QStringLiteral("Top_Poly");
            q->maxTotalOrder = q->maxXOrder = q->maxYOrder = model;
            p = std::move(q);
            thread->SetEstimator(std::make_unique<OvEstLocalPolynomial>());
        }
        p->originalInvalidValue = OvTestGrids::kBlank;
        useAllSamples(*p, quint64(points), 5000);
        Run run = runThread(thread, std::move(p));
        QVERIFY(run.created.empty());
        QVERIFY2(project.HasLog(told), qPrintable(project.logs.isEmpty() ? QString() : project.logs.last().text));
    }

    // Every blank node is told once, with its reason, in one line after the hand-over; the grid is
    // still added. Each node is classed here on its own: blank for its search when a search of its
    // own finds too few samples; off its samples' lines when they lie on as many lines of constant y
    // as the fit's order, or fewer, and the node on none of them (a node on one of them is filled, on
    // the plane); beyond its samples' reach otherwise. A run with no blank node says nothing of them;
    // a run stopped as its deviations are stored hands over nothing and says nothing.
    void everyBlankNodeIsToldWithItsReason_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("deviations");
        QTest::addColumn<int>("search");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QStringList>("reasons");
        const int local = 0, kriging = 1, regression = 2, regression6 = 3;
        const int proposed = 0, shortRadius = 1, eightSectors = 2;
        const QString few = QStringLiteral("found fewer samples within the search's radius than");
        const QString caps = QStringLiteral("within the radius, but in too few sectors");
        const QString onLine = QStringLiteral(
            "the samples each of them found lie on a line that the node is off: they determine a fit of order 1 along "
            "them, not across. Search with sectors and a few samples from each, or a larger minimum.");
        const QString onLines = QStringLiteral(
            "the samples each of them found lie on a line or two that the node is off: they determine the quadratic "
            "drift along them, not across. Search with a larger minimum, so that each node's samples reach a third "
            "line, or choose a linear drift or none.");
        const QString beyond = QStringLiteral("lie beyond the reach of their samples");
        QTest::newRow("local fit of survey lines") << local << 5 << false << proposed << false << QStringList{onLine};
        QTest::newRow("local fit of survey lines, a short radius")
            << local << 5 << false << shortRadius << false << QStringList{few, onLine};
        QTest::newRow("quadratic drift of survey lines") << kriging << 12 << false << proposed << false << QStringList{onLines};
        QTest::newRow("quadratic drift of survey lines, with deviations")
            << kriging << 12 << true << proposed << false << QStringList{onLines};
        QTest::newRow("cubic regression of three survey lines")
            << regression << 3 << false << proposed << false
            << QStringList{QStringLiteral("the samples lie on up to 3 lines that the node is off: they determine the "
                                          "polynomial of order 3 along them, not across. Choose a lower order.")};
        QTest::newRow("order 6 regression of samples filling a triangle")
            << regression6 << -1 << false << proposed << false << QStringList{beyond};
        QTest::newRow("local plane, 8 sectors of 2, minimum 9, a grid past the samples")
            << local << 0 << false << eightSectors << false << QStringList{caps};
        QTest::newRow("quadratic drift of survey lines, stopped as its deviations are stored")
            << kriging << 12 << true << proposed << true << QStringList();
        QTest::newRow("local fit of scattered samples") << local << 0 << false << proposed << false << QStringList();
    }
    void everyBlankNodeIsToldWithItsReason()
    {
        QFETCH(int, method);
        QFETCH(int, lines);
        QFETCH(bool, deviations);
        QFETCH(int, search);
        QFETCH(bool, cancelled);
        QFETCH(QStringList, reasons);
        OvTestProject project;
        OvThreadEstimator2D* thread = cancelled ? new StopOnceStored(2) : new OvThreadEstimator2D;
        const double x0 = 500000, y0 = 4100000;
        const auto f = [&](double x, double y) { return 200 + 0.1 * (x - x0) + 0.05 * (y - y0); };
        std::vector<Ov3DPoint> placed = randomPoints(500, 17, x0, x0 + 8000, y0, y0 + 8000);
        if (lines < 0) {
            // The triangle below the diagonal from the south-west to the north-east corner.
            placed.erase(std::remove_if(placed.begin(), placed.end(),
                                        [&](const Ov3DPoint& q) { return q.y - y0 > q.x - x0; }),
                         placed.end());
        }
        for (Ov3DPoint& q : placed)
            q.z = f(q.x, q.y);
        if (lines > 0)
            placed = surveyLines(lines, 600 / lines, x0, y0, 8000, 8000, f);
        thread->SetSampleList(std::make_unique<OvEstimatorSamples>(samples(placed)));
        // The grid reaches a fifth of the samples' width past them where the search is of 8 sectors.
        const double past = search == 2 ? 1600 : 0, spacing = (8000 + 2 * past) / 40;
        const double gx = x0 - past, gy = y0 - past, span = 8000 + 2 * past;
        std::unique_ptr<OvEstGridSearcherParam> p;
        int order = 1;
        if (method == 1) {
            auto q = gridParam<OvEstKrigParam>(gx, gx + span, gy, gy + span, 41, 41);
            q->outputName = QStringLiteral("Top_Krig");
            q->driftType = OvEstKrigParam::eQuadraticDrift;
            q->createStdDevGrid = deviations;
            q->stdDevGridName = QStringLiteral("Top_KrigStdDev");
            p = std::move(q);
            thread->SetEstimator(std::make_unique<OvEstKrig>());
            order = 2;
        } else if (method >= 2) {
            auto q = gridParam<OvEstPolynomialRegressionParam>(gx, gx + span, gy, gy + span, 41, 41);
            q->outputName = QStringLiteral("Top_Reg");
            order = method == 2 ? 3 : 6;
            q->maxTotalOrder = q->maxXOrder = q->maxYOrder = order;
            p = std::move(q);
            thread->SetEstimator(std::make_unique<OvEstPolynomialRegression>());
        } else {
            auto q = gridParam<OvEstLocalPolynomialParam>(gx, gx + span, gy, gy + span, 41, 41);
            q->outputName = QStringLiteral("Top_Poly");
            q->maxTotalOrder = q->maxXOrder = q->maxYOrder = 1;
            p = std::move(q);
            thread->SetEstimator(std::make_unique<OvEstLocalPolynomial>());
        }
        proposedSearch(*p);
        if (search == 1)
            p->radius1 = p->radius2 = 400;
        if (search == 2) {
            p->sectorCount = 8;
            p->maxDataPerSector = 2;
            p->maxDataAll = 16;
            p->minDataAll = 9;
        }
        // Each node's own search, as a run makes it, for the classes.
        OvEstLocalPolynomial searcher;
        searcher.SetParameter(p->Clone());
        const OvEstimatorSamples list = samples(placed);
        searcher.SetSampleList(&list);
        const bool searches = method < 2;
        Run run = runThread(thread, std::move(p));
        const auto mentions = [&project] {
            int n = 0;
            for (const auto& entry : project.logs)
                n += entry.text.contains(QStringLiteral("left blank"));
            return n;
        };
        if (cancelled) {
            QVERIFY(run.created.empty());
            QCOMPARE(mentions(), 0);
            return;
        }
        QCOMPARE(run.created.size(), size_t(deviations ? 2 : 1));
        auto* surface = dynamic_cast<OvSurface*>(run.created.front().get());
        QVERIFY(surface);
        OvTDataMatrix2D<double> values;
        QVERIFY(surface->GetGridDataArray(values));
        quint64 blank = 0, searchBlank = 0, capsBlank = 0, offLines = 0, onLineFilled = 0;
        std::vector<Ov3DPoint> found;
        std::vector<QPointF> cappedNodes;
        const OvEstGridSearcherParam& used = *searcher.GetSearchParam();
        for (size_t i = 0; i < values.GetCellCount(); ++i) {
            const double x = gx + spacing * double(i % 41), y = gy + spacing * double(i / 41);
            const bool isBlank = values.data[i] == surface->GetInvalidValue();
            blank += isBlank;
            if (searches && !searcher.SearchNeighbors(x, y, found, true)) {
                QVERIFY(isBlank);
                // Short for the caps where the radius holds the minimum, counted from the samples.
                quint64 inReach = 0;
                for (const Ov3DPoint& q : placed)
                    inReach += std::hypot(q.x - x, q.y - y) < used.radius1;
                if (inReach >= used.minDataAll) {
                    ++capsBlank;
                    cappedNodes.emplace_back(x, y);
                } else {
                    ++searchBlank;
                }
                continue;
            }
            if (!searches)
                found = placed;
            std::set<double> ys;
            for (const Ov3DPoint& q : found)
                ys.insert(q.y);
            const bool onTheirLines = int(ys.size()) <= order;
            if (onTheirLines && !ys.count(y)) {
                QVERIFY2(isBlank, qPrintable(QStringLiteral("node %1 off its samples' lines: %2").arg(i).arg(values.data[i])));
                ++offLines;
                continue;
            }
            if (isBlank)
                continue;
            onLineFilled += onTheirLines;
            QVERIFY2(std::fabs(values.data[i] - f(x, y)) <= 1e-6,
                     qPrintable(QStringLiteral("node %1: %2 for %3").arg(i).arg(values.data[i]).arg(f(x, y))));
        }
        if (lines > 0)
            QVERIFY2(onLineFilled >= 41, qPrintable(QString::number(onLineFilled)));
        if (reasons.isEmpty()) {
            QCOMPARE(blank, quint64(0));
            QCOMPARE(mentions(), 0);
            return;
        }
        QCOMPARE(mentions(), 1);
        QString told;
        for (const auto& entry : project.logs) {
            if (entry.text.contains(QStringLiteral("left blank")))
                told = entry.text;
        }
        const QLocale english(QLocale::English);
        const quint64 beyond = blank - searchBlank - capsBlank - offLines;
        QVERIFY2(told.startsWith(surface->GetName() + QStringLiteral(": %1 nodes were left blank. ").arg(english.toString(blank))), qPrintable(told));
        QCOMPARE(told.contains(QStringLiteral("%1 found fewer samples within the search's radius").arg(english.toString(searchBlank))), searchBlank > 0);
        QCOMPARE(told.contains(QStringLiteral("%1 held").arg(english.toString(capsBlank))), capsBlank > 0);
        // The ways out told for the caps fill every node they kept short: the cap named, and the
        // minimum named.
        if (capsBlank > 0) {
            const QRegularExpression cap(QStringLiteral("Raise the maximum from each sector to (\\d+)"));
            const QRegularExpression minimum(QStringLiteral("or lower the minimum to (\\d+)[.:]"));
            QVERIFY2(cap.match(told).hasMatch() && minimum.match(told).hasMatch(), qPrintable(told));
            for (const bool byCap : {true, false}) {
                auto mended = std::unique_ptr<OvEstGridSearcherParam>(
                    static_cast<OvEstGridSearcherParam*>(used.Clone().release()));
                if (byCap)
                    mended->maxDataPerSector = cap.match(told).captured(1).toULongLong();
                else
                    mended->minDataAll = minimum.match(told).captured(1).toULongLong();
                const QRegularExpression empty(QStringLiteral("allow (\\d+) empty sectors too"));
                if (empty.match(told).hasMatch())
                    mended->maxEmptySectors = empty.match(told).captured(1).toULongLong();
                OvEstLocalPolynomial again;
                again.SetParameter(std::move(mended));
                again.SetSampleList(&list);
                for (const QPointF& node : cappedNodes)
                    QVERIFY2(again.SearchNeighbors(node.x(), node.y(), found, true),
                             qPrintable(QStringLiteral("%1, %2 by the %3").arg(node.x()).arg(node.y()).arg(byCap ? "cap" : "minimum")));
            }
        }
        QCOMPARE(told.contains(QStringLiteral("At %1, the samples").arg(english.toString(offLines))), offLines > 0);
        QCOMPARE(told.contains(QStringLiteral("%1 lie beyond the reach of their samples").arg(english.toString(beyond))), beyond > 0);
        QVERIFY(!told.contains(QStringLiteral("no solution")));
        for (const QString& reason : reasons)
            QVERIFY2(told.contains(reason), qPrintable(told));
    }

    // Samples of one value gridded past their north-east corner, where a node's samples lie in too
    // few of its 4 sectors: those nodes are told as such (counted here from the samples' directions),
    // none as short of samples, and the grid, every value 5, is not told as having none. Samples that
    // share a place with another value are told, with the value the grid keeps.
    void sectorBlanksAndOneValueAreTold()
    {
        OvTestProject project;
        auto* thread = new OvThreadEstimator2D;
        std::vector<Ov3DPoint> placed;
        for (int i = 0; i < 100; ++i)
            placed.emplace_back(500000 + 5 + 10 * (i % 10), 4100000 + 5 + 10 * (i / 10), 5.0);
        // Three places given a second value after their first.
        for (int i : {11, 45, 78})
            placed.emplace_back(placed[size_t(i)].x, placed[size_t(i)].y, 105.0);
        thread->SetSampleList(std::make_unique<OvEstimatorSamples>(samples(placed)));
        thread->SetEstimator(std::make_unique<OvEstInverseDistance>());
        const double x0 = 500000, y0 = 4100000;
        auto p = gridParam<OvEstInverseDistanceParam>(x0, x0 + 200, y0, y0 + 200, 21, 21);
        p->sectorCount = 4;
        p->maxEmptySectors = 1;
        p->maxDataAll = p->maxDataPerSector = 16;
        p->minDataAll = 1;
        p->radius1 = p->radius2 = 1000;
        Run run = runThread(thread, std::move(p));
        OvSurface* s = surfaceOf(run);
        QVERIFY(s);
        quint64 expected = 0;
        for (int r = 0; r < 21; ++r) {
            for (int c = 0; c < 21; ++c) {
                const double x = x0 + 10 * c, y = y0 + 10 * r;
                bool held[4] = {false, false, false, false};
                bool onSample = false;
                for (int i = 0; i < 100; ++i) {
                    const double dx = placed[size_t(i)].x - x, dy = placed[size_t(i)].y - y;
                    onSample = onSample || (dx == 0 && dy == 0);
                    double degrees = std::atan2(dy, dx) * 180 / M_PI;
                    if (degrees < 0)
                        degrees += 360;
                    held[std::min(3, int(degrees / 90))] = true;
                }
                expected += !onSample && int(!held[0]) + int(!held[1]) + int(!held[2]) + int(!held[3]) > 1;
            }
        }
        QVERIFY(expected > 0);
        const QLocale english(QLocale::English);
        QVERIFY(project.HasLog(QStringLiteral("Surface: %1 nodes were left blank. %1 found samples in too few sectors, "
                                              "more than 1 of the 4 empty: allow more empty sectors or widen the radius.")
                                   .arg(english.toString(expected))));
        QVERIFY(project.HasLog(QStringLiteral("Surface: 3 places hold samples of different values; the grid takes the "
                                              "first at each in the samples' order and leaves the others out.")));
        OvTDataMatrix2D<double> values;
        QVERIFY(s->GetGridDataArray(values));
        for (size_t i = 0; i < values.GetCellCount(); ++i)
            QVERIFY(values.data[i] == s->GetInvalidValue() || values.data[i] == 5.0);
    }

    // A search whose radius holds fewer samples than its minimum: the Events Log names the minimum
    // that fills every such node, and a run with it leaves none short.
    void radiusWayOutFills()
    {
        std::vector<Ov3DPoint> placed;
        for (int i = 0; i < 100; ++i)
            placed.emplace_back(500000 + 5 + 10 * (i % 10), 4100000 + 5 + 10 * (i / 10), double(i % 7));
        const auto param = [](quint64 minimum) {
            auto p = gridParam<OvEstInverseDistanceParam>(500000, 500100, 4100000, 4100100, 11, 11);
            p->sectorCount = 1;
            p->maxEmptySectors = 1;
            p->maxDataAll = p->maxDataPerSector = 16;
            p->minDataAll = minimum;
            p->radius1 = p->radius2 = 15;
            return p;
        };
        OvTestProject project;
        auto* thread = new OvThreadEstimator2D;
        thread->SetSampleList(std::make_unique<OvEstimatorSamples>(samples(placed)));
        thread->SetEstimator(std::make_unique<OvEstInverseDistance>());
        Run run = runThread(thread, param(9));
        QVERIFY(surfaceOf(run));
        QString told;
        for (const auto& entry : project.logs)
            told += entry.text;
        const QRegularExpression way(QStringLiteral("found fewer samples within the search's radius than its minimum "
                                                    "of 9: widen the radius, or lower the minimum to (\\d+)\\."));
        const QRegularExpressionMatch match = way.match(told);
        QVERIFY2(match.hasMatch(), qPrintable(told));
        OvEstInverseDistance again;
        const OvEstimatorSamples list = samples(placed);
        OvTDataMatrix2D<double> grid;
        QVERIFY(runGrid(again, param(match.captured(1).toULongLong()), list, grid));
        QCOMPARE(again.BlankNodes(BlankNode::eFewSamples), quint64(0));
    }

    void memoryReadFromTheSystemFiles_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<quint64>("expected");
        const quint64 gb = 1ull << 30;
        const QString meminfo = QStringLiteral("proc/meminfo=MemTotal:       16777216 kB\nMemFree:         1048576 kB\n"
                                               "MemAvailable:    6291456 kB\nBuffers:          102400 kB\n");
        QTest::newRow("what the system can give, not its total nor its free pages")
            << QStringList{meminfo, QStringLiteral("proc/self/cgroup=0::/\n")} << 6 * gb;
        // Version 2: the group's limit less what it holds that cannot be reclaimed.
        const QString v2 = QStringLiteral("proc/self/cgroup=0::/user.slice/app\n");
        QTest::newRow("a group's limit, its page cache reclaimable")
            << QStringList{meminfo, v2, QStringLiteral("sys/fs/cgroup/user.slice/app/memory.max=4294967296\n"),
                           QStringLiteral("sys/fs/cgroup/user.slice/app/memory.current=3221225472\n"),
                           QStringLiteral("sys/fs/cgroup/user.slice/app/memory.stat=anon 1610612736\nfile 1610612736\n"
                                          "active_file 536870912\ninactive_file 1073741824\n")}
            << 2 * gb;
        QTest::newRow("a parent's tighter limit")
            << QStringList{meminfo, v2, QStringLiteral("sys/fs/cgroup/user.slice/app/memory.max=max\n"),
                           QStringLiteral("sys/fs/cgroup/user.slice/app/memory.current=536870912\n"),
                           QStringLiteral("sys/fs/cgroup/user.slice/memory.max=2147483648\n"),
                           QStringLiteral("sys/fs/cgroup/user.slice/memory.current=1610612736\n")}
            << gb / 2;
        QTest::newRow("a container's own root group")
            << QStringList{meminfo, QStringLiteral("proc/self/cgroup=0::/\n"),
                           QStringLiteral("sys/fs/cgroup/memory.max=3221225472\n"),
                           QStringLiteral("sys/fs/cgroup/memory.current=1073741824\n")}
            << 2 * gb;
        // Version 1: the hierarchy of the memory controller, its usage less the inactive page cache.
        const QString v1 = QStringLiteral("proc/self/cgroup=5:devices:/\n4:memory:/jobs/one\n0::/\n");
        QTest::newRow("a version 1 group")
            << QStringList{meminfo, v1, QStringLiteral("sys/fs/cgroup/memory/jobs/one/memory.limit_in_bytes=3221225472\n"),
                           QStringLiteral("sys/fs/cgroup/memory/jobs/one/memory.usage_in_bytes=2147483648\n"),
                           QStringLiteral("sys/fs/cgroup/memory/jobs/one/memory.stat=cache 1073741824\n"
                                          "inactive_file 0\ntotal_inactive_file 1073741824\n")}
            << 2 * gb;
        QTest::newRow("a version 1 group without a limit, its parent with one")
            << QStringList{meminfo, v1,
                           QStringLiteral("sys/fs/cgroup/memory/jobs/one/memory.limit_in_bytes=9223372036854771712\n"),
                           QStringLiteral("sys/fs/cgroup/memory/jobs/one/memory.usage_in_bytes=100\n"),
                           QStringLiteral("sys/fs/cgroup/memory/jobs/memory.limit_in_bytes=5368709120\n"),
                           QStringLiteral("sys/fs/cgroup/memory/jobs/memory.usage_in_bytes=1073741824\n")}
            << 4 * gb;
        // A process outside its group's namespace is told a path that climbs out of the hierarchy:
        // nothing there is read.
        QTest::newRow("a group named outside the hierarchy")
            << QStringList{meminfo, QStringLiteral("proc/self/cgroup=0::/../../outside\n"),
                           QStringLiteral("sys/fs/cgroup/cgroup.controllers=memory\n"),
                           QStringLiteral("sys/outside/memory.max=1073741824\n"),
                           QStringLiteral("sys/outside/memory.current=536870912\n")}
            << 6 * gb;
        QTest::newRow("no limit anywhere")
            << QStringList{meminfo, v1,
                           QStringLiteral("sys/fs/cgroup/memory/jobs/one/memory.limit_in_bytes=9223372036854771712\n"),
                           QStringLiteral("sys/fs/cgroup/memory/jobs/one/memory.usage_in_bytes=100\n")}
            << 6 * gb;
    }

    // The memory free now, read from the system's own files (prepared here under a folder).
    void memoryReadFromTheSystemFiles()
    {
        QFETCH(QStringList, files);
        QFETCH(quint64, expected);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        for (const QString& file : files) {
            const QString path = root.filePath(file.section(QLatin1Char('='), 0, 0));
            QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file.section(QLatin1Char('='), 1).toLatin1());
        }
        QCOMPARE(OvSystemMemory::AvailableUnder(root.path()), expected);
    }

    // A grid too large for memory is refused with the matrix's message, not a crash.
    void oversizedGridIsRefused()
    {
        OvTestProject project;
        const quint64 previous = OvSetMatrixCellCap(1000);
        auto* thread = new OvThreadEstimator2D;
        thread->SetSampleList(std::make_unique<OvEstimatorSamples>(samples(randomPoints(100, 3))));
        thread->SetEstimator(std::make_unique<OvEstNearestNeighbor>());
        Run run = runThread(thread, gridParam<OvEstNearestNeighborParam>(0, 100, 0, 100, 100, 100));
        OvSetMatrixCellCap(previous);
        QVERIFY(run.created.empty());
        QVERIFY(project.HasLog(QStringLiteral("Fail to allocate memory to 2D data matrix.")));
    }

    void startRefusesInvalidParameter()
    {
        auto* thread = new OvThreadEstimator2D;
        thread->SetEstimator(std::make_unique<OvEstNearestNeighbor>());
        auto p = gridParam<OvEstNearestNeighborParam>(0, 10, 0, 10, 3, 3);
        p->outputName.clear();
        QVERIFY(!thread->StartEstimate(std::move(p)));
        QVERIFY(!thread->StartEstimate(nullptr));
        delete thread;
        auto* bare = new OvThreadEstimator2D;
        QVERIFY(!bare->StartEstimate(gridParam<OvEstNearestNeighborParam>(0, 10, 0, 10, 3, 3)));
        delete bare;
    }

    void minimumCurvatureReportsAndMakesNothing()
    {
        OvTestProject project;
        auto* thread = new OvThreadEstimator2D;
        thread->SetSampleList(std::make_unique<OvEstimatorSamples>(samples({{0, 0, 1}})));
        thread->SetEstimator(std::make_unique<OvEstMinCurvature>());
        Run run = runThread(thread, gridParam<OvEstMinCurvatureParam>(0, 10, 0, 10, 3, 3));
        QVERIFY(run.created.empty());
        QVERIFY(project.HasLog(QStringLiteral("Minimum curvature gridding is not available.")));
    }

    void triangulationThread()
    {
        OvTestProject project;
        auto* thread = new OvThreadTriangulation;
        const double blank = 1.70141e38;
        thread->SetSampleList(std::make_unique<OvEstimatorSamples>(
            samples({{0, 0, 0}, {10, 0, 10}, {0, 10, 20}, {10, 10, 30}, {5, 5, blank}})));
        auto p = gridParam<OvEstLinearTriangulationParam>(0, 10, 0, 10, 11, 11);
        p->outputName = QStringLiteral("Top_GridTri");
        Run run = runThread(thread, std::move(p));
        QCOMPARE(run.created.size(), size_t(2));
        QCOMPARE(run.created[0]->GetName(), QStringLiteral("Top_GridTri_Delaunay"));
        OvSurface* s = surfaceOf(run);
        QVERIFY(s);
        // The plane z = x + 2y through all four corners: every node lies on it.
        const std::vector<double> values = OvTestGrids::valuesOf(*s);
        QCOMPARE(values.size(), size_t(121));
        for (int r = 0; r <= 10; ++r) {
            for (int c = 0; c <= 10; ++c)
                QVERIFY(std::fabs(values[r * 11 + c] - (c + 2.0 * r)) < 1e-9);
        }
        // The samples' range, not the grid's.
        QCOMPARE(s->GetSurfaceObjInfo()->dataMax, 30.0);
        for (const auto& entry : project.logs)
            QVERIFY2(!entry.text.contains(QStringLiteral("left blank")), qPrintable(entry.text));

        // A grid twice as wide each way: the nodes beyond the samples' square, 21 x 21 less 11 x 11,
        // are blank and told once the grid is handed over.
        auto* wider = new OvThreadTriangulation;
        wider->SetSampleList(std::make_unique<OvEstimatorSamples>(
            samples({{0, 0, 0}, {10, 0, 10}, {0, 10, 20}, {10, 10, 30}})));
        auto q = gridParam<OvEstLinearTriangulationParam>(0, 20, 0, 20, 21, 21);
        q->outputName = QStringLiteral("Wide_GridTri");
        q->createDelaunayObject = false;
        Run wide = runThread(wider, std::move(q));
        QCOMPARE(wide.created.size(), size_t(1));
        QVERIFY2(project.HasLog(QStringLiteral("Wide_GridTri: 320 nodes were left blank: they lie outside the "
                                               "triangles of the samples. Keep the grid within the samples, or grid "
                                               "them by a method that reaches beyond them.")),
                 qPrintable(project.logs.isEmpty() ? QString() : project.logs.last().text));
    }

    // The disk refuses the grid's values: the user is told, and of what reached the project, the
    // triangulation handed over before them or nothing.
    void triangulationValuesNotStoredAreTold_data()
    {
        QTest::addColumn<bool>("delaunay");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("told");
        QTest::newRow("with its triangulation")
            << true << false
            << QStringLiteral("Gridding: the values of [Top_GridTri] could not be stored; only its triangulation "
                              "[Top_GridTri_Delaunay] was added.");
        QTest::newRow("alone") << false << false
                               << QStringLiteral("Gridding: the values of [Top_GridTri] could not be stored; nothing "
                                                 "was added.");
        // Cancelled while interpolating: the triangulation is not handed over, and not named added.
        QTest::newRow("with its triangulation, cancelled")
            << true << true
            << QStringLiteral("Gridding: the values of [Top_GridTri] could not be stored; nothing was added.");
    }
    void triangulationValuesNotStoredAreTold()
    {
        QFETCH(bool, delaunay);
        QFETCH(bool, cancelled);
        QFETCH(QString, told);
        OvTestProject project;
        auto* thread = new OvThreadTriangulation;
        if (cancelled)
            QObject::connect(thread, &OvThread::sigProcessPercent, thread, [thread](int percent, const QString& step) {
                // The interpolation's progress past its last look at the stop (of 1,024 triangles
                // and more): the cancel comes after the triangles are done, before the hand-over.
                if (step.isEmpty() && percent > 0)
                    thread->requestInterruption();
            }, Qt::DirectConnection);
        std::vector<Ov3DPoint> corners{{0, 0, 0}, {10, 0, 10}, {0, 10, 20}, {10, 10, 30}};
        if (cancelled) {
            const std::vector<Ov3DPoint> inside = randomPoints(600, 3, 0.5, 9.5, 0.5, 9.5);
            corners.insert(corners.end(), inside.begin(), inside.end());
        }
        thread->SetSampleList(std::make_unique<OvEstimatorSamples>(samples(corners)));
        auto p = gridParam<OvEstLinearTriangulationParam>(0, 10, 0, 10, 11, 11);
        p->outputName = QStringLiteral("Top_GridTri");
        p->createDelaunayObject = delaunay;
        OvFileWrites::SetFaultHook([](OvFileWrites::EStep step, const QString&) { return step == OvFileWrites::eSync ? EIO : 0; });
        Run run = runThread(thread, std::move(p));
        OvFileWrites::SetFaultHook(nullptr);
        QCOMPARE(run.created.size(), size_t(delaunay && !cancelled ? 1 : 0));
        if (!run.created.empty())
            QCOMPARE(run.created[0]->GetName(), QStringLiteral("Top_GridTri_Delaunay"));
        QVERIFY2(project.HasLog(told), qPrintable(project.logs.isEmpty() ? QString() : project.logs.last().text));
    }

    // A flat rhombus is split along its short diagonal; stretched ten times across, along the other.
    void triangulationAnisotropy()
    {
        OvTestProject project;
        const std::vector<Ov3DPoint> rhombus{{0, 0, 0}, {10, 0, 0}, {5, 1, 10}, {5, -1, 10}};
        double centre[2];
        for (int i = 0; i < 2; ++i) {
            auto* thread = new OvThreadTriangulation;
            thread->SetSampleList(std::make_unique<OvEstimatorSamples>(samples(rhombus)));
            auto p = gridParam<OvEstLinearTriangulationParam>(0, 10, -1, 1, 3, 3);
            p->createDelaunayObject = false;
            p->anisotropyRatio = i == 0 ? 1.0 : 0.1;
            Run run = runThread(thread, std::move(p));
            OvSurface* s = surfaceOf(run);
            QVERIFY(s);
            centre[i] = OvTestGrids::valuesOf(*s)[4];
        }
        QVERIFY(std::fabs(centre[0] - 10.0) < 1e-9);
        QVERIFY(std::fabs(centre[1]) < 1e-9);
    }
};

OV_DATA_TEST_MAIN(TestGridThreads)
#include "tst_gridthreads.moc"
