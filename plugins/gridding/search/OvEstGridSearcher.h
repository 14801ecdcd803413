#pragma once

#include "OvEstGridSearcherParam.h"
#include "OvEstimatorGrid.h"
#include "OvSearchIndex.h"

#include <array>
#include <atomic>
#include <limits>
#include <memory>
#include <vector>

// The base of the searching methods. SetSampleList sorts the samples into a bucket
// index (shared by the clones of parallel runs); SearchNeighbors then finds, for a
// node, the samples inside the search ellipse nearest first: each sector keeps its
// nearest samples up to its cap, and the search stops at the first distance where
// the stop rule holds (enough samples from all sectors, or few enough empty sectors
// with the minimum reached), samples at exactly that distance included. The result
// does not depend on the bucket layout: no sample inside the ellipse is missed and
// one on the node is found.
class OvEstGridSearcher : public OvEstimatorGrid
{
public:
    OvEstGridSearcher();
    ~OvEstGridSearcher() override;

    // Keeps the search's counts as they were chosen, then raises them to what the method's model
    // needs (SearchFloor).
    void SetParameter(std::unique_ptr<OvEstimatorGridParam> parameter) override;
    // Needs the parameter first: it decides which samples are blank. The search's counts are
    // raised again for the samples that are usable.
    void SetSampleList(const OvEstimatorSamples* samples) override;
    std::unique_ptr<OvEstimatorGrid> Clone() const override;
    bool HasAllocationFailed() const override { return m_allocationFailed; }

    // The parameter as a search parameter, or null when it is of another class.
    const OvEstGridSearcherParam* GetSearchParam() const;
    // The bucket index; null before a successful SetSampleList.
    const OvSearchIndex* GetSearchIndex() const { return m_index.get(); }

    // Replaces found by the neighbours of (x, y), sector 0 first, each sector nearest
    // first. With stopAtSamePoint a sample within the same-point tolerance of the node
    // is returned alone. True when at least the minimum number of samples was found
    // and no more sectors than allowed stayed empty; false, with found empty, without
    // an index or a valid search parameter. With the search flag off every usable
    // sample is returned, in sample-list order.
    bool SearchNeighbors(double x, double y, std::vector<Ov3DPoint>& found, bool stopAtSamePoint);
    // The nearest of the samples SearchNeighbors (stopping at a same point) would find,
    // with its answer: on a tie the one it lists first. Where the search's rules allow,
    // the index is asked for the nearest sample in the ellipse and for the minimum
    // count directly, without collecting the neighbours.
    bool SearchNearest(double x, double y, Ov3DPoint& nearest);

    // What would have filled the nodes the run left short of its minimum, over the run and its
    // clones: the least cap of each sector that fills every one the caps kept short (0: none was),
    // the fewest samples one kept short by the caps found, and the fewest one found within the
    // radius (the largest quint64: none).
    struct ShortNodes
    {
        quint64 capNeeded = 0;
        quint64 fewestUnderCaps = std::numeric_limits<quint64>::max();
        quint64 fewestInReach = std::numeric_limits<quint64>::max();
        // The most sectors one the caps kept short left empty within the radius.
        quint64 mostEmptyUnderCaps = 0;
    };
    ShortNodes ShortNodesOfRun() const;
    // The fewest samples the method's model takes at a node of this run (0: whatever is found): a
    // minimum lowered below it is raised back.
    quint64 ModelFloor() const;
    // The minimum the run searched with is the method's floor (the chosen one was raised to it):
    // lowering the minimum changes nothing.
    bool FloorGoverns() const { return m_floorRaised; }
    // The method's page has a minimum for the user to lower (nearest neighbour's has a radius only).
    virtual bool HasSearchMinimum() const { return true; }

    // A search's counts: the minimum from all sectors, the maximums from all and from each.
    struct SearchCounts
    {
        quint64 minimum = 0;
        quint64 maximum = 0;
        quint64 perSector = 0;
        // The minimum was raised to a model's floor.
        bool raised = false;
    };
    // The counts a run searches with, for those chosen, the sectors and a model's floor (0: none)
    // of so many usable samples, the fewest of which can make it. A minimum that reaches the floor
    // keeps the search as chosen. Below it the minimum rises to the floor, the maximum from all
    // with it, and the maximum from each sector only where the sectors together cannot give the
    // floor; a node the caps still keep below it takes its nearest others up to the floor. Where
    // the usable samples are no more than the floor but can make the model, every node takes
    // every one of them. The Search page shows what this answers.
    static SearchCounts RunCounts(const SearchCounts& chosen, qint32 sectors, quint64 model, quint64 usable,
                                  quint64 fewest);

protected:
    OvEstGridSearcher(const OvEstGridSearcher& other);
    // The fewest samples each node's model (a fit, a drift) is given where so many are usable; 0
    // for a method that takes whatever the search finds.
    virtual quint64 SearchFloor(quint64 usable) const;
    // The terms of that model.
    virtual quint64 ModelTerms() const;
    // The fewest usable samples that can make the model at all: its terms and one, unless the
    // method says otherwise.
    virtual quint64 FewestUsable() const;
    // The parameter's counts become RunCounts of those chosen, with SearchFloor of the usable
    // samples (every sample before they are known).
    void RaiseSearchFloor();
    // The bare searcher estimates nothing.
    double EstimateNode(double x, double y) override;
    // With the search flag off ("No Search"), the usable samples every node finds, in sample-list
    // order, into found: the samples of the one system a run shares. False, found left alone,
    // with a search or nothing to find.
    bool EverySample(std::vector<Ov3DPoint>& found);
    // Drops the index: for methods that never search.
    void ClearSearchIndex() { m_index.reset(); }
    // (x - p.x)^2 + (y - p.y)^2 <= tolerance^2.
    bool IsOnNode(double x, double y, const Ov3DPoint& p) const;
    // The same samples in the same order, compared exactly: a node whose search finds the
    // samples of the last one may use its system again.
    static bool SameNeighbours(const std::vector<Ov3DPoint>& a, const std::vector<Ov3DPoint>& b);

private:
    struct Candidate
    {
        double d2;
        quint32 order;
        qint32 sector;
        const OvSearchIndex::Point* point;
    };
    struct Query;
    enum class Commit { eGoOn, eSamePoint, eDone };

