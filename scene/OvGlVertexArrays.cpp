/*
 * Turns grids, meshes, point sets and polylines given in doubles into float vertex arrays around a
 * local origin, and draws them from client memory with OpenGL. SetGridLevel and SetMeshLevel take
 * the same path: levelLayout picks the nodes, levelValues supplies their numbers and valid flags,
 * positions and byte normals are filled in, and addTopology indexes the valid nodes into short
 * strips with a box each. Setting geometry starts with Clear, which also drops the colours, so
 * colours come after geometry. Draw puts the origin and height scale back through the model-view
 * matrix and uses the boxes to skip strips out of view.
 */
#include "OvGlVertexArrays.h"

#include "Ov3DObjectViewinfo.h"
#include "OvGlCamera.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvValueColors.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace {

// A blank that is itself not a number compares unequal to everything, so then only the finite test
// decides; SetMeshLevel relies on this.
bool isValue(double v, double blank)
{
    return std::isfinite(v) && v != blank;
}

// Node i of a grid of components numbers a node holds a value: drawn, and each number a value.
bool holdsValue(const double* values, int components, const quint8* valid, double blank, qint64 i)
{
    if (valid && !valid[i])
        return false;
    for (int k = 0; k < components; ++k) {
        if (!isValue(values[i * components + k], blank))
            return false;
    }
    return true;
}

// Maps -1..1 onto -127..127, rounding to nearest, so that opposite directions get opposite bytes.
// A component of 0.7071 gives 89.8 and is stored as 90. The argument has to be a component of a
// unit vector, or the cast may not fit a byte.
qint8 toByte(double component)
{
    return static_cast<qint8>(std::lround(component * 127.0));
}

} // namespace

OvGlVertexArrays::OvGlVertexArrays() = default;

OvGlVertexArrays::~OvGlVertexArrays() = default;

void OvGlVertexArrays::Clear()
{
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity
    // and GetMemoryBytes would go on counting it.
    std::vector<float>().swap(m_positions);
    std::vector<qint8>().swap(m_normals);
    std::vector<quint8>().swap(m_colors);
    std::vector<quint32>().swap(m_indices);
    std::vector<qint64>().swap(m_stripStarts);
    std::vector<qint32>().swap(m_stripCounts);
    std::vector<float>().swap(m_stripBoxes);
    m_origin[0] = m_origin[1] = m_origin[2] = 0;
    m_heightScale = 1.0;
    m_primitive = ePoints;
    // A new build has to start unstopped, as stopped() never goes back to false by itself. The
    // callback in m_stop is kept for the next build.
    m_bStopped = false;
}

// Remembers the first true answer, so that nested loops can leave one after another and the
// callback is not asked again. A callback that answers true only once still ends the whole build.
bool OvGlVertexArrays::stopped()
{
    if (!m_bStopped && m_stop && m_stop())
        m_bStopped = true;
    return m_bStopped;
}

double OvGlVertexArrays::HeightScaleFor(double across, double height)
{
    // The result is a ratio, rounded on its logarithm: 0.001 has a log2 of about -9.97, which
    // rounds to -10 and gives 1/1024. Exactly 1 is passed through as the sign that no scaling is
    // needed.
    const double proportioned = OvGlSceneObjectsMgr::ProportionedHeightScale(across, height);
    if (proportioned == 1.0)
        return 1.0;
    // A power of two scales the heights without rounding them.
    return std::exp2(std::round(std::log2(proportioned)));
}

void OvGlVertexArrays::GetOrigin(double& x, double& y, double& z) const
{
    x = m_origin[0];
    y = m_origin[1];
    z = m_origin[2];
}

// Counts capacity rather than size, because memory reserved for indices that were never added is
// held as well. Normals and colours are one byte an element and need no factor.
qint64 OvGlVertexArrays::GetMemoryBytes() const
{
    return qint64(m_positions.capacity() * sizeof(float) + m_normals.capacity() + m_colors.capacity() +
                  m_indices.capacity() * sizeof(quint32) + m_stripStarts.capacity() * sizeof(qint64) +
                  m_stripCounts.capacity() * sizeof(qint32) + m_stripBoxes.capacity() * sizeof(float));
}

qint64 OvGlVertexArrays::LevelNodes(qint64 nodes, qint64 step)
{
    if (nodes < 2 || step < 2)
        return nodes;
    // Rounds up, and keeps at least two nodes so that both ends of the side survive. Ten nodes at
    // step 4 give 13 / 4 = 3; five nodes at step 10 would give 1 and are raised to 2.
    return std::max<qint64>(2, (nodes + step - 1) / step);
}

