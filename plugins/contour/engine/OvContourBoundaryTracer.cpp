/*
 * Walks along the border of a grid's valid region and gathers the nodes it meets into closed
 * rings. All work happens in the constructors: `trace` first gives each possible ring node a pass
 * count, the number of times rings may go through it, then starts walks until those counts are
 * used up. A walk spends one pass per node it enters, gives it back when it retreats, and marks
 * nodes with the current attempt number so that one ring does not enter a node twice. Nodes with
 * several passes are started first. Values are stored by j * NI + i, while the working state is
 * ordered by i * NJ + j.
 */
#include "OvContourBoundaryTracer.h"

#include "OvContourGridData.h"
#include "OvTDataMatrix2D.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// The four direct neighbours in the order the walk tries them.
constexpr int kStepI[4] = {1, 0, -1, 0};
constexpr int kStepJ[4] = {0, 1, 0, -1};

// Returns indices in the value layout, j * ni + i, ascending. A NaN value compares false here and
// so counts as a valid node.
std::vector<qint64> findBlankNodes(const double* values, int nj, int ni, double blank)
{
    std::vector<qint64> blanks;
    if (!values)
        return blanks;
    const size_t count = size_t(ni) * size_t(nj);
    for (size_t k = 0; k < count; ++k) {
        if (std::fabs(values[k] - blank) < OvContourGridData::kBlankTolerance)
            blanks.push_back(qint64(k));
    }
    return blanks;
}

} // namespace

// The set and the values are borrowed; the values are read during construction alone. If memory
// runs out, rings appended before that stay in the set.
OvContourBoundaryTracer::OvContourBoundaryTracer(OvContourBoundarySet* set, const double* values, int nj, int ni,
                                                 double blank)
    : m_set(set), m_values(values), m_nj(nj), m_ni(ni), m_blank(blank)
{
    if (!set || !values || nj < 1 || ni < 1)
        return;
    try {
        trace(findBlankNodes(values, nj, ni, blank));
    } catch (const std::bad_alloc&) {
        OvReportContourMemoryLack();
    }
}

// The list must name every blank node of the values. In the sparse case the neighbours of an
// omitted one could get no slot, and rings around it would be missed.
OvContourBoundaryTracer::OvContourBoundaryTracer(OvContourBoundarySet* set, const double* values, int nj, int ni,
                                                 double blank, const std::vector<qint64>& blankNodes)
    : m_set(set), m_values(values), m_nj(nj), m_ni(ni), m_blank(blank)
{
    if (!set || !values || nj < 1 || ni < 1)
        return;
    try {
        trace(blankNodes);
    } catch (const std::bad_alloc&) {
        OvReportContourMemoryLack();
    }
}

OvContourBoundaryTracer::~OvContourBoundaryTracer() = default;

void OvContourBoundaryTracer::trace(const std::vector<qint64>& blankNodes)
{
    // Widened before multiplying: 50000 x 50000 nodes is 2.5e9, more than a 32-bit int holds.
    const quint64 cells = quint64(m_ni) * quint64(m_nj);
    // An upper bound on the candidates: two rows, two columns and eight neighbours per blank node.
    // A 1000 x 1000 grid without blanks gives 4000 against 125000 and stays sparse; a 20 x 20 grid
    // gives 80 against 50 and becomes dense.
    const quint64 border = 2 * (quint64(m_ni) + quint64(m_nj));
    // Few ring candidates: keep state for them alone, found by search.
    m_dense = border + 8 * quint64(blankNodes.size()) > cells / 8;
    if (m_dense) {
        // Refused before anything is traced, so the set is left unchanged.
        if (!OvMatrixAllocationAllowed(cells, sizeof(qint8) + sizeof(qint32))) {
            OvReportContourMemoryLack();
            return;
        }
        m_pass.assign(size_t(cells), 0);
        m_visit.assign(size_t(cells), 0);
    } else {
        m_keys.reserve(size_t(border + 8 * blankNodes.size()));
        // Filters out blank and outside nodes, so callers may pass coordinates beyond the grid.
        auto add = [this](int i, int j) {
            if (i >= 0 && j >= 0 && i < m_ni && j < m_nj && !blankOrOutside(i, j))
                m_keys.push_back(qint64(i) * m_nj + j);
        };
        for (int i = 0; i < m_ni; ++i) {
            add(i, 0);
            add(i, m_nj - 1);
        }
        for (int j = 0; j < m_nj; ++j) {
            add(0, j);
            add(m_ni - 1, j);
        }
        for (qint64 b : blankNodes) {
            // Back from the value layout: with NI = 10, b = 23 is node (3, 2).
            const int bi = int(b % m_ni), bj = int(b / m_ni);
            for (int dj = -1; dj <= 1; ++dj)
                for (int di = -1; di <= 1; ++di)
                    if (di || dj)
                        add(bi + di, bj + dj);
        }
        // `slot` searches by bisection and so needs sorted keys. Grid corners and nodes near
        // several blanks were added more than once; a duplicate would be counted and started
        // twice.
        std::sort(m_keys.begin(), m_keys.end());
        m_keys.erase(std::unique(m_keys.begin(), m_keys.end()), m_keys.end());
        m_pass.assign(m_keys.size(), 0);
        m_visit.assign(m_keys.size(), 0);
    }

    // Pass counts, and the nodes rings pass more than once, in scan order (i outer, j inner).
    std::vector<std::pair<int, int>> candidates;
    auto count = [&](int i, int j) {
        const qint8 passes = passCount(i, j);
        m_pass[size_t(slot(i, j))] = passes;
        if (passes >= 2)
            m_multiPass.emplace_back(i, j);
        if (passes >= 1)
            candidates.emplace_back(i, j);
    };
    if (m_dense) {
        for (int i = 0; i < m_ni; ++i)
            for (int j = 0; j < m_nj; ++j)
                count(i, j);
    } else {
        for (qint64 key : m_keys)
            count(int(key / m_nj), int(key % m_nj));
    }

    for (const auto& node : m_multiPass) {
        const size_t s = size_t(slot(node.first, node.second));
        // Taken before the loop, because each attempt may lower the count. The loop also ends
        // early once other rings have used up the node's passes.
        const int attempts = m_pass[s];
        for (int k = 0; k < attempts && m_pass[s] >= 1; ++k)
            attempt(node.first, node.second);
    }
    // A node's count never grows, so only nodes that had one can still start a ring.
    for (const auto& node : candidates) {
        if (m_pass[size_t(slot(node.first, node.second))] >= 1)
            attempt(node.first, node.second);
    }
}

