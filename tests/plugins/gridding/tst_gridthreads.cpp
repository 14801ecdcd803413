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
#include "OvGridRowRunner.h"
#include "OvGriddingTestSupport.h"
#include "OvSurface.h"
#include "OvSurfaceInfo.h"
#include "OvThreadEstimator2D.h"
#include "OvThreadTriangulation.h"

#include <QSignalSpy>
#include <QtTest>

#include "../../runtime/OvFileSizeLimit.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>

using namespace OvGriddingTest;

namespace {
// Runs the thread to its end and collects what it handed over (the objects are owned here).
struct Run
{
    std::vector<std::unique_ptr<OvObject>> created;
    QList<QPair<int, QString>> progress;
};

Run runThread(OvThreadEstimator2D* thread, std::unique_ptr<OvEstimatorGridParam> param)
{
    Run run;
    QObject::connect(thread, &OvDataLoadThread::sigCreatedObject, thread,
                     [&](OvObject* o) { run.created.emplace_back(o); }, Qt::DirectConnection);
    QObject::connect(thread, &OvThread::sigProcessPercent, thread,
                     [&](int p, const QString& t) { run.progress.append({p, t}); }, Qt::DirectConnection);
    QSignalSpy done(thread, &QThread::finished);
    if (!thread->StartEstimate(std::move(param))) {
        delete thread;
        return run;
    }
    done.wait(60000);
    QCoreApplication::processEvents();
    return run;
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
            quint64 lastRows = 0;
            runner.rowsDone = [&](quint64 rows) { lastRows = rows; };
            QCOMPARE(runner.Run(est, *p, *m), OvGridRowRunner::Outcome::eDone);
            QCOMPARE(lastRows, quint64(97));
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
        QVERIFY(project.HasLog(QStringLiteral("Surface: no node estimated.")));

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
        thread->SetSampleList(std::make_unique<OvEstimatorSamples>(samples(randomPoints(200, 6))));
        thread->SetEstimator(std::make_unique<OvEstKrig>());
        auto p = gridParam<OvEstKrigParam>(0, 100, 0, 100, 21, 21);
        p->outputName = QStringLiteral("Top_Krig");
        p->createStdDevGrid = true;
        p->stdDevGridName = QStringLiteral("Top_KrigStdDev");
        p->radius1 = p->radius2 = 200;
        Run run = runThread(thread, std::move(p));
        QCOMPARE(run.created.size(), size_t(2));
        QCOMPARE(run.created[0]->GetName(), QStringLiteral("Top_KrigStdDev"));
        QCOMPARE(run.created[1]->GetName(), QStringLiteral("Top_Krig"));
        auto* deviation = dynamic_cast<OvSurface*>(run.created[0].get());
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
        // The look at the stop request whose answer is yes: one made while the system is
        // built (every 64 rows), or one made while it is factorised (every column).
        QTest::addColumn<int>("stopAt");
        QTest::newRow("kriging, while the system is built") << 0 << 3;
        QTest::newRow("kriging, while it is factorised") << 0 << 40;
        QTest::newRow("linear-variogram kriging, while the system is built") << 1 << 3;
        QTest::newRow("linear-variogram kriging, while it is factorised") << 1 << 40;
        QTest::newRow("radial basis, while the system is built") << 2 << 3;
        QTest::newRow("radial basis, while it is factorised") << 2 << 40;
    }

