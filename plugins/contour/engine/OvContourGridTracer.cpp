#include "OvContourGridTracer.h"

#include "OvContourBoundaryTracer.h"
#include "OvContourGeneralEditInfo.h"
#include "OvContourGridData.h"
#include "OvContourLevelRunner.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

double OvContourGridTracer::NudgeDelta(double valueMin, double valueMax, const std::vector<double>& levels)
{
    const double d = (valueMax - valueMin) / 20.0;
    double g = d;
    if (levels.size() >= 2) {
        std::vector<double> sorted(levels);
        std::sort(sorted.begin(), sorted.end());
        for (size_t k = 1; k < sorted.size(); ++k)
            g = std::min(g, std::fabs(sorted[k] - sorted[k - 1]));
    }
    return g / 100.0;
}

void OvContourGridTracer::NudgeLevelNodes(double* values, size_t count, const std::vector<double>& levels,
                                          double delta)
{
    if (levels.empty())
        return;
    std::vector<double> sorted(levels);
    std::sort(sorted.begin(), sorted.end());
    const double low = sorted.front(), high = sorted.back();
    // A raised value lies less than the smallest gap above its level, so it meets no later
    // level: one look-up per node gives what the levels one after another would.
    for (size_t k = 0; k < count; ++k) {
        const double v = values[k];
        if (v < low || v > high)
            continue;
        const auto on = std::lower_bound(sorted.begin(), sorted.end(), v);
        if (on == sorted.end() || *on != v)
            continue;
        // Near large values delta may be below half the rounding unit and vanish: the raise
        // is then one unit, and never reaches the next level (a node whose level has the
        // next level right above it, with no value between, cannot leave it).
        const double up = std::nextafter(v, HUGE_VAL);
        double raised = std::max(v + delta, up);
        const auto next = std::upper_bound(on, sorted.end(), v);
        if (next != sorted.end() && raised >= *next)
            raised = up;
        if (next == sorted.end() || raised < *next)
            values[k] = raised;
    }
}

bool OvContourGridTracer::Run(const double* values, int ni, int nj, double blank, double valueMin, double valueMax,
                              const std::vector<double>& levels, std::vector<LevelCurves>& result)
{
    result.clear();
    if (!values || ni < 1 || nj < 1)
        return false;
    OvContourGridData data(-9999.990234375);
    OvContourGeneralEditInfo editInfo(-9999.990234375);
    data.blank = editInfo.blank = blank;
    editInfo.rowCount = unsigned(nj);
    editInfo.columnCount = unsigned(ni);
    data.NI = ni;
    data.NJ = nj;
    data.valueMin = std::min(valueMin, valueMax);
    data.valueMax = std::max(valueMin, valueMax);
    data.SetWindow(0, ni - 1, 0, nj - 1);
    // The values are read where they are unless a node sits on a level and must be raised.
    data.UseNodes(values);
    std::vector<double> sorted(levels);
    std::sort(sorted.begin(), sorted.end());
    bool nodeOnLevel = false;
    if (!data.Survey(sorted, threadCount, nodeOnLevel)) {
        OvReportContourMemoryLack();
        return false;
    }
    // The rings come from the unchanged values.
    OvContourBoundarySet boundary(nj, ni);
    OvContourBoundaryTracer(&boundary, values, nj, ni, blank, data.blankNodes);
    if (nodeOnLevel) {
        if (!data.SetNodes(values))
            return false;
        NudgeLevelNodes(data.nodes.get(), size_t(ni) * size_t(nj), levels, NudgeDelta(valueMin, valueMax, levels));
        bool again = false;
        if (!data.Survey(sorted, threadCount, again)) {
            OvReportContourMemoryLack();
            return false;
        }
    }

    const int count = int(levels.size());
    result.resize(size_t(count));
    // One set of used crossings a worker, kept from level to level.
    std::vector<OvContourUsedCrossings> workspaces(size_t(OvContourWorkerCount(count, threadCount)));
    auto traceLevel = [&](int k, int worker) {
        std::unique_ptr<OvContourCurve, void (*)(OvContourCurve*)> curve(new OvContourCurve,
                                                                         [](OvContourCurve* c) { c->Release(); });
        curve->level = levels[size_t(k)];
        curve->blank = editInfo.blank;
        curve->SetContourGridData(&data);
        curve->SetEditInfo(&editInfo);
        curve->SetWorkspace(&workspaces[size_t(worker)]);
        curve->boundarySet = &boundary;
        curve->Trace();
        LevelCurves& out = result[size_t(k)];
        out = std::move(curve->boundaryCurves);
        for (auto* list : {&curve->closedCurves, &curve->otherCurves})
            std::move(list->begin(), list->end(), std::back_inserter(out));
    };
    if (!OvRunContourLevels(count, threadCount, traceLevel, isInterrupted,
                            [this, count](int done) {
                                if (levelsDone)
                                    levelsDone(done, count);
                            })) {
        result.clear();
        return false;
    }
    return true;
}
