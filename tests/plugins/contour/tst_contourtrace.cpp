/*
 * Traces contours from grid, texture, mesh and irregular surfaces and checks the result at each
 * stage: the levels proposed and edited on the parameter page, the curves a tracer thread makes
 * from them, and the contour that ends up in the data tree. Most thread tests call Prepare and
 * then TraceNow on the test's own thread and own what comes back. Tests of the whole hand-over
 * call StartTracing or go through the menu, and must run the event loop until the result arrives.
 * A fresh project surrounds each test, and message boxes are answered by a hook that records them
 * in m_boxes.
 */
#include "OvUiTestFixture.h"

#include "Ov3DPolyline.h"
#include "OvContour.h"
#include "OvContourCurveData.h"
#include "OvContourInfo.h"
#include "OvContourLevel.h"
#include "OvContourTestSupport.h"
#include "OvIrreSurface.h"
#include "OvIrreSurfaceData.h"
#include "OvIrreSurfaceInfo.h"
#include "OvIrreSurfaceLine.h"
#include "OvLogRecorder.h"
#include "OvMenuAgencyFactory.h"
#include "OvPageTracerParam.h"
#include "OvProject.h"
#include "OvTaskTraceContour.h"
#include "OvTaskTraceContourParam.h"
#include "OvTextureSurface.h"
#include "OvThreadContourTracer.h"
#include "OvThreadIrreSurfaceContourTracer.h"
#include "OvThreadSurfaceContourTracer.h"
#include "OvTriangleMesh.h"
#include "OvUiPrompts.h"

#include "../../runtime/OvFileSizeLimit.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <random>
#include <thread>

namespace {

// Reads the curves out of a traced object. Null comes back for a null object, for one that is not
// a contour, and when the contour cannot give its curves, so callers check the result before using
// it.
std::unique_ptr<OvContourCurveData> curvesOf(OvObject* object)
{
    auto curves = std::make_unique<OvContourCurveData>();
    auto* contour = dynamic_cast<OvContour*>(object);
    if (!contour || !contour->GetContourCurves(*curves))
        return nullptr;
    return curves;
}

// A cone around (cx, cy) in map units over a 41 x 41 grid of spacing 10 from (500000, 6000000).
std::unique_ptr<OvSurface> cone(double cx = 200.3, double cy = 199.1)
{
    // The peak lies off the nodes: the nearest one, (200, 200), has the value hypot(0.3, 0.9),
    // about 0.95. In map coordinates the default centre is (500200.3, 6000199.1), the point the
    // circle tests measure radii from. The centre is at least 199.1 from every border, so circles
    // up to that radius stay closed.
    return ovContourTestSurface(41, 41, 500000, 6000000, 500400, 6000400, [cx, cy](int i, int j) {
        return std::hypot(i * 10.0 - cx, j * 10.0 - cy);
    });
}

// Gives column 0 from top to bottom as text, so a test can compare order and number format
// together. Every row needs an item there, since item() is null for an unset cell.
QStringList levelTexts(QTableWidget* table)
{
    QStringList texts;
    for (int r = 0; r < table->rowCount(); ++r)
        texts << table->item(r, 0)->text();
    return texts;
}

template <class T>
T* topLevel()
{
    // Hidden windows are passed over, so a dialog that was closed but not yet deleted is not taken
    // for the open one. With several visible windows of the type, the first in Qt's list is
    // returned.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(widget); found && found->isVisible())
            return found;
    }
    return nullptr;
}

} // namespace

