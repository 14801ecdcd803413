#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class OvContourBoundarySet;
class OvContourGeneralEditInfo;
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

// The crossings a level has used, as a set of edge keys with open addressing: a level
// touches a few crossings of a large grid, so the set grows with them and not with the
// grid, and a tracer keeps one set from level to level.
class OvContourUsedCrossings
{
public:
    bool Contains(uint64_t key) const
    {
        if (m_count == 0)
            return false;
        for (size_t k = hash(key);; k = (k + 1) & m_mask) {
            const uint64_t slot = m_slots[k];
            if (slot == key + 1)
                return true;
            if (slot == 0)
                return false;
        }
    }
    void Insert(uint64_t key);
    // Empties the set and keeps its room.
    void Clear();

private:
    size_t hash(uint64_t key) const { return size_t((key * 0x9E3779B97F4A7C15ull) >> m_shift); }
    void grow();

    // key + 1 in use, 0 free.
    std::vector<uint64_t> m_slots;
    size_t m_mask = 0;
    int m_shift = 64;
    size_t m_count = 0;
};

// Traces the curves of one level over a grid. Segments lie only in full cells, whose
// four corners are valid: every crossing of an edge of a full cell (the level strictly
// between its two nodes) is used by exactly one curve. Open curves start and end on edges
// with a full cell on one side only (the border of the valid region): first those that
// lie on the boundary rings, in ring order, then those of the window's border, then those
// beside blank nodes. The crossings left form closed curves.
class OvContourCurve
{
public:
    OvContourCurve() = default;
    virtual ~OvContourCurve() = default;
    // Empties the lists, then deletes the object, which must have been made with new.
    virtual void Release();
    virtual void ClearCurves();

    void SetContourGridData(const OvContourGridData* data)
    {
        if (data)
            m_data = data;
    }
    // Stored for the caller; the engine does not read it.
    void SetEditInfo(OvContourGeneralEditInfo* info)
    {
        if (info)
            m_editInfo = info;
    }
    OvContourGeneralEditInfo* GetEditInfo() const { return m_editInfo; }
    // The set of used crossings to work in; one of the curve's own without it. A set serves
    // one curve at a time.
    void SetWorkspace(OvContourUsedCrossings* used) { m_shared = used; }

    // Traces the level; the curves are appended to the three lists.
    bool Trace();

    double level = 0.0;
    double blank = -9999.990234375;
    const OvContourBoundarySet* boundarySet = nullptr;
    // Open curves that start and end on the border of the valid region.
    std::vector<OvCurveDrawArray> boundaryCurves;
    // Curves of the closed-curve scan.
    std::vector<OvCurveDrawArray> closedCurves;
    // Open curves that start on the border and end elsewhere; none while every crossing
    // pairs up inside its full cells, as it does once no node equals the level.
    std::vector<OvCurveDrawArray> otherCurves;

private:
    enum EDirection { ePlusI, eMinusI, ePlusJ, eMinusJ };

    uint64_t key(int i, int j, int kind) const { return (uint64_t(j) * uint64_t(m_ni) + uint64_t(i)) * 2 + kind; }
    bool used(int i, int j, int kind) const { return m_used->Contains(key(i, j, kind)); }
    // Whether the edge is crossed (inside the window, both nodes valid, the level strictly
    // between) and unused; t is the crossing from node (i, j).
    bool crossing(int i, int j, int kind, double& t) const;
    bool crossing(int i, int j, int kind) const
    {
        double t;
        return crossing(i, j, kind, t);
    }
    void takeCrossing(OvCurveDrawArray& curve, const OvContourEdge& edge);
    // Follows from the current edge in the direction given; returns the last edge taken,
    // and in border whether the curve ended at a cell that is not full.
    OvContourEdge followCurve(OvCurveDrawArray& curve, OvContourEdge current, EDirection direction, bool& border);
    // Starts an open curve at an unused crossed edge with a full cell on one side only.
    void startAtBorder(int i, int j, int kind);
    void traceOpenCurves();
    void traceClosedCurves();
    static bool shareCell(const OvContourEdge& a, const OvContourEdge& b);

    const OvContourGridData* m_data = nullptr;
    OvContourGeneralEditInfo* m_editInfo = nullptr;
    OvContourUsedCrossings* m_shared = nullptr;
    OvContourUsedCrossings* m_used = nullptr;
    int m_ni = 0;
};