    // A run of every sample ("No Search") looks at the stop request all through the building
    // and the factorisation of its one system, and ends at the first look that says stop.
    void everySampleSystemStopsAtOnce()
    {
        QFETCH(int, method);
        QFETCH(int, stopAt);
        const OvEstimatorSamples list = samples(randomPoints(1500, 21, 500000, 502000, 4100000, 4101500));
        std::unique_ptr<OvEstimatorGrid> est;
        std::unique_ptr<OvEstimatorGridParam> p;
        const auto setup = [&](auto estimator, auto param) {
            param->searchFlag = false;
            p = param->Clone();
            estimator->SetParameter(std::move(param));
            est = std::move(estimator);
        };
        const auto grid = [](auto param) {
            auto g = gridParam<typename decltype(param)::element_type>(500000, 502000, 4100000, 4101500, 40, 30);
            return g;
        };
        switch (method) {
        case 0: setup(std::make_unique<OvEstKrig>(), grid(std::make_unique<OvEstKrigParam>())); break;
        case 1: setup(std::make_unique<OvEstKriging>(), grid(std::make_unique<OvEstKrigingParam>())); break;
        default: setup(std::make_unique<OvEstRadialBasis>(), grid(std::make_unique<OvEstRadialBasisParam>()));
        }
        est->SetSampleList(&list);
        std::atomic<int> asked{0};
        est->SetStopCheck([&asked, stopAt] { return ++asked >= stopAt; });
        OvTDataMatrix2D<double> m;
        m.invalidValue = p->targetInvalidValue;
        QVERIFY(m.Create(40, 30));
        OvGridRowRunner runner;
        runner.threadCount = 4;
        runner.isInterrupted = [&asked, stopAt] { return asked.load() >= stopAt; };
        // The rows left may finish before the runner sees the request: blank, as nothing was solved.
        runner.Run(*est, *p, m);
        QCOMPARE(asked.load(), stopAt);
        for (size_t i = 0; i < m.GetCellCount(); ++i)
            QCOMPARE(m.data[i], p->targetInvalidValue);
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

    void systemLargerThanTheMachineIsRefused_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<bool>("search");
        QTest::addColumn<QString>("told");
        const QString refused = QStringLiteral(
            "Top: gridding all 2,000 samples at every node (No Search) needs %1 of memory for their system of "
            "equations, more than this machine has (1.0 MB). Use a search instead, so that each node solves a "
            "system of its nearest samples only.");
        QTest::newRow("kriging") << 0 << false << refused.arg(QStringLiteral("30.7 MB"));
        QTest::newRow("linear-variogram kriging") << 1 << false << refused.arg(QStringLiteral("30.5 MB"));
        QTest::newRow("radial basis") << 2 << false << refused.arg(QStringLiteral("30.5 MB"));
        QTest::newRow("kriging with a search") << 0 << true << QString();
    }

    // A system of every sample larger than the machine's memory is refused before any of it is
    // asked for, saying how much it needs and that a search is the way out; with a search the
    // same samples grid as ever.
    void systemLargerThanTheMachineIsRefused()
    {
        QFETCH(int, method);
        QFETCH(bool, search);
        QFETCH(QString, told);
        OvTestProject project;
        auto* thread = new OvThreadEstimator2D;
        thread->SetSampleList(std::make_unique<OvEstimatorSamples>(
            samples(randomPoints(2000, 4, 500000, 502000, 4100000, 4101500))));
        std::unique_ptr<OvEstimatorGridParam> p;
        const auto setup = [&](auto estimator, auto param) {
            param->outputName = QStringLiteral("Top");
            param->searchFlag = search;
            param->minDataAll = param->maxDataAll = param->maxDataPerSector = 8;
            param->radius1 = param->radius2 = 3000;
            p = std::move(param);
            thread->SetEstimator(std::move(estimator));
        };
        const auto grid = [](auto param) {
            return gridParam<typename decltype(param)::element_type>(500000, 502000, 4100000, 4101500, 9, 7);
        };
        switch (method) {
        case 0: setup(std::make_unique<OvEstKrig>(), grid(std::make_unique<OvEstKrigParam>())); break;
        case 1: setup(std::make_unique<OvEstKriging>(), grid(std::make_unique<OvEstKrigingParam>())); break;
        default: setup(std::make_unique<OvEstRadialBasis>(), grid(std::make_unique<OvEstRadialBasisParam>()));
        }
        const quint64 previous = OvThreadEstimator2D::SetSystemMemoryLimit(1 << 20);
        Run run = runThread(thread, std::move(p));
        OvThreadEstimator2D::SetSystemMemoryLimit(previous);
        QCOMPARE(run.created.size(), size_t(told.isEmpty() ? 1 : 0));
        QCOMPARE(project.HasLog(told), !told.isEmpty());
        // Refused before the samples were even indexed.
        QCOMPARE(run.progress.contains({0, QStringLiteral("Creating Searching Grid")}), told.isEmpty());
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
