/*
 * Estimates each grid node by simple, ordinary or universal kriging from the samples its search
 * finds. krige turns a search result into a factorised system through systemOf, fills the node's
 * right-hand side with nodeRhs and dots it with the system's dual vector, solving for the weights
 * themselves when a variance is wanted. A run without a search keeps its system in m_shared,
 * filled under the mutex and then read by the clones; a run with a search keeps one per clone in
 * m_own. Setting a parameter or a sample list gives this object a new m_shared, so both must be
 * set before cloning for the clones to share a system.
 */
#include "OvEstKrig.h"

#include "OvRowsOnEveryCore.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>

OvEstKrigParam::OvEstKrigParam() : m_model(std::make_unique<OvVarioVector>())
{
    // A new parameter starts with one component, since IsValid refuses a model without components.
    auto linear = std::make_unique<OvVario>();
    linear->kind = OvVario::eLinear;
    m_model->Append(std::move(linear));
}

// The copy gets a model object of its own, so replacing or editing one parameter's model leaves
// the other's alone; a null model stays null.
OvEstKrigParam::OvEstKrigParam(const OvEstKrigParam& other)
    : OvEstGridSearcherParam(other), krigType(other.krigType), driftType(other.driftType),
      createStdDevGrid(other.createStdDevGrid), stdDevGridName(other.stdDevGridName),
      m_model(other.m_model ? std::make_unique<OvVarioVector>(*other.m_model) : nullptr)
{
}

OvEstKrigParam::~OvEstKrigParam() = default;

bool OvEstKrigParam::IsValid() const
{
    // The null test on the model has to come before its uses here and in the bounded test below.
    if (!OvEstGridSearcherParam::IsValid() || !m_model || !m_model->HasComponents() || !m_model->IsUsable())
        return false;
    if (krigType != eSimple && krigType != eOrdinary)
        return false;
    // A range test, so it relies on the drift types being consecutive numbers. It applies to
    // simple kriging as well, though DriftTerms then ignores the drift.
    if (driftType < eNoDrift || driftType > eQuadraticDrift)
        return false;
    if (krigType == eSimple && !m_model->IsBounded())
        return false;
    return !createStdDevGrid || !stdDevGridName.isEmpty();
}

std::unique_ptr<OvEstimatorGridParam> OvEstKrigParam::Clone() const
{
    return std::make_unique<OvEstKrigParam>(*this);
}

// Null is accepted here and makes IsValid false. A pointer got earlier from GetVarioVector dangles
// after this call.
void OvEstKrigParam::SetVarioVector(std::unique_ptr<OvVarioVector> model)
{
    m_model = std::move(model);
}

OvEstKrig::OvEstKrig() : m_shared(std::make_shared<Shared>()) {}
// Takes over the base and the pointer to the shared system. The search results, the current system
// and the scratch vectors start empty, so clones in different threads do not write to each
// other's.
OvEstKrig::OvEstKrig(const OvEstKrig& other) : OvEstGridSearcher(other), m_shared(other.m_shared) {}
OvEstKrig::~OvEstKrig() = default;

std::unique_ptr<OvEstimatorGrid> OvEstKrig::Clone() const
{
    // The copy constructor is protected, out of reach of std::make_unique.
    return std::unique_ptr<OvEstimatorGrid>(new OvEstKrig(*this));
}

QString OvEstKrig::GetDeviationGridName() const
{
    const auto* param = dynamic_cast<const OvEstKrigParam*>(GetParameter());
    return param && param->createStdDevGrid ? param->stdDevGridName : QString();
}

void OvEstKrig::forget()
{
    m_system.reset();
    m_matched.clear();
    // A new object rather than a cleared one: clones made earlier hold the old one and may still
    // be reading its system. m_own may stay, since systemOf solves it anew before handing it out.
    m_shared = std::make_shared<Shared>();
}

void OvEstKrig::SetParameter(std::unique_ptr<OvEstimatorGridParam> parameter)
{
    // krige recognises a system by its samples alone, so a changed model or kriging type would go
    // unnoticed if the old systems were kept.
    forget();
    OvEstGridSearcher::SetParameter(std::move(parameter));
}

