#pragma once

#include <QtGlobal>

#include <memory>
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

// The rings of one grid, with their nodes indexed by grid node so that a curve end is
// matched against the rings without walking them.
class OvContourBoundarySet
{
public:
    OvContourBoundarySet(int nj, int ni) : NJ(nj), NI(ni) {}

    struct NodeRef
    {
        qint64 key;
        int ring;
        int node;
    };
    // Every ring node at grid node (i, j), as [first, last). Valid after BuildIndex.
    std::pair<const NodeRef*, const NodeRef*> NodesAt(int i, int j) const;
    void BuildIndex();
    void Clear();

    std::vector<OvContourBoundaryRing> rings;
    int NJ;
    int NI;

private:
    // Sorted by key, then ring, then node.
    std::vector<NodeRef> m_index;
};

// Finds the boundary rings of the valid nodes of a grid (node (i, j) at j * NI + i) and
// appends them to a set. The ring walk keeps its own stack, so rings of millions of
// nodes are walked without deep recursion.
class OvContourBoundaryTracer
{
public:
    OvContourBoundaryTracer(OvContourBoundarySet* set, const double* values, int nj, int ni, double blank);
    virtual ~OvContourBoundaryTracer();

    // The nodes whose pass count was 2 or more, in scan order.
    const std::vector<std::pair<int, int>>& MultiPassNodes() const { return m_multiPass; }

private:
    bool blankOrOutside(int i, int j) const;
    size_t at(int i, int j) const { return size_t(j) * size_t(m_ni) + size_t(i); }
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
    // 1 for a valid node, with a border of 0 around the grid: (i, j) at (j + 1) * (NI + 2) + i + 1.
    std::vector<quint8> m_valid;
    std::vector<qint8> m_pass;
    // The attempt that last visited each node: a node is available while its pass count
    // is positive and the current attempt has not visited it.
    std::vector<qint32> m_visit;
    qint32 m_attempt = 0;
    int m_ringId = -1;
    std::vector<std::pair<int, int>> m_multiPass;
};
