#pragma once

#include "OvEstimatorGrid.h"

#include <QtGlobal>

#include <memory>
#include <mutex>
#include <vector>

// Geometry of the bucket grid: square cells, cell (c, r) covering
// [xMin + c * cellSize, xMin + (c + 1) * cellSize) and likewise in y.
class OvSearchGridInfo
{
public:
    virtual ~OvSearchGridInfo() = default;
    virtual bool IsValid() const;

    quint32 colCount = 0;
    quint32 rowCount = 0;
    double cellSize = 0.0;
    double xMin = 0.0;
    double yMin = 0.0;
    double xMax = 0.0;
    double yMax = 0.0;
};

// The usable samples of a run sorted into buckets: blank, non-finite and repeated
// (same x and y; the earliest stays) samples are left out. Cells are sized from the
// samples' density, about two samples a cell, and a summed count table tells in O(1)
// how many samples any block of cells holds. Built once, in linear time however the
// samples cluster, then only read, so any number of threads may share it.
class OvSearchIndex
{
public:
    struct Point
    {
        double x;
        double y;
        double z;
        quint32 order; // position in the sample list
    };

    // False, leaving the index empty, when memory runs out or there are 2^32 samples or more.
    bool Build(const OvEstimatorSamples& samples, double blankValue);
    // A sample the index takes: finite, and its value not the blank one.
    static bool IsUsable(const Ov3DPoint& p, double blankValue);

    const OvSearchGridInfo& GetInfo() const { return m_info; }
    bool IsEmpty() const { return m_points.empty(); }
    size_t Count() const { return m_points.size(); }
    // Mean z of the usable samples.
    double GetMeanZ() const { return m_meanZ; }
    // The last digit the kept samples' coordinates were written to (0.01 for a survey's positions to
    // the centimetre): the coarsest power of ten of which every x and y is a whole multiple, where it
    // lies below a hundredth of the samples' spacing (about a cell). Else 0: coordinates not rounded
    // above the doubles' own rounding, or a lattice (nodes at whole hundreds of metres, 100 m
    // apart), whose digit says nothing of how finely they were measured.
    double PositionDigit() const { return m_positionDigit; }
    // Places that more than one usable sample shares with another value than the one kept (the
    // earliest in the sample list): the search sees that one only.
    quint64 RepeatedPlaces() const { return m_repeatedPlaces; }
    // The least rectangle that holds every usable sample.
    struct Extent
    {
        double xMin = 0.0;
        double xMax = 0.0;
        double yMin = 0.0;
        double yMax = 0.0;
    };
    const Extent& SampleExtent() const { return m_extent; }
    // The usable samples in sample-list order.
    const std::vector<Point>& PointsInOrder() const;

    // The points of cells c0..c1 of row r, contiguous.
    const Point* RowBegin(qint64 row, qint64 c0) const { return m_points.data() + m_cellStart[cellIndex(c0, row)]; }
    const Point* RowEnd(qint64 row, qint64 c1) const { return m_points.data() + m_cellStart[cellIndex(c1, row) + 1]; }
    // Number of points in the cells c0..c1 x r0..r1 (inclusive, inside the grid).
    quint64 BlockCount(qint64 c0, qint64 c1, qint64 r0, qint64 r1) const;

private:
    size_t cellIndex(qint64 col, qint64 row) const { return static_cast<size_t>(row) * m_info.colCount + col; }
    bool build(const OvEstimatorSamples& samples, double blankValue);
    void clear();

    OvSearchGridInfo m_info;
    Extent m_extent;
    std::vector<Point> m_points;
    std::vector<quint32> m_cellStart;
    std::vector<quint32> m_summed; // (rows + 1) x (cols + 1)
    struct InOrder
    {
        std::once_flag once;
        std::vector<Point> points;
    };
    std::unique_ptr<InOrder> m_inOrder = std::make_unique<InOrder>();
    double m_meanZ = 0.0;
    double m_positionDigit = 0.0;
    quint64 m_repeatedPlaces = 0;
};