qint64 OvGlVertexArrays::LevelNode(qint64 nodes, qint64 step, qint64 k)
{
    // The last kept node is moved to the end of the side, so the last gap may differ from step.
    // Ten nodes at step 4 keep 0, 4 and 9; twelve keep 0, 4 and 11. Code that needs distances must
    // therefore subtract fine indices and not assume step.
    return k + 1 >= LevelNodes(nodes, step) ? nodes - 1 : k * std::max<qint64>(step, 1);
}

void OvGlVertexArrays::LevelBlock(qint64 nodes, qint64 step, qint64 k, qint64& first, qint64& last)
{
    const qint64 at = LevelNode(nodes, step, k);
    // The halves are rounded down here and for last in the same way, so each block starts one past
    // the end of the block before it. With nodes 0, 4 and 9 of ten the blocks are 0..2, 3..6 and
    // 7..9; node 2, equally far from 0 and 4, falls to the first.
    first = k == 0 ? 0 : (LevelNode(nodes, step, k - 1) + at) / 2 + 1;
    last = k + 1 >= LevelNodes(nodes, step) ? nodes - 1 : (at + LevelNode(nodes, step, k + 1)) / 2;
}

bool OvGlVertexArrays::LevelMeans(const double* values, int components, const quint8* valid, double blank,
                                  qint64 columns, qint64 rows, qint64 step, std::vector<double>& means,
                                  std::vector<quint8>& coarseValid, const std::function<bool()>& stop)
{
    // The size test divides instead of multiplying, so it cannot overflow itself, and it comes
    // after rows < 1 so that it never divides by zero.
    if (!values || components < 1 || columns < 1 || rows < 1 || step < 1 ||
        columns > std::numeric_limits<qint64>::max() / rows)
        return false;
    const qint64 nc = LevelNodes(columns, step), nr = LevelNodes(rows, step);
    // Keeps nc * nr within the 32-bit vertex indices and rules out overflow in that product below.
    if (nc > kMaxVertices / nr)
        return false;
    std::vector<qint64> columnBlock;
    std::vector<double> sums;
    std::vector<qint64> counts;
    try {
        means.assign(static_cast<size_t>(nc * nr * components), std::numeric_limits<double>::quiet_NaN());
        coarseValid.assign(static_cast<size_t>(nc * nr), 0);
        columnBlock.resize(static_cast<size_t>(columns));
        sums.resize(static_cast<size_t>(nc * components));
        counts.resize(static_cast<size_t>(nc));
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The blocks depend on the column alone, so they are worked out once: columnBlock leads from a
    // fine column to its coarse one, blockWidth holds how many fine columns share it.
    std::vector<qint64> blockWidth(static_cast<size_t>(nc));
    for (qint64 j = 0; j < nc; ++j) {
        qint64 first = 0, last = 0;
        LevelBlock(columns, step, j, first, last);
        blockWidth[size_t(j)] = last - first + 1;
        for (qint64 c = first; c <= last; ++c)
            columnBlock[size_t(c)] = j;
    }
    // One coarse row is made at a time from all the fine rows of its block. The fine nodes are
    // read in memory order, and the running sums need room for just one coarse row.
    for (qint64 i = 0; i < nr; ++i) {
        if (stop && stop())
            return false;
        qint64 first = 0, last = 0;
        LevelBlock(rows, step, i, first, last);
        // Sums and counts are reused from row to row, so what the row before left in them has to
        // go first.
        std::fill(sums.begin(), sums.end(), 0.0);
        std::fill(counts.begin(), counts.end(), 0);
        for (qint64 r = first; r <= last; ++r) {
            for (qint64 c = 0; c < columns; ++c) {
                // A node counts as a whole or not at all: one bad component leaves out the others
                // too, so all components of a mean come from the same nodes.
                if (!holdsValue(values, components, valid, blank, r * columns + c))
                    continue;
                const double* v = values + (r * columns + c) * components;
                const size_t j = size_t(columnBlock[size_t(c)]);
                ++counts[j];
                for (int k = 0; k < components; ++k)
                    sums[j * size_t(components) + size_t(k)] += v[k];
            }
        }
        for (qint64 j = 0; j < nc; ++j) {
            // In a block of 16 nodes, 8 held values give 2 * 8 >= 16 and a hole, while 9 give 14 <
            // 16 and a mean over those 9. A block without any value is always skipped here, so the
            // division by held below never meets zero.
            const qint64 block = (last - first + 1) * blockWidth[size_t(j)], held = counts[size_t(j)];
            // Blank where at least half of the block is: a lone blank node vanishes, a blank area stays.
            if (2 * (block - held) >= block)
                continue;
            const qint64 i0 = i * nc + j;
            coarseValid[size_t(i0)] = 1;
            for (int k = 0; k < components; ++k)
                means[size_t(i0 * components + k)] = sums[size_t(j * components + k)] / double(held);
        }
    }
    return true;
}

// The fine column and row of each coarse node of a level; false when the level has too
// many vertices or memory runs out.
bool OvGlVertexArrays::levelLayout(qint64 columns, qint64 rows, qint64 step, std::vector<qint64>& colFine,
                                   std::vector<qint64>& rowFine)
{
    // Has to count the nodes just as LevelMeans does, since the callers combine these fine indices
    // with the means by coarse row and column.
    const qint64 nc = LevelNodes(columns, step), nr = LevelNodes(rows, step);
    if (nc > kMaxVertices / nr)
        return false;
    try {
        colFine.resize(static_cast<size_t>(nc));
        rowFine.resize(static_cast<size_t>(nr));
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (qint64 c = 0; c < nc; ++c)
        colFine[size_t(c)] = LevelNode(columns, step, c);
    for (qint64 r = 0; r < nr; ++r)
        rowFine[size_t(r)] = LevelNode(rows, step, r);
    return true;
}

const double* OvGlVertexArrays::levelValues(const double* values, int components, const quint8* valid, double blank,
                                            qint64 columns, qint64 rows, qint64 step, std::vector<double>& means,
                                            std::vector<quint8>& coarseValid)
{
    // The pointer returned leads into means here and into the caller's own values at step 1, so
    // both have to outlive its use. Means are made under the stop of this build.
    if (step > 1)
        return LevelMeans(values, components, valid, blank, columns, rows, step, means, coarseValid,
                          [this] { return stopped(); })
                   ? means.data()
                   : nullptr;
    try {
        coarseValid.resize(static_cast<size_t>(columns * rows));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    // At step 1 nothing is copied but the flags still have to be made: the callers test these
    // alone and do not look at blank or the drawn flags again.
    for (qint64 r = 0; r < rows; ++r) {
        if (stopped())
            return nullptr;
        for (qint64 i = r * columns; i < (r + 1) * columns; ++i)
            coarseValid[size_t(i)] = holdsValue(values, components, valid, blank, i);
    }
    return values;
}

bool OvGlVertexArrays::SetGrid(const double* values, qint64 columns, qint64 rows, double x0, double y0, double dx,
                               double dy, double blank, EPrimitive primitive)
{
    return SetGridLevel(values, columns, rows, 1, x0, y0, dx, dy, blank, primitive);
}

bool OvGlVertexArrays::SetGridLevel(const double* values, qint64 columns, qint64 rows, qint64 step, double x0,
                                    double y0, double dx, double dy, double blank, EPrimitive primitive)
{
    Clear();
    // A cell needs two nodes each way, while points and lines can do with a single row or column.
    const qint64 least = primitive == eTriangleStrips ? 2 : 1;
    if (!values || step < 1 || columns < least || rows < least || columns > std::numeric_limits<qint64>::max() / rows ||
        !std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(dx) || !std::isfinite(dy))
        return false;
    std::vector<qint64> colFine, rowFine;
    std::vector<quint8> valid;
    std::vector<double> means;
    if (!levelLayout(columns, rows, step, colFine, rowFine))
        return false;
    const double* level = levelValues(values, 1, nullptr, blank, columns, rows, step, means, valid);
    if (!level)
        return false;
    const qint64 nc = qint64(colFine.size()), nr = qint64(rowFine.size()), count = nc * nr;
    // Reads a node without looking at its flag. At step 1 a hole still holds the blank value here,
    // so a caller has to check valid first.
    const auto at = [&](qint64 r, qint64 c) { return level[r * nc + c]; };
    double zMin = 0, zMax = 0;
    bool any = false;
    // The range covers valid nodes only; one blank value such as a very large number would
    // otherwise shift the origin and spoil the height scale.
    for (qint64 i = 0; i < count; ++i) {
        if (!valid[size_t(i)])
            continue;
        const double v = level[i];
        if (!any || v < zMin)
            zMin = v;
        if (!any || v > zMax)
            zMax = v;
        any = true;
    }
    if (!any)
        return false;
    // Everything stored from here on is relative to this origin. The middle of the height range
    // keeps the floats small: heights from 100 to 300 become -100 to 100.
    m_origin[0] = x0;
    m_origin[1] = y0;
    m_origin[2] = zMin + (zMax - zMin) / 2;
    // A spacing may be negative, hence the absolute values. The last kept node is the last of the
    // grid, so the width is the same at every step.
    const double across = std::max(std::fabs(double(colFine.back()) * dx), std::fabs(double(rowFine.back()) * dy));
    m_heightScale = HeightScaleFor(across, zMax - zMin);
    try {
        m_positions.resize(static_cast<size_t>(count) * 3);
        m_normals.resize(static_cast<size_t>(count) * 3);
        // Two indices per node at most: of each row pair, or along rows and columns.
        m_indices.reserve(static_cast<size_t>(primitive == eTriangleStrips ? nc * (nr - 1) * 2
                                              : primitive == eLineStrips  ? count * 2
                                                                          : count));
    } catch (const std::bad_alloc&) {
        Clear();
        return false;
    }
    // Each node gets a vertex, holes included, so that vertex r * nc + c belongs to node (r, c).
    // The strips and the colours, given in vertex order, depend on this.
    for (qint64 r = 0; r < nr; ++r) {
        if (stopped()) {
            Clear();
            return false;
        }
        for (qint64 c = 0; c < nc; ++c) {
            const qint64 i = r * nc + c;
            const double centre = at(r, c);
            float* p = &m_positions[static_cast<size_t>(i * 3)];
            p[0] = static_cast<float>(colFine[size_t(c)] * dx);
            p[1] = static_cast<float>(rowFine[size_t(r)] * dy);
            // A hole gets height 0 in place of its blank or non-finite value. No index leads to
            // it, so it is not drawn.
            p[2] = valid[size_t(i)] ? static_cast<float>((centre - m_origin[2]) * m_heightScale) : 0.0f;
            // The normal from the slopes to the valid neighbours of this level.
            const auto ok = [&](qint64 rr, qint64 cc) {
                return rr >= 0 && rr < nr && cc >= 0 && cc < nc && valid[size_t(rr * nc + cc)];
            };
            // The slope along one direction from the neighbours before and after, one-sided at a hole or an edge.
            const auto slope = [&](qint64 dr, qint64 dc, double spacing, const std::vector<qint64>& fine, qint64 k) {
                const bool before = ok(r - dr, c - dc), after = ok(r + dr, c + dc);
                // A node with no valid neighbour in this direction counts as flat, which also
                // avoids dividing by a distance of zero nodes.
                if (!before && !after)
                    return 0.0;
                const qint64 k0 = before ? k - 1 : k, k1 = after ? k + 1 : k;
                const double a = before ? at(r - dr, c - dc) : centre, b = after ? at(r + dr, c + dc) : centre;
                // Divides by the true distance between the nodes used, as the last gap of a level
                // can be of another width. At node 4 of the level 0, 4, 9 with a spacing of 10,
                // the height difference is divided by 90; if node 9 is a hole, by 40.
                return (b - a) * m_heightScale / (double(fine[size_t(k1)] - fine[size_t(k0)]) * spacing);
            };
            double gx = 0, gy = 0;
            if (valid[size_t(i)]) {
                gx = slope(0, 1, dx, colFine, c);
                gy = slope(1, 0, dy, rowFine, r);
            }
            // In the arrays' own heights: slopes of thousands of metres a degree would leave
            // nothing of the upward part in a byte.
            double n[3] = {-gx, -gy, 1.0};
            const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            qint8* out = &m_normals[static_cast<size_t>(i * 3)];
            // A spacing of 0 makes the slope infinite or not a number; the node then gets the
            // upright normal 0, 0, 127. A slope of 1 along x alone gives -90, 0, 90.
            for (int k = 0; k < 3; ++k)
                out[k] = toByte(std::isfinite(length) && length > 0 ? n[k] / length : (k == 2 ? 1.0 : 0.0));
        }
    }
    return addTopology(valid, nc, nr, primitive);
}

bool OvGlVertexArrays::SetMesh(const double* xyz, const quint8* drawn, qint64 columns, qint64 rows,
                               EPrimitive primitive)
{
    return SetMeshLevel(xyz, drawn, columns, rows, 1, primitive);
}

bool OvGlVertexArrays::SetMeshLevel(const double* xyz, const quint8* drawn, qint64 columns, qint64 rows,
                                    qint64 step, EPrimitive primitive)
{
    Clear();
    const qint64 least = primitive == eTriangleStrips ? 2 : 1;
    // The extra division by 3 leaves room for the three coordinates of each node.
    if (!xyz || !drawn || step < 1 || columns < least || rows < least ||
        columns > std::numeric_limits<qint64>::max() / 3 / rows)
        return false;
    std::vector<qint64> colFine, rowFine;
    std::vector<quint8> marks;
    std::vector<double> means;
    if (!levelLayout(columns, rows, step, colFine, rowFine))
        return false;
    // A coordinate is never equal to a number that is not one: only holes in drawn and coordinates that are not numbers count.
    const double* level = levelValues(xyz, 3, drawn, std::numeric_limits<double>::quiet_NaN(), columns, rows, step,
                                      means, marks);
    if (!level)
        return false;
    const qint64 nc = qint64(colFine.size()), nr = qint64(rowFine.size()), count = nc * nr;
    double low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
    bool any = false;
    // Box of the valid nodes alone. The first valid node sets both ends, since the zeros they
    // start with could lie outside the mesh.
    for (qint64 i = 0; i < count; ++i) {
        if (!marks[size_t(i)])
            continue;
        const double* p = level + i * 3;
        for (int k = 0; k < 3; ++k) {
            low[k] = any ? std::min(low[k], p[k]) : p[k];
            high[k] = any ? std::max(high[k], p[k]) : p[k];
        }
        any = true;
    }
    if (!any)
        return false;
    for (int k = 0; k < 3; ++k)
        m_origin[k] = low[k] + (high[k] - low[k]) / 2;
    // Mesh coordinates are absolute, so the widths come from the box and not from node counts as
    // in SetGridLevel.
    m_heightScale = HeightScaleFor(std::max(high[0] - low[0], high[1] - low[1]), high[2] - low[2]);
    const double scale[3] = {1.0, 1.0, m_heightScale};
    try {
        m_positions.resize(static_cast<size_t>(count) * 3);
        m_normals.resize(static_cast<size_t>(count) * 3);
    } catch (const std::bad_alloc&) {
        Clear();
        return false;
    }
    const auto valid = [&](qint64 r, qint64 c) {
        return r >= 0 && r < nr && c >= 0 && c < nc && marks[static_cast<size_t>(r * nc + c)];
    };
    const auto node = [&](qint64 r, qint64 c) { return level + (r * nc + c) * 3; };
    // The difference of the level's neighbours along one direction, one-sided at a hole or an edge.
    const auto tangent = [&](qint64 r, qint64 c, qint64 dr, qint64 dc, double* t) {
        // A missing neighbour is replaced by the node itself. With both missing the tangent is
        // zero, so the cross product is zero and the upright normal stands. The tangents are not
        // divided by a distance, because their lengths do not change the direction of the cross
        // product.
        const bool before = valid(r - dr, c - dc), after = valid(r + dr, c + dc);
        const double* a = node(before ? r - dr : r, before ? c - dc : c);
        const double* b = node(after ? r + dr : r, after ? c + dc : c);
        for (int k = 0; k < 3; ++k)
            t[k] = (b[k] - a[k]) * scale[k];
    };
    for (qint64 r = 0; r < nr; ++r) {
        if (stopped()) {
            Clear();
            return false;
        }
        for (qint64 c = 0; c < nc; ++c) {
            const qint64 i = r * nc + c;
            float* p = &m_positions[static_cast<size_t>(i * 3)];
            double n[3] = {0, 0, 1};
            if (valid(r, c)) {
                const double* at = node(r, c);
                for (int k = 0; k < 3; ++k)
                    p[k] = static_cast<float>((at[k] - m_origin[k]) * scale[k]);
                double along[3], across[3];
                tangent(r, c, 0, 1, along);
                tangent(r, c, 1, 0, across);
                // Along the row times along the column: with x growing by column and y by row this
                // points to +z, as the strips of addCellStrips do. A mesh laid out the other way
                // round gets its normals turned over together with its triangles.
                const double cross[3] = {along[1] * across[2] - along[2] * across[1],
                                         along[2] * across[0] - along[0] * across[2],
                                         along[0] * across[1] - along[1] * across[0]};
                const double length = std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]);
                if (std::isfinite(length) && length > 0) {
                    for (int k = 0; k < 3; ++k)
                        n[k] = cross[k] / length;
                }
            } else {
                p[0] = p[1] = p[2] = 0.0f;
            }
            qint8* out = &m_normals[static_cast<size_t>(i * 3)];
            for (int k = 0; k < 3; ++k)
                out[k] = toByte(n[k]);
        }
    }
    return addTopology(marks, nc, nr, primitive);
}

// Last step of a grid or mesh build. The boxes are made from the indices and positions, so they
// follow the strips.
bool OvGlVertexArrays::addTopology(const std::vector<quint8>& valid, qint64 columns, qint64 rows, EPrimitive primitive)
{
    try {
        if (primitive == eTriangleStrips)
            addCellStrips(valid, columns, rows);
        else if (primitive == eLineStrips)
            addLineStrips(valid, columns, rows);
        else
            addValidNodes(valid);
        boxStrips();
    } catch (const std::bad_alloc&) {
        Clear();
        return false;
    }
    // The strip loops merely break off when stopped, leaving part of the strips behind. This test
    // turns that into a failed build with nothing kept.
    if (stopped()) {
        Clear();
        return false;
    }
    m_primitive = primitive;
    return true;
}

void OvGlVertexArrays::boxStrips()
{
    // Six floats a strip: the least x, y, z and then the greatest. Draw uses the boxes only if
    // their number matches the strips. A strip without points keeps a box of zeros.
    m_stripBoxes.resize(m_stripStarts.size() * 6);
    for (size_t s = 0; s < m_stripStarts.size() && !stopped(); ++s) {
        float* box = &m_stripBoxes[s * 6];
        const quint32* index = m_indices.data() + m_stripStarts[s];
        for (qint32 k = 0; k < m_stripCounts[s]; ++k) {
            const float* p = &m_positions[size_t(index[k]) * 3];
            for (int a = 0; a < 3; ++a) {
                box[a] = k == 0 ? p[a] : std::min(box[a], p[a]);
                box[3 + a] = k == 0 ? p[a] : std::max(box[3 + a], p[a]);
            }
        }
    }
}

// Call it after the indices are in: the count is whatever was added to m_indices since start.
void OvGlVertexArrays::addStrip(qint64 start)
{
    m_stripStarts.push_back(start);
    m_stripCounts.push_back(static_cast<qint32>(static_cast<qint64>(m_indices.size()) - start));
}

void OvGlVertexArrays::addCellStrips(const std::vector<quint8>& valid, qint64 columns, qint64 rows)
{
    for (qint64 r = 0; r + 1 < rows && !stopped(); ++r) {
        const quint8* low = valid.data() + r * columns;
        const quint8* high = low + columns;
        // Cell k lies between columns k and k + 1, so k + 1 has to be below columns; both loops
        // below test that before asking.
        const auto cellValid = [&](qint64 k) { return low[k] && low[k + 1] && high[k] && high[k + 1]; };
        qint64 c = 0;
        while (c + 1 < columns) {
            if (!cellValid(c)) {
                ++c;
                continue;
            }
            const qint64 start = static_cast<qint64>(m_indices.size());
            qint64 end = c;
            // Cell c is already known to be valid, so end moves by at least one and the outer loop
            // always advances. A row of 300 valid cells gives strips of 128, 128 and 44 cells; a
            // full one has 129 nodes in each row, 258 indices.
            while (end + 1 < columns && cellValid(end) && end - c < kStripCells)
                ++end;
            // Nodes c..end of both rows, the upper row first so the strip faces +z.
            for (qint64 k = c; k <= end; ++k) {
                m_indices.push_back(static_cast<quint32>((r + 1) * columns + k));
                m_indices.push_back(static_cast<quint32>(r * columns + k));
            }
            addStrip(start);
            // A long run goes on in the next strip from the node this one ended at.
            c = end;
        }
    }
}

void OvGlVertexArrays::addLineStrips(const std::vector<quint8>& valid, qint64 columns, qint64 rows)
{
    // Runs of at least two valid nodes; the step walks a row (1) or a column (columns).
    const auto addRuns = [&](qint64 first, qint64 length, qint64 step) {
        qint64 k = 0;
        while (k < length) {
            if (!valid[size_t(first + k * step)]) {
                ++k;
                continue;
            }
            qint64 end = k;
            while (end + 1 < length && valid[size_t(first + (end + 1) * step)] && end - k < kStripCells)
                ++end;
            // A valid node between two holes has no segment in this direction and adds no strip;
            // it may still be part of one in the other direction.
            if (end > k) {
                const qint64 start = static_cast<qint64>(m_indices.size());
                for (qint64 j = k; j <= end; ++j)
                    m_indices.push_back(static_cast<quint32>(first + j * step));
                addStrip(start);
            }
            // A long run goes on in the next strip from the node this one ended at.
            const bool more = end + 1 < length && valid[size_t(first + (end + 1) * step)];
            // More is true only where the length limit cut the run, and then the node at end is
            // used twice so that no segment is lost between the strips. Otherwise the node after
            // end is a hole or past the side, and the walk goes on behind the run.
            k = more ? end : end + 1;
        }
    };
    for (qint64 r = 0; r < rows && !stopped(); ++r)
        addRuns(r * columns, columns, 1);
    for (qint64 c = 0; c < columns && !stopped(); ++c)
        addRuns(c, rows, columns);
}

void OvGlVertexArrays::addValidNodes(const std::vector<quint8>& valid)
{
    qint64 start = 0;
    for (size_t i = 0; i < valid.size(); ++i) {
        if (!valid[i])
            continue;
        m_indices.push_back(static_cast<quint32>(i));
        if (qint64(m_indices.size()) - start > kStripCells) {
            addStrip(start);
            start = qint64(m_indices.size());
            if (stopped())
                return;
        }
    }
    // Closes the points left over. Having at least one strip matters to Draw, which takes points
    // without strips as a set to be drawn whole, and would then show the vertices of holes too.
    if (qint64(m_indices.size()) > start || m_stripStarts.empty())
        addStrip(start);
}

bool OvGlVertexArrays::SetPoints(const double* xyz, qint64 count)
{
    Clear();
    if (!xyz || count < 1 || count > kMaxVertices)
        return false;
    // Starting from the first point is enough, as the loop refuses the set if any coordinate is
    // not finite, the first included.
    double low[3] = {xyz[0], xyz[1], xyz[2]};
    double high[3] = {xyz[0], xyz[1], xyz[2]};
    for (qint64 i = 0; i < count; ++i) {
        for (int k = 0; k < 3; ++k) {
            const double v = xyz[i * 3 + k];
            if (!std::isfinite(v))
                return false;
            low[k] = std::min(low[k], v);
            high[k] = std::max(high[k], v);
        }
    }
    for (int k = 0; k < 3; ++k)
        m_origin[k] = low[k] + (high[k] - low[k]) / 2;
    try {
        m_positions.resize(static_cast<size_t>(count) * 3);
    } catch (const std::bad_alloc&) {
        Clear();
        return false;
    }
    for (qint64 i = 0; i < count * 3; ++i)
        m_positions[static_cast<size_t>(i)] = static_cast<float>(xyz[i] - m_origin[i % 3]);
    // No indices, strips or normals are made: Draw sends such a set in a single call and does not
    // test it against the view.
    m_primitive = ePoints;
    return true;
}

bool OvGlVertexArrays::SetLineStrips(const double* xyz, qint64 count, const std::vector<qint32>& counts,
                                     const double origin[3])
{
    Clear();
    qint64 total = 0;
    for (qint32 n : counts) {
        if (n < 0)
            return false;
        // Added up in 64 bits, so many large counts cannot wrap round to a sum that happens to
        // match.
        total += n;
    }
    if (!xyz || count < 1 || count > kMaxVertices || total != count)
        return false;
    try {
        m_positions.resize(static_cast<size_t>(count) * 3);
        m_indices.resize(static_cast<size_t>(count));
        m_stripStarts.reserve(counts.size());
        m_stripCounts.reserve(counts.size());
    } catch (const std::bad_alloc&) {
        Clear();
        return false;
    }
    for (int k = 0; k < 3; ++k)
        m_origin[k] = origin[k];
    for (qint64 i = 0; i < count * 3; ++i) {
        const double v = xyz[i];
        if (!std::isfinite(v)) {
            Clear();
            return false;
        }
        // Heights are only shifted here; the height scale stays at the 1 that Clear set.
        m_positions[static_cast<size_t>(i)] = static_cast<float>(v - m_origin[i % 3]);
    }
    // The vertices are used in plain order, yet the indices are needed because boxStrips and Draw
    // reach the vertices of a strip through them.
    for (qint64 i = 0; i < count; ++i)
        m_indices[static_cast<size_t>(i)] = static_cast<quint32>(i);
    qint64 start = 0;
    for (qint32 n : counts) {
        m_stripStarts.push_back(start);
        m_stripCounts.push_back(n);
        start += n;
    }
    try {
        boxStrips();
    } catch (const std::bad_alloc&) {
        Clear();
        return false;
    }
    m_primitive = eLineStrips;
    return true;
}

bool OvGlVertexArrays::SetColors(const double* values, qint64 count, const Ov3DObjectViewinfo& info, double blank)
{
    return SetColors(values, count, info.GetValueColors(), blank);
}

bool OvGlVertexArrays::SetColors(const double* values, qint64 count, const OvValueColors& colors, double blank)
{
    // Refused before the old colours are touched. Later failures inside MakeColors work on
    // m_colors directly and leave it empty.
    if (!values || count != GetVertexCount())
        return false;
    return MakeColors(values, count, colors, blank, m_colors, [this] { return stopped(); });
}

bool OvGlVertexArrays::MakeColors(const double* values, qint64 count, const OvValueColors& colors, double blank,
                                  std::vector<quint8>& rgba, const std::function<bool()>& stop)
{
    if (!values || count < 0) {
        std::vector<quint8>().swap(rgba);
        return false;
    }
    try {
        rgba.resize(static_cast<size_t>(count) * 4);
    } catch (const std::bad_alloc&) {
        std::vector<quint8>().swap(rgba);
        return false;
    }
    bool mapped = true;
    for (qint64 first = 0; first < count; first += kStripCells) {
        if (stop && stop()) {
            std::vector<quint8>().swap(rgba);
            return false;
        }
        const qint64 run = std::min(kStripCells, count - first);
        // The call stands before && mapped so that it is made for every run, even after one has
        // returned false. False with a filled rgba thus means that colours are there but were not
        // mapped from a range.
        mapped = colors.GetRGBColors(values + first, run, rgba.data() + first * 4, 4) && mapped;
        for (qint64 i = first; i < first + run; ++i) {
            const double v = values[i];
            // Alpha is set after the colour call, so it is this test that decides whether a vertex
            // shows, whatever the call left in the fourth byte.
            rgba[static_cast<size_t>(i * 4 + 3)] = isValue(v, blank) && colors.IsDisplayValue(v) ? 255 : 0;
        }
    }
    return mapped;
}

bool OvGlVertexArrays::TakeColors(std::vector<quint8>& rgba)
{
    if (rgba.size() != static_cast<size_t>(GetVertexCount()) * 4)
        return false;
    // The caller gets the former colours back in rgba. As it is only a swap, the colours can be
    // made beforehand in another thread without holding up the drawing.
    m_colors.swap(rgba);
    return true;
}

void OvGlVertexArrays::Draw(const double* exactModelView) const
{
    Draw(exactModelView, 0, nullptr);
}

qint64 OvGlVertexArrays::Draw(const double* exactModelView, qint64 first, const std::function<bool()>& more) const
{
    const qint64 strips = GetStripCount();
    // Returns the strip count for empty arrays as well, so that a caller repeating the call until
    // it gets GetStripCount() comes to an end.
    if (m_positions.empty() || first >= strips)
        return strips;
    double current[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, current);
    const double* base = current;
    if (exactModelView) {
        bool same = true;
        // GL may hold the matrix in floats, so both sides are compared as floats. A float near 4
        // 788 712.55 moves in steps of 0.5, which would make the drawing jump if the view's
        // translation were taken from GL. A matrix that differs, such as one changed by the caller
        // since, is used as GL has it.
        for (int i = 0; i < 16 && same; ++i)
            same = static_cast<float>(current[i]) == static_cast<float>(exactModelView[i]);
        if (same)
            base = exactModelView;
    }
    // The heights back to their own scale: GL then turns the normals made in the arrays'
    // heights into the true ones.
    double shift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 / m_heightScale, 0, m_origin[0], m_origin[1], m_origin[2], 1};
    double placed[16];
    // The large translation of the view and the origin meet in this product in doubles, and what
    // is left over is small enough for GL. The matrix is stored by columns, with the origin in
    // elements 12 to 14.
    OvGlCamera::MultMatrix(base, shift, placed);
    glPushMatrix();
    glLoadMatrixd(placed);
    // Saves which arrays are enabled and where they point, so the pop at the end restores the
    // caller's state. GL reads straight from the vectors, which must not change before then.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, m_positions.data());
    if (!m_normals.empty()) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_BYTE, 0, m_normals.data());
    }
    if (!m_colors.empty()) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, m_colors.data());
    }
    qint64 next = strips;
    if (m_primitive == ePoints && m_stripStarts.empty()) {
        glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(GetVertexCount()));
    } else {
        const GLenum mode = m_primitive == ePoints        ? GL_POINTS
                            : m_primitive == eLineStrips ? GL_LINE_STRIP
                                                         : GL_TRIANGLE_STRIP;
        // The clip planes in the arrays' own coordinates: a strip whose box lies wholly
        // outside one of them is not sent, so a view zoomed into a large grid draws only
        // what it shows.
        double projection[16], clip[16], planes[6][4];
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        OvGlCamera::MultMatrix(projection, placed, clip);
        // A point is inside where -w <= x <= w, that is w + x >= 0 and w - x >= 0, and likewise
        // for y and z. Each plane is thus the fourth row of the matrix plus or minus one of the
        // first three.
        for (int p = 0; p < 6; ++p) {
            const int row = p / 2;
            const double sign = p % 2 ? -1.0 : 1.0;
            for (int col = 0; col < 4; ++col)
                planes[p][col] = clip[3 + 4 * col] + sign * clip[row + 4 * col];
        }
        const auto outside = [&](const float* box) {
            for (const auto& plane : planes) {
                // Takes the corner of the box that lies farthest to the inner side of the plane;
                // if even that one is outside, the whole box is. A box beyond a corner of the view
                // may pass all six tests and be drawn, which costs time but loses nothing.
                const double x = plane[0] > 0 ? box[3] : box[0], y = plane[1] > 0 ? box[4] : box[1],
                             z = plane[2] > 0 ? box[5] : box[2];
                if (plane[0] * x + plane[1] * y + plane[2] * z + plane[3] < 0)
                    return true;
            }
            return false;
        };
        const bool boxed = m_stripBoxes.size() == m_stripStarts.size() * 6;
        // At least one strip is drawn, so that a frame drawn in pieces always moves on.
        bool drawnOne = false;
        for (size_t s = size_t(first); s < m_stripStarts.size(); ++s) {
            if (boxed && outside(&m_stripBoxes[s * 6]))
                continue;
            // More is asked only before a strip that would really be drawn, so skipping hidden
            // strips does not use up the caller's time. The strip not drawn is returned as the
            // next one to start from.
            if (drawnOne && more && !more()) {
                next = qint64(s);
                break;
            }
            glDrawElements(mode, m_stripCounts[s], GL_UNSIGNED_INT, m_indices.data() + m_stripStarts[s]);
            drawnOne = true;
        }
    }
    glPopClientAttrib();
    glPopMatrix();
    return next;
}