void OvEstKrig::SetSampleList(const OvEstimatorSamples* samples)
{
    // Equal neighbours do not prove a system current: simple kriging's mean is taken over the
    // whole index, so it can change while a node's neighbours stay the same.
    forget();
    OvEstGridSearcher::SetSampleList(samples);
}

int OvEstKrig::DriftTerms(int krigType, int driftType)
{
    if (krigType == OvEstKrigParam::eSimple)
        return 0;
    // Linear has 1, u, v and quadratic adds u^2, uv, v^2. Ordinary kriging without a drift gives 0
    // here although its system still has the unbiasedness row, which driftRows accounts for.
    return driftType == OvEstKrigParam::eLinearDrift ? 3 : driftType == OvEstKrigParam::eQuadraticDrift ? 6 : 0;
}

namespace {
// The rows of ordinary kriging's unbiasedness and of universal kriging's drift terms.
int driftRows(const OvEstKrigParam& param)
{
    if (param.krigType == OvEstKrigParam::eSimple)
        return 0;
    // The drift's constant term is the unbiasedness row, so it is not added on top: no drift gives
    // 1 row, linear 3, quadratic 6.
    return std::max(1, OvEstKrig::DriftTerms(param.krigType, param.driftType));
}
} // namespace

// Anything but quadratic is called linear, no drift included, so a caller must first know that
// there is a drift.
QString OvEstKrig::DriftName(int driftType)
{
    return driftType == OvEstKrigParam::eQuadraticDrift ? QCoreApplication::translate("OvEstKrig", "quadratic")
                                                          : QCoreApplication::translate("OvEstKrig", "linear");
}

// With a quadratic drift, 4 samples are fewer than its 6 terms but enough for the 3 of a linear
// one, so that is advised; 2 samples lead to no drift at all.
QString OvEstKrig::CannotDrift(int krigType, int driftType, quint64 samples)
{
    const int terms = DriftTerms(krigType, driftType);
    if (terms == 0 || samples >= quint64(terms))
        return QString();
    // The two strings are put in by one call, so a percent sign in the first cannot be taken for
    // the second's place; the last call fills both places of %3.
    const QString text = QCoreApplication::translate("OvEstKrig",
                                                     "%1 cannot make a kriging with a %2 drift: its %3 terms need at "
                                                     "least %3 samples.\n")
                             .arg(SamplesText(samples), DriftName(driftType))
                             .arg(terms);
    // A linear drift takes as many samples as its three terms whole.
    if (driftType == OvEstKrigParam::eQuadraticDrift && samples >= quint64(DriftTerms(krigType, OvEstKrigParam::eLinearDrift)))
        return text + QCoreApplication::translate("OvEstKrig", "Choose a linear drift.");
    return text + QCoreApplication::translate("OvEstKrig", "Choose no drift.");
}

