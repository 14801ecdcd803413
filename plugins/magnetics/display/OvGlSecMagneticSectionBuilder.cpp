/*
 * Turns one section of a magnetic volume into coloured strips laid flat in x and y. The
 * orientation picks the cut: 1 holds a line fixed, 2 a station and 3 a slice. In wave display the
 * rows of the cut become wiggles about their own base lines, stacked up y; otherwise the cut is
 * filled as a coloured plane. FindLimit works out the extent of these layouts from the volume's
 * info without building anything, so a change of layout in BuildDisplayList has to be matched
 * there.
 */
#include "OvGlSecMagneticSectionBuilder.h"

#include "OvMagneticProspectVolume.h"
#include "OvMagneticProspectVolumeInfo.h"
#include "OvMagneticSection.h"
#include "OvMagneticWaveTrace.h"
#include "OvObjNode.h"
#include "OvSecMagneticSectionViewinfo.h"

#include <cmath>

OV_IMPLEMENT_RUNTIME(OvGlSecMagneticSectionBuilder, OvGlBuilder, sizeof(OvGlSecMagneticSectionBuilder))

namespace {

// a / b, 0 when b is too small to divide by (a constant volume, an empty count).
double ratio(double a, double b)
{
    return std::fabs(b) > 1e-20 ? a / b : 0.0;
}

// The value a wave's base line stands for: 0 when the values reach it, else the end of
// their range nearest 0. Total-field values (all near 50000 nT) then wiggle about their
// base line instead of standing thousands of trace heights above it, out of the view.
double baseValue(double vmin, double vmax)
{
    // For example 49000 to 51000 gives 49000, -80 to -20 gives -20, and -30 to 10 gives 0.
    if (vmin > 0)
        return vmin;
    if (vmax < 0)
        return vmax;
    return 0.0;
}

} // namespace

OvGlSecMagneticSectionBuilder::OvGlSecMagneticSectionBuilder() = default;

OvGlSecMagneticSectionBuilder::~OvGlSecMagneticSectionBuilder() = default;

void OvGlSecMagneticSectionBuilder::FindLimit()
{
    if (!m_pEmbedNode)
        return;
    auto* section = dynamic_cast<OvMagneticSection*>(m_pEmbedNode->GetEmbedObject());
    OvMagneticProspectVolume* volume = section ? section->GetMagneticVolume() : nullptr;
    if (!volume) {
        // A missing volume or view info resets the limit, while a missing node or volume info
        // keeps the one set before.
        SetLimit(Ov3DLimit());
        return;
    }
    OvMagneticProspectVolumeInfo* info = volume->GetMagneticVolumeObjInfo();
    if (!info)
        return;
    auto* settings =
        dynamic_cast<OvSecMagneticSectionViewinfo*>(m_pEmbedNode->GetViewInfo(GetWindowID(), GetBridgeID()));
    if (!settings) {
        SetLimit(Ov3DLimit());
        return;
    }
    const double Lw = info->lineLength, Lc = info->crossLineExtent;
    const double vmax = info->dataMax, range = vmax - info->dataMin;
    // The lowest value as seen from the base line: 49000 to 51000 gives 49000 - 49000 = 0, while
    // -30 to 10 keeps -30.
    const double vmin = info->dataMin - baseValue(info->dataMin, vmax);
    const double N = double(info->sliceCount), L = double(info->lineCount);
    const bool wave = settings->m_bWaveDisplay;
    switch (section->GetOrientation()) {
    case 1:
        // The tenth of the width left of x = 0 holds the stub of the base line that frame() draws
        // to W / -30. The value range is scaled to one trace step: with Lw 1000, N 10 and values
        // from -30 to 10, the bottom is -30 * 100 / 40 = -75.
        SetLimit(wave ? Ov3DLimit(Lw / -10, vmin * ratio(ratio(Lw, N), range), 0, Lw, std::trunc(Lw), 1)
                      : Ov3DLimit(0, vmin, 0, Lw, vmax, 1));
        break;
    case 2:
        SetLimit(wave ? Ov3DLimit(Lc / -10, vmin * ratio(ratio(Lc, N), range), 0, Lc, std::trunc(Lc), 1)
                      : Ov3DLimit(0, vmin, 0, Lc, vmax, 1));
        break;
    case 3:
        // The traces run along the lines and stack across them, so Lw gives the width, Lc the
        // height and L the number of steps.
        SetLimit(wave ? Ov3DLimit(Lw / -10, vmin * ratio(ratio(Lc, L), range), 0, Lw, std::trunc(Lc), 1)
                      : Ov3DLimit(info->limit.GetMinX(), info->limit.GetMinY(), 0, info->limit.GetMaxX(),
                                  info->limit.GetMaxY(), 1));
        break;
    default:
        break;
    }
}

