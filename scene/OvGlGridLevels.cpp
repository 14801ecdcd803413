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

// A job in a worker thread: a level to build, or new colours for the levels built. The
// GUI thread reads what it made only once done is set; the worker stops once cancelled is.
struct OvGlGridLevels::Job
{
    // The level to build, -1 for a recolour.
    int level = -1;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false};
    // Set before done: the job stopped on its cancel, or never began for it.
    bool stopped = false;
    std::unique_ptr<OvGlVertexArrays> arrays;
    // A recolour: the levels to recolour and the colours made for each, 4 bytes a node.
    std::vector<int> levels;
    std::vector<std::vector<quint8>> colours;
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
    m_bRecolourWaits = false;
}

void OvGlGridLevels::Clear()
{
    ++m_nGeneration;
    dropJob();
    m_levels.clear();
    m_failed.clear();
    m_grid.reset();
    m_readAgain = nullptr;
    m_colors = OvValueColors();
    m_askFrame = nullptr;
    m_geometry = Geometry();
    m_nKey = 0;
    m_nLastDrawn = -1;
}

quint64 OvGlGridLevels::geometryKey(const Geometry& g, const Grid& grid)
{
    // Each word is mixed through a multiply-xorshift with its position before it is added
    // in: a change of some words cancels out only by a chance of one in 2^64, where with the
    // words themselves combined the signs of any two heights flipped cancel out.
    const auto scramble = [](quint64 x) {
        x ^= x >> 33;
        x *= 0xFF51AFD7ED558CCDULL;
        x ^= x >> 33;
        x *= 0xC4CEB9FE1A85EC53ULL;
        x ^= x >> 33;
        return x;
    };
    quint64 key = 0, position = 0;
    const auto mix = [&](quint64 bits) {
        key = (key ^ scramble(bits + ++position * 0x9E3779B97F4A7C15ULL)) * 0x100000001B3ULL;
    };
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
    return scramble(key);
}

