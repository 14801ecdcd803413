/*
 * Places one section of a magnetic volume in the 3D scene, its orientation choosing a line (1), a
 * station across the lines (2) or a horizontal slice (3), and its index choosing which one. Values
 * and coordinates come from the section's volume, so nothing is drawn without it. Each orientation
 * has two forms: a coloured plane made of triangle strips, or wave traces that traceRuns cuts at
 * gaps. Vertical sections shift their waves in z, slices shift them sideways in the plane.
 */
#include "OvGl3DMagneticSectionBuilder.h"

#include "Ov3DMagneticSectionViewinfo.h"
#include "OvMagneticProspectVolume.h"
#include "OvMagneticProspectVolumeInfo.h"
#include "OvMagneticSection.h"
#include "OvMagneticWaveTrace.h"
#include "OvObjNode.h"

#include <cmath>

OV_IMPLEMENT_RUNTIME(OvGl3DMagneticSectionBuilder, OvGlBuilder, sizeof(OvGl3DMagneticSectionBuilder))

OvGl3DMagneticSectionBuilder::OvGl3DMagneticSectionBuilder() = default;

OvGl3DMagneticSectionBuilder::~OvGl3DMagneticSectionBuilder() = default;

void OvGl3DMagneticSectionBuilder::FindLimit()
{
    if (!m_pEmbedNode)
        return;
    auto* section = dynamic_cast<OvMagneticSection*>(m_pEmbedNode->GetEmbedObject());
    OvMagneticProspectVolume* volume = section ? section->GetMagneticVolume() : nullptr;
    SetLimit(volume ? volume->GetDataObjInfo()->limit : Ov3DLimit());
}

