#include "OvGlGridLevels.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace {

bool s_levelsEnabled = true;

// The window position of a point under the model-view, projection and viewport; false
// when the point lies at or behind the eye.
bool project(const double* mv, const double* pr, const GLint* vp, const double* p, double& wx, double& wy)
{
    double eye[4], clip[4];
    for (int i = 0; i < 4; ++i)
        eye[i] = mv[i] * p[0] + mv[4 + i] * p[1] + mv[8 + i] * p[2] + mv[12 + i];
    for (int i = 0; i < 4; ++i)
        clip[i] = pr[i] * eye[0] + pr[4 + i] * eye[1] + pr[8 + i] * eye[2] + pr[12 + i] * eye[3];
    if (!(clip[3] > 1e-12))
        return false;
    wx = vp[0] + vp[2] * (clip[0] / clip[3] + 1) / 2;
    wy = vp[1] + vp[3] * (clip[1] / clip[3] + 1) / 2;
    return std::isfinite(wx) && std::isfinite(wy);
}

} // namespace

OvGlGridLevels::OvGlGridLevels() = default;

OvGlGridLevels::~OvGlGridLevels() = default;

void OvGlGridLevels::SetLevelsEnabled(bool on)
{
    s_levelsEnabled = on;
}

bool OvGlGridLevels::IsLevelsEnabled()
{
    return s_levelsEnabled;
}

void OvGlGridLevels::Clear()
{
    m_levels.clear();
    m_fetch = nullptr;
    m_paint = nullptr;
    m_geometry = Geometry();
    m_nPending = -1;
    m_nLastDrawn = -1;
}

bool OvGlGridLevels::Reset(const Geometry& geometry, const Grid& grid, Fetch fetch, Paint paint)
{
    Clear();
    const qint64 columns = geometry.columns, rows = geometry.rows;
    if (columns < 1 || rows < 1 || columns > OvGlVertexArrays::kMaxVertices / rows ||
        !(geometry.mesh ? grid.xyz && grid.drawn : bool(grid.heights)))
        return false;
    int count = 1;
    if (s_levelsEnabled && columns * rows > kLevelsFrom) {
        for (;;) {
            const qint64 step = LevelStep(count - 1), next = LevelStep(count);
            const qint64 nodes = OvGlVertexArrays::LevelNodes(columns, step) * OvGlVertexArrays::LevelNodes(rows, step);
            const qint64 coarser =
                OvGlVertexArrays::LevelNodes(columns, next) * OvGlVertexArrays::LevelNodes(rows, next);
            if (nodes <= kCoarsestNodes || coarser >= nodes || count >= 30)
                break;
            ++count;
        }
    }
    m_geometry = geometry;
    m_fetch = std::move(fetch);
    m_paint = std::move(paint);
    m_levels.resize(size_t(count));
    if (!build(count - 1, grid)) {
        Clear();
        return false;
    }
    return true;
}

bool OvGlGridLevels::build(int level, const Grid& grid)
{
    const Geometry& g = m_geometry;
    auto arrays = std::make_unique<OvGlVertexArrays>();
    if (g.mesh) {
        if (!grid.xyz || !grid.drawn ||
            !arrays->SetMeshLevel(grid.xyz.get(), grid.drawn.get(), g.columns, g.rows, LevelStep(level), g.primitive))
            return false;
    } else {
        // The heights carry the holes as numbers that are not finite; the blank value is never one of them.
        if (!grid.heights || !arrays->SetGridLevel(grid.heights.get(), g.columns, g.rows, LevelStep(level), g.x0,
                                                   g.y0, g.dx, g.dy, std::numeric_limits<double>::quiet_NaN(),
                                                   g.primitive))
            return false;
    }
    m_levels[size_t(level)] = std::move(arrays);
    paint(level, grid.colours());
    return true;
}

void OvGlGridLevels::paint(int level, const double* values)
{
    OvGlVertexArrays* arrays = m_levels[size_t(level)].get();
    if (!arrays || !m_paint || !values)
        return;
    const qint64 step = LevelStep(level);
    if (step == 1) {
        m_paint(*arrays, values, m_geometry.columns * m_geometry.rows);
        return;
    }
    const qint64 nc = OvGlVertexArrays::LevelNodes(m_geometry.columns, step);
    const qint64 nr = OvGlVertexArrays::LevelNodes(m_geometry.rows, step);
    std::vector<double> sampled;
    try {
        sampled.resize(size_t(nc * nr));
    } catch (const std::bad_alloc&) {
        return;
    }
    for (qint64 r = 0; r < nr; ++r) {
        const double* row = values + OvGlVertexArrays::LevelNode(m_geometry.rows, step, r) * m_geometry.columns;
        for (qint64 c = 0; c < nc; ++c)
            sampled[size_t(r * nc + c)] = row[OvGlVertexArrays::LevelNode(m_geometry.columns, step, c)];
    }
    m_paint(*arrays, sampled.data(), nc * nr);
}

