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

} // namespace

std::pair<const OvContourBoundarySet::NodeRef*, const OvContourBoundarySet::NodeRef*>
OvContourBoundarySet::NodesAt(int i, int j) const
{
    const qint64 key = qint64(j) * NI + i;
    auto range = std::equal_range(m_index.begin(), m_index.end(), NodeRef{key, 0, 0},
                                  [](const NodeRef& a, const NodeRef& b) { return a.key < b.key; });
    if (range.first == range.second)
        return {nullptr, nullptr};
    return {&*range.first, &*range.first + (range.second - range.first)};
}

void OvContourBoundarySet::BuildIndex()
{
    m_index.clear();
    size_t total = 0;
    for (const OvContourBoundaryRing& ring : rings)
        total += ring.nodes.size();
    m_index.reserve(total);
    for (size_t r = 0; r < rings.size(); ++r) {
        const auto& nodes = rings[r].nodes;
        for (size_t k = 0; k < nodes.size(); ++k)
            m_index.push_back({qint64(nodes[k].j) * NI + qint64(nodes[k].i), int(r), int(k)});
    }
    std::stable_sort(m_index.begin(), m_index.end(), [](const NodeRef& a, const NodeRef& b) { return a.key < b.key; });
}

void OvContourBoundarySet::Clear()
{
    rings.clear();
    m_index.clear();
}

OvContourBoundaryTracer::OvContourBoundaryTracer(OvContourBoundarySet* set, const double* values, int nj, int ni,
                                                 double blank)
    : m_set(set), m_values(values), m_nj(nj), m_ni(ni), m_blank(blank)
{
    if (!set || !values || nj < 1 || ni < 1)
        return;
    const quint64 cells = quint64(ni) * quint64(nj);
    const quint64 bordered = (quint64(ni) + 2) * (quint64(nj) + 2);
    if (!OvMatrixAllocationAllowed(cells, sizeof(qint8) + sizeof(qint32)) ||
        !OvMatrixAllocationAllowed(bordered, sizeof(quint8))) {
        OvReportContourMemoryLack();
        return;
    }
    try {
        m_valid.assign(size_t(bordered), 0);
        m_pass.assign(size_t(cells), 0);
        m_visit.assign(size_t(cells), 0);
    } catch (const std::bad_alloc&) {
        m_valid.clear();
        m_pass.clear();
        m_visit.clear();
        OvReportContourMemoryLack();
        return;
    }
    for (int j = 0; j < nj; ++j) {
        const double* row = values + size_t(j) * size_t(ni);
        quint8* flags = m_valid.data() + size_t(j + 1) * size_t(ni + 2) + 1;
        for (int i = 0; i < ni; ++i)
            flags[i] = std::fabs(row[i] - blank) >= 1e-6 ? 1 : 0;
    }

    // Pass counts, and the nodes rings pass more than once.
    std::vector<std::pair<int, int>> candidates;
    const size_t stride = size_t(ni) + 2;
    for (int i = 0; i < ni; ++i) {
        for (int j = 0; j < nj; ++j) {
            // Inside a block of nine valid nodes nothing passes: most nodes of most grids.
            const quint8* centre = m_valid.data() + size_t(j + 1) * stride + size_t(i) + 1;
            if ((centre[-1] & centre[0] & centre[1] & centre[-stride - 1] & centre[-stride] & centre[-stride + 1] &
                 centre[stride - 1] & centre[stride] & centre[stride + 1]) != 0)
                continue;
            const qint8 count = passCount(i, j);
            m_pass[at(i, j)] = count;
            if (count >= 2)
                m_multiPass.emplace_back(i, j);
            if (count >= 1)
                candidates.emplace_back(i, j);
        }
    }

    for (const auto& node : m_multiPass) {
        const int attempts = m_pass[at(node.first, node.second)];
        for (int k = 0; k < attempts && m_pass[at(node.first, node.second)] >= 1; ++k)
            attempt(node.first, node.second);
    }
    // A node's count never grows, so only nodes that had one can still start a ring.
    for (const auto& node : candidates) {
        if (m_pass[at(node.first, node.second)] >= 1)
            attempt(node.first, node.second);
    }
    m_set->BuildIndex();
}

OvContourBoundaryTracer::~OvContourBoundaryTracer() = default;

bool OvContourBoundaryTracer::blankOrOutside(int i, int j) const
{
    if (i < -1 || j < -1 || i > m_ni || j > m_nj)
        return true;
    return m_valid[size_t(j + 1) * (size_t(m_ni) + 2) + size_t(i + 1)] == 0;
}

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
        return qint8(bd);
    case 1: {
        if (bd == 0)
            return 1;
        if (bd == 4)
            return 3;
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
    const size_t k = at(i, j);
    return m_visit[k] != m_attempt && m_pass[k] > 0;
}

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

bool OvContourBoundaryTracer::hasAvailableNeighbour(int i, int j) const
{
    if (i < 0 || j < 0 || i >= m_ni || j >= m_nj)
        return false;
    for (int k = 0; k < 4; ++k) {
        const int a = i + kStepI[k], b = j + kStepJ[k];
        if (a >= 0 && b >= 0 && a < m_ni && b < m_nj && available(a, b))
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
    ++m_ringId;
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
            const size_t k = at(ci, cj);
            m_visit[k] = m_attempt;
            if (m_pass[k] > 0) {
                ring.nodes.push_back({double(ci), double(cj), m_values[k]});
                --m_pass[k];
                int ni = 0, nj = 0;
                if (firstStep(ci, cj, ni, nj)) {
                    waiting.emplace_back(ci, cj);
                    ci = ni;
                    cj = nj;
                    continue;
                }
                const OvContourBoundaryNode& last = ring.nodes.back();
                const OvContourBoundaryNode& first = ring.nodes.front();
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
            if (result != 3 && (ring.nodes.size() > 2 || !hasAvailableNeighbour(node.first, node.second)))
                continue;
            ring.nodes.pop_back();
            ++m_pass[at(node.first, node.second)];
            if (!hasAvailableNeighbour(node.first, node.second))
                continue;
            int ni = 0, nj = 0;
            if (firstStep(node.first, node.second, ni, nj)) {
                ci = ni;
                cj = nj;
                called = true;
            }
        }
        if (!called)
            return result;
    }
}