// Dense slots are the key itself; sparse ones are the key's position in `m_keys`. Callers must
// expect -1, also for a valid node deep inside the region.
qint64 OvContourBoundaryTracer::slot(int i, int j) const
{
    if (i < 0 || j < 0 || i >= m_ni || j >= m_nj)
        return -1;
    const qint64 key = qint64(i) * m_nj + j;
    if (m_dense)
        return key;
    const auto found = std::lower_bound(m_keys.begin(), m_keys.end(), key);
    return (found != m_keys.end() && *found == key) ? qint64(found - m_keys.begin()) : -1;
}

bool OvContourBoundaryTracer::blankOrOutside(int i, int j) const
{
    if (i < 0 || j < 0 || i >= m_ni || j >= m_nj)
        return true;
    return std::fabs(m_values[size_t(j) * size_t(m_ni) + size_t(i)] - m_blank) < OvContourGridData::kBlankTolerance;
}

// Counts the separate blank stretches around the node that a ring must pass, from its eight
// neighbours. The outside of the grid counts as blank, so the grid's edge forms a border too.
qint8 OvContourBoundaryTracer::passCount(int i, int j) const
{
    if (blankOrOutside(i, j))
        return 0;
    auto B = [this](int a, int b) { return blankOrOutside(a, b); };
    auto V = [this](int a, int b) { return !blankOrOutside(a, b); };
    const bool right = B(i + 1, j), up = B(i, j + 1), left = B(i - 1, j), down = B(i, j - 1);
    const bool d1 = B(i + 1, j + 1), d2 = B(i - 1, j + 1), d3 = B(i - 1, j - 1), d4 = B(i + 1, j - 1);
    const int b4 = int(right) + int(up) + int(left) + int(down);
    const int bd = int(d1) + int(d2) + int(d3) + int(d4);
    if (b4 == 4 && bd == 4)
        return 0;
    switch (b4) {
    case 0:
        // With four valid direct neighbours, each blank diagonal is a stretch of its own.
        return qint8(bd);
    case 1: {
        if (bd == 0)
            return 1;
        if (bd == 4)
            return 3;
        // Diagonals beside the blank side belong to its stretch; those on the far side add one
        // each. With the right neighbour and the upper left diagonal blank, the count is 2.
        int opposite = 0;
        if (right)
            opposite = int(d3) + int(d2);
        else if (up)
            opposite = int(d3) + int(d4);
        else if (left)
            opposite = int(d4) + int(d1);
        else
            opposite = int(d2) + int(d1);
        return qint8(opposite == 2 ? 3 : opposite == 1 ? 2 : 1);
    }
    // Two blanks facing each other make a one-node-wide bridge, passed on both sides. Blanks that
    // meet at a corner give 1, unless the diagonal between the two valid neighbours is blank as
    // well. A corner of a fully valid grid therefore gets 1.
    case 2:
        if (V(i - 1, j) && V(i + 1, j))
            return 2;
        if (V(i, j + 1) && V(i, j - 1))
            return 2;
        if (V(i, j - 1) && V(i + 1, j) && d4)
            return 2;
        if (V(i + 1, j) && V(i, j + 1) && d1)
            return 2;
        if (V(i, j + 1) && V(i - 1, j) && d2)
            return 2;
        if (V(i - 1, j) && V(i, j - 1) && d3)
            return 2;
        return 1;
    case 3:
        return 1;
    default:
        return 0;
    }
}

bool OvContourBoundaryTracer::available(int i, int j) const
{
    const qint64 s = slot(i, j);
    return s >= 0 && m_visit[size_t(s)] != m_attempt && m_pass[size_t(s)] > 0;
}