bool OvGlGridLevels::Show(const Geometry& geometry, std::shared_ptr<const Grid> grid, const OvValueColors& colors,
                          std::function<std::shared_ptr<const Grid>()> readAgain)
{
    const qint64 columns = geometry.columns, rows = geometry.rows;
    if (!grid || columns < 1 || rows < 1 || columns > OvGlVertexArrays::kMaxVertices / rows ||
        !(geometry.mesh ? grid->xyz && grid->drawn : bool(grid->heights))) {
        Clear();
        return false;
    }
    const quint64 key = geometryKey(geometry, *grid);
    if (key == m_nKey && !m_levels.empty() && columns == m_geometry.columns && rows == m_geometry.rows) {
        // The same nodes: the levels built so far take the colours of the new values.
        m_geometry = geometry;
        m_grid = std::move(grid);
        m_readAgain = std::move(readAgain);
        recolour(colors);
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
    std::unique_ptr<OvGlVertexArrays> coarsest = makeLevel(geometry, *grid, count - 1, colors, nullptr);
    if (!coarsest)
        return false;
    m_geometry = geometry;
    m_grid = std::move(grid);
    m_readAgain = std::move(readAgain);
    m_colors = colors;
    m_nKey = key;
    m_levels.resize(size_t(count));
    m_failed.assign(size_t(count), 0);
    m_levels[size_t(count - 1)] = std::move(coarsest);
    return true;
}

bool OvGlGridLevels::Recolour(const OvValueColors& colors)
{
    if (m_levels.empty() || !m_grid)
        return false;
    if (colors != m_colors)
        recolour(colors);
    return true;
}

void OvGlGridLevels::recolour(const OvValueColors& colors)
{
    dropJob();
    m_colors = colors;
    // A grid drawn without levels is recoloured in less time than a frame takes.
    if (m_geometry.columns * m_geometry.rows <= kLevelsFrom) {
        const std::vector<int> levels = builtLevels();
        takeColours(levels, colourLevels(m_geometry, *m_grid, levels, colors, nullptr));
        return;
    }
    m_bRecolourWaits = true;
    if (!m_job)
        startRecolour();
}

std::vector<int> OvGlGridLevels::builtLevels() const
{
    std::vector<int> levels;
    for (int level = 0; level < GetLevelCount(); ++level) {
        if (m_levels[size_t(level)])
            levels.push_back(level);
    }
    return levels;
}

std::vector<std::vector<quint8>> OvGlGridLevels::colourLevels(const Geometry& g, const Grid& grid,
                                                              const std::vector<int>& levels,
                                                              const OvValueColors& colors,
                                                              const std::function<bool()>& stop)
{
    std::vector<std::vector<quint8>> colours;
    std::vector<double> means;
    for (int level : levels) {
        if (stop && stop())
            break;
        std::vector<quint8> rgba;
        if (const double* values = levelColours(g, grid, level, means, stop))
            OvGlVertexArrays::MakeColors(values, levelNodes(g, level), colors, g.blank, rgba, stop);
        colours.push_back(std::move(rgba));
    }
    return colours;
}

qint64 OvGlGridLevels::levelNodes(const Geometry& g, int level)
{
    const qint64 step = LevelStep(level);
    return OvGlVertexArrays::LevelNodes(g.columns, step) * OvGlVertexArrays::LevelNodes(g.rows, step);
}

const double* OvGlGridLevels::levelColours(const Geometry& g, const Grid& grid, int level, std::vector<double>& means,
                                           const std::function<bool()>& stop)
{
    if (level == 0 || !grid.colours())
        return grid.colours();
    // The colour of a coarse node is the mean of the values of its block, as its height is.
    std::vector<quint8> valid;
    return OvGlVertexArrays::LevelMeans(grid.colours(), 1, grid.drawn.get(), g.blank, g.columns, g.rows,
                                        LevelStep(level), means, valid, stop)
               ? means.data()
               : nullptr;
}

std::unique_ptr<OvGlVertexArrays> OvGlGridLevels::makeLevel(const Geometry& g, const Grid& grid, int level,
                                                            const OvValueColors& colors,
                                                            const std::function<bool()>& stop)
{
    auto arrays = std::make_unique<OvGlVertexArrays>();
    arrays->SetStop(stop);
    const qint64 step = LevelStep(level);
    // The heights carry the holes as numbers that are not finite; the blank value is never one of them.
    const bool built = g.mesh ? arrays->SetMeshLevel(grid.xyz.get(), grid.drawn.get(), g.columns, g.rows, step,
                                                     g.primitive)
                              : arrays->SetGridLevel(grid.heights.get(), g.columns, g.rows, step, g.x0, g.y0, g.dx,
                                                     g.dy, std::numeric_limits<double>::quiet_NaN(), g.primitive);
    if (!built)
        return nullptr;
    std::vector<double> means;
    if (const double* values = levelColours(g, grid, level, means, stop))
        arrays->SetColors(values, arrays->GetVertexCount(), colors, g.blank);
    if (stop && stop())
        return nullptr;
    arrays->SetStop(nullptr);
    return arrays;
}

void OvGlGridLevels::start(const std::shared_ptr<Job>& job,
                           std::function<void(Job& job, const std::function<bool()>& stop)> work)
{
    m_job = job;
    m_nMostJobsAtOnce = std::max(m_nMostJobsAtOnce, ++*m_running);
    QThreadPool::globalInstance()->start([job, work = std::move(work), running = m_running] {
        if (!job->cancelled) {
            work(*job, [job] {
                if (!job->cancelled)
                    return false;
                job->stopped = true;
                return true;
            });
        } else {
            job->stopped = true;
        }
        // Counted out before it is seen done, so the next job never overlaps it in the count.
        --*running;
        job->done = true;
    });
    if (!m_pPoll) {
        m_pPoll = std::make_unique<QTimer>();
        m_pPoll->setInterval(10);
        QObject::connect(m_pPoll.get(), &QTimer::timeout, m_pPoll.get(), [this] { takeDone(); });
    }
    m_pPoll->start();
}

void OvGlGridLevels::startBuild(int level)
{
    auto job = std::make_shared<Job>();
    job->level = level;
    start(job, [grid = m_grid, geometry = m_geometry, colors = m_colors](Job& job, const std::function<bool()>& stop) {
        job.arrays = makeLevel(geometry, *grid, job.level, colors, stop);
    });
}

void OvGlGridLevels::startRecolour()
{
    m_bRecolourWaits = false;
    auto job = std::make_shared<Job>();
    job->levels = builtLevels();
    start(job, [grid = m_grid, geometry = m_geometry, colors = m_colors](Job& job, const std::function<bool()>& stop) {
        job.colours = colourLevels(geometry, *grid, job.levels, colors, stop);
    });
}

void OvGlGridLevels::takeDone()
{
    if (m_job && !m_job->done)
        return;
    const std::shared_ptr<Job> job = std::move(m_job);
    if (job && job->level >= 0 && job->stopped)
        ++m_nStoppedBuilds;
    if (job && !job->cancelled) {
        if (job->level >= 0)
            takeBuilt(*job);
        else
            takeColours(job->levels, std::move(job->colours));
    }
    if (m_bRecolourWaits) {
        startRecolour();
        return;
    }
    m_pPoll->stop();
    // A frame that asked for a level while the job ran asks again.
    if (m_askFrame)
        m_askFrame();
}

void OvGlGridLevels::takeBuilt(Job& job)
{
    const int level = job.level;
    // Built for the grid shown (a new grid drops the job), yet checked against its size before use.
    if (level >= GetLevelCount() || !job.arrays || job.arrays->GetVertexCount() != levelNodes(m_geometry, level)) {
        if (level < GetLevelCount())
            m_failed[size_t(level)] = 1;
        return;
    }
    m_levels[size_t(level)] = std::move(job.arrays);
    // With every level built only the values the colours follow are needed until the next grid is shown.
    if (std::all_of(m_levels.begin(), m_levels.end(), [](const auto& arrays) { return bool(arrays); })) {
        auto kept = std::make_shared<Grid>();
        kept->values = m_grid->values ? m_grid->values : m_grid->heights;
        kept->drawn = m_grid->drawn;
        m_grid = std::move(kept);
    }
}

void OvGlGridLevels::takeColours(const std::vector<int>& levels, std::vector<std::vector<quint8>> colours)
{
    ++m_nGeneration;
    for (size_t k = 0; k < levels.size(); ++k) {
        const int level = levels[k];
        OvGlVertexArrays* arrays = m_levels[size_t(level)].get();
        // A level that could not take its new colours (memory) is built again when asked
        // for; the coarsest keeps its old ones.
        if (arrays && (k >= colours.size() || !arrays->TakeColors(colours[k])) && level + 1 < GetLevelCount())
            m_levels[size_t(level)].reset();
    }
}

bool OvGlGridLevels::holdsNodes()
{
    const auto nodes = [this](const Grid& grid) {
        return m_geometry.mesh ? grid.xyz && grid.drawn : bool(grid.heights);
    };
    if (nodes(*m_grid))
        return true;
    // Only what the colours follow is kept: the nodes are read again, and taken only when
    // they are the ones the levels were built from.
    std::shared_ptr<const Grid> grid = m_readAgain ? m_readAgain() : nullptr;
    if (!grid || !nodes(*grid) || geometryKey(m_geometry, *grid) != m_nKey)
        return false;
    m_grid = std::move(grid);
    return true;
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
    if (mode == GL_RENDER)
        m_askFrame = askFrame;
    const int wanted = ChooseLevel(moving);
    if (GetLevel(wanted)) {
        m_nLastDrawn = wanted;
        return GetLevel(wanted);
    }
    if (mode == GL_RENDER && !IsBuilding() && !m_failed[size_t(wanted)] && m_grid) {
        if (holdsNodes())
            startBuild(wanted);
        else
            m_failed[size_t(wanted)] = 1;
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
