#include "OvGlGridLevels.h"

#include <QThreadPool>
#include <QTimer>

#include <GL/gl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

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

// A level being built in a worker thread. The GUI thread reads arrays and colours only
// once done is set; the worker skips its work once cancelled is.
struct OvGlGridLevels::Job
{
    int level = 0;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false};
    std::unique_ptr<OvGlVertexArrays> arrays;
    std::vector<double> colours;
};

OvGlGridLevels::OvGlGridLevels() = default;

OvGlGridLevels::~OvGlGridLevels()
{
    dropJob();
}

void OvGlGridLevels::SetLevelsEnabled(bool on)
{
    s_levelsEnabled = on;
}

bool OvGlGridLevels::IsLevelsEnabled()
{
    return s_levelsEnabled;
}

void OvGlGridLevels::dropJob()
{
    if (m_job)
        m_job->cancelled = true;
    m_job.reset();
    if (m_pPoll)
        m_pPoll->stop();
}

void OvGlGridLevels::Clear()
{
    ++m_nGeneration;
    dropJob();
    m_levels.clear();
    m_failed.clear();
    m_grid.reset();
    m_paint = nullptr;
    m_askFrame = nullptr;
    m_geometry = Geometry();
    m_nKey = 0;
    m_nLastDrawn = -1;
}

quint64 OvGlGridLevels::geometryKey(const Geometry& g, const Grid& grid)
{
    quint64 key = 1469598103934665603ULL;
    const auto mix = [&key](quint64 bits) { key = (key ^ bits) * 1099511628211ULL; };
    const auto mixDoubles = [&mix](const double* values, qint64 count) {
        for (qint64 i = 0; i < count; ++i) {
            quint64 bits = 0;
            std::memcpy(&bits, &values[i], sizeof bits);
            mix(bits);
        }
    };
    mix(quint64(g.columns));
    mix(quint64(g.rows));
    mix(quint64(g.primitive));
    mix(quint64(g.mesh));
    mix(quint64(s_levelsEnabled));
    const double place[4] = {g.x0, g.y0, g.dx, g.dy};
    mixDoubles(place, 4);
    const qint64 count = g.columns * g.rows;
    if (g.mesh) {
        mixDoubles(grid.xyz.get(), count * 3);
        for (qint64 i = 0; i < count; ++i)
            mix(grid.drawn[size_t(i)]);
    } else {
        mixDoubles(grid.heights.get(), count);
    }
    return key;
}

bool OvGlGridLevels::Show(const Geometry& geometry, std::shared_ptr<const Grid> grid, Paint paint)
{
    const qint64 columns = geometry.columns, rows = geometry.rows;
    if (!grid || columns < 1 || rows < 1 || columns > OvGlVertexArrays::kMaxVertices / rows ||
        !(geometry.mesh ? grid->xyz && grid->drawn : bool(grid->heights))) {
        Clear();
        return false;
    }
    const quint64 key = geometryKey(geometry, *grid);
    if (key == m_nKey && !m_levels.empty() && columns == m_geometry.columns && rows == m_geometry.rows) {
        // The same nodes: the levels built so far take the new colours, a level being built
        // with the old ones is built again when a frame asks for it.
        dropJob();
        ++m_nGeneration;
        m_geometry = geometry;
        m_grid = std::move(grid);
        m_paint = std::move(paint);
        for (int level = 0; level < GetLevelCount(); ++level)
            this->paint(level, nullptr);
        return true;
    }
    Clear();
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
    auto coarsest = std::make_unique<OvGlVertexArrays>();
    std::vector<double> colours;
    if (!buildLevel(geometry, *grid, count - 1, *coarsest, colours))
        return false;
    m_geometry = geometry;
    m_grid = std::move(grid);
    m_paint = std::move(paint);
    m_nKey = key;
    m_levels.resize(size_t(count));
    m_failed.assign(size_t(count), 0);
    m_levels[size_t(count - 1)] = std::move(coarsest);
    this->paint(count - 1, colours.empty() ? nullptr : colours.data());
    return true;
}