QString OvEstKrig::CannotEstimateReason() const
{
    const auto* param = dynamic_cast<const OvEstKrigParam*>(GetParameter());
    const OvSearchIndex* index = GetSearchIndex();
    if (!param || !index)
        return QString();
    // The reason becomes one line here, the line break before the advice turning into a space.
    return CannotDrift(param->krigType, param->driftType, index->Count()).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

quint64 OvEstKrig::SearchFloor(quint64) const
{
    const quint64 terms = ModelTerms();
    // A linear drift gives 4 and a quadratic one 7; without a drift the result is 0.
    return terms > 0 ? terms + 1 : 0;
}

quint64 OvEstKrig::ModelTerms() const
{
    const auto* param = dynamic_cast<const OvEstKrigParam*>(GetParameter());
    return param ? quint64(DriftTerms(param->krigType, param->driftType)) : 0;
}

// One below SearchFloor when there is a drift: 3 samples in all still make a linear drift, in step
// with CannotDrift, although a search asks for 4.
quint64 OvEstKrig::FewestUsable() const
{
    return ModelTerms();
}

// Explains the nodes krige marks as eOnLines. One line of samples leaves a linear drift open. For
// a quadratic drift two lines do: the product of their equations is itself a quadratic that is
// zero at each sample on them, so any multiple of it could be added without the samples showing
// it.
QString OvEstKrig::OnLinesReason() const
{
    const auto* param = dynamic_cast<const OvEstKrigParam*>(GetParameter());
    const int drift = param ? param->driftType : OvEstKrigParam::eLinearDrift;
    const bool quadratic = drift == OvEstKrigParam::eQuadraticDrift;
    const QString why = QCoreApplication::translate("OvEstKrig",
                                                    "the samples each of them found lie %1 that the node is off: they "
                                                    "determine the %2 drift along them, not across. ")
                            .arg(LinesText(quadratic ? 2 : 1), DriftName(drift));
    if (!quadratic)
        return why + QCoreApplication::translate("OvEstKrig",
                                                 "Search with sectors and a few samples from each, a larger minimum, "
                                                 "or no drift.");
    return why + QCoreApplication::translate("OvEstKrig",
                                             "Search with a larger minimum, so that each node's samples reach a third "
                                             "line, or choose a linear drift or none.");
}

// Advice for the nodes krige marks as eBeyondReach, where the samples determine the drift but too
// weakly at that distance.
QString OvEstKrig::BeyondReachWayOut() const
{
    return QCoreApplication::translate("OvEstKrig",
                                       "Keep the grid within the samples, search with more samples, or choose a "
                                       "smaller drift.");
}

quint64 OvEstKrig::SystemBytes(size_t samples) const
{
    const auto* param = dynamic_cast<const OvEstKrigParam*>(GetParameter());
    if (!param)
        return 0;
    // Counts the drift's full rows, so it is an upper bound when solve leaves out terms the set
    // does not determine. With 1000 samples and a linear drift it is 1003 * 1003 * 8 = 8048072
    // bytes.
    const quint64 size = quint64(samples) + quint64(driftRows(*param));
    return size * size * sizeof(double);
}

double OvEstKrig::EstimateNode(double x, double y)
{
    // Without a variance krige skips the back substitution, so the node costs one dot product once
    // its right-hand side is made.
    return krige(x, y, nullptr);
}

double OvEstKrig::EstimateNodeWithDeviation(double x, double y, double& deviation)
{
    double variance = 0.0;
    const double z = krige(x, y, &variance);
    // A blank estimate blanks the deviation too, so both surfaces have their holes at the same
    // nodes. On a sample the variance stays 0, and so does the deviation.
    if (z == TargetInvalidValue())
        deviation = z;
    else
        deviation = std::sqrt(std::max(variance, 0.0));
    return z;
}

namespace {
// The ties on x and y are settled down to z, so samples at one place with different values also
// get a fixed order and the matrix comes out the same whichever node found them.
bool before(const Ov3DPoint& a, const Ov3DPoint& b)
{
    if (a.x != b.x)
        return a.x < b.x;
    if (a.y != b.y)
        return a.y < b.y;
    return a.z < b.z;
}
} // namespace

double OvEstKrig::krige(double x, double y, double* variance)
{
    const double blank = TargetInvalidValue();
    if (variance)
        *variance = 0.0;
    const auto* param = dynamic_cast<const OvEstKrigParam*>(GetParameter());
    if (!param || !GetSampleList() || !SearchNeighbors(x, y, m_found, true) || m_found.empty())
        return blank;
    // Looks at the first neighbour alone, relying on the search to put the nearest first, and so
    // must come before the sort below. The node takes the sample's own value, with variance 0.
    if (IsOnNode(x, y, m_found.front()))
        return m_found.front().z;
    // Two tests, the cheaper one first. The raw search result is compared with the last raw one,
    // which spares the sort; if they differ, the sorted list is compared with the system's set, so
    // the same samples found in another order keep their system.
    if (!m_system || !SameNeighbours(m_found, m_matched)) {
        m_matched = m_found;
        std::sort(m_found.begin(), m_found.end(), before);
        if (!m_system || !SameNeighbours(m_found, m_system->set)) {
            // Lets go of the old system before asking for the next, or systemOf would find m_own
            // still in use and allocate new storage.
            m_system.reset();
            m_system = systemOf(*param);
        }
    }
    const System& system = *m_system;
    // An unsolved system is kept like a solved one, so further nodes with the same set turn blank
    // without another attempt at factorising.
    if (!system.solved)
        return blank;

    // Has to come before the drift tests, which read the m_driftTerms it fills.
    nodeRhs(*param, system, x, y);
    // Samples in line determine the drift along them, not across them; nearly in line, not far
    // across. The drift's terms weigh alike over the set: the swing is n times the leverage of the
    // node's terms.
    if (system.drift > 0) {
        double leverage = 0.0;
        if (!system.drifts.Spanned(m_driftTerms, &leverage)) {
            NodeBlank(BlankNode::eOnLines);
            return blank;
        }
        // Multiplying by the number of samples makes sets of different sizes comparable: with the
        // constant term alone the leverage is 1/n, so the swing is 1 wherever the node lies.
        const double swing = double(system.set.size()) * leverage;
        if (!OvLeastSquaresQR::Determined(swing)) {
            NodeBlank(BlankNode::eBeyondReach);
            return blank;
        }
    }
    // The matrix is symmetric, so the weights times the samples' values equal the dual vector
    // times the right-hand side, and no solve is needed per node.
    double estimate = 0.0;
    for (int k = 0; k < system.size; ++k)
        estimate += system.dual[static_cast<size_t>(k)] * m_rhs[static_cast<size_t>(k)];
    if (variance) {
        // The weights themselves, from the factorised system.
        m_weights = m_rhs;
        if (!LUBackSubstitute(system.lu, system.index, m_weights, GetStopCheck()))
            return blank;
        const int n = static_cast<int>(system.set.size());
        // With drift rows the sum runs over the multipliers as well, which are part of the
        // variance. For two samples 2 apart, gamma(d) = d and a node 0.5 from the first, the
        // weights are 0.75 and 0.25 and the multiplier 0, giving 0.75 * 0.5 + 0.25 * 1.5 = 0.75.
        const int terms = system.drift > 0 ? system.size : n;
        double weighted = 0.0;
        for (int k = 0; k < terms; ++k)
            weighted += m_weights[static_cast<size_t>(k)] * m_rhs[static_cast<size_t>(k)];
        *variance = system.drift > 0 ? weighted : system.sill - weighted;
    }
    // Simple kriging was solved for residuals, so the mean is put back; for ordinary kriging it is
    // 0.
    return system.mean + estimate;
}

bool OvEstKrig::PrepareRun(const OvStepReport& report)
{
    const auto* param = dynamic_cast<const OvEstKrigParam*>(GetParameter());
    // Every node of a run without a search finds every usable sample: their system, as a node makes it.
    if (param && EverySample(m_found)) {
        // Kept in the search's order, before the sort, so that nodes match it at the first test in
        // krige.
        m_matched = m_found;
        std::sort(m_found.begin(), m_found.end(), before);
        m_system = systemOf(*param, report);
    }
    // False means stopped. A system that could not be solved still returns true, and its nodes
    // turn blank one by one.
    return !IsStopped();
}

std::shared_ptr<const OvEstKrig::System> OvEstKrig::systemOf(const OvEstKrigParam& param, const OvStepReport& report)
{
    if (!param.searchFlag) {
        // Every sample: the first clone to get here factorises, the others wait for it.
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        // Tested again under the lock, since another clone may have built the system while this
        // one waited.
        if (!m_shared->every || !SameNeighbours(m_shared->every->set, m_found)) {
            auto system = std::make_shared<System>();
            system->set = m_found;
            solve(param, *system, report);
            // Stored after solve has finished and const from then on, so clones can read it
            // without holding the lock.
            m_shared->every = std::move(system);
        }
        return m_shared->every;
    }
    // The storage of this clone's last system is used again once nothing holds it.
    if (!m_own || m_own.use_count() > 1)
        m_own = std::make_shared<System>();
    // The swap leaves the previous set in m_found, so callers must read the samples from the
    // system's set afterwards.
    m_own->set.swap(m_found);
    solve(param, *m_own);
    return m_own;
}

void OvEstKrig::solve(const OvEstKrigParam& param, System& system, const OvStepReport& report) const
{
    OvVarioVector& model = *param.GetVarioVector();
    const std::vector<Ov3DPoint>& set = system.set;
    const int n = static_cast<int>(set.size());
    const bool simple = param.krigType == OvEstKrigParam::eSimple;
    // Cleared first, because the storage may hold an earlier solved system and the early returns
    // below must leave it marked unsolved.
    system.solved = false;
    // Ordinary kriging's unbiasedness row, with the drift terms of universal kriging (those the set
    // determines).
    system.drift = driftRows(param);
    system.driftTerms.clear();
    std::vector<double> drifts;
    if (system.drift > 0) {
        // Drift coordinates centred on the set and scaled by its extent keep the
        // system well conditioned.
        double sx = 0.0, sy = 0.0;
        for (const Ov3DPoint& p : set) {
            sx += p.x;
            sy += p.y;
        }
        // Two samples at x = 100000 and 100010 with equal y get centre 100005 and extent 5, so u
        // is -1 and 1 and its square 1, where the raw square would be about 1e10.
        system.centreX = sx / n;
        system.centreY = sy / n;
        system.extent = 0.0;
        for (const Ov3DPoint& p : set)
            system.extent = std::max(system.extent, std::hypot(p.x - system.centreX, p.y - system.centreY));
        // A single sample, or several at one place, has extent 0, which would divide by zero in
        // driftTermsAt.
        if (!(system.extent > 0.0))
            system.extent = 1.0;
        // The drift's terms over the set, in that frame. Samples in line determine only the terms
        // along it: the drift is made of those, which at a node on the line agree with every drift
        // of the others; a node off it is blank.
        drifts.resize(size_t(n) * size_t(system.drift));
        for (int i = 0; i < n; ++i)
            driftTermsAt(system, set[size_t(i)].x, set[size_t(i)].y, &drifts[size_t(i) * size_t(system.drift)]);
        // The terms 1, u, v, u^2, uv, v^2 move with a sample's rounding at most their order times as far.
        const double slack = OvLeastSquaresQR::PositionSlack(GetSearchIndex()->PositionDigit()) / system.extent;
        // Within the set u and v are at most 1 in size, so moving u by the slack moves u^2 by
        // about twice that.
        const double slacks[6] = {0.0, slack, slack, 2 * slack, 2 * slack, 2 * slack};
        if (!system.drifts.Factor(drifts.data(), n, system.drift, nullptr,
                                  OvLeastSquaresQR::RoundingShare(system.centreX, system.centreY, system.extent),
                                  slacks, std::sqrt(double(n))))
            return;
        // Terms the set leaves open would make the matrix singular. If all samples share one y, v
        // is 0 for each of them, so a linear drift keeps at most 1 and u and the system has n + 2
        // rows rather than n + 3.
        for (int l = 0; l < system.drift; ++l) {
            if (system.drifts.Chosen(l))
                system.driftTerms.push_back(l);
        }
    }
    const int chosen = int(system.driftTerms.size());
    const int size = n + chosen;
    system.size = size;
    system.sill = simple ? model.GetSill() : 0.0;
    system.mean = simple ? GetSearchIndex()->GetMeanZ() : 0.0;
    // Every element is written below: the samples' block by the build and its mirror, the drift's
    // rows and columns after them.
    system.lu.Allocate(static_cast<quint32>(size), static_cast<quint32>(size));
    // The entries after the samples' stay 0: they are the right-hand side of the drift rows.
    system.dual.assign(static_cast<size_t>(size), 0.0);
    OvT2DMatrix<double>& a = system.lu;

    // The model's rotation is made on first use: made here, before the threads read it.
    model.GetValue(1.0, 0.0, 0.0);
    // The diagonal holds gamma(0) = 0: a nugget acts between distinct samples only.
    const auto fill = [&](quint32 first, quint32 end) {
        for (int i = static_cast<int>(first); i < static_cast<int>(end); ++i) {
            const Ov3DPoint& pi = set[static_cast<size_t>(i)];
            // The covariance at distance 0 is the sill; for ordinary kriging the sill was set to
            // 0, which is gamma(0).
            a.At(i, i) = system.sill;
            double* row = &a.At(i, 0);
            for (int j = i + 1; j < n; ++j) {
                const Ov3DPoint& pj = set[static_cast<size_t>(j)];
                const double g = model.GetValue(pj.x - pi.x, pj.y - pi.y, 0.0);
                row[j] = simple ? system.sill - g : g;
            }
            // The dual vector starts as the right-hand side and the back substitution at the end
            // turns it into the solution in place. Each row writes its own entry, so the threads
            // do not meet.
            system.dual[static_cast<size_t>(i)] = pi.z - system.mean;
        }
    };
    // A system of every sample takes long to build: a run no longer wanted stops on the way.
    // Rows right of the diagonal, then the mirror below it.
    const quint64 bytes = SystemBytes(set.size());
    // The mirror copies from finished rows, so it waits for the whole build. A stop in either
    // leaves the system unsolved.
    if (!RunRowsOnEveryCore(0, static_cast<quint32>(n), kSystemRowsPerTake, fill, GetStopCheck(),
                            BuildingReport(report, set.size(), static_cast<quint32>(n), true, bytes),
                            kSystemParallelOrder) ||
        !MirrorUpperTriangle(a, static_cast<quint32>(n), GetStopCheck()))
        return;
    // Written in both triangles, since the mirror covers the samples' block alone and krige's dual
    // form needs a symmetric matrix.
    for (int i = 0; i < n; ++i) {
        for (int l = 0; l < chosen; ++l) {
            const size_t term = size_t(system.driftTerms[size_t(l)]);
            a.At(i, n + l) = a.At(n + l, i) = drifts[size_t(i) * size_t(system.drift) + term];
        }
    }
    for (int l = n; l < size; ++l)
        std::fill(&a.At(l, n), &a.At(l, n) + chosen, 0.0);
    SystemHeld(bytes);
    int parity = 1;
    // The back substitution runs only after a successful decomposition. The index filled here
    // belongs to this matrix and goes with it into each later back substitution.
    system.solved = LUDecompose(a, system.index, parity, GetStopCheck(), FactorisingReport(report, set.size())) &&
                    LUBackSubstitute(a, system.index, system.dual, GetStopCheck());
}

void OvEstKrig::nodeRhs(const OvEstKrigParam& param, const System& system, double x, double y)
{
    OvVarioVector& model = *param.GetVarioVector();
    const int n = static_cast<int>(system.set.size());
    m_rhs.resize(static_cast<size_t>(system.size));
    for (int i = 0; i < n; ++i) {
        const Ov3DPoint& p = system.set[static_cast<size_t>(i)];
        const double g = model.GetValue(x - p.x, y - p.y, 0.0);
        // Must match the matrix: gamma where it holds gamma, covariance where it holds sill minus
        // gamma.
        m_rhs[static_cast<size_t>(i)] = system.drift > 0 ? g : system.sill - g;
    }
    if (system.drift > 0) {
        // m_driftTerms gets the full set of drift terms, which Spanned needs to tell whether the
        // node is off the samples' lines; the right-hand side takes just those the system has rows
        // for.
        driftTermsAt(system, x, y, m_driftTerms);
        for (size_t l = 0; l < system.driftTerms.size(); ++l)
            m_rhs[size_t(n) + l] = m_driftTerms[size_t(system.driftTerms[l])];
    }
}

void OvEstKrig::driftTermsAt(const System& system, double x, double y, double* terms)
{
    const double u = (x - system.centreX) / system.extent;
    const double v = (y - system.centreY) / system.extent;
    // The order matters: the first 1, 3 or 6 entries are the constant, linear and quadratic drift.
    // With centre (10, 20) and extent 5, the point (15, 20) gives u = 1, v = 0 and the terms 1, 1,
    // 0, 1, 0, 0.
    const double all[6] = {1.0, u, v, u * u, u * v, v * v};
    std::copy(all, all + system.drift, terms);
}