// Keeps the walk on the border: a step along j needs a blank or outside node beside one of its
// ends in i, and a step along i needs one in j. Without this test it could cut across between two
// borders.
bool OvContourBoundaryTracer::canStep(int i1, int j1, int i2, int j2) const
{
    if (i2 < 0 || j2 < 0 || i2 >= m_ni || j2 >= m_nj || !available(i2, j2))
        return false;
    if (i1 == i2)
        return blankOrOutside(i2 - 1, j2) || blankOrOutside(i2 + 1, j2) || blankOrOutside(i1 - 1, j1) ||
               blankOrOutside(i1 + 1, j1);
    return blankOrOutside(i2, j2 - 1) || blankOrOutside(i2, j2 + 1) || blankOrOutside(i1, j1 - 1) ||
           blankOrOutside(i1, j1 + 1);
}

// Weaker than `canStep`, as it ignores whether the step would follow the border; a true result
// does not promise that `firstStep` succeeds.
bool OvContourBoundaryTracer::hasAvailableNeighbour(int i, int j) const
{
    if (i < 0 || j < 0 || i >= m_ni || j >= m_nj)
        return false;
    for (int k = 0; k < 4; ++k) {
        if (available(i + kStepI[k], j + kStepJ[k]))
            return true;
    }
    return false;
}

bool OvContourBoundaryTracer::firstStep(int i, int j, int& ni, int& nj) const
{
    for (int k = 0; k < 4; ++k) {
        if (canStep(i, j, i + kStepI[k], j + kStepJ[k])) {
            ni = i + kStepI[k];
            nj = j + kStepJ[k];
            return true;
        }
    }
    return false;
}

void OvContourBoundaryTracer::attempt(int i, int j)
{
    // Ids start at 0 and are spent on failed attempts too, so the ids in the set may have gaps.
    ++m_ringId;
    // A new number makes all earlier visit marks stale at once, without clearing the array. The
    // first attempt is 1, so the initial 0 means unvisited.
    ++m_attempt;
    OvContourBoundaryRing ring;
    ring.id = m_ringId;
    walk(ring, i, j);
    if (ring.nodes.size() >= 2)
        m_set->rings.push_back(std::move(ring));
}

// The walk steps along the border from node to node, backing out of dead ends. A node
// waits on the stack for the result of the walk that went on from it; a second try from
// a node replaces it, since its result is then the node's own.
int OvContourBoundaryTracer::walk(OvContourBoundaryRing& ring, int i, int j)
{
    std::vector<std::pair<int, int>> waiting;
    int ci = i, cj = j;
    int result = 0;
    for (;;) {
        // Enter node (ci, cj).
        {
            const qint64 s = slot(ci, cj);
            if (s >= 0)
                m_visit[size_t(s)] = m_attempt;
            if (s >= 0 && m_pass[size_t(s)] > 0) {
                ring.nodes.push_back({double(ci), double(cj), m_values[size_t(cj) * size_t(m_ni) + size_t(ci)]});
                // Spent on entry, so that the steps chosen from here on see the reduced count.
                --m_pass[size_t(s)];
                int ni = 0, nj = 0;
                if (firstStep(ci, cj, ni, nj)) {
                    waiting.emplace_back(ci, cj);
                    ci = ni;
                    cj = nj;
                    continue;
                }
                const OvContourBoundaryNode& last = ring.nodes.back();
                const OvContourBoundaryNode& first = ring.nodes.front();
                // No step is left, so the chain is judged by its ends: 0 when they are one grid
                // step apart and the ring closes, 1 when they are the same node, 3 for a dead end.
                // From start (4, 2), an end at (4, 3) gives 0 and one at (6, 3) gives 3.
                const double dx = std::fabs(last.i - first.i), dy = std::fabs(last.j - first.j);
                if ((dx < 1e-6 && dy > 0.5 && dy <= 1) || (dy < 1e-6 && dx > 0.5 && dx <= 1))
                    result = 0;
                else if (dx < 1e-6 && dy < 1e-6)
                    result = 1;
                else
                    result = 3;
                waiting.emplace_back(ci, cj);
            } else {
                result = 0;
            }
        }
        // Hand the result back to the nodes waiting for it.
        bool called = false;
        while (!waiting.empty() && !called) {
            const auto node = waiting.back();
            waiting.pop_back();
            // A closed chain of three or more nodes is kept whole. A dead end, or a shorter chain
            // with an available neighbour left, is taken back.
            if (result != 3 && (ring.nodes.size() > 2 || !hasAvailableNeighbour(node.first, node.second)))
                continue;
            ring.nodes.pop_back();
            // The pass is returned but the visit mark stays, so this attempt cannot enter the node
            // again while a later one can.
            ++m_pass[size_t(slot(node.first, node.second))];
            if (!hasAvailableNeighbour(node.first, node.second))
                continue;
            int ni = 0, nj = 0;
            if (firstStep(node.first, node.second, ni, nj)) {
                ci = ni;
                cj = nj;
                called = true;
            }
        }
        // Nobody waits any more. After a dead end without another way on, the ring has been
        // emptied and `attempt` drops it.
        if (!called)
            return result;
    }
}