// zmin and zmax are measured from the value of the base line, so scaling them by k and adding t
// gives the ends of the value scale.
void OvGlSecMagneticSectionBuilder::frame(bool first, double t, double k, double W, double zmin, double zmax)
{
    const quint8 grey[4] = {204, 204, 204, 255};
    const auto piece = [&](double x0, double y0, double x1, double y1) {
        m_strips.Begin(OvMagneticGlStrips::eLineStrip);
        vertex(x0, y0, 0, grey);
        vertex(x1, y1, 0, grey);
        m_strips.End();
    };
    // The top of one trace's scale is the bottom of the next, so only the first needs a lower
    // tick. With a step of 100 and values from -30 to 10, k is 2.5: trace 0 spans -75 to 25 and
    // trace 1, based at 100, spans 25 to 125.
    if (first)
        piece(0, t + zmin * k, W / 10, t + zmin * k);
    piece(W / -30, t, W, t);
    piece(0, t + zmin * k, 0, t + zmax * k);
    piece(0, t + zmax * k, W / 10, t + zmax * k);
}

bool OvGlSecMagneticSectionBuilder::BuildDisplayList(OvObjNode* node)
{
    auto* section = node ? dynamic_cast<OvMagneticSection*>(node->GetEmbedObject()) : nullptr;
    OvMagneticProspectVolume* volume = section ? section->GetMagneticVolume() : nullptr;
    OvMagneticProspectVolumeInfo* info = volume ? volume->GetMagneticVolumeObjInfo() : nullptr;
    if (!info)
        return false;
    OvMagneticLineList* lines = volumeLines(volume);
    auto* settings = dynamic_cast<OvSecMagneticSectionViewinfo*>(node->GetViewInfo(GetWindowID(), GetBridgeID()));
    if (!lines || !settings)
        return false;
    m_strips.SetOrigin(0, 0, 0);
    const int n = section->GetSectionIndex();
    // Tested before the cast to size_t, which would turn -1 into a huge index. A negative index
    // counts as a successful build with nothing drawn.
    if (n < 0)
        return true;
    const size_t sn = size_t(n);
    const size_t L = lines->size(), S = volume->GetStationCount(), N = volume->GetSliceCount();
    const double Lw = info->lineLength, Lc = info->crossLineExtent;
    const double zmin = info->limit.GetMinZ(), zmax = info->limit.GetMaxZ();
    const double base = baseValue(info->dataMin, info->dataMax);
    const bool wave = settings->m_bWaveDisplay;
    double a = 0, b = 0;
    // A trace through samples at x = index * step with their values. A sample the volume
    // lacks (a line without the station) ends one fill; the next sample starts another.
    const auto trace = [&](size_t index, double P, double W, double step, size_t count, auto&& sample) {
        // Base heights are cut to whole units: a step of 33.3 puts trace 2 at 66, not 66.6.
        const double t = std::trunc(P * double(index));
        // The whole z range fills one trace step. A range of zero gives k = 0, which lays the
        // trace flat on its base line.
        const double k = ratio(P, zmax - zmin);
        frame(index == 0, t, k, W, zmin - base, zmax - base);
        OvMagneticWaveTrace wiggle;
        // Runs one pass beyond the last sample, so the final run of samples is emitted by the same
        // code as a run that ends at a gap.
        for (size_t i = 0; i <= count; ++i) {
            double v = 0;
            if (i < count && sample(i, v)) {
                // The height is taken from base but the stored value stays raw, because the colour
                // is looked up from it. Its sign changes still fall on the base line: base differs
                // from 0 only when the data range lies on one side of 0.
                wiggle.Add(double(i) * step, t, 0, double(i) * step, (v - base) * k + t, 0, v);
                continue;
            }
            // A sample alone between gaps fills nothing: its mark shows it.
            if (wiggle.samples.size() == 1)
                wiggle.EmitBaseLine(m_strips, *settings);
            else
                wiggle.EmitFill(m_strips, *settings);
            wiggle.samples.clear();
        }
    };
    switch (section->GetOrientation()) {
    case 1: {
        if (sn >= L)
            break;
        const OvMagneticLineNo& line = *(*lines)[sn];
        // Stations stand at multiples of the step from x = 0: a length of 1000 with 10 stations
        // puts them at 0, 100 and so on up to 900.
        const double step = ratio(Lw, double(S));
        if (wave) {
            for (size_t f = 0; f < N; ++f)
                trace(f, ratio(Lw, double(N)), Lw, step, S, [&](size_t i, double& v) { return line.Value(i, f, v); });
            break;
        }
        // Written as i + 1 < S because S - 1 would wrap round to a huge count for a volume without
        // stations.
        for (size_t i = 0; i + 1 < S; ++i) {
            m_strips.Begin(OvMagneticGlStrips::eTriangleStrip);
            // The condition also loads a and b. The first slice that either station lacks ends the
            // strip, so the slices above it stay undrawn in this column.
            for (size_t f = 0; f < N && line.Value(i, f, a) && line.Value(i + 1, f, b); ++f) {
                const double y = zmin + double(f) * settings->m_dSliceSpacing;
                vertex(*settings, double(i) * step, y, 0, a);
                vertex(*settings, double(i + 1) * step, y, 0, b);
            }
            m_strips.End();
        }
        break;
    }
    case 2: {
        const double step = ratio(Lc, double(L));
        if (wave) {
            // The sample index now walks the lines at the fixed station sn, so a line without that
            // station makes a gap in the trace.
            for (size_t f = 0; f < N; ++f)
                trace(f, ratio(Lc, double(N)), Lc, step, L,
                      [&](size_t g, double& v) { return (*lines)[g]->Value(sn, f, v); });
            break;
        }
        // One strip climbs the slices between each two neighbouring lines, with the same stop at
        // the first missing value.
        for (size_t g = 0; g + 1 < L; ++g) {
            m_strips.Begin(OvMagneticGlStrips::eTriangleStrip);
            for (size_t f = 0; f < N && (*lines)[g]->Value(sn, f, a) && (*lines)[g + 1]->Value(sn, f, b); ++f) {
                const double y = zmin + double(f) * settings->m_dSliceSpacing;
                vertex(*settings, double(g) * step, y, 0, a);
                vertex(*settings, double(g + 1) * step, y, 0, b);
            }
            m_strips.End();
        }
        break;
    }
    case 3: {
        if (sn >= N)
            break;
        if (wave) {
            const double step = ratio(Lw, double(S));
            for (size_t g = 0; g < L; ++g) {
                const OvMagneticLineNo& line = *(*lines)[g];
                // One trace per line, with the slice fixed at sn and the sample index walking the
                // stations.
                trace(g, ratio(Lc, double(L)), Lw, step, S, [&](size_t i, double& v) { return line.Value(i, sn, v); });
            }
            break;
        }
        sliceStrips(*settings, *lines, S, sn, 0);
        break;
    }
    default:
        break;
    }
    return true;
}
