/*
 * Builds up to three coloured surfaces through a magnetic volume, each switched and placed by the
 * view info. BuildDisplayList gets the lines through the base class's handle and turns pairs of
 * neighbouring stations or lines into vertical strips, while the horizontal slice goes to
 * sliceStrips. All three take their heights from the same slice spacing, so they meet where they
 * cross.
 */
#include "OvGl3DMagneticProspectVolumeBuilder.h"

#include "OvMagneticProspectVolume.h"
#include "OvMagneticProspectVolumeInfo.h"
#include "OvMagneticProspectVolumeViewinfo.h"
#include "OvObjNode.h"

OV_IMPLEMENT_RUNTIME(OvGl3DMagneticProspectVolumeBuilder, OvGlBuilder, sizeof(OvGl3DMagneticProspectVolumeBuilder))

OvGl3DMagneticProspectVolumeBuilder::OvGl3DMagneticProspectVolumeBuilder() = default;

OvGl3DMagneticProspectVolumeBuilder::~OvGl3DMagneticProspectVolumeBuilder() = default;

void OvGl3DMagneticProspectVolumeBuilder::FindLimit()
{
    if (!m_pEmbedNode)
        return;
    auto* volume = dynamic_cast<OvMagneticProspectVolume*>(m_pEmbedNode->GetEmbedObject());
    SetLimit(volume ? volume->GetDataObjInfo()->limit : Ov3DLimit());
}

bool OvGl3DMagneticProspectVolumeBuilder::BuildDisplayList(OvObjNode* node)
{
    auto* volume = node ? dynamic_cast<OvMagneticProspectVolume*>(node->GetEmbedObject()) : nullptr;
    OvMagneticProspectVolumeInfo* info = volume ? volume->GetMagneticVolumeObjInfo() : nullptr;
    if (!info)
        return false;
    OvMagneticLineList* lines = volumeLines(volume);
    if (!lines)
        return false;
    auto* settings = dynamic_cast<OvMagneticProspectVolumeViewinfo*>(node->GetViewInfo(GetWindowID(), GetBridgeID()));
    if (!settings)
        return false;
    const Ov3DLimit limit = info->limit;
    const double zmin = limit.GetMinZ();
    m_strips.SetOrigin(limit.GetMinX(), limit.GetMinY(), zmin);
    const size_t L = lines->size();
    const size_t S = volume->GetStationCount();
    const size_t N = volume->GetSliceCount();
    // Slice 0 lies on the floor of the extent; with a spacing of 100, slice 3 is 300 above it.
    const auto z = [&](size_t k) { return zmin + double(k) * settings->m_dSliceSpacing; };
    double a = 0, b = 0;
    if (settings->m_bLineDisplay && settings->m_nLineIndex >= 0 && size_t(settings->m_nLineIndex) < L) {
        const OvMagneticLineNo& line = *(*lines)[size_t(settings->m_nLineIndex)];
        for (size_t i = 0; i + 1 < S && i + 1 < line.GetStationCount(); ++i) {
            m_strips.Begin(OvMagneticGlStrips::eTriangleStrip);
            // Value fills a and b for the two vertices. The strip ends at the first slice where
            // either station has no value, and slices above that gap are left out for this pair.
            for (size_t k = 0; k < N && line.Value(i, k, a) && line.Value(i + 1, k, b); ++k) {
                vertex(*settings, line.x[i], line.y[i], z(k), a);
                vertex(*settings, line.x[i + 1], line.y[i + 1], z(k), b);
            }
            m_strips.End();
        }
    }
    if (settings->m_bStationDisplay && settings->m_nStationIndex >= 0) {
        const size_t j = size_t(settings->m_nStationIndex);
        for (size_t l = 0; l + 1 < L; ++l) {
            const OvMagneticLineNo& first = *(*lines)[l];
            const OvMagneticLineNo& second = *(*lines)[l + 1];
            m_strips.Begin(OvMagneticGlStrips::eTriangleStrip);
            // Value has to be asked before x[j] and y[j] are read: j has only been tested for
            // being non-negative, and a line may have fewer stations.
            for (size_t k = 0; k < N && first.Value(j, k, a) && second.Value(j, k, b); ++k) {
                vertex(*settings, first.x[j], first.y[j], z(k), a);
                vertex(*settings, second.x[j], second.y[j], z(k), b);
            }
            m_strips.End();
        }
    }
    // An index outside the volume leaves this surface out without failing the build.
    if (settings->m_bSliceDisplay && settings->m_nSliceIndex >= 0 && size_t(settings->m_nSliceIndex) < N)
        sliceStrips(*settings, *lines, S, size_t(settings->m_nSliceIndex), z(size_t(settings->m_nSliceIndex)));
    return true;
}
