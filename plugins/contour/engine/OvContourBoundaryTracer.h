#pragma once

#include <QtGlobal>

#include <utility>
#include <vector>

// One node of a boundary ring: a grid node and its value.
struct OvContourBoundaryNode
{
    double i = 0.0;
    double j = 0.0;
    double value = 0.0;
};

// A closed chain of grid nodes along the border of the valid region; the node after
// the last is the first.
struct OvContourBoundaryRing
{
    int id = 0;
    std::vector<OvContourBoundaryNode> nodes;

    const OvContourBoundaryNode& Next(size_t k) const { return nodes[(k + 1) % nodes.size()]; }
    const OvContourBoundaryNode& Previous(size_t k) const { return nodes[(k + nodes.size() - 1) % nodes.size()]; }
};

// The rings of one grid.
class OvContourBoundarySet
{
public:
    OvContourBoundarySet(int nj, int ni) : NJ(nj), NI(ni) {}

    void Clear() { rings.clear(); }

    std::vector<OvContourBoundaryRing> rings;
    int NJ;
    int NI;
};

// Finds the boundary rings of the valid nodes of a grid (node (i, j) at j * NI + i) and
// appends them to a set. Only nodes with a blank or outside node among their eight
// neighbours can lie on a ring; where they are few (a grid with no or few blank nodes)
// the tracer keeps its working state for those nodes alone, so that the work follows the
// length of the border and not the size of the grid. The ring walk keeps its own stack,
// so rings of millions of nodes are walked without deep recursion.
class OvContourBoundaryTracer
{
public:
    OvContourBoundaryTracer(OvContourBoundarySet* set, const double* values, int nj, int ni, double blank);
    // The same, given the grid's blank nodes as j * NI + i in ascending order.
    OvContourBoundaryTracer(OvContourBoundarySet* set, const double* values, int nj, int ni, double blank,
                            const std::vector<qint64>& blankNodes);
    virtual ~OvContourBoundaryTracer();

    // The nodes whose pass count was 2 or more, in scan order.
    const std::vector<std::pair<int, int>>& MultiPassNodes() const { return m_multiPass; }

private:
    void trace(const std::vector<qint64>& blankNodes);
    bool blankOrOutside(int i, int j) const;
    // The slot of node (i, j) in the working arrays; -1 for a node that cannot lie on a ring.
    qint64 slot(int i, int j) const;
    qint8 passCount(int i, int j) const;
    bool available(int i, int j) const;
    bool canStep(int i1, int j1, int i2, int j2) const;
    bool hasAvailableNeighbour(int i, int j) const;
    bool firstStep(int i, int j, int& ni, int& nj) const;
    void attempt(int i, int j);
    int walk(OvContourBoundaryRing& ring, int i, int j);

    OvContourBoundarySet* m_set;
    const double* m_values;
    int m_nj;
    int m_ni;
    double m_blank;
    // The nodes that may lie on a ring, as i * NJ + j ascending (the scan order); empty
    // when every node has its slot, i * NJ + j.
    std::vector<qint64> m_keys;
    bool m_dense = false;
    std::vector<qint8> m_pass;
    // The attempt that last visited each node: a node is available while its pass count
    // is positive and the current attempt has not visited it.
    std::vector<qint32> m_visit;
    qint32 m_attempt = 0;
    int m_ringId = -1;
    std::vector<std::pair<int, int>> m_multiPass;
};