bool OvGl3DMagneticSectionBuilder::BuildDisplayList(OvObjNode* node)
{
    auto* section = node ? dynamic_cast<OvMagneticSection*>(node->GetEmbedObject()) : nullptr;
    OvMagneticProspectVolume* volume = section ? section->GetMagneticVolume() : nullptr;
    OvMagneticProspectVolumeInfo* info = volume ? volume->GetMagneticVolumeObjInfo() : nullptr;
    if (!info)
        return false;
    OvMagneticLineList* lines = volumeLines(volume);
    auto* settings = dynamic_cast<Ov3DMagneticSectionViewinfo*>(node->GetViewInfo(GetWindowID(), GetBridgeID()));
    if (!lines || !settings)
        return false;
    const Ov3DLimit limit = info->limit;
    const double zmin = limit.GetMinZ();
    m_strips.SetOrigin(limit.GetMinX(), limit.GetMinY(), zmin);
    const size_t L = lines->size(), S = volume->GetStationCount(), N = volume->GetSliceCount();
    const auto z = [&](size_t k) { return zmin + double(k) * settings->m_dSliceSpacing; };
    const int n = section->GetSectionIndex();
    // A negative index gives an empty drawing that counts as built; the test has to come before
    // the cast to size_t, which would turn it into a huge index.
    if (n < 0)
        return true;
    const size_t sn = size_t(n);
    const bool wave = settings->m_bWaveDisplay;
    // Height per unit of value: with a scale of 1 and 20 slices E is 0.05, so a value of 40 rises
    // 2 above its slice. Without slices it is 0 to avoid dividing by zero.
    const double E = N ? settings->m_dAmplitudeScale / double(N) : 0.0;
    double a = 0, b = 0;
    // A wave trace of count stations (or lines) in runs between its gaps: one without a value ends
    // the run before it, and the next run starts after it, so every measured one is drawn.
    const auto traceRuns = [&](size_t count, const auto& add) {
        OvMagneticWaveTrace trace;
        // The extra pass at i == count calls no add and only sends out the last run. With 5
        // stations and a gap at 2, the runs are 0 to 1 and 3 to 4.
        for (size_t i = 0; i <= count; ++i) {
            if (i < count && add(i, trace))
                continue;
            trace.EmitBaseLine(m_strips, *settings);
            trace.EmitFill(m_strips, *settings);
            // The same trace serves the next run, so its samples must go or the gap would be
            // bridged.
            trace.samples.clear();
        }
    };
    switch (section->GetOrientation()) {
    case 1: {
        if (sn >= L)
            break;
        const OvMagneticLineNo& line = *(*lines)[sn];
        if (wave) {
            for (size_t f = 0; f < N; ++f) {
                traceRuns(S, [&](size_t i, OvMagneticWaveTrace& trace) {
                    if (!line.Value(i, f, a))
                        return false;
                    trace.Add(line.x[i], line.y[i], z(f), line.x[i], line.y[i], z(f) + a * E, a);
                    return true;
                });
            }
            break;
        }
        for (size_t i = 0; i + 1 < S; ++i) {
            m_strips.Begin(OvMagneticGlStrips::eTriangleStrip);
            // Unlike the waves, a column of the plane stops at its first gap and does not resume
            // above it.
            for (size_t k = 0; k < N && line.Value(i, k, a) && line.Value(i + 1, k, b); ++k) {
                vertex(*settings, line.x[i], line.y[i], z(k), a);
                vertex(*settings, line.x[i + 1], line.y[i + 1], z(k), b);
            }
            m_strips.End();
        }
        break;
    }
    case 2:
        if (wave) {
            for (size_t f = 0; f < N; ++f) {
                traceRuns(L, [&](size_t g, OvMagneticWaveTrace& trace) {
                    const OvMagneticLineNo& line = *(*lines)[g];
                    if (!line.Value(sn, f, a))
                        return false;
                    trace.Add(line.x[sn], line.y[sn], z(f), line.x[sn], line.y[sn], z(f) + a * E, a);
                    return true;
                });
            }
            break;
        }
        for (size_t l = 0; l + 1 < L; ++l) {
            const OvMagneticLineNo& first = *(*lines)[l];
            const OvMagneticLineNo& second = *(*lines)[l + 1];
            m_strips.Begin(OvMagneticGlStrips::eTriangleStrip);
            for (size_t k = 0; k < N && first.Value(sn, k, a) && second.Value(sn, k, b); ++k) {
                vertex(*settings, first.x[sn], first.y[sn], z(k), a);
                vertex(*settings, second.x[sn], second.y[sn], z(k), b);
            }
            m_strips.End();
        }
        break;
    case 3: {
        if (sn >= N)
            break;
        const double zs = z(sn);
        if (wave) {
            // Offsets across line 0's direction; a constant volume or a line without
            // length gives flat traces rather than a division by zero.
            const double range = info->dataMax - info->dataMin;
            // Scales the full data range to one line's share of the cross-line extent: 500 over 5
            // lines with a scale of 1 and a range of 200 gives 0.5 per unit, so a value of 50
            // shifts by 25.
            const double w = L && std::fabs(range) > 1e-20
                                 ? (info->crossLineExtent / double(L)) * settings->m_dAmplitudeScale / range
                                 : 0.0;
            double dx = 0, dy = 0;
            if (L) {
                const OvMagneticLineNo& first = *(*lines)[0];
                if (first.GetStationCount() > 0) {
                    const size_t last = first.GetStationCount() - 1;
                    const double d = std::hypot(first.x[last] - first.x[0], first.y[last] - first.y[0]);
                    if (d > 0) {
                        dx = (first.y[0] - first.y[last]) / d;
                        dy = (first.x[last] - first.x[0]) / d;
                    }
                }
            }
            for (size_t l = 0; l < L; ++l) {
                const OvMagneticLineNo& line = *(*lines)[l];
                traceRuns(S, [&](size_t i, OvMagneticWaveTrace& trace) {
                    if (!line.Value(i, sn, a))
                        return false;
                    // The offset counts from zero, not from dataMin, so negative values swing to
                    // the other side of the line.
                    const double s = a * w;
                    trace.Add(line.x[i], line.y[i], zs, line.x[i] + s * dx, line.y[i] + s * dy, zs, a);
                    return true;
                });
            }
            break;
        }
        sliceStrips(*settings, *lines, S, sn, zs);
        break;
    }
    default:
        break;
    }
    return true;
}