class TestContourTrace : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A real message box would wait for a click and hang the run. The hook answers Ok at once
        // and keeps "title|text", the form in which the tests compare the boxes.
        OvUiPrompts::SetMessageBoxHook([this](OvUiPrompts::EBoxKind, QWidget*, const QString& title,
                                              const QString& text, QMessageBox::StandardButtons) {
            m_boxes << title + QLatin1Char('|') + text;
            return QMessageBox::Ok;
        });
    }

    // Runs before every test function and every data row, so neither boxes nor project data carry
    // over from one row to the next.
    void init()
    {
        m_boxes.clear();
        m_project = std::make_unique<OvUiTestProject>();
    }

    // Runs after the test function has returned, so the trees, nodes and surfaces local to a test
    // are destroyed while the project still exists.
    void cleanup() { m_project.reset(); }

    void proposedLevels_data()
    {
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("step");
        QTest::addColumn<int>("count");
        // A twentieth of the range is 43.21, which gives the step 45. The first level, 165, is no
        // multiple of 45, so a start at the first multiple of the step, 135, would fail here. The
        // 19th level is 165 + 18 * 45 = 975; the next, 1020, would pass the maximum.
        QTest::newRow("123.4 to 987.6") << 123.4 << 987.6 << 165.0 << 45.0 << 19;
        QTest::newRow("0 to 100") << 0.0 << 100.0 << 0.0 << 5.0 << 21;
        // Here the step is rounded down, from 222.22 to 200, so the count exceeds 21: 1400 + 21 *
        // 200 = 5600 is the 22nd level and still below 5678.9.
        QTest::newRow("1234.5 to 5678.9") << 1234.5 << 5678.9 << 1400.0 << 200.0 << 22;
        QTest::newRow("-123.4 to 987.6") << -123.4 << 987.6 << -120.0 << 55.0 << 21;
        // Steps are two digits ending in 0 or 5 times a power of ten, not only 1, 2, 2.5 or 5.
        QTest::newRow("76.5 to 186.5") << 76.5 << 186.5 << 81.5 << 5.5 << 20;
    }

    void proposedLevels()
    {
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(double, first);
        QFETCH(double, step);
        QFETCH(int, count);
        const std::vector<double> levels = OvPageTracerParam::ProposeLevels(minimum, maximum);
        QCOMPARE(int(levels.size()), count);
        // The tolerance is scaled by the step and not by the level, because the first level can be
        // 0, where a relative comparison would allow no deviation at all.
        QVERIFY(std::fabs(levels.front() - first) < 1e-9 * std::fabs(step));
        QVERIFY(std::fabs(levels[1] - levels[0] - step) < 1e-9 * step);
        QVERIFY(levels.front() >= minimum && levels.back() <= maximum);
        // An empty range has no step to derive, so equal ends must give an empty list and not a
        // single level.
        QVERIFY(OvPageTracerParam::ProposeLevels(5, 5).empty());
    }

    // Near-flat ranges at large offsets, as gridding constant data at map coordinates
    // gives: the proposal ends at once, with at most one level when the step is below the
    // values' rounding unit, and always with distinct ascending levels inside the range.
    void nearFlatRangesEndAtOnce()
    {
        // The lambda returns its first fault as text, empty when all went well. QVERIFY cannot
        // stand inside it, as that macro leaves with a return without a value. It captures nothing
        // by reference, so it may go on running after the test function has returned.
        auto run = [] {
            // The fixed seed makes every run draw the same ranges, so a reported fault can be
            // reproduced.
            std::mt19937 random{77};
            std::uniform_int_distribution<int> ulps(1, 60);
            std::uniform_real_distribution<double> unit(0.0, 1.0);
            // Between 2^21 and 2^22 neighbouring doubles are 2^-31 apart, about 4.66e-10, so the
            // range starting at 4100000 is only two rounding units wide. A twentieth of it is a
            // tenth of a unit, and adding such a step to 4100000 changes nothing: a loop that
            // advances by adding the step would never end.
            const double offsets[] = {4100000.0, 500000.0, -4100000.0, 1e12, 6378137.25};
            // 4100000 to 4100000.0000000009: one level in the middle at most.
            if (OvPageTracerParam::ProposeLevels(4100000, 4100000.0000000009).size() > 1)
                return QStringLiteral("levels for 4100000 to 4100000.0000000009");
            QString fault;
            for (int k = 0; k < 20000 && fault.isEmpty(); ++k) {
                // Five offsets and the alternation of fractional and whole additions have no
                // common factor, so every offset is tried with both kinds of start.
                const double minimum = offsets[k % 5] + (k % 2 ? unit(random) * 1000 : std::floor(unit(random) * 1000));
                double maximum = minimum;
                // Moves up one representable value at a time, so the range is 1 to 60 rounding
                // units wide at any offset.
                for (int u = ulps(random); u > 0; --u)
                    maximum = std::nextafter(maximum, HUGE_VAL);
                const std::vector<double> levels = OvPageTracerParam::ProposeLevels(minimum, maximum);
                // A step under half the rounding unit, even after its rounding to a round mantissa.
                const double unit = std::nextafter(minimum, HUGE_VAL) - minimum;
                // With a range of 8 units the step is 0.4 of a unit, below the bound, and more
                // than one level is a fault. From 9 units on, several levels are allowed and only
                // the checks below apply.
                if ((maximum - minimum) / 20 < 0.45 * unit && levels.size() > 1)
                    fault = QStringLiteral("%1 levels below the rounding unit").arg(levels.size());
                for (size_t i = 0; i < levels.size() && fault.isEmpty(); ++i) {
                    // Written as a negated "greater than", so equal neighbours and a NaN level
                    // count as faults too.
                    if (levels[i] < minimum || levels[i] > maximum || (i > 0 && !(levels[i] > levels[i - 1])))
                        fault = QStringLiteral("level %1 of %2..%3").arg(levels[i], 0, 'g', 17).arg(minimum, 0, 'g', 17)
                                    .arg(maximum, 0, 'g', 17);
                }
            }
            return fault;
        };
        // A proposal that never ends is reported, not waited for.
        auto result = std::async(std::launch::async, run);
        if (result.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
            // The destructor of a future from std::async waits for its task, so leaving the test
            // with the future in hand would hang just as the proposal does. Moving it into a
            // detached thread lets QFAIL return at once.
            std::thread([future = std::move(result)]() mutable { future.wait(); }).detach();
            QFAIL("the level proposal does not end");
        }
        const QString fault = result.get();
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // The page shows the object and its levels; Add splits a gap, Delete keeps a row
    // selected, equal rows give one level.
    void pageEditsTheLevels()
    {
        // The node values run from 0 at i + j = 0 to 100 at i + j = 4, which makes the proposal 0,
        // 5, ... 100, 21 rows.
        auto surface = ovContourTestSurface(3, 3, 0, 0, 2, 2, [](int i, int j) { return 50.0 * (i + j) / 2; });
        OvObjNode node;
        node.SetEmbedObject(surface.get());
        OvSheetTaskBaseDialog dialog(nullptr);
        // The dialog is the page's parent and deletes it, hence the plain pointer.
        auto* page = new OvPageTracerParam(&dialog);
        dialog.AddPage(page, QStringLiteral("General"));
        page->SetSourceNode(&node);
        QTableWidget* table = page->GetTable();
        QCOMPARE(levelTexts(table).size(), 21);
        QCOMPARE(levelTexts(table).mid(0, 3), (QStringList{"0", "5", "10"}));
        QCOMPARE(page->findChild<QLineEdit*>(QStringLiteral("TxtObjName"))->text(), QStringLiteral("Top Brent"));
        QCOMPARE(page->findChild<QLineEdit*>(QStringLiteral("TxtXMax"))->text(), QStringLiteral("2"));

        table->setCurrentCell(0, 0);
        // The slot is called by name and the result of the call is not checked, so a renamed slot
        // still compiles and shows only in the table contents compared next.
        QMetaObject::invokeMethod(page, "slotAddLevel");
        QCOMPARE(levelTexts(table).mid(0, 3), (QStringList{"0", "2.5", "5"}));
        // The last row at the maximum: nothing to split.
        table->setCurrentCell(table->rowCount() - 1, 0);
        QMetaObject::invokeMethod(page, "slotAddLevel");
        QCOMPARE(table->rowCount(), 22);
        // The current row is the last, 21, holding 100. Once it is gone the selection moves up to
        // row 20, which holds 95.
        QMetaObject::invokeMethod(page, "slotDeleteLevel");
        QCOMPARE(table->rowCount(), 21);
        QCOMPARE(table->currentRow(), 20);
        // Replaces the 2.5 added before, so the column reads 0, 10, 5, 10, ... 95: out of order
        // and with 10 twice. Reading it must sort and merge the 21 rows into 20 levels, 0, 5, 10
        // and so on.
        table->item(1, 0)->setText(QStringLiteral("10"));

        OvTaskTraceContourParam param;
        QVERIFY(!param.IsParamValid());
        QVERIFY(page->IsParameterOK());
        QVERIFY(page->GetPageParameters(&param));
        QCOMPARE(param.GetSourceNode(), &node);
        QCOMPARE(param.m_levels.size(), size_t(20));
        QCOMPARE(param.m_levels[1], 5.0);
        QCOMPARE(param.m_levels[2], 10.0);
        QVERIFY(std::is_sorted(param.m_levels.begin(), param.m_levels.end()));
        QVERIFY(param.IsParamValid());

        table->setRowCount(0);
        QVERIFY(!page->IsParameterOK());
        // With no rows there is no gap to split, and the new level is the middle of the surface's
        // range, (0 + 100) / 2 = 50.
        QMetaObject::invokeMethod(page, "slotAddLevel");
        QCOMPARE(levelTexts(table), QStringList{"50"});
    }

    void singleValuedSurfaceHasNoLevelsAndNoContour()
    {
        auto surface = ovContourTestSurface(4, 4, 0, 0, 3, 3, [](int, int) { return 7.0; });
        OvObjNode node;
        node.SetEmbedObject(surface.get());
        OvSheetTaskBaseDialog dialog(nullptr);
        // Declared after the dialog, so it is destroyed first and takes itself off its parent. In
        // the other order the dialog would delete an object that lives on the stack.
        OvPageTracerParam page(&dialog);
        page.SetSourceNode(&node);
        QCOMPARE(page.GetTable()->rowCount(), 0);
        OvTaskTraceContourParam param;
        param.SetSourceNode(&node);
        // The level is set by hand because the page proposes none. It equals every node's value,
        // the case where a level touches the whole surface without crossing it: Prepare succeeds
        // and the trace gives no object.
        param.m_levels = {7.0};
        OvThreadSurfaceContourTracer grid;
        QVERIFY(grid.Prepare(&param));
        std::unique_ptr<OvObject> made(grid.TraceNow());
        QVERIFY(!made);
    }

    // A surface whose every node is blank: both tracers say in the events log that the
    // surface has no valid value, whatever value range its info records, and make nothing.
    // Nodes 1e-9 to 3e-9 from the blank value are blank to the grid tracer, which takes a
    // node within 1e-6 of it as blank, and valid to the mesh tracer, within 1e-20: each
    // thread's check follows the engine it feeds.
    void allBlankSurfaceIsNamed_data()
    {
        QTest::addColumn<bool>("meshTracer");
        QTest::addColumn<bool>("finiteRange");
        QTest::addColumn<bool>("nearBlank");
        QTest::addColumn<bool>("named");
        QTest::newRow("grid tracer, range as recorded") << false << false << false << true;
        QTest::newRow("grid tracer, finite range") << false << true << false << true;
        QTest::newRow("mesh tracer, range as recorded") << true << false << false << true;
        QTest::newRow("mesh tracer, finite range") << true << true << false << true;
        QTest::newRow("grid tracer, nodes 1e-9 from blank") << false << false << true << true;
        QTest::newRow("mesh tracer, nodes 1e-9 from blank") << true << false << true << false;
    }

    void allBlankSurfaceIsNamed()
    {
        QFETCH(bool, meshTracer);
        QFETCH(bool, finiteRange);
        QFETCH(bool, nearBlank);
        QFETCH(bool, named);
        // The offsets of 1e-9 must survive the addition. Near 9999 doubles are about 1.8e-12
        // apart, so they do; beside a blank value of very large magnitude they would be rounded
        // away and each node would equal the blank.
        const double blank = nearBlank ? -9999.0 : kOvTestBlank;
        auto surface = ovContourTestSurface(30, 20, 500000, 4100000, 500725, 4100475, [=](int i, int j) {
            return nearBlank ? blank + 1e-9 * (1 + (i + j) % 3) : blank;
        });
        surface->GetSurfaceObjInfo()->invalidValue = blank;
        // Gives the info an ordinary range, 0 to 0, so a check that trusts the recorded range
        // alone would miss that there is no valid node.
        if (finiteRange) {
            surface->GetSurfaceObjInfo()->dataMin = 0;
            surface->GetSurfaceObjInfo()->dataMax = 0;
        }
        OvObjNode node;
        node.SetEmbedObject(surface.get());
        OvTaskTraceContourParam param;
        param.SetSourceNode(&node);
        param.m_levels = {10, 20};
        OvLogRecorder warnings(OvEventsLog::eWarning);
        std::unique_ptr<OvContourTracerThread> thread;
        if (meshTracer)
            thread = std::make_unique<OvThreadContourTracer>();
        else
            thread = std::make_unique<OvThreadSurfaceContourTracer>();
        QVERIFY(thread->Prepare(&param));
        std::unique_ptr<OvObject> made(thread->TraceNow());
        // In the one row that is not named, the mesh tracer must return an object without any
        // warning, although neither level, 10 nor 20, lies near the node values of about -9999.
        QCOMPARE(!made, named);
        QCOMPARE(warnings.texts.size(), named ? 1 : 0);
        if (named) {
            QVERIFY(warnings.texts.front().contains(QStringLiteral("\"Top Brent\"")));
            QVERIFY(warnings.texts.front().contains(QStringLiteral("no valid value")));
        }
    }

    // A cone over map coordinates: each level one closed circle whose vertices lie on the
    // radius within the error of interpolating along a grid edge; the contour's name,
    // range and extent follow the source.
    void surfaceTracerGivesCircles()
    {
        auto surface = cone();
        OvObjNode node;
        node.SetEmbedObject(surface.get());
        OvTaskTraceContourParam param;
        param.SetSourceNode(&node);
        // The farthest corner is about 284 from the centre, so 900 lies above every value, while
        // 50 and 120 fit inside the grid and close.
        param.m_levels = {50, 120, 900};
        OvThreadSurfaceContourTracer thread;
        QVERIFY(thread.Prepare(&param));
        std::unique_ptr<OvObject> contour(thread.TraceNow());
        QVERIFY(contour);
        QCOMPARE(contour->GetName(), QStringLiteral("Top Brent_Contour"));
        auto* info = dynamic_cast<OvContourInfo*>(dynamic_cast<OvContour*>(contour.get())->GetDataObjInfo());
        QVERIFY(info);
        // The range recorded for the contour reaches to its highest level, 900, even though that
        // level has no curve.
        QCOMPARE(info->dataMax, 900.0);
        QCOMPARE(info->limit.GetMinX(), 500000.0);
        auto curves = curvesOf(contour.get());
        QVERIFY(curves);
        // Every level is kept, the one above the values without curves.
        QCOMPARE(curves->GetLevelsCount(), 3u);
        QVERIFY(curves->GetLevels()[2]->polylines.empty());
        for (int k = 0; k < 2; ++k) {
            const OvContourLevel* level = curves->GetLevels()[size_t(k)];
            QCOMPARE(level->polylines.size(), size_t(1));
            const Ov3DPolyline& circle = *level->polylines.front();
            QVERIFY(circle.IsPolygon());
            const double r = level->value;
            for (const Ov3DPoint& p : circle) {
                QCOMPARE(p.z, r);
                // Linear interpolation over an edge of length h is off by at most h * h / 8 times
                // the largest second derivative, here at most 1 / (r - 10) along a 10-unit edge.
                // That allows about 0.31 for r = 50 and 0.11 for r = 120.
                QVERIFY(std::fabs(std::hypot(p.x - 500200.3, p.y - 6000199.1) - r) <= 100.0 / (8 * (r - 10)) + 1e-6);
            }
        }
    }

    // The mesh tracer on a surface: the same circles, and levels no triangle meets are left out.
    void meshTracerOnASurface()
    {
        auto surface = cone();
        OvObjNode node;
        node.SetEmbedObject(surface.get());
        OvTaskTraceContourParam param;
        param.SetSourceNode(&node);
        // The values are distances, so -5 lies below all of them and 900 above; only 50 remains.
        // The grid tracer, by contrast, keeps levels without curves.
        param.m_levels = {-5, 50, 900};
        OvThreadContourTracer thread;
        // Attached before Prepare, so progress texts sent by either step are recorded. The text is
        // the signal's second argument.
        QSignalSpy percents(&thread, &OvThread::sigProcessPercent);
        QVERIFY(thread.Prepare(&param));
        std::unique_ptr<OvObject> contour(thread.TraceNow());
        auto curves = curvesOf(contour.get());
        QVERIFY(curves);
        QCOMPARE(curves->GetLevelsCount(), 1u);
        const OvContourLevel* level = curves->GetLevels().front();
        QCOMPARE(level->value, 50.0);
        QCOMPARE(level->polylines.size(), size_t(1));
        QVERIFY(level->polylines.front()->IsPolygon());
        for (const Ov3DPoint& p : *level->polylines.front())
            QVERIFY(std::fabs(std::hypot(p.x - 500200.3, p.y - 6000199.1) - 50) < 1.0);
        QStringList texts;
        for (const auto& args : percents)
            texts << args[1].toString();
        QVERIFY(texts.contains(QStringLiteral("Create Edges.")));
        QVERIFY(texts.contains(QStringLiteral("Removing triangle mesh.")));
    }

    // An irregular surface: stations 0..4 on five lines, the x of a node its station times 100
    // and y its line times 50; the value is x, so level 250 is the line x = 250. Station 2 is
    // missing from line 3, which makes that node blank instead of a huge value.
    void irregularSurfaceTracer()
    {
        OvIrreSurfaceData data;
        data.hasX = data.hasY = true;
        for (int line = 0; line < 5; ++line) {
            auto* l = new OvIrreSurfaceLine;
            l->lineID = line;
            l->hasX = l->hasY = true;
            for (int station = 0; station < 5; ++station) {
                // Skipping the whole station keeps the four lists of the line equally long, entry
                // k of each describing the same node.
                if (line == 3 && station == 2)
                    continue;
                l->stationIDs.push_back(station);
                l->x.push_back(station * 100.0);
                l->y.push_back(line * 50.0);
                l->values.push_back(station * 100.0);
            }
            data.lines.push_back(l);
        }
        OvIrreSurface surface;
        surface.SetID(OvObject::CreateUniqueID());
        surface.SetName(QStringLiteral("Survey"));
        QVERIFY(surface.SetIrreSurfaceData(data));
        OvIrreSurfaceInfo* info = surface.GetSurfaceObjInfo();
        info->dataMin = 0;
        info->dataMax = 400;
        OvObjNode node;
        node.SetEmbedObject(&surface);
        OvTaskTraceContourParam param;
        param.SetSourceNode(&node);
        param.m_levels = {250};
        OvThreadIrreSurfaceContourTracer thread;
        QVERIFY(thread.Prepare(&param));
        std::unique_ptr<OvObject> contour(thread.TraceNow());
        auto curves = curvesOf(contour.get());
        QVERIFY(curves);
        QCOMPARE(curves->GetLevelsCount(), 1u);
        int points = 0;
        for (const Ov3DPolyline* line : curves->GetLevels().front()->polylines)
            for (const Ov3DPoint& p : *line) {
                // The value equals x at every node, so linear interpolation along any edge,
                // slanted ones included, meets 250 at x = 250. A stray value at the missing node
                // would pull the crossings next to it off that line.
                QCOMPARE(p.x, 250.0);
                QVERIFY(p.y >= 0 && p.y <= 200);
                ++points;
            }
        QVERIFY(points >= 3);
    }

    void startRefusesWhatItCannotTrace()
    {
        // A thread that starts deletes itself when done, as the tests that wait for their QPointer
        // to clear show. This one may live on the stack only because every start here is refused.
        OvThreadSurfaceContourTracer thread;
        QVERIFY(!thread.StartTracing(nullptr));
        OvTaskTraceContourParam param;
        QVERIFY(!thread.StartTracing(&param));
        // The refusals are taken apart one at a time: first no parameter, then neither levels nor
        // source, now levels without a source, and last a complete parameter whose source is of a
        // class this tracer does not take.
        param.m_levels = {1};
        QVERIFY(!thread.StartTracing(&param));
        OvTriangleMesh mesh;
        OvObjNode node;
        node.SetEmbedObject(&mesh);
        param.SetSourceNode(&node);
        QVERIFY(!thread.StartTracing(&param));
        QVERIFY(!thread.isRunning());
        // A node deleted while the parameter waits reads as none.
        {
            OvObjNode gone;
            param.SetSourceNode(&gone);
        }
        // The level 1 is still set, so the vanished source alone makes the parameter invalid.
        QVERIFY(!param.IsParamValid());
    }

    // Right-click a surface in the data tree, New Contour, OK: the contour appears under it.
    void traceThroughTheMenu()
    {
        OvTestMainWindow main;
        OvTestTree tree(1, true);
        // Released because the surface is handed to the views manager on the next line; the test
        // must not delete it.
        OvSurface* surface = cone().release();
        GetViewsManager()->slotAddDataObj(surface);
        OvObjNode* node = static_cast<OvTreeViewItem*>(tree.topLevelItem(0))->GetEmbedNode();
        QMenu menu;
        OvMenuAgencyFactory::AppendPopupMenu(node, &menu);
        QAction* entry = nullptr;
        for (QAction* action : menu.actions()) {
            if (action->text() == QStringLiteral("New &Contour"))
                entry = action;
        }
        QVERIFY(entry);
        // Returns with the dialog still open, which lets the test go on and find it among the
        // top-level windows.
        entry->trigger();
        auto* sheet = topLevel<OvSheetTaskBaseDialog>();
        QVERIFY(sheet);
        QCOMPARE(sheet->windowTitle(), QStringLiteral("Tracing Contour Parameter"));
        QPointer<OvTaskTraceContour> task = sheet->findChild<OvTaskTraceContour*>();
        QVERIFY(task);
        QVERIFY(QMetaObject::invokeMethod(sheet, "accept"));
        // Tracing runs in its own thread, and the contour is added only once the event loop
        // handles the hand-over, so the test has to wait here.
        QTRY_COMPARE(tree.topLevelItem(0)->childCount(), 1);
        QTreeWidgetItem* item = tree.topLevelItem(0)->child(0);
        QCOMPARE(item->text(0), QStringLiteral("Top Brent_Contour"));
        QCOMPARE(item->text(1), QStringLiteral("OvContour"));
        auto* contour = dynamic_cast<OvContour*>(static_cast<OvTreeViewItem*>(item)->GetEmbedNode()->GetEmbedObject());
        QVERIFY(contour);
        // The contour is made in the worker thread and has to belong to the GUI thread afterwards;
        // otherwise its queued events would be bound to a thread that has ended.
        QCOMPARE(contour->thread(), QThread::currentThread());
        QVERIFY(GetProject()->FindDataObj(contour->GetID()));
        QTRY_VERIFY(task.isNull());
        QVERIFY(m_boxes.isEmpty());
    }

    // A source removed while its thread runs gets nothing handed over.
    void goneSourceGetsNothing()
    {
        OvTestTree tree(1, true);
        auto surface = cone();
        OvObjNode node;
        node.SetEmbedObject(surface.get());
        OvTaskTraceContourParam param;
        param.SetSourceNode(&node);
        param.m_levels = {50};
        // Allocated with new because the thread deletes itself; the cleared QPointer is the sign
        // that it has finished and that the tree can be checked.
        QPointer<OvThreadSurfaceContourTracer> thread = new OvThreadSurfaceContourTracer;
        QVERIFY(thread->StartTracing(&param));
        QTRY_VERIFY(thread.isNull());
        QCOMPARE(tree.topLevelItemCount(), 0);
    }

    // A trace whose curves the disk cannot hold adds no contour, and says why.
    void fullDiskGetsNoContour()
    {
        OvTestTree tree(1, true);
        OvSurface* surface = cone().release();
        GetViewsManager()->slotAddDataObj(surface);
        OvObjNode node;
        node.SetEmbedObject(surface);
        OvTaskTraceContourParam param;
        param.SetSourceNode(&node);
        param.m_levels = {50, 120, 150};
        OvLogRecorder log;
        QPointer<OvThreadSurfaceContourTracer> thread = new OvThreadSurfaceContourTracer;
        {
            // The limit holds only within this block, so the wait for the thread's end belongs
            // inside it. With the wait outside, the curves could be written after the limit is
            // lifted and the save would succeed.
            const FileSizeLimit limit(1024);
            QVERIFY(thread->StartTracing(&param));
            QTRY_VERIFY(thread.isNull());
        }
        QCOMPARE(tree.topLevelItem(0)->childCount(), 0);
        // The recorder has no level filter here, so exactly these two messages may appear, the
        // file error before the tracer's own.
        QCOMPARE(log.texts.size(), 2);
        QVERIFY2(ovToldFileTooLarge(log.texts[0], m_project->folder()), qPrintable(log.texts[0]));
        QCOMPARE(log.texts[1], QStringLiteral("Faile to save contour curves data."));
    }

    void menuEntriesByExactClass()
    {
        auto entries = [](OvObject* object) {
            object->SetID(OvObject::CreateUniqueID());
            OvObjNode node;
            node.SetEmbedObject(object);
            QMenu menu;
            OvMenuAgencyFactory::AppendPopupMenu(&node, &menu);
            QStringList texts;
            for (QAction* action : menu.actions()) {
                // Matches by prefix, so both "New &Contour" and the mesh's "New &Contour1" are
                // collected, and an entry offered twice would show as well.
                if (action->text().startsWith(QStringLiteral("New &Contour")))
                    texts << action->text();
            }
            return texts;
        };
        OvSurface surface;
        QCOMPARE(entries(&surface), QStringList{"New &Contour"});
        OvTextureSurface texture;
        QCOMPARE(entries(&texture), QStringList{"New &Contour"});
        OvIrreSurface irregular;
        QCOMPARE(entries(&irregular), QStringList{"New &Contour"});
        OvTriangleMesh mesh;
        QCOMPARE(entries(&mesh), QStringList{"New &Contour1"});
        OvContour contour;
        QCOMPARE(entries(&contour), QStringList());
    }

    void traceSlotsChooseTheirThread()
    {
        OvTestMainWindow main;
        auto* task = new OvTaskTraceContour;
        OvTriangleMesh mesh;
        mesh.SetID(OvObject::CreateUniqueID());
        OvObjNode node;
        node.SetEmbedObject(&mesh);
        task->SetSourceNode(&node);
        task->Execute();
        QPointer<OvSheetTaskBaseDialog> dialog = task->GetDialog();
        QVERIFY(dialog);
        auto* param = dynamic_cast<OvTaskTraceContourParam*>(task->GetParameter());
        QVERIFY(param);
        // Starts as true so that the false expected below must come from the slot. invokeMethod's
        // own result says only whether the slot could be called.
        bool started = true;
        // Without levels: the warning, nothing started.
        QVERIFY(QMetaObject::invokeMethod(task, "slotTraceContour2", Q_RETURN_ARG(bool, started)));
        QVERIFY(!started);
        QCOMPARE(m_boxes, QStringList{"Trace Contour|Fail to set parameter."});
        // Fills the parameter past the page, so the next calls get beyond the validity check and
        // the refusal depends on the source's class. That refusal is silent, hence the empty
        // m_boxes at the end.
        param->SetSourceNode(&node);
        param->m_levels = {1};
        m_boxes.clear();
        // The grid tracer has no thread for a mesh, and the checking slot starts none.
        QVERIFY(QMetaObject::invokeMethod(task, "slotTraceContour2", Q_RETURN_ARG(bool, started)));
        QVERIFY(!started);
        QVERIFY(QMetaObject::invokeMethod(task, "slotTraceContour1", Q_RETURN_ARG(bool, started)));
        QVERIFY(!started);
        QVERIFY(m_boxes.isEmpty());
        dialog->reject();
        // The dialog is deleted through the event loop, so the test waits for it before the node
        // and the mesh it works on leave scope.
        QTRY_VERIFY(dialog.isNull());
    }

private:
    std::unique_ptr<OvUiTestProject> m_project;
    // Boxes shown since the last init or clear, oldest first, each as "title|text".
    QStringList m_boxes;
};

OV_UI_TEST_MAIN(TestContourTrace)
#include "tst_contourtrace.moc"