    // False when there is nothing to search or no valid search parameter.
    bool prepare(double x, double y, bool stopAtSamePoint, Query& q);
    bool searchAll(const Query& q, std::vector<Ov3DPoint>& found) const;
    // Visits the samples of the cells at ring k around the node's cell, in runs of cells that
    // wanted(c0, c1, r0, r1) keeps.
    template <class Visit, class Wanted>
    void forEachInRing(const Query& q, qint64 k, Visit&& visit, Wanted&& wanted) const;
    void walkRing(const Query& q, qint64 k);
    // On the node, or strictly inside the search ellipse.
    static bool isAccepted(const Query& q, double dx, double dy, double d2);
    // The direction (dx, dy) in degrees counter-clockwise from the ellipse angle, -180 to 180.
    static double degreesOf(const Query& q, double dx, double dy);
    // 0 on the node; else the sector of the direction, counter-clockwise from the ellipse angle.
    static qint32 sectorOf(const Query& q, double dx, double dy, double d2);
    void consider(const Query& q, const OvSearchIndex::Point& p);
    // For each sector, the square of the farthest distance from the node at which its wedge meets
    // the samples' extent (-1 where it misses it: it can never receive a sample).
    void markReachableSectors(const Query& q);
    Commit commit(const Query& q, double bound2, std::vector<Ov3DPoint>& found);
    // Sector s can still take a sample from beyond the square distance beyond2: its part of the
    // samples' extent reaches that far, and it is below its cap or the floor still wants others.
    bool sectorOpen(const Query& q, size_t s, double beyond2) const;

    // A node short of the minimum: counted for the radius or for the caps, with what fills it.
    void shortNode(const Query& q);
    void noteShort(std::atomic<quint64>& shared, quint64& own, quint64 value, bool larger);

    std::shared_ptr<const OvSearchIndex> m_index;
    // The run's ShortNodes, shared by the clones; each keeps its own and tells the shared ones only
    // what improves on them, which is rare.
    struct SharedShort
    {
        std::atomic<quint64> capNeeded{0};
        std::atomic<quint64> fewestUnderCaps{std::numeric_limits<quint64>::max()};
        std::atomic<quint64> fewestInReach{std::numeric_limits<quint64>::max()};
        std::atomic<quint64> mostEmptyUnderCaps{0};
    };
    std::shared_ptr<SharedShort> m_short = std::make_shared<SharedShort>();
    ShortNodes m_ownShort;
    std::vector<quint64> m_inReach;
    bool m_allocationFailed = false;
    // The search's counts as the parameter came, before any floor.
    quint64 m_chosenMin = 0;
    quint64 m_chosenMax = 0;
    quint64 m_chosenPerSector = 0;
    // The minimum the run searches with is a model's floor above the one chosen.
    bool m_floorRaised = false;

    // Work storage of one search.
    std::vector<Candidate> m_heap;
    std::vector<Candidate> m_kept;
    // The nearest samples the sectors' caps passed over, nearest first, as many as the minimum.
    std::vector<Candidate> m_passed;
    std::vector<quint64> m_sectorCounts;
    // Samples of each sector put on the heap or kept, and the farthest of them (squared).
    std::vector<quint64> m_queued;
    std::vector<double> m_farthestQueued;
    std::vector<double> m_reach2;
    std::vector<std::array<double, 2>> m_edges;
    // The ellipse's direction the sides were worked out for.
    double m_edgesCos = std::numeric_limits<double>::quiet_NaN();
    double m_edgesSin = std::numeric_limits<double>::quiet_NaN();
    std::vector<char> m_wanted;
    quint64 m_total = 0;
    quint64 m_empty = 0;
    quint64 m_committed = 0;
    bool m_stopped = false;
    double m_stopD2 = 0.0;
    std::vector<Ov3DPoint> m_nearestFound;
    double m_trigAngle = std::numeric_limits<double>::quiet_NaN();
    double m_cosA = 1.0;
    double m_sinA = 0.0;
};