void OvGlGridLevels::Recolour(const double* values)
{
    for (int level = 0; level < GetLevelCount(); ++level)
        paint(level, values);
}

const OvGlVertexArrays* OvGlGridLevels::GetLevel(int level) const
{
    return level >= 0 && level < GetLevelCount() ? m_levels[size_t(level)].get() : nullptr;
}

const OvGlVertexArrays* OvGlGridLevels::GetFinest() const
{
    for (const auto& arrays : m_levels) {
        if (arrays)
            return arrays.get();
    }
    return nullptr;
}

qint64 OvGlGridLevels::GetMemoryBytes() const
{
    qint64 bytes = 0;
    for (const auto& arrays : m_levels)
        bytes += arrays ? arrays->GetMemoryBytes() : 0;
    return bytes;
}

int OvGlGridLevels::ChooseLevel(bool moving) const
{
    if (GetLevelCount() < 2)
        return 0;
    double mv[16], pr[16];
    GLint vp[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);
    const Geometry& g = m_geometry;
    double across[2] = {0, 0};
    if (g.mesh) {
        // A mesh's rows and columns may run any way within its box: the widest its corners
        // lie apart on screen stands for both.
        double wx[8], wy[8];
        for (int k = 0; k < 8; ++k) {
            const double p[3] = {(k & 1) ? g.boxHigh[0] : g.boxLow[0], (k & 2) ? g.boxHigh[1] : g.boxLow[1],
                                 (k & 4) ? g.boxHigh[2] : g.boxLow[2]};
            // A corner at or behind the eye: the view is inside the mesh and wants every node.
            if (!project(mv, pr, vp, p, wx[k], wy[k]))
                return 0;
            for (int j = 0; j < k; ++j)
                across[0] = std::max(across[0], std::hypot(wx[k] - wx[j], wy[k] - wy[j]));
        }
        across[1] = across[0];
    } else {
        const double xs[2] = {g.x0, g.x0 + double(g.columns - 1) * g.dx};
        const double ys[2] = {g.y0, g.y0 + double(g.rows - 1) * g.dy};
        const double zs[2] = {g.zMin, g.zMax};
        // The longest projection of the grid's edges along its rows and along its columns.
        for (int axis = 0; axis < 2; ++axis) {
            for (int a = 0; a < 2; ++a) {
                for (int b = 0; b < 2; ++b) {
                    const double p0[3] = {xs[axis == 0 ? 0 : a], ys[axis == 0 ? a : 0], zs[b]};
                    const double p1[3] = {xs[axis == 0 ? 1 : a], ys[axis == 0 ? a : 1], zs[b]};
                    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                    // A corner at or behind the eye: the view is inside the grid and wants every node.
                    if (!project(mv, pr, vp, p0, x0, y0) || !project(mv, pr, vp, p1, x1, y1))
                        return 0;
                    across[axis] = std::max(across[axis], std::hypot(x1 - x0, y1 - y0));
                }
            }
        }
    }
    const double share = moving ? kMovingPixels : 1.0;
    int chosen = 0;
    for (int level = 1; level < GetLevelCount(); ++level) {
        const qint64 step = LevelStep(level);
        const double cells[2] = {double(OvGlVertexArrays::LevelNodes(g.columns, step) - 1),
                                 double(OvGlVertexArrays::LevelNodes(g.rows, step) - 1)};
        if (cells[0] * share < across[0] || cells[1] * share < across[1])
            break;
        chosen = level;
    }
    return chosen;
}

const OvGlVertexArrays* OvGlGridLevels::ForFrame(bool moving, const std::function<void()>& askFrame)
{
    if (m_levels.empty())
        return nullptr;
    GLint mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    // Picking draws what the picture shows.
    if (mode != GL_RENDER && GetLevel(m_nLastDrawn))
        return GetLevel(m_nLastDrawn);
    const int wanted = ChooseLevel(moving);
    if (!GetLevel(wanted)) {
        // The nearest built level, a coarser one first.
        int standIn = -1;
        for (int level = wanted + 1; level < GetLevelCount() && standIn < 0; ++level)
            standIn = GetLevel(level) ? level : -1;
        for (int level = wanted - 1; level >= 0 && standIn < 0; --level)
            standIn = GetLevel(level) ? level : -1;
        if (m_nPending != wanted && standIn >= 0 && mode == GL_RENDER) {
            m_nPending = wanted;
            if (askFrame)
                askFrame();
            m_nLastDrawn = standIn;
            return GetLevel(standIn);
        }
        Grid grid;
        if (!m_fetch || !m_fetch(grid) || !build(wanted, grid)) {
            m_nLastDrawn = standIn;
            return GetLevel(standIn);
        }
    }
    if (m_nPending == wanted)
        m_nPending = -1;
    m_nLastDrawn = wanted;
    return GetLevel(wanted);
}
