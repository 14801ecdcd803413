#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class OvContourBoundarySet;
class OvContourGridData;

// A cell edge of the grid: kind 0 runs from node (i, j) to (i + 1, j), kind 1 from
// (i, j) to (i, j + 1).
struct OvContourEdge
{
    int i = 0;
    int j = 0;
    int kind = 0;
};

// A point in grid-index coordinates: the crossing of i-edge (i, j) at t is (i + t, j).
struct OvContourIndexPoint
{
    double x = 0.0;
    double y = 0.0;
};

// One traced curve of a level, its points in tracing order.
struct OvCurveDrawArray
{
    double level = 0.0;
    std::vector<OvContourIndexPoint> points;
};

// Traces the curves of one level over a grid: open curves from the crossings on the
// boundary rings, then closed curves from the crossings left. A crossing is taken by one
// curve only; crossings are computed where they are asked for and marked used in bit
// sets, so a level needs an eighth of a byte per edge besides the shared grid.
class OvContourCurve
{
public:
    OvContourCurve() = default;
    virtual ~OvContourCurve() = default;

    void SetContourGridData(const OvContourGridData* data)
    {
        if (data)
            m_data = data;
    }
    // Traces the level; false (with "Lacks of Memory.") when the working bits cannot be had.
    bool Trace();
    void ClearCurves();

    double level = 0.0;
    double blank = -9999.990234375;
    const OvContourBoundarySet* boundarySet = nullptr;
    // Open curves that start and end on the boundary.
    std::vector<OvCurveDrawArray> boundaryCurves;
    // Curves of the closed-curve scan.
    std::vector<OvCurveDrawArray> closedCurves;
    // Open curves that start on the boundary and end elsewhere.
    std::vector<OvCurveDrawArray> otherCurves;

private:
    enum EDirection { ePlusI, eMinusI, ePlusJ, eMinusJ };

    bool crossing(int i, int j, int kind, double& t) const;
    bool crossing(int i, int j, int kind) const
    {
        double t;
        return crossing(i, j, kind, t);
    }
    void takeCrossing(OvCurveDrawArray& curve, const OvContourEdge& edge);
    // Follows from the current edge in the direction given; returns the last edge taken.
    OvContourEdge followCurve(OvCurveDrawArray& curve, OvContourEdge current, EDirection direction);
    void traceOpenCurves();
    void traceOpenCurve(const OvContourEdge& start, EDirection direction, bool drop);
    void traceClosedCurves();
    bool endsOnBoundary(const OvContourEdge& edge) const;
    static void closeIfAdjacent(OvCurveDrawArray& curve);

    bool used(int kind, int i, int j) const
    {
        const uint64_t k = uint64_t(j) * uint64_t(m_ni) + uint64_t(i);
        return (m_used[kind][k >> 6] >> (k & 63)) & 1u;
    }
    void markUsed(int kind, int i, int j)
    {
        const uint64_t k = uint64_t(j) * uint64_t(m_ni) + uint64_t(i);
        m_used[kind][k >> 6] |= uint64_t(1) << (k & 63);
    }

    const OvContourGridData* m_data = nullptr;
    int m_ni = 0;
    std::unique_ptr<uint64_t[]> m_used[2];
};