bool OvGlGridLevels::buildLevel(const Geometry& g, const Grid& grid, int level, OvGlVertexArrays& arrays,
                                std::vector<double>& colours)
{
    const qint64 step = LevelStep(level);
    if (g.mesh) {
        if (!arrays.SetMeshLevel(grid.xyz.get(), grid.drawn.get(), g.columns, g.rows, step, g.primitive))
            return false;
    } else {
        // The heights carry the holes as numbers that are not finite; the blank value is never one of them.
        if (!arrays.SetGridLevel(grid.heights.get(), g.columns, g.rows, step, g.x0, g.y0, g.dx, g.dy,
                                 std::numeric_limits<double>::quiet_NaN(), g.primitive))
            return false;
    }
    if (step == 1 || !grid.colours())
        return true;
    // The colour of a coarse node is the mean of the values of its block, as its height is.
    std::vector<quint8> valid;
    return OvGlVertexArrays::LevelMeans(grid.colours(), 1, grid.drawn.get(), g.blank, g.columns, g.rows, step,
                                        colours, valid);
}

void OvGlGridLevels::paint(int level, const double* colours)
{
    OvGlVertexArrays* arrays = m_levels[size_t(level)].get();
    if (!arrays || !m_paint || !m_grid || !m_grid->colours())
        return;
    const qint64 step = LevelStep(level);
    if (step == 1) {
        m_paint(*arrays, m_grid->colours(), m_geometry.columns * m_geometry.rows);
        return;
    }
    std::vector<double> means;
    if (!colours) {
        std::vector<quint8> flags;
        if (!OvGlVertexArrays::LevelMeans(m_grid->colours(), 1, m_grid->drawn.get(), m_geometry.blank,
                                          m_geometry.columns, m_geometry.rows, step, means, flags))
            return;
        colours = means.data();
    }
    m_paint(*arrays, colours,
            OvGlVertexArrays::LevelNodes(m_geometry.columns, step) * OvGlVertexArrays::LevelNodes(m_geometry.rows, step));
}

void OvGlGridLevels::startBuild(int level)
{
    auto job = std::make_shared<Job>();
    job->level = level;
    m_job = job;
    QThreadPool::globalInstance()->start([job, grid = m_grid, geometry = m_geometry] {
        if (!job->cancelled) {
            auto arrays = std::make_unique<OvGlVertexArrays>();
            if (buildLevel(geometry, *grid, job->level, *arrays, job->colours))
                job->arrays = std::move(arrays);
        }
        job->done = true;
    });
    if (!m_pPoll) {
        m_pPoll = std::make_unique<QTimer>();
        m_pPoll->setInterval(10);
        QObject::connect(m_pPoll.get(), &QTimer::timeout, m_pPoll.get(), [this] { takeBuilt(); });
    }
    m_pPoll->start();
}

void OvGlGridLevels::takeBuilt()
{
    if (!m_job || !m_job->done)
        return;
    m_pPoll->stop();
    const std::shared_ptr<Job> job = std::move(m_job);
    const int level = job->level;
    const qint64 step = LevelStep(level);
    // Built for the grid shown (a new grid drops the job), yet checked against its size before use.
    if (level >= GetLevelCount() || !job->arrays ||
        job->arrays->GetVertexCount() != OvGlVertexArrays::LevelNodes(m_geometry.columns, step) *
                                             OvGlVertexArrays::LevelNodes(m_geometry.rows, step)) {
        if (level < GetLevelCount())
            m_failed[size_t(level)] = 1;
        return;
    }
    m_levels[size_t(level)] = std::move(job->arrays);
    paint(level, job->colours.empty() ? nullptr : job->colours.data());
    // With every level built the grid is not needed until the next one is shown.
    if (std::all_of(m_levels.begin(), m_levels.end(), [](const auto& arrays) { return bool(arrays); }))
        m_grid.reset();
    if (m_askFrame)
        m_askFrame();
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
    if (GetLevel(wanted)) {
        m_nLastDrawn = wanted;
        return GetLevel(wanted);
    }
    if (mode == GL_RENDER && !m_job && !m_failed[size_t(wanted)] && m_grid) {
        m_askFrame = askFrame;
        startBuild(wanted);
    }
    // The nearest built level, a coarser one first.
    int standIn = -1;
    for (int level = wanted + 1; level < GetLevelCount() && standIn < 0; ++level)
        standIn = GetLevel(level) ? level : -1;
    for (int level = wanted - 1; level >= 0 && standIn < 0; --level)
        standIn = GetLevel(level) ? level : -1;
    m_nLastDrawn = standIn;
    return GetLevel(standIn);
}
